#include "PipeModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Figures.h"
#include "SegmentShape.h"

namespace ostivo {

namespace {

using segment_shape::EndCurve;
using segment_shape::Shape;

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kOnTheJoint = 1e-6;  // mm
struct Boundary {
    double at = 0;
    std::optional<std::size_t> cut;
};

// How near two segments come, outside to outside, mm; 0 or less where they intersect.
//
// Each segment is a frustum between two oblique cuts. Points of one surface are sampled on a grid
// round its axis and between its cuts, and each is measured against the other segment: inside
// its solid (within its cone and between its cut planes) it is an intersection, otherwise its
// distance is that to the other's generator in the point's own meridian, the nearest line of a
// surface of revolution there. Both ways round, the least is taken. The grid's steps (5 degrees,
// at most 2.5 mm along) err by a small fraction of a millimetre where surfaces face each other,
// since there the distance changes only with the square of the step.
constexpr int kClearanceRound = 72;
constexpr double kClearanceStep = 2.5;  // mm along a segment
// Bounds that keep the check's time bounded for any pipe the model takes: rings along a segment
// (a longer one is sampled more coarsely), and the points measured in all.
constexpr double kClearanceMostRings = 400;
constexpr long long kClearanceMostPoints = 50'000'000;

struct Solid {
    const Segment* segment = nullptr;
    Shape shape;
};

double DistanceToSurface(const Solid& to, Vec3 p) {
    const Segment& s = *to.segment;
    const Shape& shape = to.shape;
    const Vec3 q = p - s.origin;
    const double z = Dot(q, s.frame.axis);
    const Vec3 w = q - z * s.frame.axis;
    const double rho = Norm(w);
    const double phi = std::atan2(Dot(w, s.frame.right), Dot(w, s.frame.up));
    const double afterStart = z + rho * shape.start.T(phi);
    const double beforeEnd = shape.length - rho * shape.end.T(phi) - z;
    if (afterStart >= 0 && beforeEnd >= 0 && rho <= shape.start.rc + shape.k * z) {
        return 0;
    }
    // The generator at phi, from the start cut to the end cut, in the (z, rho) half plane.
    const double z0 = shape.start.Z(phi);
    const double r0 = shape.start.Rho(phi);
    const double dz = shape.end.Z(phi) - z0;
    const double dr = shape.end.Rho(phi) - r0;
    const double span = dz * dz + dr * dr;
    double t = span > 0 ? ((z - z0) * dz + (rho - r0) * dr) / span : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(z - (z0 + t * dz), rho - (r0 + t * dr));
}

int RingsOf(const Segment& s) {
    const double rings = std::ceil(s.generatorMax / kClearanceStep);
    return 1 + static_cast<int>(std::isfinite(rings) ? std::clamp(rings, 0.0, kClearanceMostRings)
                                                     : kClearanceMostRings);
}

double OneWayDistance(const Solid& from, const Solid& to) {
    const Segment& s = *from.segment;
    const Shape& shape = from.shape;
    const int rings = RingsOf(s);
    double least = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kClearanceRound; ++i) {
        const double phi = segment_shape::kTurn * i / kClearanceRound;
        const double z0 = shape.start.Z(phi);
        const double z1 = shape.end.Z(phi);
        for (int j = 0; j <= rings; ++j) {
            const double z = z0 + (z1 - z0) * j / rings;
            const Vec3 p = segment_shape::SpacePoint(s, z, shape.start.rc + shape.k * z, phi);
            least = std::min(least, DistanceToSurface(to, p));
            if (least <= 0) {
                return 0;
            }
        }
    }
    return least;
}

// A sphere holding the whole segment: about its axis's middle, through the far ends of its
// longest generator reach at either cut.
double Reach(const Segment& s) {
    const double r = std::max(s.d1, s.d2) / 2;
    const double overhang = r * std::max(std::fabs(std::tan(s.first.tilt)),
                                         std::fabs(std::tan(s.last.tilt)));
    return std::hypot(s.Length() / 2 + 2 * overhang, r);
}

// The clearance check over every pair of segments that are not joined closely. Two segments
// are joined closely when the centreline between them is shorter than their radii there plus
// the clearance: then their walls come near each other round the inside of the bend between
// them, or across the short pieces between, as they must. No pipe can fold back on itself in so
// short a length without the cuts of the pieces between crossing on the inside of the fold,
// which the check of crossing cuts names; neighbours, with no centreline between them, are
// joined closely always.
std::vector<std::string> ClearanceChecks(const std::vector<Segment>& segments, double clearance) {
    using pipe_text::Rounded;
    std::vector<std::string> checks;
    std::vector<Solid> solids;
    long long points = 0;
    for (const Segment& s : segments) {
        solids.push_back({&s, segment_shape::ShapeOf(s)});
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& a = segments[i];
        const Vec3 middleA = 0.5 * (a.origin + a.EndPoint());
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const Segment& b = segments[j];
            if (b.start - a.end < a.d2 / 2 + b.d1 / 2 + clearance) {
                continue;
            }
            const Vec3 middleB = 0.5 * (b.origin + b.EndPoint());
            if (Norm(middleB - middleA) - Reach(a) - Reach(b) >= clearance) {
                continue;
            }
            points += static_cast<long long>(kClearanceRound) * (RingsOf(a) + 1 + RingsOf(b) + 1);
            if (points > kClearanceMostPoints) {
                checks.push_back(
                    "The clearance is not checked everywhere: too many segments lie close "
                    "together.");
                return checks;
            }
            const double distance = std::min(OneWayDistance(solids[i], solids[j]),
                                             OneWayDistance(solids[j], solids[i]));
            if (distance <= 0) {
                checks.push_back("Segments " + a.name + " and " + b.name + " intersect.");
            } else if (distance < clearance) {
                checks.push_back("Segments " + a.name + " and " + b.name + " come within " +
                                 Rounded(distance, 1) + " mm of each other (clearance " +
                                 Rounded(clearance, 1) + " mm).");
            }
        }
    }
    return checks;
}

}  // namespace

double PipeModel::CentrelineLength() const {
    double length = 0;
    for (const Segment& s : segments) {
        length += s.Length();
    }
    return length;
}

PipeModel BuildPipeModel(const PipeSections& sections, const std::vector<Bend>& bends,
                         double clearance) {
    using pipe_text::Rounded;
    PipeModel model;
    if (auto problem = Validate(sections)) {
        model.problem = *problem;
        return model;
    }
    for (std::size_t b = 0; b < bends.size(); ++b) {
        if (auto problem = Validate(bends[b], "bend " + std::to_string(b + 1))) {
            model.problem = *problem;
            return model;
        }
    }
    const std::vector<double> starts = SectionStarts(sections);
    const double total = starts.back();
    std::size_t cutCount = 0;
    for (const Bend& bend : bends) {
        cutCount += static_cast<std::size_t>(CutCount(bend));
    }
    if (cutCount > kMostCuts) {
        model.problem = "The bends cut the pipe " + std::to_string(cutCount) + " times; at most " +
                        std::to_string(kMostCuts) + " cuts are taken.";
        return model;
    }
    model.cuts = CutsOf(bends);
    const std::vector<Cut>& cuts = model.cuts;

    // The places the pipe is cut at: every joint, and every cut not on a joint.
    std::vector<Boundary> boundaries;
    for (std::size_t j = 1; j + 1 < starts.size(); ++j) {
        boundaries.push_back({starts[j], std::nullopt});
    }
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        const Cut& cut = cuts[c];
        const std::string bend = "Bend " + std::to_string(cut.bend + 1);
        if (!(cut.at > kOnTheJoint && cut.at < total - kOnTheJoint)) {
            model.problem = bend + " has a cut at " + Rounded(cut.at, 1) +
                            " mm, beyond the pipe's 0 to " + Rounded(total, 1) + " mm.";
            return model;
        }
        auto joint = std::find_if(boundaries.begin(), boundaries.end(), [&](const Boundary& b) {
            return std::fabs(b.at - cut.at) <= kOnTheJoint;
        });
        if (joint == boundaries.end()) {
            boundaries.push_back({cut.at, c});
        } else if (!joint->cut) {
            joint->cut = c;
        } else {
            model.problem = bend + " and bend " + std::to_string(cuts[*joint->cut].bend + 1) +
                            " both cut the pipe at " + Rounded(cut.at, 1) + " mm.";
            return model;
        }
    }
    std::stable_sort(boundaries.begin(), boundaries.end(),
                     [](const Boundary& a, const Boundary& b) { return a.at < b.at; });
    for (std::size_t k = 1; k < boundaries.size(); ++k) {
        if (boundaries[k].at - boundaries[k - 1].at <= kOnTheJoint) {
            const std::size_t c = *(boundaries[k].cut ? boundaries[k].cut : boundaries[k - 1].cut);
            model.problem = "Bend " + std::to_string(cuts[c].bend + 1) +
                            " cuts the pipe where another cut lies, at " +
                            Rounded(boundaries[k].at, 1) + " mm.";
            return model;
        }
    }

    // The segments between them, each within one section.
    std::size_t section = 0;
    double from = 0;
    std::optional<std::size_t> cutBefore;
    for (std::size_t k = 0; k <= boundaries.size(); ++k) {
        const double to = k < boundaries.size() ? boundaries[k].at : total;
        while (section + 1 < sections.size() && starts[section + 1] <= from + kOnTheJoint) {
            ++section;
        }
        const Section& owner = sections[section];
        Segment segment;
        segment.section = section;
        segment.start = from;
        segment.end = to;
        segment.d1 = from == starts[section] ? owner.d1 : owner.DiameterAt(from - starts[section]);
        segment.d2 = to == starts[section + 1] ? owner.d2 : owner.DiameterAt(to - starts[section]);
        if (cutBefore) {
            const Cut& cut = cuts[*cutBefore];
            segment.first = {-cut.turn / 2, cut.direction, true};
            segment.turn = cut.turn;
            segment.turnDirection = cut.direction;
            segment.roll = 180;
        }
        cutBefore = k < boundaries.size() ? boundaries[k].cut : std::nullopt;
        if (cutBefore) {
            const Cut& cut = cuts[*cutBefore];
            segment.last = {cut.turn / 2, cut.direction, true};
        }
        model.segments.push_back(segment);
        from = to;
    }

    // Names, and the layout in space from the port.
    std::vector<int> perSection(sections.size(), 0);
    for (const Segment& s : model.segments) {
        ++perSection[s.section];
    }
    for (std::size_t i = 0; i < model.segments.size(); ++i) {
        Segment& s = model.segments[i];
        const std::string name = NameOf(sections, s.section);
        s.count = perSection[s.section];
        s.number = i > 0 && model.segments[i - 1].section == s.section
                       ? model.segments[i - 1].number + 1
                       : 1;
        s.sectionName = name;
        s.name = s.count == 1 ? name : name + "-" + std::to_string(s.number);

        const Shape shape = segment_shape::ShapeOf(s);
        if (!shape.start.Closed() || !shape.end.Closed()) {
            const bool atStart = !shape.start.Closed();
            model.problem = "The cut at " + Rounded(atStart ? s.start : s.end, 1) + " mm is " +
                            "too steep for the cone of " + name + ": it would not close round it.";
            return model;
        }
        if (i > 0) {
            const Segment& before = model.segments[i - 1];
            if (s.first.cut) {
                const Shape previous = segment_shape::ShapeOf(before);
                const Vec3 centre =
                    before.EndPoint() + segment_shape::CentreOffset(previous.end, before.frame);
                const Vec3 about =
                    Unit(Cross(before.frame.axis, before.frame.Across(s.turnDirection)));
                s.frame = {Rotate(before.frame.axis, about, s.turn),
                           Rotate(before.frame.up, about, s.turn),
                           Rotate(before.frame.right, about, s.turn)};
                s.origin = centre - segment_shape::CentreOffset(shape.start, s.frame);
            } else {
                s.frame = before.frame;
                s.origin = before.EndPoint();
            }
        }
        s.edgeStart = segment_shape::EdgeLength(shape.start, shape.cosAlpha);
        s.edgeEnd = segment_shape::EdgeLength(shape.end, shape.cosAlpha);
        s.generatorMin = segment_shape::GeneratorExtreme(shape, false);
        s.generatorMax = segment_shape::GeneratorExtreme(shape, true);
    }

    // The checks.
    model.checks = OverlappingBends(bends);
    for (const Cut& cut : cuts) {
        const double tilt = cut.turn / 2 / kDegree;
        if (tilt > kSteepestCutTilt * (1 + 1e-12)) {
            model.checks.push_back("The cut at " + Rounded(cut.at, 1) + " mm (bend " +
                                   std::to_string(cut.bend + 1) + ") is tilted " +
                                   Rounded(tilt, 1) + " degrees, more than 22.5.");
        }
    }
    for (const Segment& s : model.segments) {
        if (s.Length() < kShortestSegment) {
            model.checks.push_back("Segment " + s.name + " is " + Rounded(s.Length(), 1) +
                                   " mm long, shorter than 15 mm.");
        }
        if (s.generatorMin <= 0) {
            model.checks.push_back("The cuts of segment " + s.name + " cross each other.");
        }
    }
    for (std::string& check : ClearanceChecks(model.segments, clearance)) {
        model.checks.push_back(std::move(check));
    }
    return model;
}

}  // namespace ostivo
