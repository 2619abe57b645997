/*
 * Predicts the header length for a wanted speed, then turns the prediction into words and into
 * values to try. PredictHeaderMove checks its input, takes the distance from
 * DistanceToBaffleMiddle and fills a HeaderMove; ConfirmingValues spreads study lengths around
 * that move, and CutStepsSentence needs just its change. ValueForSpeed goes the other way, reading
 * a value out of (value, speed) pairs. Nothing is kept between calls, and a refusal comes back as
 * text or as an empty optional.
 */
#include "HeaderMove.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostivo {

namespace {

// The shortest header the move proposes, mm: a stub at the port is no pipe.
constexpr double kShortestHeader = 10;

// The ".0" is dropped while the point is still a point, and the separator goes in last: 25.0 gives
// "25", and 23.4 with a comma gives "23,4".
std::string Millimetres(double value, const std::string& separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) {
        s.resize(s.size() - 2);
    }
    if (const auto point = s.find('.'); point != std::string::npos) {
        s.replace(point, 1, separator);
    }
    return s;
}

std::string Hundredths(double value, const std::string& separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    // The point stops this loop, so zeros of the whole part survive: "20.00" shrinks to "20." and
    // then to "20", while "25.40" becomes "25.4".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    if (const auto point = s.find('.'); point != std::string::npos) {
        s.replace(point, 1, separator);
    }
    return s;
}

}  // namespace

// Sections count towards the way to the cone only until the first baffle section; after it only
// further baffle sections add length. With 300 and 500 mm ahead of baffle sections of 100 and 60
// mm the result is 800 + 160 / 2 = 880 mm.
std::optional<double> DistanceToBaffleMiddle(const PipeSections& pipe) {
    double before = 0;
    double baffle = 0;
    bool found = false;
    for (const Section& section : pipe) {
        if (section.kind == SectionKind::BaffleCone) {
            baffle += section.length;
            found = true;
        } else if (!found) {
            before += section.length;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return before + baffle / 2.0;
}

std::variant<HeaderMove, std::string> PredictHeaderMove(const PipeSections& pipe, double currentRpm,
                                                        double wantedRpm) {
    // Written as a negated "above 0" so that NaN is refused along with zero, negative and infinite
    // speeds; the wanted speed is a divisor further down.
    if (!(std::isfinite(currentRpm) && currentRpm > 0)) {
        return std::string("the current speed must be above 0 rpm");
    }
    if (!(std::isfinite(wantedRpm) && wantedRpm > 0)) {
        return std::string("the wanted speed must be above 0 rpm");
    }
    // The front section is the one whose length changes, so it must be the header; testing for an
    // empty pipe first keeps front() valid.
    if (pipe.empty() || pipe.front().kind != SectionKind::Header) {
        return std::string("the pipe has no header at the port to change");
    }
    const auto distance = DistanceToBaffleMiddle(pipe);
    if (!distance) {
        return std::string("the pipe has no baffle cone to time the wave by");
    }
    HeaderMove move;
    move.currentRpm = currentRpm;
    move.wantedRpm = wantedRpm;
    move.distance = *distance;
    // A higher wanted speed needs a shorter path: 880 mm at 8800 rpm becomes 800 mm for 9680 rpm,
    // a change of -80 mm that the header takes alone.
    move.wantedDistance = *distance * (currentRpm / wantedRpm);
    move.change = move.wantedDistance - move.distance;
    move.header = NameOf(pipe, 0);
    move.headerLength = pipe.front().length;
    move.newHeaderLength = move.headerLength + move.change;
    // The negated comparison also refuses a length that came out as NaN.
    if (!(move.newHeaderLength >= kShortestHeader)) {
        return "the header " + move.header + " would be " + Millimetres(move.newHeaderLength, ".") +
               " mm long, shorter than " + Millimetres(kShortestHeader, ".") +
               " mm: the wanted speed is too far above";
    }
    return move;
}

std::string CutStepsSentence(double change, const std::string& decimalSeparator) {
    const double size = std::fabs(change);
    const bool shorten = change < 0;
    // Both counts are taken from the size without its sign and rounded to the nearest step, so the
    // totals in brackets can lie above or below the change. For +8 mm: 1 step of 1/4 in (6.35 mm)
    // or 2 of 5 mm (10 mm).
    const auto count = [size](double step) { return static_cast<long>(std::lround(size / step)); };
    const long quarters = count(kQuarterInch);
    const long fives = count(kFiveMillimetres);
    // The noun agrees with the quarter-inch count alone, as the 5 mm count is written without one.
    const char* noun =
        shorten ? (quarters == 1 ? "cut" : "cuts") : (quarters == 1 ? "step" : "steps");
    return std::string(shorten ? "Shorten" : "Lengthen") + " the header by " +
           Millimetres(size, decimalSeparator) + " mm: " + std::to_string(quarters) + " " + noun +
           " of 1/4 in (" +
           Hundredths(static_cast<double>(quarters) * kQuarterInch, decimalSeparator) + " mm) or " +
           std::to_string(fives) + " of 5 mm (" +
           Hundredths(static_cast<double>(fives) * kFiveMillimetres, decimalSeparator) + " mm).";
}

double ConfirmingStep(const HeaderMove& move) {
    // A change of -80 mm gives 80 / 4 / 5 = 4 cuts, so 20 mm; a change under 30 mm rounds to one
    // cut or none and gets the least step, 5 mm.
    const double cuts = std::round(std::fabs(move.change) / 4.0 / kFiveMillimetres);
    return kFiveMillimetres * std::max(cuts, 1.0);
}

std::vector<double> ConfirmingValues(const HeaderMove& move) {
    // About the predicted length to a tenth of a millimetre, as a builder measures it.
    const double centre = std::round(move.newHeaderLength * 10.0) / 10.0;
    // Apart by a quarter of the change in whole 5 mm cuts, so that the steps span what the
    // prediction may miss by, which grows with the change.
    const double apart = ConfirmingStep(move);
    std::vector<double> values;
    // Two steps either side, shortest first: with a 20 mm step the values run from 40 mm below the
    // centre to 40 mm above it.
    for (int k = -2; k <= 2; ++k) {
        values.push_back(centre + apart * k);
    }
    return values;
}

std::optional<double> ValueForSpeed(const std::vector<std::pair<double, double>>& valueSpeeds,
                                    double wantedRpm) {
    // Neighbouring pairs are tried in the order given and the first that encloses the speed wins,
    // so a curve that crosses it twice yields the earlier crossing.
    for (std::size_t k = 1; k < valueSpeeds.size(); ++k) {
        const auto [v0, s0] = valueSpeeds[k - 1];
        const auto [v1, s1] = valueSpeeds[k];
        if (s0 == wantedRpm) {
            return v0;
        }
        // The product is zero or negative when the speed lies between the two or on one of them;
        // equal speeds are passed over, as they would divide by zero. From (100, 9000) to (95,
        // 9200), 9050 rpm gives 100 + 0.25 * -5 = 98.75.
        if ((s0 - wantedRpm) * (s1 - wantedRpm) <= 0 && s1 != s0) {
            return v0 + (wantedRpm - s0) / (s1 - s0) * (v1 - v0);
        }
    }
    // A single pair never enters the loop, so it can only match exactly.
    if (valueSpeeds.size() == 1 && valueSpeeds.front().second == wantedRpm) {
        return valueSpeeds.front().first;
    }
    return std::nullopt;
}

}  // namespace ostivo
