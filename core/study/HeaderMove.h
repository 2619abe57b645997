#pragma once

// "Move the peak": the header length that acoustics predicts for a wanted speed of the plugging
// collapse or of the peak power. At fixed port timing the wave's round trip from the port to the
// baffle cone's reflection, its middle, scales inversely with the speed, so that distance scales
// as current speed / wanted speed, and the header takes the whole change.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "PipeSections.h"

namespace ostivo {

// The distance along the centreline from the port to the middle of the baffle cone (all its
// sections together), mm; none when the pipe has no baffle cone.
std::optional<double> DistanceToBaffleMiddle(const PipeSections& pipe);

struct HeaderMove {
    double currentRpm = 0;
    double wantedRpm = 0;
    double distance = 0;        // mm, the port to the middle of the baffle cone now
    double wantedDistance = 0;  // mm, distance * currentRpm / wantedRpm
    double change = 0;          // mm, the header's change: below 0 shortens it
    std::string header;         // the header section's name, "L01"
    double headerLength = 0;    // mm, now
    double newHeaderLength = 0;
};

// The move for `pipe`, whose collapse (or peak) is at `currentRpm`, to `wantedRpm`; or why there
// is none: a speed not above 0, a pipe without a header first or a baffle cone, a header that
// would be too short.
std::variant<HeaderMove, std::string> PredictHeaderMove(const PipeSections& pipe, double currentRpm,
                                                        double wantedRpm);

// The builder's cut steps.
inline constexpr double kQuarterInch = 6.35;  // mm
inline constexpr double kFiveMillimetres = 5;

// "Shorten the header by 23.4 mm: 4 cuts of 1/4 in (25.4 mm) or 5 of 5 mm (25 mm)." or
// "Lengthen the header by ...: ... steps of ..."; each count is the nearest whole number of steps.
std::string CutStepsSentence(double change, const std::string& decimalSeparator);

// The values of the study that confirms a move: 5 header lengths around the predicted one rounded
// to 0.1 mm, ConfirmingStep apart: a quarter of the change in whole 5 mm cuts, at least one.
double ConfirmingStep(const HeaderMove& move);
std::vector<double> ConfirmingValues(const HeaderMove& move);

// Where the wanted speed falls among the study's (value, speed) pairs, linear between the two
// around it in the order given; none when it falls outside them all.
std::optional<double> ValueForSpeed(const std::vector<std::pair<double, double>>& valueSpeeds,
                                    double wantedRpm);

}  // namespace ostivo
