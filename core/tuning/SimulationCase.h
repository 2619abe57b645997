#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DesignState.h"
#include "EngineSimulation.h"
#include "TuningModel.h"
#include "TuningSettings.h"

namespace ostivo {

// What the pipe simulation runs for a design and the tuning's inputs: the pipe (the pipe as built,
// or the lengths typed in the tuning window on the calculated sections), the engine (swept volume,
// exhaust duration, the tuning's transfer duration, the port area pi EXD^2 / 4 of the effective
// exhaust diameter, the design's Tk as the pipe's start temperature) and the acoustic model's pipe
// for the working bands drawn beside the results.
struct SimulationCase {
    PipeSections pipe;
    simulation::EngineData engine;
    TuningPipe acoustic;

    // Whether two cases run the same: results of one apply to the other.
    bool SameRun(const SimulationCase& other) const {
        return pipe == other.pipe && engine == other.engine && acoustic.r == other.acoustic.r;
    }
};

// The case, or the tuning's problem with its inputs (the same reasons as the tuning window's).
std::variant<SimulationCase, TuningProblem> ReadSimulationCase(
    const DesignState& design, const TuningSettings& settings,
    std::string_view decimalSeparator = ".");
// The same for the pipe as built, `built`.
std::variant<SimulationCase, TuningProblem> ReadSimulationCase(
    const DesignState& design, const PipeSections& built, const TuningSettings& settings,
    std::string_view decimalSeparator = ".");

// The solver's reason for refusing the settings, or the sweep's: its speeds from `sweepFrom` r
// to `sweepTo` r must rise (shares above 0 and at most 10) and number 2 to 401; a single run's
// speed is 0 (the design's) or 100 to 100,000 rpm.
std::optional<std::string> ValidateSimulationInputs(const SimulationInputs& inputs);

// The single run's speed, rpm: the one asked for, or the design's r.
double RunSpeed(const SimulationCase& run, const SimulationInputs& inputs);
// Why the single run (with `trace`) or the sweep (with `sweep`) cannot be simulated, in words:
// the solver takes 100 to 100000 rpm, and work estimated beyond a few minutes (RunWork.h) is
// refused with the estimate. For inputs that ValidateSimulationInputs and the pipe's Validate
// have passed.
std::optional<std::string> ValidateSpeeds(const SimulationCase& run, const SimulationInputs& inputs,
                                          bool trace, bool sweep);
// The sweep's speeds, rpm.
std::vector<double> SweepSpeedsFor(const SimulationCase& run, const SimulationInputs& inputs);

// The acoustic working band of the case's pipe with the gas at `temperature` K; none when the
// figures give none (a temperature not above 0).
std::optional<WorkingBand> BandAt(const SimulationCase& run, double temperature);

}  // namespace ostivo
