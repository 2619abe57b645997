/*
 * Works out the flat sheet pieces for a pipe, one Development for each section or bent segment.
 * Develop does the arithmetic for a cone or tube, and DevelopSections runs it over the sections in
 * order. DevelopPipe uses that route when there are no bends or the model cannot be built;
 * otherwise DevelopOne handles each segment, calling Develop for its checks and mean diameters,
 * then replacing the sector figures with those of the segment's own outline. Failures are reported
 * as text in `problem`, so callers check Usable() before reading figures.
 */
#include "ConeTemplate.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include "ConeSector.h"
#include "Pi.h"
#include "PipeModel.h"
#include "SegmentPiece.h"

namespace ostivo {

namespace {

using cone_sector::Box;
using cone_sector::kDegree;
using cone_sector::SectorBox;

// Half a thickness lies on either side of the sheet's middle, so the diameter moves by one whole
// thickness: 100 with a 2 mm sheet gives 102 from inside, 98 from outside. An outside diameter can
// reach zero or less, which Develop checks afterwards.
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

// `options.segments` must be at least 1, since it is a divisor here without a check. An early
// return leaves the figures not yet reached at their defaults.
Development Develop(const std::string& name, double d1, double d2, double length,
                    const TemplateOptions& options) {
    Development d;
    d.name = name;
    d.d1 = d1;
    d.d2 = d2;
    d.length = length;
    d.segments = options.segments;
    // Written as negated comparisons so that NaN is refused too; a plain `<= 0` would let it
    // through.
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
    // Compared exactly because `dr` is a divisor in the cone branch: the slightest taper is still
    // a cone, with a very large inner radius.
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
        d.outer = d.inner + d.slant;
        // Mean diameters 100 and 160 over a length of 40 give dr 30, slant 50, inner 83.33, outer
        // 133.33 and a sweep of 216 degrees; that outer arc is 502.65 mm, the circumference of the
        // 160 end.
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
        // The lap is left out of the chords, arcs and diagonal but counts in this box, where it
        // can change the height as well as the width.
        const Box box = SectorBox(d.inner, d.slant, theta / 2, options.lap);
        d.pieceWidth = box.right - box.left;
        d.pieceHeight = box.bottom - box.top;
        if (n == 1 && options.lap > 0) {
            // The strip beside one edge reaches the other edge across the sector's gap.
            const double gap = (360 - d.sweep) * kDegree;
            // A line square to the seam edge at radius R meets the other edge after R tan(gap), at
            // radius R / cos(gap), which must still lie within the outer arc. The inner end is the
            // closest: with inner 100, outer 200 and a gap of 10 degrees it is 17.6 mm, so a lap
            // of 20 warns and one of 15 does not.
            if (gap < kPi / 2 && d.inner <= d.outer * std::cos(gap) &&
                d.inner * std::tan(gap) < options.lap) {
                d.warning =
                    "with one piece the lap overlaps the other seam edge: make it two "
                    "pieces";
            }
        }
    }
    // Finite inputs can still overflow on the way, for instance when a tiny `dr` divides the
    // radius.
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

double ThickestSheet(const PipeSections& sections) {
    double smallest = std::numeric_limits<double>::max();
    for (const Section& section : sections) {
        for (const double d : {section.d1, section.d2}) {
            // Diameters of zero or less are passed over, so one bad section does not set the limit
            // for the rest.
            if (d > 0) {
                smallest = std::min(smallest, d);
            }
        }
    }
    // The untouched starting value means no positive diameter was found. A smallest diameter of 50
    // gives 49.99, which on the outside basis still leaves a positive mean.
    return smallest == std::numeric_limits<double>::max() ? 0 : smallest - 0.01;
}

double ThickestSheet(const DesignState& state) {
    return ThickestSheet(SectionsOf(state));
}

namespace {

// A diameter the calculation holds in single precision (D5) is written as one: its shortest
// text then reads back to it. A figure that is exactly a single is written the same either way.
bool HeldSingle(double d) {
    // The range test must come before the cast, because converting a double beyond float's range
    // is undefined. 50.5 survives the round trip; the double nearest 0.1 does not.
    return std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max() &&
           static_cast<double>(static_cast<float>(d)) == d;
}

}  // namespace

std::vector<Development> DevelopSections(const PipeSections& sections,
                                         const TemplateOptions& options) {
    std::vector<Development> developed;
    developed.reserve(sections.size());
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const Section& section = sections[k];
        // Sections with a problem are kept, so entry k of the result is always section k.
        Development d =
            Develop(NameOf(sections, k), section.d1, section.d2, section.length, options);
        d.d1Single = HeldSingle(section.d1);
        d.d2Single = HeldSingle(section.d2);
        developed.push_back(std::move(d));
    }
    return developed;
}

std::vector<Development> DevelopSections(const DesignState& state, const TemplateOptions& options) {
    return DevelopSections(SectionsOf(state), options);
}

namespace {

constexpr double kArcToleranceMm = 0.01;  // as a section's arcs are drawn

// How a segment joins the one before it: mark to mark, and the half turn it lies at against its
// run as cut.
std::string JoinText(const std::vector<Segment>& segments, std::size_t i) {
    const Segment& s = segments[i];
    std::string text = s.sectionName + " segment " + std::to_string(s.number) + " of " +
                       std::to_string(s.count) + ": ";
    if (i == 0) {
        return text + "the port end";
    }
    const Segment& before = segments[i - 1];
    // Inside one section the number is enough; across a section boundary the neighbour's full name
    // is given.
    const std::string other = before.section == s.section
                                  ? "segment " + std::to_string(before.number)
                                  : before.name;
    return text + "mark 0 to mark 0 of " + other + ", turned " +
           std::to_string(static_cast<int>(std::lround(s.roll))) + "\u00b0";
}

Development DevelopOne(const std::vector<Segment>& segments, std::size_t i,
                       const TemplateOptions& options) {
    const Segment& s = segments[i];
    Development d = Develop(s.name, s.d1, s.d2, s.Length(), options);
    d.d1Single = HeldSingle(s.d1);
    d.d2Single = HeldSingle(s.d2);
    if (!d.Usable()) {
        return d;
    }
    auto outline = std::make_shared<SegmentOutline>();
    // `grow` is the shift from the given diameter to the mean one: plus the thickness for inside,
    // minus it for outside, zero for mean.
    outline->pattern = DevelopSegment(
        s, {.grow = d.mean1 - s.d1, .seam = kSegmentSeam, .tolerance = kArcToleranceMm});
    outline->section = s.sectionName;
    outline->join = JoinText(segments, i);
    outline->tiltStart = s.first.tilt / kDegree;
    outline->tiltEnd = s.last.tilt / kDegree;
    d.segment = std::move(outline);
    // A segment is no sector: its figures are its edges' and generators', not a cone's.
    d.tube = d.segment->pattern.tube;
    // Develop worked these out for a square-cut cone, so they are cleared rather than left to pass
    // for the segment's.
    d.inner = d.outer = d.sweep = 0;
    d.chordLarge = d.chordSmall = d.arcLarge = d.arcSmall = d.diagonal = 0;
    d.warning.clear();
    // Measured only after the outline is attached and the sector figures are cleared, because
    // RawPiece is handed the whole development.
    const PatternBounds box = BoundsOf(segment_piece::RawPiece(d, options, 1).cut);
    d.pieceWidth = box.right - box.left;
    d.pieceHeight = box.bottom - box.top;
    d.tooLarge = !(std::max(d.pieceWidth, d.pieceHeight) <= kLargestPiece);
    return d;
}

}  // namespace

std::vector<Development> DevelopPipe(const PipeSections& sections, const std::vector<Bend>& bends,
                                     const TemplateOptions& options) {
    if (bends.empty()) {
        return DevelopSections(sections, options);
    }
    const PipeModel model = BuildPipeModel(sections, bends);
    if (!model.Usable()) {
        return DevelopSections(sections, options);
    }
    std::vector<Development> developed;
    developed.reserve(model.segments.size());
    // The index is passed, not the segment alone, because the join text looks back at the segment
    // before it.
    for (std::size_t i = 0; i < model.segments.size(); ++i) {
        developed.push_back(DevelopOne(model.segments, i, options));
    }
    return developed;
}

}  // namespace ostivo
