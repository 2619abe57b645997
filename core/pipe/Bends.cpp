/*
 * Works out the mitre cuts that make up each bend, and checks the figures of a bend and the room
 * between bends. Validate and CutsOf both take their number of cuts from CutCount, so a bend is
 * checked against the same count it is cut with. CutsOf and OverlappingBends check no figures
 * themselves; Validate is where bad ones are turned down.
 */
#include "Bends.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace ostivo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The stretch of centreline a bend is spread over.
struct Stretch {
    double from = 0;
    double to = 0;
};
Stretch StretchOf(const Bend& bend) {
    return {bend.at - bend.length / 2, bend.at + bend.length / 2};
}

}  // namespace

int CutCount(const Bend& bend) {
    if (bend.cuts > 0) {
        return bend.cuts;
    }
    // A count of 0 means that no usable number follows from the figures; Validate turns it into a
    // message.
    if (!(bend.largestCut > 0) || !std::isfinite(bend.angle)) {
        return 0;
    }
    // A turn that is a whole number of the largest cuts takes that many, not one more by
    // rounding.
    const double cuts = std::ceil(bend.angle / bend.largestCut * (1 - 1e-12));
    // The limit is tested before the cast, as a huge quotient would not fit an int. 35 degrees at
    // 10 a cut gives 3.5, so 4 cuts.
    return cuts > 1000 ? 0 : std::max(1, static_cast<int>(cuts));
}

std::optional<std::string> Validate(const Bend& bend, const std::string& name) {
    if (!std::isfinite(bend.at) || bend.at < 0) {
        return "The position of " + name + " must be 0 mm or more along the pipe.";
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(bend.angle > 0 && bend.angle < 180)) {
        return "The angle of " + name + " must be above 0 and below 180 degrees.";
    }
    if (!std::isfinite(bend.direction)) {
        return "The direction of " + name + " must be a number of degrees.";
    }
    if (!std::isfinite(bend.length) || bend.length < 0) {
        return "The length of " + name + " must be 0 mm or more.";
    }
    if (bend.cuts < 0) {
        return "The cuts of " + name + " must be 1 or more.";
    }
    if (bend.cuts == 0 && !(bend.largestCut > 0 && bend.largestCut <= 180)) {
        return "The largest cut of " + name + " must be above 0 and at most 180 degrees.";
    }
    // Catches a given count above 1000 as well as the 0 from CutCount when the largest cut would
    // need more.
    const int cuts = CutCount(bend);
    if (cuts < 1 || cuts > 1000) {
        return "The cuts of " + name + " must be from 1 to 1000.";
    }
    if (cuts > 1 && !(bend.length > 0)) {
        return name + " has " + std::to_string(cuts) +
               " cuts, which need a length above 0 mm to be spread over.";
    }
    return std::nullopt;
}

std::vector<Cut> CutsOf(const std::vector<Bend>& bends) {
    std::vector<Cut> cuts;
    for (std::size_t b = 0; b < bends.size(); ++b) {
        const Bend& bend = bends[b];
        const int n = CutCount(bend);
        const double step = bend.length / n;
        // Half a step in from the start of the stretch: 3 cuts over 120 mm about 360 lie at 320,
        // 360 and 400. With a count of 0 the step is not finite, but the loop then adds nothing.
        const double first = bend.at - bend.length / 2 + step / 2;
        for (int k = 0; k < n; ++k) {
            cuts.push_back(
                {first + k * step, bend.angle * kDegree / n, bend.direction * kDegree, b});
        }
    }
    // Bends may be given in any order and their cuts may interleave, so the whole list is sorted,
    // not the bends.
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const Cut& a, const Cut& b) { return a.at < b.at; });
    return cuts;
}

std::vector<std::string> OverlappingBends(const std::vector<Bend>& bends) {
    using pipe_text::Rounded;
    std::vector<std::string> messages;
    auto describe = [&](std::size_t k) {
        const Stretch s = StretchOf(bends[k]);
        return std::to_string(k + 1) + " (" + Rounded(s.from, 1) + " to " + Rounded(s.to, 1) +
               " mm)";
    };
    for (std::size_t i = 0; i < bends.size(); ++i) {
        for (std::size_t j = i + 1; j < bends.size(); ++j) {
            const Stretch a = StretchOf(bends[i]);
            const Stretch b = StretchOf(bends[j]);
            // Bends back to back, one ending where the next starts, do not overlap.
            constexpr double kTouch = 1e-9;  // mm
            // Stretches of 300 to 420 and 420 to 500 pass, as 420 is not below 420 less the
            // tolerance.
            if (a.from < b.to - kTouch && b.from < a.to - kTouch) {
                messages.push_back("Bend " + describe(i) + " overlaps bend " + describe(j) + ".");
            }
        }
    }
    return messages;
}

}  // namespace ostivo
