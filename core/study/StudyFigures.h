#pragma once

// What one step of a study says at a glance: where its brake power peaks and how high, the
// power at the two edges of a speed band, and where its plugging collapses.

#include <optional>
#include <string>
#include <vector>

#include "EngineSimulation.h"
#include "SweepFigures.h"

namespace ostivo {

// A band of engine speeds, rpm, low below high.
struct SpeedBand {
    double low = 0;
    double high = 0;
    friend bool operator==(const SpeedBand&, const SpeedBand&) = default;
};

struct StepFigures {
    // The finished speed of the highest brake power, the first of them, and that power (kW);
    // none when no speed gave a power above 0 (a fixed blowdown).
    std::optional<double> peakRpm;
    std::optional<double> peakPower;
    // The brake power at the band's low and high edges (kW); none outside the finished speeds.
    std::optional<double> lowEdgePower;
    std::optional<double> highEdgePower;
    // The plugging collapse (PluggingCollapse); none when it does not collapse in the sweep.
    std::optional<simulation::Collapse> collapse;
};

// The brake power at `rpm`, linear between the two finished speeds of the rising sweep around
// it; exactly a speed's own power at that speed; none below the first or above the last.
std::optional<double> PowerAt(const std::vector<simulation::SpeedResult>& sweep, double rpm);

// The figures of a rising sweep, the band's edge powers when a band is given.
StepFigures FiguresOf(const std::vector<simulation::SpeedResult>& sweep,
                      const std::optional<SpeedBand>& band);

}  // namespace ostivo
