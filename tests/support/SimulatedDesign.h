#pragma once

// The calculated start-up design as the simulation takes it.

#include <numbers>

#include "CalculatedDesign.h"
#include "EngineSimulation.h"

namespace ostivo::simulation::test {

struct Design {
    PipeShape pipe;
    EngineData engine;
    double rpm = 0;
};

inline Design DefaultDesign() {
    const DesignState s = Calculated();
    Design d;
    d.pipe = {s.L01, s.L12, s.L23, s.L34, s.L45, s.L56, s.L67, s.D1, s.D2, s.D3, s.D4, s.D5};
    d.engine = {s.V, s.Qep, 130.0, std::numbers::pi * s.EXD * s.EXD / 4.0, s.Tk};
    d.rpm = s.r;
    return d;
}

}  // namespace ostivo::simulation::test
