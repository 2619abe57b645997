#pragma once

// How much work a run is, known before it starts: every accepted setting finishes in bounded
// time, and settings that would take longer than a few minutes are refused with the estimate
// instead of running for hours without a word.
//
// The time step is the Courant number times the cell length over the fastest wave in the pipe,
// so a cycle takes about (cycle time) x (wave speed) / (Courant number x cell length) steps, each
// over every cell. The work is counted to the cycle cap: a run may settle at any cycle, and the
// estimate has to hold for the one that does not.

#include <optional>
#include <string>
#include <vector>

#include "EngineSimulation.h"

namespace ostivo::simulation {

// One cell over one step of a whole run (the pipe, its ends, the cylinder and the crankcase), in
// seconds of one core: SimulationBench's RunCost measured 11.8 ns on the development machine.
inline constexpr double kSecondsPerCellStep = 12e-9;
// The most work a run or a sweep may be, in seconds of one core: a few minutes.
inline constexpr double kLongestWork = 300;
// The cap on one speed's steps over its estimate to the cycle cap. The fastest waves of the runs
// measured (full load at 20 bar and 2,500 K at EO included) took 1.2 times the estimate's steps.
inline constexpr double kStepCapOverEstimate = 4;

struct WorkEstimate {
    double stepsPerCycle = 0;  // of the slowest speed, for a sweep
    int cycles = 0;            // the cycle cap
    int speeds = 0;
    double cellSteps = 0;  // cells x steps, every speed to the cycle cap
    double seconds = 0;    // of one core, at kSecondsPerCellStep
};

// The wave speed the estimate takes, m/s: 1.3 times the speed of sound in the hottest gas of the
// run. The largest wave speed in the pipe averaged over a cycle came to 1.1 to 1.3 times that of
// the cylinder gas at EO (its outflow adds to its sound) in the runs measured.
double EstimatedWaveSpeed(const EngineData& engine, const SimulationSettings& settings);

// The work of one speed, or of every speed of a sweep, to the cycle cap.
WorkEstimate EstimateWork(const PipeSections& pipe, const EngineData& engine,
                          const SimulationSettings& settings, const std::vector<double>& speeds);

// The most steps one speed may take, whatever its cycles: kStepCapOverEstimate times its
// estimate (at least one step a degree).
double StepCap(const PipeSections& pipe, const EngineData& engine,
               const SimulationSettings& settings, double rpm);

// Why the work is too much, with the estimate and what shortens it, or nothing. `what` names the
// job: "A run at 100 rpm", "The sweep".
std::optional<std::string> WorkProblem(const WorkEstimate& work, int cells,
                                       const std::string& what);

// A duration in words, rounded: "40 seconds", "13 minutes", "4.8 hours", "12 days".
std::string Duration(double seconds);

}  // namespace ostivo::simulation
