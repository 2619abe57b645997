// The cone templates: the default engine's PDF, DXF and SVG, its packing, the same files of its
// pipe bent in four bends of four cuts, developed segment by segment, and opening the templates
// window for designs at the ends of what edit mode takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "BentPipe.h"
#include "ConeTemplatesWindow.h"
#include "Coordinator.h"
#include "NullDesktop.h"
#include "SheetFiles.h"
#include "TemplateDxf.h"
#include "TemplateEngines.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"

namespace {

// Develops the sections of the first engine in the list and copies them into a vector. The
// benchmarks call it before their loops, so this work stays out of their figures.
std::vector<ostivo::Development> DefaultSections() {
    const auto sections =
        ostivo::DevelopSections(ostivo::TemplateEngines().front().state, ostivo::TemplateOptions{});
    return {sections.begin(), sections.end()};
}

void TemplatesPdfDefaultEngine(benchmark::State& run) {
    const auto sections = DefaultSections();
    for (auto _ : run) {
        // The pages are laid out again in every pass, so the time covers layout and PDF writing.
        // The 210 x 297 mm given to the layout has to agree with the A4 portrait page given to the
        // writer.
        benchmark::DoNotOptimize(ostivo::PagesPdf(
            ostivo::TemplatePages(sections, ostivo::TemplateOptions{}, 210, 297, "."),
            QPageSize::A4, QPageLayout::Portrait));
    }
}
BENCHMARK(TemplatesPdfDefaultEngine)->Unit(benchmark::kMillisecond);

void TemplatesDxfDefaultEngine(benchmark::State& run) {
    const auto sections = DefaultSections();
    for (auto _ : run) {
        benchmark::DoNotOptimize(ostivo::TemplateDxf(sections, ostivo::TemplateOptions{}, false));
    }
}
BENCHMARK(TemplatesDxfDefaultEngine)->Unit(benchmark::kMillisecond);

void TemplatesSvgDefaultEngine(benchmark::State& run) {
    const auto sections = DefaultSections();
    for (auto _ : run) {
        // The layout is part of the timed work here too, not just the writing of the SVG.
        benchmark::DoNotOptimize(ostivo::TemplateSvg(
            ostivo::TemplateLayout(sections, ostivo::TemplateOptions{}, ostivo::Pen::Fine)));
    }
}
BENCHMARK(TemplatesSvgDefaultEngine)->Unit(benchmark::kMillisecond);

// The default pipe with four bends of four cuts: every segment developed on the sheet, then
// its file, as the window and ostivo export make it. Goals: PDF 200 ms, DXF 20 ms.
std::vector<ostivo::Development> BentSegments() {
    const auto sections = ostivo::SectionsOf(ostivo::TemplateEngines().front().state);
    return ostivo::DevelopPipe(sections, ostivo::FourBends(sections), ostivo::TemplateOptions{});
}

void SegmentTemplatesPdfFourBends(benchmark::State& run) {
    const auto sections = ostivo::SectionsOf(ostivo::TemplateEngines().front().state);
    for (auto _ : run) {
        const auto segments = ostivo::DevelopPipe(sections, ostivo::FourBends(sections),
                                                  ostivo::TemplateOptions{});
        benchmark::DoNotOptimize(ostivo::PagesPdf(
            ostivo::TemplatePages(segments, ostivo::TemplateOptions{}, 210, 297, "."),
            QPageSize::A4, QPageLayout::Portrait));
    }
}
BENCHMARK(SegmentTemplatesPdfFourBends)->Unit(benchmark::kMillisecond);

void SegmentTemplatesDxfFourBends(benchmark::State& run) {
    const auto sections = ostivo::SectionsOf(ostivo::TemplateEngines().front().state);
    for (auto _ : run) {
        const auto segments = ostivo::DevelopPipe(sections, ostivo::FourBends(sections),
                                                  ostivo::TemplateOptions{});
        benchmark::DoNotOptimize(ostivo::TemplateDxf(segments, ostivo::TemplateOptions{}, false));
    }
}
BENCHMARK(SegmentTemplatesDxfFourBends)->Unit(benchmark::kMillisecond);

void SegmentTemplatesDevelopFourBends(benchmark::State& run) {
    for (auto _ : run) {
        benchmark::DoNotOptimize(BentSegments().size());
    }
}
BENCHMARK(SegmentTemplatesDevelopFourBends)->Unit(benchmark::kMillisecond);

// Turning and packing the default engine's pieces, for the pages and for a file's layout.
void TemplatesPackingDefaultEngine(benchmark::State& run) {
    const auto sections = DefaultSections();
    for (auto _ : run) {
        benchmark::DoNotOptimize(
            ostivo::PlanPrint(sections, ostivo::TemplateOptions{}, 210, 297).shared.size());
        benchmark::DoNotOptimize(ostivo::PlacePieces(sections, ostivo::TemplateOptions{}).size());
    }
}
BENCHMARK(TemplatesPackingDefaultEngine)->Unit(benchmark::kMillisecond);

// Every section at once huge, tiny, or nearly cylindrical.
ostivo::DesignState Extreme(int which) {
    // Starts from a real engine's state, so fields not overwritten below keep ordinary values.
    ostivo::DesignState s = ostivo::TemplateEngines().front().state;
    // Each row is a diameter and a length. which is used as an index without a check, so it must
    // lie between 0 and 6.
    const double values[][2] = {{1e11, 1e11},  {1e13, 1e13},    {1e300, 1e300}, {1e-300, 1e-300},
                                {40.7, 1e154}, {1.79e308, 300}, {40.7, 2900}};
    const double d = values[which][0];
    const double l = values[which][1];
    s.D1 = d;
    // Row 6 gives D1 = 40.7 and D2 = 40.701 over a length of 2900, almost a cylinder, while D4
    // jumps to 900. In row 5 the factor 1.5 takes D2 past the largest double, to infinity.
    s.D2 = which == 6 ? d + 0.001 : d * 1.5;
    s.D3 = s.D2 * 1.5;
    s.D4 = which == 6 ? 900 : s.D3 * 1.2;
    s.D5 = static_cast<float>(which == 5 ? 1e30 : d / 2);
    s.L01 = s.L12 = s.L23 = s.L34 = s.L45 = s.L56 = s.L67 = l;
    return s;
}

void OpenTemplatesForExtremeDesigns(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, ".");
    // The coordinator is started once, before the loop, so its start-up is not timed.
    module.Start();
    const ostivo::DesignState state = Extreme(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        module.OpenTemplates(state);
        benchmark::DoNotOptimize(module.TemplatesWindow()->Chosen().size());
    }
}
// DenseRange includes both ends, so the arguments 0 to 6 match the seven rows in Extreme. A row
// added there needs a wider range here.
BENCHMARK(OpenTemplatesForExtremeDesigns)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
