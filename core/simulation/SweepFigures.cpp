/*
 * Finds the fall in three passes over the finished speeds: the peak, the lowest point after it,
 * then the first speed below the level between them. The passes work on pointers into the caller's
 * sweep, and the figures are copied out before returning.
 */
#include "SweepFigures.h"

#include <cstddef>

namespace ostivo::simulation {

std::optional<Collapse> PluggingCollapse(const std::vector<SpeedResult>& sweep) {
    std::vector<const SpeedResult*> done;
    for (const SpeedResult& r : sweep) {
        if (r.status == RunStatus::Done) {
            done.push_back(&r);
        }
    }
    if (done.empty()) {
        return std::nullopt;
    }
    std::size_t peak = 0;
    for (std::size_t i = 1; i < done.size(); ++i) {
        // Strict, so that of equal maxima the first speed is kept.
        if (done[i]->plugging > done[peak]->plugging) {
            peak = i;
        }
    }
    std::size_t floor = peak;
    for (std::size_t i = peak + 1; i < done.size(); ++i) {
        if (done[i]->plugging < done[floor]->plugging) {
            floor = i;
        }
    }
    // No later speed lies below the peak, so there is no fall to place.
    if (floor == peak) {
        return std::nullopt;
    }
    Collapse c;
    c.peakRpm = done[peak]->rpm;
    c.peakPlugging = done[peak]->plugging;
    c.floorRpm = done[floor]->rpm;
    c.floorPlugging = done[floor]->plugging;
    c.level = 0.5 * (c.peakPlugging + c.floorPlugging);
    // The floor lies below the level, so the fall comes at the floor at the latest.
    std::size_t below = peak + 1;
    while (below < floor && !(done[below]->plugging < c.level)) {
        ++below;
    }
    const SpeedResult& a = *done[below - 1];
    const SpeedResult& b = *done[below];
    const double drop = a.plugging - b.plugging;
    // With a level of 1.0 bar between 1.1 bar at 8000 rpm and 0.9 bar at 8500, w = 0.1 / 0.2 = 0.5
    // and the collapse is at 8250 rpm. Without a positive drop the later speed is taken.
    const double w = drop > 0.0 ? (a.plugging - c.level) / drop : 1.0;
    c.rpm = a.rpm + w * (b.rpm - a.rpm);
    c.pipeMeanTemperature =
        a.pipeMeanTemperature + w * (b.pipeMeanTemperature - a.pipeMeanTemperature);
    return c;
}

}  // namespace ostivo::simulation
