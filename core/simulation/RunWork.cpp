/*
 * Turns a pipe, an engine and the settings into a count of steps, that count into seconds, and
 * those seconds into either acceptance or a refusal in words. StepsPerCycle is the shared base:
 * EstimateWork sums it over the speeds, while StepCap scales it for one speed, so the estimate and
 * the cap move together. WorkProblem reads a finished WorkEstimate and computes no work itself.
 * The functions keep no state between calls.
 */
#include "RunWork.h"

#include <algorithm>
#include <cmath>

namespace ostivo::simulation {

namespace {

// TotalLength is in mm; the factor turns it into the metres that the wave speed in m/s needs.
double PipeLength(const PipeSections& pipe) {
    return TotalLength(pipe) * 1e-3;
}

// Time of one revolution over the time step. At 6000 rpm a cycle lasts 0.01 s; with 1000 m/s, 10
// mm cells and a Courant number of 0.5 the step is 5e-6 s, hence 2000 steps. Halving the cell
// length doubles the steps, so the work grows with the square of the cell count.
double StepsPerCycle(const PipeSections& pipe, const EngineData& engine,
                     const SimulationSettings& settings, double rpm) {
    const double cycleTime = 60.0 / rpm;
    const double dx = PipeLength(pipe) / settings.cells;
    return cycleTime * EstimatedWaveSpeed(engine, settings) / (settings.cfl * dx);
}

std::string Whole(double value) {
    return std::to_string(std::llround(value));
}

// A count of steps as a whole number, or how far beyond any count it is.
std::string Count(double value) {
    // The bound keeps llround within the range of long long; an infinite count takes the words
    // instead.
    return value < 1e15 ? Whole(value) : "more than 10^15";
}

}  // namespace

// The maximum runs over the set temperatures, so the estimate needs no simulated state and can be
// had before a run.
double EstimatedWaveSpeed(const EngineData& engine, const SimulationSettings& s) {
    const double hottest = std::max({s.exhaustTemperature, engine.pipeTemperature,
                                     s.crankcaseTemperature, s.ambientTemperature});
    return 1.3 * std::sqrt(s.gamma * s.gasConstant * hottest);
}

WorkEstimate EstimateWork(const PipeSections& pipe, const EngineData& engine,
                          const SimulationSettings& settings, const std::vector<double>& speeds) {
    WorkEstimate work;
    work.cycles = settings.maxCycles;
    work.speeds = static_cast<int>(speeds.size());
    for (const double rpm : speeds) {
        const double steps = StepsPerCycle(pipe, engine, settings, rpm);
        // The steps shown are those of the slowest speed, but the work below sums each speed's own
        // steps.
        work.stepsPerCycle = std::max(work.stepsPerCycle, steps);
        work.cellSteps += static_cast<double>(settings.cells) * steps * settings.maxCycles;
    }
    work.seconds = work.cellSteps * kSecondsPerCellStep;
    return work;
}

double StepCap(const PipeSections& pipe, const EngineData& engine,
               const SimulationSettings& settings, double rpm) {
    const double estimate = StepsPerCycle(pipe, engine, settings, rpm) * settings.maxCycles;
    // The floor of 360 steps a cycle takes over when the estimate is below 90 steps a cycle, since
    // 4 x 90 = 360.
    return std::max(kStepCapOverEstimate * estimate, 360.0 * settings.maxCycles);
}

std::optional<std::string> WorkProblem(const WorkEstimate& work, int cells,
                                       const std::string& what) {
    // Work exactly at the limit is accepted, and so is an empty list of speeds, whose work is 0.
    if (work.seconds <= kLongestWork) {
        return std::nullopt;
    }
    const std::string cycles = std::to_string(work.cycles);
    const std::string steps = Count(work.stepsPerCycle);
    const std::string where = " on " + std::to_string(cells) + " cells";
    const bool sweep = work.speeds > 1;
    return what + " would take up to about " + Duration(work.seconds) + " of one core's work (" +
           (sweep ? std::to_string(work.speeds) + " speeds, up to " + cycles +
                        " cycles each, the slowest of about " + steps + " steps a cycle"
                  : cycles + " cycles of about " + steps + " steps") +
           where + "); the limit is " + Duration(kLongestWork) + ". Fewer cells" +
           (sweep ? " or speeds" : "") +
           ", a larger Courant number or a lower cycle cap shorten it.";
}

// The bounds sit where the rounding would spill over: 89.4 s reads "89 seconds", and 47.95 hours,
// which would round up to 48.0, reads "2 days".
std::string Duration(double seconds) {
    if (seconds < 89.5) {
        return Whole(seconds) + " seconds";
    }
    if (seconds < 89.5 * 60) {
        return Whole(seconds / 60) + " minutes";
    }
    if (seconds < 47.95 * 3600) {
        // Tenths of an hour are 360 s, so 17,280 s gives 48 and prints as "4.8".
        const long long tenths = std::llround(seconds / 360);
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " hours";
    }
    if (seconds < 999.5 * 86400) {
        return Whole(seconds / 86400) + " days";
    }
    return "more than 1000 days";
}

}  // namespace ostivo::simulation
