#pragma once

// The figures of one cycle of a two-stroke (a power stroke every revolution) from the work its
// cylinder gas did on the piston.

#include "CycleSettings.h"

namespace ostivo::simulation {

// 1 hp is the metric horsepower, 736 W, as the design's power P counts it (0.736 kW per hp).
constexpr double kWattsPerHorsepower = 736.0;

struct CycleFigures {
    double meanPistonSpeed = 0;  // m/s
    double imep = 0;             // bar, the cycle's closed integral of p dV over the swept volume
    double fmep = 0;             // bar
    double bmep = 0;             // bar, imep - fmep
    double indicatedPower = 0;   // kW
    double brakePower = 0;       // kW
    double brakePowerHp = 0;     // hp
    double torque = 0;           // N m
};

// The friction mean effective pressure (bar) at a mean piston speed (m/s).
double FrictionMep(const EngineCycleSettings& settings, double meanPistonSpeed);

// The figures of a cycle whose gas did `indicatedWork` (J) in a cylinder of `swept` (m^3) and
// `stroke` (m) at `rpm`.
CycleFigures FiguresOf(const EngineCycleSettings& settings, double indicatedWork, double swept,
                       double stroke, double rpm);

}  // namespace ostivo::simulation
