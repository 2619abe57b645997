/*
 * Works out the figures of a section's flat pattern from its two end diameters and its length.
 * Develop first moves to the mean diameters, then treats the section as a rectangle or as an
 * annular sector whose box SectorBox supplies. Bad input fills `problem` and returns early, so the
 * figures count only while that text is empty. DevelopSections runs it over a design's seven
 * sections with the same options.
 */
#include "ConeTemplate.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include "ConeSector.h"
#include "Pi.h"

namespace ostivo {

namespace {

using cone_sector::Box;
using cone_sector::kDegree;
using cone_sector::SectorBox;

double Mean(double diameter, const TemplateOptions& options) {
    switch (options.basis) {
        case DiameterBasis::Inside:
            return diameter + options.thickness;
        case DiameterBasis::Outside:
            return diameter - options.thickness;
        case DiameterBasis::Mean:
            break;
    }
    return diameter;
}

}  // namespace

// `options.segments` must be at least 1, as it divides the widths and the sweep unchecked. The
// inputs are stored before the checks, so a refused section still carries its name and sizes.
Development Develop(const std::string& name, double d1, double d2, double length,
                    const TemplateOptions& options) {
    Development d;
    d.name = name;
    d.d1 = d1;
    d.d2 = d2;
    d.length = length;
    d.segments = options.segments;
    // The negated comparison refuses NaN as well; infinity passes and is caught by the isfinite
    // test.
    if (!(d1 > 0) || !(d2 > 0)) {
        d.problem = "a diameter of zero or less";
        return d;
    }
    if (!(length > 0)) {
        d.problem = "a length of zero or less";
        return d;
    }
    if (!std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(length)) {
        d.problem = "a size too large to work out";
        return d;
    }
    d.mean1 = Mean(d1, options);
    d.mean2 = Mean(d2, options);
    if (!(d.mean1 > 0) || !(d.mean2 > 0)) {
        d.problem = "the sheet is as thick as the diameter";
        return d;
    }
    const int n = d.segments;
    const double r1 = d.mean1 / 2;
    const double r2 = d.mean2 / 2;
    const double dr = std::fabs(r2 - r1);
    // Only exactly equal mean radii make a tube, which keeps dr above zero for the cone's
    // division.
    d.tube = dr == 0;
    d.halfAngle = std::atan2(dr, length) / kDegree;
    d.slant = std::hypot(length, dr);
    if (d.tube) {
        d.pieceWidth = kPi * d.mean1 / n + options.lap;
        d.pieceHeight = length;
        d.arcLarge = d.arcSmall = d.chordLarge = d.chordSmall = kPi * d.mean1 / n;
        d.diagonal = std::hypot(d.arcLarge, length);
    } else {
        // dr / slant is the sine of the half-angle, at most 1: the sweep cannot overflow.
        d.inner = d.slant * (std::min(r1, r2) / dr);
        // Mean radii 20 and 50 over a length of 40 give dr 30 and slant 50: inner is 50 * 20 / 30
        // = 33.3, outer 83.3 and the sweep 360 * 30 / 50 = 216 degrees.
        d.outer = d.inner + d.slant;
        d.sweep = 360 * (dr / d.slant);
        const double theta = d.sweep / n * kDegree;
        d.arcLarge = kPi * std::max(d.mean1, d.mean2) / n;
        d.arcSmall = kPi * std::min(d.mean1, d.mean2) / n;
        const double sine = std::sin(theta / 2);
        d.chordLarge = 2 * d.outer * sine;
        d.chordSmall = 2 * d.inner * sine;
        // From the small end of one edge to the large end of the other, by the law of cosines
        // written without the cancellation of its usual form.
        d.diagonal = std::sqrt(d.slant * d.slant + 4 * d.inner * d.outer * sine * sine);
        const Box box = SectorBox(d.inner, d.slant, theta / 2, options.lap);
        d.pieceWidth = box.right - box.left;
        d.pieceHeight = box.bottom - box.top;
        if (n == 1 && options.lap > 0) {
            // The strip beside one edge reaches the other edge across the sector's gap.
            const double gap = (360 - d.sweep) * kDegree;
            // The other edge must reach as far out as the strip's start, and there stand less than
            // the lap away. With inner 20 and a gap of 10 degrees that distance is 20 * tan 10 =
            // 3.5 mm, so a 5 mm lap warns.
            if (gap < kPi / 2 && d.inner <= d.outer * std::cos(gap) &&
                d.inner * std::tan(gap) < options.lap) {
                d.warning =
                    "with one piece the lap overlaps the other seam edge: make it two "
                    "pieces";
            }
        }
    }
    // Finite inputs can still overflow on the way, so the results are tested too.
    for (const double value : {d.slant, d.inner, d.outer, d.sweep, d.pieceWidth, d.pieceHeight,
                               d.chordLarge, d.chordSmall, d.arcLarge, d.arcSmall, d.diagonal}) {
        if (!std::isfinite(value)) {
            d.problem = "a size too large to work out";
            return d;
        }
    }
    d.tooLarge = !(std::max(d.pieceWidth, d.pieceHeight) <= kLargestPiece);
    return d;
}

PatternBounds BoundsOf(const std::vector<PatternPoint>& points) {
    PatternBounds b;
    for (const PatternPoint& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// Non-positive diameters are skipped. For a smallest outside diameter of 40 the result, 39.99,
// leaves a mean of 0.01, which Develop still accepts.
double ThickestSheet(const DesignState& s) {
    double smallest = std::numeric_limits<double>::max();
    for (const double d : {s.D1, s.D2, s.D3, s.D4, static_cast<double>(s.D5)}) {
        if (d > 0) {
            smallest = std::min(smallest, d);
        }
    }
    return smallest == std::numeric_limits<double>::max() ? 0 : smallest - 0.01;
}

std::array<Development, 7> DevelopSections(const DesignState& s, const TemplateOptions& options) {
    const double d5 = s.D5;
    std::array<Development, 7> sections = {
        Develop("L01", s.D1, s.D1, s.L01, options), Develop("L12", s.D1, s.D2, s.L12, options),
        Develop("L23", s.D2, s.D3, s.L23, options), Develop("L34", s.D3, s.D4, s.L34, options),
        Develop("L45", s.D4, s.D4, s.L45, options), Develop("L56", s.D4, d5, s.L56, options),
        Develop("L67", d5, d5, s.L67, options)};
    // These indices follow the array's order: D5 ends L56 and is both ends of L67.
    sections[5].d2Single = true;
    sections[6].d1Single = true;
    sections[6].d2Single = true;
    return sections;
}

}  // namespace ostivo
