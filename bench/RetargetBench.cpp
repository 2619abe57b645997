// A retarget of the start-up design to 8000-9500 rpm, each dimension within 15 % of its value,
// with a budget of 200 band sweeps on every core: the search, the design's own band and the full
// sweeps of the original and of the design found.
#include <benchmark/benchmark.h>

#include "InMemoryFields.h"
#include "Retarget.h"

namespace {

using namespace ostivo;

// The header, the belly and the baffle cone; then the whole pipe's lengths and the diameters of
// the belly and the outlet end, searched without settling, so that it spends its whole budget.
const std::vector<std::vector<const char*>> kKeys = {
    {"L01", "L45", "L56"},
    {"L01", "L12", "L23", "L34", "L45", "L56", "L67", "L45 d1", "L56 d2", "L67 d2"},
};

void RetargetWithin200Sweeps(benchmark::State& state) {
    DesignDocument document;
    document.inputs = InMemoryFields{}.inputs;
    const DesignCase design = std::get<DesignCase>(CalculateDocument(document, "."));
    RetargetPlan plan;
    plan.bandLow = 8000;
    plan.bandHigh = 9500;
    plan.budget = 200;
    if (state.range(0) == 1) {
        plan.tolerance = 1e-12;
    }
    for (const char* name : kKeys[static_cast<std::size_t>(state.range(0))]) {
        const DimensionKey key = std::get<DimensionKey>(ParseDimension(name, design.pipe));
        const double value = *DimensionValue(key, design.state, design.pipe);
        plan.bounds.push_back({key, 0.85 * value, 1.15 * value});
    }
    int evaluations = 0;
    for (auto _ : state) {
        const auto done = Retarget(design, plan, 0, ".");
        evaluations = std::get<RetargetResult>(done).search.Evaluations();
    }
    state.counters["sweeps"] = evaluations;
}
BENCHMARK(RetargetWithin200Sweeps)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("keys")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
