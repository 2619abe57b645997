#pragma once

// What a retarget searches for and over: the band of speeds, the figure of the brake power over it
// that it raises, the dimensions it may change with their bounds, and the budget of sweeps. The
// checks a request must pass, and the band's objective from a sweep.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "DimensionKey.h"
#include "EngineSimulation.h"

namespace ostivo {

enum class RetargetKind {
    MeanPower,    // the mean brake power over the band (by the trapezoid rule over its speeds)
    LowestPower,  // the lowest brake power at the band's speeds
};

struct RetargetBound {
    DimensionKey key;
    double low = 0;
    double high = 0;
};

struct RetargetPlan {
    double bandLow = 0;  // rpm
    double bandHigh = 0;
    RetargetKind kind = RetargetKind::MeanPower;
    std::vector<RetargetBound> bounds;  // the dimensions that may change, in this order
    int budget = 60;                    // band sweeps the search may run
    double tolerance = 1e-4;            // the search settles at steps below this share of a range
};

// The band may reach from 0.6 to 1.4 times the design speed r, as the sweep does.
inline constexpr double kBandLowestShare = 0.6;
inline constexpr double kBandHighestShare = 1.4;
// The default bound of a dimension: this share of its value either way.
inline constexpr double kDefaultBoundShare = 0.15;
// The band's speeds: one every so many rpm at most, and no fewer than kFewestBandSpeeds.
inline constexpr double kBandSpeedSpacing = 200;
inline constexpr int kFewestBandSpeeds = 5;

// Why the plan cannot be searched for the design with speed `r` and the dimension values
// `current` (one per bound, in order), in words that name the band, the bound or the budget;
// none when it can.
std::optional<std::string> CheckRetargetPlan(const RetargetPlan& plan, double r,
                                             const std::vector<double>& current);

// The band's speeds: evenly from its low edge to its high edge, both in, at most
// kBandSpeedSpacing apart and at least kFewestBandSpeeds of them.
std::vector<double> BandSpeeds(double low, double high);

// The band's objective of a sweep over BandSpeeds, kW; or why it has none (a speed that did not
// run, named by its rpm).
std::variant<double, std::string> BandObjective(RetargetKind kind,
                                                const std::vector<simulation::SpeedResult>& sweep);

// The objective as a person reads it: "mean brake power over 8000-9500 rpm".
std::string ObjectiveName(RetargetKind kind, double low, double high);

}  // namespace ostivo
