#pragma once

// The calculated start-up design as the simulation takes it.

#include <numbers>

#include "CalculatedDesign.h"
#include "EngineSimulation.h"

namespace ostivo::simulation::test {

struct Design {
    DesignState calculated;  // the figures the pipe is made from, to judge by
    PipeSections pipe;
    EngineData engine;
    double rpm = 0;
};

inline Design DefaultDesign() {
    const DesignState s = Calculated();
    Design d;
    d.calculated = s;
    d.pipe = SectionsOf(s);
    d.engine = {s.V, s.Qep, 130.0, std::numbers::pi * s.EXD * s.EXD / 4.0, s.Tk};
    d.rpm = s.r;
    return d;
}

// The model the earlier validation cases are judged on: a fixed blowdown into a pipe without
// friction or heat transfer.
inline SimulationSettings EarlierModel() {
    SimulationSettings s;
    s.engine = EngineKind::FixedBlowdown;
    s.losses.friction = false;
    s.losses.heatTransfer = false;
    return s;
}

}  // namespace ostivo::simulation::test
