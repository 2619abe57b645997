// The pipe simulation's speed: one cell update, one engine cycle (each also with the pipe's wall
// friction and heat transfer), one speed from cold, the cost of a cell step over a whole run and
// the default 41-speed sweep in one thread.
#include <benchmark/benchmark.h>

#include "Duct.h"
#include "EngineSimulation.h"
#include "ParallelSweep.h"
#include "SimulatedDesign.h"

namespace {

using namespace ostivo::simulation;
using ostivo::PipeSections;

// The program's default design as the simulation takes it, calculated once.
const test::Design& Default() {
    static const test::Design design = test::DefaultDesign();
    return design;
}
const PipeSections& DefaultPipe() {
    return Default().pipe;
}
const EngineData& DefaultEngine() {
    return Default().engine;
}

// The pipe's walls as a benchmark's second argument gives them: 1 with friction (from the smooth
// pipe's Reynolds number) and heat, 0 without, whatever the settings' defaults.
PipeLossSettings Walls(const benchmark::State& state) {
    return state.range(1) != 0 ? PipeLossSettings{true, 0.0, true, 600.0}
                               : PipeLossSettings{false, 0.0, false, 600.0};
}

void CellUpdate(benchmark::State& state) {
    SimulationSettings settings;
    settings.cells = static_cast<int>(state.range(0));
    settings.losses = Walls(state);
    DuctState warm;
    SimulateSpeed(DefaultPipe(), DefaultEngine(), settings, 8000.0, &warm);
    Duct duct(DuctSectionsOf(DefaultPipe()), settings.cells, Gas{});
    duct.SetLosses(settings.losses);
    duct.Restore(warm);
    const Reservoir ambient{101300.0, 300.0, 0.0};
    const double dt = 0.5 * duct.StableTimeStep(0.8);
    for (auto _ : state) {
        duct.Prepare(dt);
        const Flux left = LeftWallFlux(duct);
        const Flux right = RightOpenFlux(duct, ambient);
        benchmark::DoNotOptimize(duct.Finish(dt, left, right));
    }
    state.counters["ns_per_cell"] = benchmark::Counter(
        static_cast<double>(settings.cells) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CellUpdate)->ArgsProduct({{300, 2000}, {0, 1}})->ArgNames({"cells", "walls"});

void CycleAt8000(benchmark::State& state) {
    SimulationSettings settings;
    settings.cells = static_cast<int>(state.range(0));
    settings.losses = Walls(state);
    DuctState converged;
    SimulateSpeed(DefaultPipe(), DefaultEngine(), settings, 8000.0, &converged);
    settings.maxCycles = 3;
    int cycles = 0;
    for (auto _ : state) {
        DuctState warm = converged;
        const SpeedResult r =
            SimulateSpeed(DefaultPipe(), DefaultEngine(), settings, 8000.0, &warm);
        cycles += r.cycles;
    }
    state.counters["ms_per_cycle"] = benchmark::Counter(
        cycles * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CycleAt8000)
    ->Args({300, 0})
    ->Args({300, 1})
    ->ArgNames({"cells", "walls"})
    ->Unit(benchmark::kMillisecond);

void SpeedFromCold(benchmark::State& state) {
    const SimulationSettings settings;
    int cycles = 0;
    for (auto _ : state) {
        const SpeedResult r = SimulateSpeed(DefaultPipe(), DefaultEngine(), settings,
                                            static_cast<double>(state.range(0)));
        cycles = r.cycles;
    }
    state.counters["cycles"] = cycles;
}
BENCHMARK(SpeedFromCold)->Arg(4500)->Arg(7500)->Arg(10500)->Unit(benchmark::kMillisecond);

// What RunWork's estimate takes for a cell over one step of a whole run: the pipe, its ends, the
// cylinder, the crankcase and the sampling of the trace.
void RunCost(benchmark::State& state) {
    SimulationSettings settings;
    settings.cells = static_cast<int>(state.range(0));
    double cellSteps = 0;
    for (auto _ : state) {
        const SpeedResult r = SimulateSpeed(DefaultPipe(), DefaultEngine(), settings, 7500.0);
        cellSteps += r.steps * settings.cells;
    }
    state.counters["ns_per_cell_step"] = benchmark::Counter(
        cellSteps * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RunCost)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);

void Sweep41(benchmark::State& state) {
    const SimulationSettings settings;
    // The ends are 4500 and 10500 rpm, the same as the outer speeds of SpeedFromCold.
    const auto speeds = SweepSpeeds(0.6 * 7500.0, 1.4 * 7500.0, 41);
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ostivo::sweep::RunParallelSweep(DefaultPipe(), DefaultEngine(),
                                                                 settings, speeds, threads));
    }
}
// Wall time is needed here, since the main thread's CPU time would miss work done in other
// threads.
BENCHMARK(Sweep41)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
