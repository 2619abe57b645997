// What the simulation takes: the checks of its inputs, the pipe as sections and the port timing.
#include "EngineSimulation.h"

#include <cmath>

#include "EngineModel.h"

namespace ostivo::simulation {

// The checks run in order and the first failure supplies the message. Floating-point ranges are
// written as "not inside" because NaN fails such a comparison, so it is rejected here; a test for
// "outside" would let it through.
std::optional<std::string> Validate(const SimulationSettings& s) {
    if (s.cells < 50 || s.cells > 2000) {
        return "The number of cells must be from 50 to 2000.";
    }
    if (!(s.cfl > 0.0 && s.cfl <= 1.0)) {
        return "The Courant number must be above 0 and at most 1.";
    }
    // The gas formulas divide by gamma - 1, so a gamma of exactly 1 must not pass.
    if (!Positive(s.gasConstant) || !(s.gamma > 1.0 && s.gamma < 10.0)) {
        return "The gas constant must be positive and the ratio of specific heats above 1.";
    }
    // SimulateSpeed divides by the ratio less 1 to get the cylinder volume.
    if (!(s.compressionRatio > 1.0 && std::isfinite(s.compressionRatio))) {
        return "The compression ratio must be above 1.";
    }
    if (!Positive(s.exhaustPressure) || !Positive(s.crankcasePressure) ||
        !Positive(s.ambientPressure)) {
        return "The cylinder, crankcase and ambient pressures must be positive.";
    }
    if (!Positive(s.exhaustTemperature) || !Positive(s.crankcaseTemperature) ||
        !Positive(s.ambientTemperature)) {
        return "The cylinder, crankcase and ambient temperatures must be positive.";
    }
    if (!(s.exhaustDischarge > 0.0 && s.exhaustDischarge <= 1.0) ||
        !(s.transferDischarge > 0.0 && s.transferDischarge <= 1.0)) {
        return "The discharge coefficients must be above 0 and at most 1.";
    }
    if (!Positive(s.transferAreaFactor) || !Positive(s.crankcaseVolumeFactor)) {
        return "The transfer area and the crankcase volume must be positive.";
    }
    // The first cycle has no predecessor to compare with, so n matching cycles take at least n +
    // 1. With 2 required, the cap must be 3 or more.
    if (!(s.convergence > 0.0 && s.convergence < 1.0) || s.convergedCycles < 1 || s.maxCycles < 1 ||
        s.maxCycles > 1000 || s.convergedCycles >= s.maxCycles) {
        return "The convergence test needs a tolerance between 0 and 1 and fewer converged "
               "cycles than the cycle cap (at most 1000).";
    }
    if (s.sweepChunk < 1) {
        return "A sweep chunk holds at least one speed.";
    }
    return std::nullopt;
}

std::optional<std::string> Validate(const PipeShape& pipe, const EngineData& engine,
                                    const SimulationSettings& settings) {
    if (auto reason = Validate(settings)) {
        return reason;
    }
    const double lengths[] = {pipe.L01, pipe.L12, pipe.L23, pipe.L34, pipe.L45, pipe.L56, pipe.L67};
    double total = 0;
    // A single section may have zero length; only the sum has to be positive.
    for (double length : lengths) {
        if (!(length >= 0.0 && length < 1e5)) {
            return "Every section length must be from 0 to 100 m.";
        }
        total += length;
    }
    if (!(total > 0.0)) {
        return "The pipe has no length.";
    }
    for (double d : {pipe.D1, pipe.D2, pipe.D3, pipe.D4, pipe.D5}) {
        if (!(d > 0.0 && d < 1e4)) {
            return "Every diameter must be positive and below 10 m.";
        }
    }
    if (!Positive(engine.sweptVolume)) {
        return "The swept volume must be positive.";
    }
    // Staying below 360 keeps the opening above 0 and the closing below 360 degrees, so both
    // events fall inside one cycle.
    if (!(engine.exhaustDuration > 0.0 && engine.exhaustDuration < 360.0)) {
        return "The exhaust duration must be above 0 and below 360 degrees.";
    }
    // This keeps the order EO <= TO < TC <= EC, on which the event list in SimulateSpeed relies.
    if (!(engine.transferDuration > 0.0 && engine.transferDuration <= engine.exhaustDuration)) {
        return "The transfer duration must be above 0 and at most the exhaust duration.";
    }
    if (!Positive(engine.exhaustPortArea)) {
        return "The exhaust port area must be positive.";
    }
    if (!Positive(engine.pipeTemperature)) {
        return "The pipe temperature must be positive.";
    }
    return std::nullopt;
}

// Converts millimetres to metres. Each section starts at the diameter where the one before it
// ends, so the bore has no steps.
std::vector<DuctSection> PipeSections(const PipeShape& p) {
    const double m = 1e-3;
    return {{p.L01 * m, p.D1 * m, p.D1 * m}, {p.L12 * m, p.D1 * m, p.D2 * m},
            {p.L23 * m, p.D2 * m, p.D3 * m}, {p.L34 * m, p.D3 * m, p.D4 * m},
            {p.L45 * m, p.D4 * m, p.D4 * m}, {p.L56 * m, p.D4 * m, p.D5 * m},
            {p.L67 * m, p.D5 * m, p.D5 * m}};
}

// Both ports are symmetrical about bottom dead centre at 180 degrees: a duration of 130 gives 115
// and 245. The values follow the member order of PortTiming, with the exhaust pair first.
PortTiming Timing(const EngineData& e) {
    return {180.0 - e.exhaustDuration / 2.0, 180.0 + e.exhaustDuration / 2.0,
            180.0 - e.transferDuration / 2.0, 180.0 + e.transferDuration / 2.0};
}

}  // namespace ostivo::simulation
