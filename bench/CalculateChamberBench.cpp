// One complete calculation run, from the input texts to the 21 results texts.
#include <benchmark/benchmark.h>

#include "CalculateChamber.h"
#include "InMemoryFields.h"

namespace {

void CompleteRun(benchmark::State& run) {
    ostivo::DesignState state;
    ostivo::InMemoryFields fields;
    for (auto _ : run) {
        // Emptied on every pass so that recorded writes do not pile up over the iterations. State
        // and fields themselves carry over from pass to pass.
        fields.writes.clear();
        auto fault = ostivo::CalculateChamber(state, fields, ".");
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(fields.results.data());
    }
}
BENCHMARK(CompleteRun);

void DependentEditRun(benchmark::State& run) {
    ostivo::DesignState state;
    ostivo::InMemoryFields fields;
    // A full run comes before the edit flags are set, so the edit below is made on a design that
    // already has its results.
    ostivo::CalculateChamber(state, fields, ".");
    fields.editMode = true;
    fields.dependentMode = true;
    state.ActiveField = 1;
    fields.Result(ostivo::ResultField::Text8) = "9";
    for (auto _ : run) {
        fields.writes.clear();
        auto fault = ostivo::CalculateChamber(state, fields, ",");
        benchmark::DoNotOptimize(fault);
    }
}
BENCHMARK(DependentEditRun);

}  // namespace
