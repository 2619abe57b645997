// The windows at work on the offscreen platform: a keystroke in edit mode until every results
// field is rewritten, a drawing of the chamber with its bitmap written, and its exports.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "CalculatedDesign.h"
#include "ConeTemplatesWindow.h"
#include "Coordinator.h"
#include "DesignFile.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "NullDesktop.h"
#include "SheetFiles.h"

namespace {

void KeystrokeInEditMode(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, ".");
    module.Start();
    module.InputWindow().Command1_Click();
    ostivo::Form2& results = module.ResultsWindow();
    results.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    results.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    auto* text8 = results.findChild<QLineEdit*>(QStringLiteral("Text8"));
    QTest::mouseClick(text8, Qt::LeftButton);
    text8->setFocus();
    text8->end(false);
    auto* text21 = results.findChild<QLineEdit*>(QStringLiteral("Text21"));
    if (run.range(0) != 0) {
        if (run.range(0) != 3) {
            module.OpenTemplates();
        }
        if (run.range(0) != 2) {
            module.OpenTuning();
        }
        text8->activateWindow();
        text8->setFocus();
    }
    bool typed = false;
    const double before = module.State().BMEP;
    QTest::keyClick(text8, Qt::Key_5);
    if (module.State().BMEP == before) {
        run.SkipWithError("a keystroke did not rerun the calculation");
        return;
    }
    QTest::keyClick(text8, Qt::Key_Backspace);
    for (auto _ : run) {
        // Alternately a digit and a deletion: every keystroke changes the text and reruns.
        QTest::keyClick(text8, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        benchmark::DoNotOptimize(text21->text().size());
    }
}
// 0: the results window alone; 1: with the templates and tuning windows open; 2: with the
// templates window only; 3: with the tuning window only.
BENCHMARK(KeystrokeInEditMode)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void DrawChamberAndSaveBitmap(benchmark::State& run) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, ".");
    module.Start();
    module.InputWindow().Command1_Click();
    for (auto _ : run) {
        module.DrawChamber();
        module.PictureWindow()->Command2_Click();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(DrawChamberAndSaveBitmap)->Unit(benchmark::kMillisecond);

// The picture's design as a PDF page and as a full-size SVG drawing, from the design to the
// file's bytes.
ostivo::SheetDesign DefaultDesign() {
    return ostivo::SheetDesign{ostivo::Calculated()};
}

void ExportPdf(benchmark::State& run) {
    const ostivo::SheetDesign design = DefaultDesign();
    const QSizeF page = ostivo::LandscapeSize(QPageSize::A4);
    for (auto _ : run) {
        const QByteArray pdf =
            ostivo::SheetPdf(ostivo::PrintSheet(design, "2026-12-22", page.width(), page.height(),
                                                ostivo::ApplicationTextWidth()),
                             QPageSize::A4);
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(ExportPdf)->Unit(benchmark::kMillisecond);

void ExportSvg(benchmark::State& run) {
    const ostivo::SheetDesign design = DefaultDesign();
    for (auto _ : run) {
        const QByteArray svg =
            ostivo::DrawingSvg(ostivo::FullSizeSideView(design, ostivo::ApplicationTextWidth()));
        benchmark::DoNotOptimize(svg.size());
    }
}
BENCHMARK(ExportSvg)->Unit(benchmark::kMillisecond);

// The cone templates of the default design: all seven developments; the PDF of every section,
// the DXF and the SVG; and a change of the sheet thickness in the window until the preview has
// repainted.
void DevelopAllSections(benchmark::State& run) {
    const ostivo::DesignState state = ostivo::Calculated();
    const ostivo::TemplateOptions options;
    for (auto _ : run) {
        benchmark::DoNotOptimize(ostivo::DevelopSections(state, options));
    }
}
BENCHMARK(DevelopAllSections)->Unit(benchmark::kMicrosecond);

// The templates' files themselves are timed in templates_bench.

void ThicknessChangeUntilThePreviewRepaints(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, ".");
    module.Start();
    module.InputWindow().Command1_Click();
    module.OpenTemplates(module.State());
    ostivo::ConeTemplatesWindow* window = module.TemplatesWindow();
    auto* thickness = window->findChild<QDoubleSpinBox*>(QStringLiteral("Thickness"));
    auto* preview = window->findChild<QWidget*>(QStringLiteral("Preview"));
    bool thick = false;
    for (auto _ : run) {
        thickness->setValue(thick ? 1.0 : 1.5);
        thick = !thick;
        preview->repaint();
    }
}
BENCHMARK(ThicknessChangeUntilThePreviewRepaints)->Unit(benchmark::kMillisecond);

// Opening the default design's file, from the file to every field shown.
void OpenDesignFile(benchmark::State& run) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("default.ostivo"));
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, ".");
    module.Start();
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(ostivo::DesignFileBytes(ostivo::DesignDocument{
            {"24", "167", "7500", "185", "35", "25", "33.4"}, true, std::nullopt}));
    }
    for (auto _ : run) {
        benchmark::DoNotOptimize(module.OpenDesignFile(path));
    }
}
BENCHMARK(OpenDesignFile)->Unit(benchmark::kMicrosecond);

}  // namespace
