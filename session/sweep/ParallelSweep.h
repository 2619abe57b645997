#pragma once

// The speed sweep on worker threads. The sweep's chunks are fixed by the settings, so every
// chunk computes the same bytes whichever thread runs it and whenever: the results are the same
// for any number of threads.

#include <atomic>
#include <functional>
#include <vector>

#include "EngineSimulation.h"

namespace ostivo::sweep {

// How far a sweep has got.
struct SweepProgress {
    int done = 0;  // speeds finished
    int total = 0;
    // Of the whole sweep, the speeds under way counted by the share of their cycle cap done.
    double share = 0;
};

// What the caller of a sweep hears while it runs, from the worker that has it, one call at a
// time: its progress after each speed and as the speeds under way move on by a thousandth of the
// sweep, and each speed's result, with its index among the speeds, as it ends.
struct SweepWatch {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const SweepProgress&)> progress;
    std::function<void(int, const simulation::SpeedResult&)> finished;
};

// Runs the chunks of the sweep on `threads` workers (0: one per hardware thread) and returns
// when all are done or cancelled. A cancelled sweep returns the speeds not run as
// RunStatus::Cancelled.
std::vector<simulation::SpeedResult> RunParallelSweep(
    const PipeSections& pipe, const simulation::EngineData& engine,
    const simulation::SimulationSettings& settings, const std::vector<double>& speeds,
    unsigned threads, const SweepWatch& watch);

// One sweep of several run together: its pipe, engine, settings and speeds.
struct SweepJob {
    PipeSections pipe;
    simulation::EngineData engine;
    simulation::SimulationSettings settings;
    std::vector<double> speeds;
};

// What the caller of several sweeps hears, as SweepWatch for one: the progress of them all as
// one sweep of all their speeds, and each speed's result with its sweep's index and its own.
struct SweepsWatch {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const SweepProgress&)> progress;
    std::function<void(int, int, const simulation::SpeedResult&)> finished;
};

// Runs the chunks of every sweep on one pool of `threads` workers (0: one per hardware thread),
// the first chunks of all the sweeps (their slow low speeds) before the second ones, and returns
// each sweep's results in its order. Each chunk is one sweep's own, so the results are those of
// each sweep run alone, the same for any number of threads.
std::vector<std::vector<simulation::SpeedResult>> RunParallelSweeps(
    const std::vector<SweepJob>& jobs, unsigned threads, const SweepsWatch& watch);

// The same with progress(done, total) after each speed.
std::vector<simulation::SpeedResult> RunParallelSweep(
    const PipeSections& pipe, const simulation::EngineData& engine,
    const simulation::SimulationSettings& settings, const std::vector<double>& speeds,
    unsigned threads = 0, const std::function<void(int, int)>& progress = {},
    const std::atomic<bool>* cancel = nullptr);

}  // namespace ostivo::sweep
