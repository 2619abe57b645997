/*
 * Reduces one sweep to its headline numbers, passing over speeds that did not finish. FiguresOf
 * finds the peak itself and leaves both band edges to PowerAt, whose single forward pass relies on
 * the sweep rising in speed.
 */
#include "StudyFigures.h"

namespace ostivo {

using simulation::RunStatus;
using simulation::SpeedResult;

std::optional<double> PowerAt(const std::vector<SpeedResult>& sweep, double rpm) {
    const SpeedResult* below = nullptr;
    for (const SpeedResult& r : sweep) {
        if (r.status != RunStatus::Done) {
            continue;
        }
        if (r.rpm == rpm) {
            return r.brakePower;
        }
        if (r.rpm < rpm) {
            below = &r;
            continue;
        }
        if (below == nullptr) {
            return std::nullopt;
        }
        // Between 6000 rpm at 20 kW and 6500 rpm at 24 kW, 6125 rpm gives w = 0.25 and so 21 kW.
        // The divisor cannot be 0, since below->rpm is under rpm and r.rpm above it.
        const double w = (rpm - below->rpm) / (r.rpm - below->rpm);
        return below->brakePower + w * (r.brakePower - below->brakePower);
    }
    return std::nullopt;
}

StepFigures FiguresOf(const std::vector<SpeedResult>& sweep, const std::optional<SpeedBand>& band) {
    StepFigures figures;
    const SpeedResult* peak = nullptr;
    for (const SpeedResult& r : sweep) {
        if (r.status == RunStatus::Done && r.brakePower > 0 &&
            (peak == nullptr || r.brakePower > peak->brakePower)) {
            peak = &r;
        }
    }
    if (peak != nullptr) {
        figures.peakRpm = peak->rpm;
        figures.peakPower = peak->brakePower;
    }
    if (band) {
        figures.lowEdgePower = PowerAt(sweep, band->low);
        figures.highEdgePower = PowerAt(sweep, band->high);
    }
    figures.collapse = simulation::PluggingCollapse(sweep);
    return figures;
}

}  // namespace ostivo
