#pragma once

// The speed sweep on worker threads. The sweep's chunks are fixed by the settings, so every
// chunk computes the same bytes whichever thread runs it and whenever: the results are the same
// for any number of threads.

#include <atomic>
#include <functional>
#include <vector>

#include "EngineSimulation.h"

namespace ostivo::sweep {

// Runs the chunks of the sweep on `threads` workers (0: one per hardware thread) and returns
// when all are done or cancelled. progress(done, total) is called after each speed from the
// worker that finished it, one call at a time. A cancelled sweep returns the speeds not run as
// RunStatus::Cancelled.
std::vector<simulation::SpeedResult> RunParallelSweep(
    const simulation::PipeShape& pipe, const simulation::EngineData& engine,
    const simulation::SimulationSettings& settings, const std::vector<double>& speeds,
    unsigned threads = 0, const std::function<void(int, int)>& progress = {},
    const std::atomic<bool>* cancel = nullptr);

}  // namespace ostivo::sweep
