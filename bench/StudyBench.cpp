// A study of five header lengths of the default design, every step's default 41-speed sweep on
// one pool of workers, from the design to the figures of each step; the goal is 3 s of wall time
// on 15 cores.
#include <benchmark/benchmark.h>

#include "InMemoryFields.h"
#include "StudyRun.h"

namespace {

using namespace ostivo;

StudyRequest HeaderStudy() {
    DesignDocument document;
    document.inputs = InMemoryFields{}.inputs;
    StudyRequest request;
    request.design = std::get<DesignCase>(CalculateDocument(document, "."));
    request.key = std::get<DimensionKey>(ParseDimension("L01", request.design.pipe));
    const double header = request.design.pipe.front().length;
    request.values = std::get<std::vector<double>>(StudyValues(header - 40, header + 40, 20));
    return request;
}

void StudyOfFiveSteps(benchmark::State& state) {
    StudyRequest request = HeaderStudy();
    request.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const StudyResult study = RunStudy(request);
        benchmark::DoNotOptimize(study.steps.back().figures.collapse);
    }
}
BENCHMARK(StudyOfFiveSteps)->Arg(0)->ArgName("threads")->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
