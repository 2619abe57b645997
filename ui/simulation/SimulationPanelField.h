#pragma once

// The Simulation tab's field, as its table and its controls share it. Not for other callers.

#include "SimulationPanel.h"

namespace ostivo {

// One field of the panel: where it sits, what it is called, its range (wider than the solver
// takes, so that a setting it refuses is told with its reason rather than silently clamped) and
// how it reads and writes the inputs.
struct SimulationPanel::Field {
    const char* name;
    int group;
    const char* label;
    double low;
    double high;
    int decimals;
    const char* suffix;
    double (*get)(const SimulationInputs&);
    void (*set)(SimulationInputs&, double);
};

}  // namespace ostivo
