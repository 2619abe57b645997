/*
 * Turns a design and the tuning's inputs into a pipe and engine to simulate, and screens the
 * requested speeds. ReadSimulationCase builds the case from what ReadTuningPipe accepts.
 * ValidateSimulationInputs checks the inputs by themselves; ValidateSpeeds then needs the case as
 * well, because shares of r become rpm only through it. RunSpeed and SweepSpeedsFor do that
 * conversion.
 */
#include "SimulationCase.h"

#include <algorithm>
#include <string>

#include <cmath>
#include <numbers>

#include "RunWork.h"

namespace ostivo {

std::variant<SimulationCase, TuningProblem> ReadSimulationCase(const DesignState& design,
                                                               const TuningSettings& settings,
                                                               std::string_view decimalSeparator) {
    return ReadSimulationCase(design, SectionsOf(design), settings, decimalSeparator);
}

std::variant<SimulationCase, TuningProblem> ReadSimulationCase(const DesignState& design,
                                                               const PipeSections& built,
                                                               const TuningSettings& settings,
                                                               std::string_view decimalSeparator) {
    const auto read = ReadTuningPipe(design, built, settings, decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return *problem;
    }
    SimulationCase run;
    run.acoustic = std::get<TuningPipe>(read);
    // The simulated pipe is a copy of the acoustic one's sections, so typed lengths reach both
    // models alike.
    run.pipe = run.acoustic.sections;
    run.engine.sweptVolume = design.V;
    run.engine.exhaustDuration = run.acoustic.Qep;
    run.engine.transferDuration = run.acoustic.Qt;
    run.engine.exhaustPortArea = std::numbers::pi * design.EXD * design.EXD / 4.0;
    run.engine.pipeTemperature = run.acoustic.Tk;
    return run;
}

std::optional<std::string> ValidateSimulationInputs(const SimulationInputs& inputs) {
    if (auto reason = simulation::Validate(inputs.settings)) {
        return reason;
    }
    // 0 passes here as the mark for the design's r, whose own range is tested in ValidateSpeeds.
    // The conditions are written as a negated whole so that NaN, which fails each comparison, is
    // refused.
    if (!(inputs.rpm == 0 || (inputs.rpm >= 100 && inputs.rpm <= 100000))) {
        return "The speed of a single run must be from 100 to 100000 rpm.";
    }
    if (!(inputs.sweepFrom > 0 && inputs.sweepTo > inputs.sweepFrom && inputs.sweepTo <= 10)) {
        return "The sweep must run from a share of r above 0 up to a larger one, at most 10 r.";
    }
    if (inputs.sweepCount < 2 || inputs.sweepCount > 401) {
        return "The sweep needs 2 to 401 speeds.";
    }
    return std::nullopt;
}

double RunSpeed(const SimulationCase& run, const SimulationInputs& inputs) {
    return inputs.rpm > 0 ? inputs.rpm : run.acoustic.r;
}

std::optional<std::string> ValidateSpeeds(const SimulationCase& run, const SimulationInputs& inputs,
                                          bool trace, bool sweep) {
    const auto simulable = [](double rpm) { return rpm >= 100 && rpm <= 100000; };
    // With rpm left at 0 and a design r of 80, the inputs pass ValidateSimulationInputs and are
    // refused here.
    if (trace && !simulable(RunSpeed(run, inputs))) {
        // The clamp comes before the cast because converting a double beyond the range of long
        // long is undefined. The cast drops the fraction: 99.9 is shown as 99.
        return "The speed of a single run must be from 100 to 100000 rpm; the design's r is " +
               std::to_string(
                   static_cast<long long>(std::clamp(RunSpeed(run, inputs), -1e15, 1e15))) +
               " rpm.";
    }
    if (sweep) {
        const std::vector<double> speeds = SweepSpeedsFor(run, inputs);
        // Testing the two ends covers the whole list only while the speeds run in order between
        // them. With r = 150 and a sweep from 0.6 r, the first speed is 90 rpm and the sweep is
        // refused.
        if (!speeds.empty() && (!simulable(speeds.front()) || !simulable(speeds.back()))) {
            return "The sweep's speeds must lie from 100 to 100000 rpm; these shares of r give "
                   "speeds outside it.";
        }
    }
    const simulation::SimulationSettings& settings = inputs.settings;
    // Work is estimated only after the range checks, so the estimates and llround see speeds
    // within the limits.
    if (trace) {
        const double rpm = RunSpeed(run, inputs);
        if (auto reason = simulation::WorkProblem(
                simulation::EstimateWork(run.pipe, run.engine, settings, {rpm}), settings.cells,
                "A run at " + std::to_string(std::llround(rpm)) + " rpm")) {
            return reason;
        }
    }
    if (sweep) {
        if (auto reason =
                simulation::WorkProblem(simulation::EstimateWork(run.pipe, run.engine, settings,
                                                                 SweepSpeedsFor(run, inputs)),
                                        settings.cells, "The sweep")) {
            return reason;
        }
    }
    return std::nullopt;
}

std::vector<double> SweepSpeedsFor(const SimulationCase& run, const SimulationInputs& inputs) {
    return simulation::SweepSpeeds(inputs.sweepFrom * run.acoustic.r,
                                   inputs.sweepTo * run.acoustic.r, inputs.sweepCount);
}

// Works on a copy, so the case keeps its own gas temperature. No chosen speed is passed, as the
// band does not depend on one.
std::optional<WorkingBand> BandAt(const SimulationCase& run, double temperature) {
    TuningPipe pipe = run.acoustic;
    pipe.gasTemperature = temperature;
    const auto curves = ComputeTuningCurves(pipe);
    if (const auto* good = std::get_if<TuningCurves>(&curves)) {
        return good->band;
    }
    return std::nullopt;
}

}  // namespace ostivo
