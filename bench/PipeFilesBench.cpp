// The files of the pipe as built, for the calculated pipe with four bends of four cuts and a
// 1 mm sheet: STEP made with OpenCASCADE (the goal is 0.5 s) and binary STL.
#include <benchmark/benchmark.h>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeStep.h"
#include "PipeStl.h"

namespace {

const ostivo::TemplateOptions kSheet{1.0, ostivo::DiameterBasis::Inside, 1, 0, true};

ostivo::PipeModel BentModel() {
    const ostivo::PipeSections sections = ostivo::SectionsOf(ostivo::Calculated());
    return ostivo::BuildPipeModel(sections, ostivo::FourBends(sections));
}

void PipeStep(benchmark::State& run) {
    const ostivo::PipeModel model = BentModel();
    for (auto _ : run) {
        auto file = ostivo::PipeStepBytes(model, kSheet);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(PipeStep)->Unit(benchmark::kMillisecond);

void PipeStl(benchmark::State& run) {
    const ostivo::PipeModel model = BentModel();
    for (auto _ : run) {
        auto file = ostivo::PipeStlBytes(model, kSheet);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(PipeStl)->Unit(benchmark::kMillisecond);

}  // namespace
