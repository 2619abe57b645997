#pragma once

// A run or a sweep of the simulation panel on its worker thread. Not for callers of the panel.

#include <atomic>
#include <thread>

#include "SimulationPanel.h"

namespace ostivo {

struct SimulationPanel::Job {
    int id = 0;
    Kind kind = Kind::Trace;
    unsigned generation = 0;
    std::atomic<bool> cancel{false};
    std::jthread thread;  // declared last: joined before the flag it reads goes
};

}  // namespace ostivo
