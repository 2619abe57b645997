#pragma once

// What a sweep of speeds says at a glance: where the plugging collapses above its maximum.

#include <optional>
#include <vector>

#include "EngineSimulation.h"

namespace ostivo::simulation {

// Above the speed of the highest plugging, the speed where the plugging falls through the level
// halfway between that maximum and the lowest plugging beyond it, linear between the two speeds
// around the fall; the pipe's mean temperature is interpolated there alike. Wave timing makes
// this edge sharp where the maximum itself may sit anywhere on a plateau.
struct Collapse {
    double rpm = 0;
    double pipeMeanTemperature = 0;  // K
    double peakRpm = 0;              // the highest plugging, the first speed of it
    double peakPlugging = 0;         // bar
    double floorRpm = 0;             // the lowest plugging above the peak
    double floorPlugging = 0;        // bar
    double level = 0;                // bar, halfway between the two
};

// The collapse of a sweep whose speeds rise, over its finished speeds; none when nothing above
// the maximum lies below it (the maximum at the sweep's top speed, or flat beyond it).
std::optional<Collapse> PluggingCollapse(const std::vector<SpeedResult>& sweep);

}  // namespace ostivo::simulation
