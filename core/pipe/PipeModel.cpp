#include "PipeModel.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

double PipeModel::CentrelineLength() const {
    double length = 0;
    for (const Segment& s : segments) {
        length += s.Length();
    }
    return length;
}

PipeModel BuildPipeModel(const PipeSections& sections, const std::vector<Bend>& bends) {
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
    return model;
}

}  // namespace ostivo
