// The flat patterns of the segments, judged by the geometry of cut cylinders and cones: the
// sine curve of a cut tube, the ellipse of a cut cone, lengths and areas integrated here in
// space, and the meeting of two segments at their cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "SegmentPattern.h"

namespace ostivo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// A pipe of one section with a single mitre turning it by twice `tilt` at `at` mm.
PipeModel Mitred(double d1, double d2, double length, double at, double tilt, double direction) {
    const PipeModel model = BuildPipeModel({{SectionKind::Belly, "L45", length, d1, d2}},
                                           {{at, 2 * tilt, direction, 1, 0}});
    EXPECT_TRUE(model.Usable()) << model.problem;
    EXPECT_EQ(model.segments.size(), 2u);
    return model;
}

double PolylineLength(const std::vector<EdgePoint>& edge, bool flat) {
    double length = 0;
    for (std::size_t i = 1; i < edge.size(); ++i) {
        length += flat ? std::hypot(edge[i].flat.x - edge[i - 1].flat.x,
                                    edge[i].flat.y - edge[i - 1].flat.y)
                       : Norm(edge[i].space - edge[i - 1].space);
    }
    return length;
}

// The area the pattern's outline holds: the start edge, across the closing seam, the end edge
// back and across the opening seam.
double OutlineArea(const SegmentPattern& p) {
    std::vector<FlatPoint> outline;
    for (const EdgePoint& e : p.startEdge) {
        outline.push_back(e.flat);
    }
    for (auto e = p.endEdge.rbegin(); e != p.endEdge.rend(); ++e) {
        outline.push_back(e->flat);
    }
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const FlatPoint& a = outline[i];
        const FlatPoint& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

TEST(SegmentPattern, ATubeCutAtATiltUnrollsToASineCurve) {
    struct Case {
        double diameter, tilt, direction, seam;
    };
    for (const Case c : {Case{80, 10, 0, 0}, Case{63.5, 22.5, 90, 45}, Case{30, 40, 200, 300},
                         Case{120, 1, -45, 10}}) {
        SCOPED_TRACE(c.tilt);
        const double at = 140;
        const PipeModel model = Mitred(c.diameter, c.diameter, 300, at, c.tilt, c.direction);
        const double r = c.diameter / 2;
        const double amplitude = r * std::tan(c.tilt * kDeg);
        const SegmentPattern before = DevelopSegment(model.segments[0], {.seam = c.seam});
        const SegmentPattern after = DevelopSegment(model.segments[1], {.seam = c.seam});
        EXPECT_TRUE(before.tube);
        for (const auto& [pattern, edge, base, sign] :
             {std::tuple{&before, &before.endEdge, at, -1.0},
              std::tuple{&after, &after.startEdge, 0.0, 1.0}}) {
            ASSERT_GT(edge->size(), 100u);
            EXPECT_NEAR(edge->front().flat.x, 0, 1e-9);
            EXPECT_NEAR(edge->back().flat.x, 2 * kPi * r, 1e-9);
            for (const EdgePoint& e : *edge) {
                const double phi = e.flat.x / r + c.seam * kDeg;
                const double expected =
                    base + sign * amplitude * std::cos(phi - c.direction * kDeg);
                ASSERT_NEAR(e.flat.y, expected, 1e-9) << "at x " << e.flat.x;
            }
        }
        // The straight end is a straight line.
        for (const EdgePoint& e : before.startEdge) {
            ASSERT_NEAR(e.flat.y, 0, 1e-12);
        }
    }
}

TEST(SegmentPattern, TheMiddleOfATubeBendIsAWedgeOfClosedFormGenerators) {
    const double d = 76.2;
    const double length = 40;  // between the cuts
    const double turn = 30;    // degrees each cut
    const PipeModel model =
        BuildPipeModel({{SectionKind::Belly, "L45", 400, d, d}}, {{200, 90, 90, 3, 3 * length}});
    ASSERT_TRUE(model.Usable()) << model.problem;
    ASSERT_EQ(model.segments.size(), 4u);
    const Segment& wedge = model.segments[1];
    const double spread = d * std::tan(turn / 2 * kDeg);  // both cuts, half the diameter each
    EXPECT_NEAR(wedge.generatorMin, length - spread, 1e-9);
    EXPECT_NEAR(wedge.generatorMax, length + spread, 1e-9);
    const SegmentPattern pattern = DevelopSegment(wedge);
    // Cut from a tube, the wedge keeps the tube's area: the cuts take as much as they add.
    EXPECT_NEAR(pattern.area, kPi * d * length, 1e-9 * kPi * d * length);
}

// The cone of the tests: 60 to 120 mm over 300 mm, its apex 300 mm before the port on the axis.
constexpr double kD1 = 60;
constexpr double kD2 = 120;
constexpr double kLength = 300;
constexpr double kCut = 150;  // where it is cut
constexpr double kApex = -300;

// Where a straight line on the cone at `phi` (round the x axis from +y towards +z) meets the
// plane through (kCut, 0, 0) tilted by `tilt` towards +y: bisection along the line.
Vec3 ConeMeetsPlane(double phi, double tilt) {
    const double k = (kD2 - kD1) / 2 / kLength;
    auto point = [&](double x) {
        const double r = k * (x - kApex);
        return Vec3{x, r * std::cos(phi), r * std::sin(phi)};
    };
    auto side = [&](double x) {
        const Vec3 p = point(x);
        return std::cos(tilt) * (p.x - kCut) + std::sin(tilt) * p.y;
    };
    double lo = 0;
    double hi = kLength;
    for (int i = 0; i < 200 && hi - lo > 1e-14; ++i) {
        const double mid = (lo + hi) / 2;
        (side(mid) < 0 ? lo : hi) = mid;
    }
    return point((lo + hi) / 2);
}

TEST(SegmentPattern, AnObliqueCutOfAConeIsTheEllipseOfTheClosedForm) {
    const double alpha = std::atan((kD2 - kD1) / 2 / kLength);
    for (const double tiltDeg : {5.0, 11.25, 22.5, 35.0}) {
        SCOPED_TRACE(tiltDeg);
        const double beta = tiltDeg * kDeg;
        const PipeModel model = Mitred(kD1, kD2, kLength, kCut, tiltDeg, 0);
        const SegmentPattern p = DevelopSegment(model.segments[0], {.tolerance = 1e-4});
        // The axis of the first segment is the x axis from the port; the cut leans towards +y.
        const double h = kCut - kApex;
        const double major =
            h * std::sin(alpha) * (1 / std::cos(alpha - beta) + 1 / std::cos(alpha + beta));
        const double offset = h * std::sin(alpha) * std::cos(beta) / 2 *
                              std::fabs(1 / std::cos(alpha - beta) - 1 / std::cos(alpha + beta));
        const Vec3 top = p.endMarks[0].space;
        const Vec3 bottom = p.endMarks[2].space;
        EXPECT_NEAR(Norm(top - bottom), major, 1e-9);
        const Vec3 centre = 0.5 * (top + bottom);
        EXPECT_NEAR(std::hypot(centre.y, centre.z), offset, 1e-9);
        EXPECT_GT(offset, 0.1);

        // Every point of the edge is on that ellipse, in the cut's plane and on the cone.
        const double a = major / 2;
        const double b = a * std::sqrt(1 - std::pow(std::sin(beta) / std::cos(alpha), 2));
        const Vec3 along = Unit(top - bottom);
        const Vec3 across{0, 0, 1};
        const Vec3 normal{std::cos(beta), std::sin(beta), 0};
        for (const EdgePoint& e : p.endEdge) {
            const Vec3 d = e.space - centre;
            ASSERT_NEAR(Dot(d, normal), 0, 1e-9);
            ASSERT_NEAR(std::pow(Dot(d, along) / a, 2) + std::pow(Dot(d, across) / b, 2), 1, 1e-9);
            ASSERT_NEAR(std::hypot(e.space.y, e.space.z), std::tan(alpha) * (e.space.x - kApex),
                        1e-9);
        }

        // Developed at the slant distance s from the apex and the angle phi sin(alpha).
        const Vec3 apex{kApex, 0, 0};
        for (const EdgePoint& e : p.endEdge) {
            const double s = Norm(e.space - apex);
            const double dx = e.flat.x - p.apex.x;
            const double dy = e.flat.y - p.apex.y;
            ASSERT_NEAR(std::hypot(dx, dy), s, 1e-9);
            const double phi = std::atan2(e.space.z, e.space.y);
            const double round = std::fmod(phi + 2 * kPi, 2 * kPi);
            const double angle = std::atan2(dx, dy);
            if (round > 1e-6 && round < 2 * kPi - 1e-6) {
                ASSERT_NEAR(angle, round * std::sin(alpha), 1e-12);
            }
        }

        // The edge's length, integrated here along the curve in space: the polyline of many
        // points, extrapolated.
        auto spaceLength = [&](int n) {
            double length = 0;
            Vec3 last = ConeMeetsPlane(0, beta);
            for (int i = 1; i <= n; ++i) {
                const Vec3 next = ConeMeetsPlane(2 * kPi * i / n, beta);
                length += Norm(next - last);
                last = next;
            }
            return length;
        };
        const double coarse = spaceLength(4096);
        const double fine = spaceLength(8192);
        const double curve = fine + (fine - coarse) / 3;
        EXPECT_NEAR(p.edgeEnd, curve, 1e-6 * curve);
        EXPECT_NEAR(PolylineLength(p.endEdge, true), curve, 1e-6 * curve);
        EXPECT_NEAR(p.edgeStart, kPi * kD1, 1e-9);

        // The area between the edges: the cone's surface element r ds dphi, ds = dx / cos(alpha),
        // from the port to the cut, by Simpson's rule round the axis.
        const int n = 4096;
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const double phi = 2 * kPi * i / n;
            const double x = ConeMeetsPlane(phi, beta).x;
            const double k = std::tan(alpha);
            const double strip =
                (k * std::pow(x - kApex, 2) / 2 - k * std::pow(-kApex, 2) / 2) / std::cos(alpha);
            sum += strip * (i == 0 || i == n ? 1 : (i % 2 == 1 ? 4 : 2));
        }
        const double lateral = sum * (2 * kPi / n) / 3;
        EXPECT_NEAR(p.area, lateral, 1e-6 * lateral);
        const SegmentPattern fineOutline = DevelopSegment(model.segments[0], {.tolerance = 1e-6});
        EXPECT_NEAR(OutlineArea(fineOutline), lateral, 1e-6 * lateral);
    }
}

TEST(SegmentPattern, SegmentsMeetOnOneEllipseWithTheirMarksTogether) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, FourBends(sections));
    ASSERT_TRUE(model.Usable()) << model.problem;
    ASSERT_TRUE(model.checks.empty()) << model.checks.front();
    int meetings = 0;
    for (std::size_t i = 1; i < model.segments.size(); ++i) {
        const Segment& a = model.segments[i - 1];
        const Segment& b = model.segments[i];
        if (a.section != b.section) {
            continue;
        }
        SCOPED_TRACE(b.name);
        ++meetings;
        const SegmentPattern pa = DevelopSegment(a);
        const SegmentPattern pb = DevelopSegment(b);
        EXPECT_NEAR(pa.edgeEnd, pb.edgeStart, 1e-9 * pa.edgeEnd);
        for (int m = 0; m < 4; ++m) {
            EXPECT_NEAR(Norm(pa.endMarks[m].space - pb.startMarks[m].space), 0, 1e-9)
                << "mark " << 90 * m;
        }
        // Every point of b's start lies on a's cone and in a's end plane.
        const double ka = (a.d2 - a.d1) / 2 / a.Length();
        const Vec3 cutCentre = a.EndPoint();
        const Vec3 normal = std::cos(a.last.tilt) * a.frame.axis +
                            std::sin(a.last.tilt) * a.frame.Across(a.last.direction);
        for (const EdgePoint& e : pb.startEdge) {
            const Vec3 d = e.space - a.origin;
            const double z = Dot(d, a.frame.axis);
            const double fromAxis = Norm(d - z * a.frame.axis);
            ASSERT_NEAR(fromAxis, a.d1 / 2 + ka * z, 1e-9);
            ASSERT_NEAR(Dot(e.space - cutCentre, normal), 0, 1e-9);
        }
        // The cut's plane, through its marks, bisects the angle between the two axes.
        Vec3 plane = Unit(Cross(pb.startMarks[0].space - pb.startMarks[2].space,
                                pb.startMarks[1].space - pb.startMarks[3].space));
        plane = Dot(plane, a.frame.axis) < 0 ? -1.0 * plane : plane;
        EXPECT_NEAR(std::acos(Dot(plane, a.frame.axis)), std::acos(Dot(plane, b.frame.axis)), 1e-9);
        // The centreline turns there by the cut's share of its bend.
        EXPECT_NEAR(std::acos(std::clamp(Dot(a.frame.axis, b.frame.axis), -1.0, 1.0)),
                    2 * a.last.tilt, 1e-9);
    }
    EXPECT_EQ(meetings, 16);
}

TEST(SegmentPattern, AClosingConeDevelopsAboutItsApexBeyondTheOutlet) {
    // 120 to 60 mm over 300 mm: the apex lies on the axis 600 mm from the port.
    const PipeModel model = Mitred(120, 60, 300, 150, 15, 60);
    const Vec3 apex{600, 0, 0};
    const double sine = std::sin(std::atan(0.1));
    for (const double seam : {0.0, 135.0}) {
        const SegmentPattern p = DevelopSegment(model.segments[0], {.seam = seam});
        EXPECT_LT(p.halfAngle, 0);
        for (const auto* edge : {&p.startEdge, &p.endEdge}) {
            for (const EdgePoint& e : *edge) {
                const double dx = e.flat.x - p.apex.x;
                const double dy = e.flat.y - p.apex.y;
                ASSERT_NEAR(std::hypot(dx, dy), Norm(e.space - apex), 1e-9);
                // Round the apex by phi sin(alpha) from the seam, the apex beyond the outlet.
                const double phi = std::atan2(e.space.z, e.space.y) - seam * kDeg;
                const double round = std::fmod(std::fmod(phi, 2 * kPi) + 2 * kPi, 2 * kPi);
                if (round > 1e-6 && round < 2 * kPi - 1e-6) {
                    ASSERT_NEAR(std::atan2(dx, -dy), round * sine, 1e-12);
                }
            }
        }
    }
}

TEST(SegmentPattern, SquareEndsHaveTheirMarksAtTheQuarters) {
    const PipeModel model = BuildPipeModel({{SectionKind::Belly, "L45", 100, 50, 50}}, {});
    const SegmentPattern p = DevelopSegment(model.segments[0], {.seam = 45});
    for (int m = 0; m < 4; ++m) {
        const double round = std::fmod(90.0 * m - 45 + 360, 360) * kDeg;
        EXPECT_NEAR(p.startMarks[m].flat.x, 25 * round, 1e-9);
        EXPECT_NEAR(p.endMarks[m].flat.x, 25 * round, 1e-9);
        EXPECT_NEAR(p.endMarks[m].flat.y, 100, 1e-12);
        const Vec3 expected{100, 25 * std::cos(m * kPi / 2), 25 * std::sin(m * kPi / 2)};
        EXPECT_NEAR(Norm(p.endMarks[m].space - expected), 0, 1e-12);
    }
    EXPECT_NEAR(p.area, kPi * 50 * 100, 1e-9);
}

TEST(SegmentPattern, TheSheetsMeanDiameterGrowsThePattern) {
    const PipeModel model = BuildPipeModel({{SectionKind::Cone, "L12", 200, 40, 60}}, {});
    const SegmentPattern design = DevelopSegment(model.segments[0]);
    const SegmentPattern mean = DevelopSegment(model.segments[0], {.grow = 1.5});
    EXPECT_NEAR(design.edgeStart, kPi * 40, 1e-9);
    EXPECT_NEAR(mean.edgeStart, kPi * 41.5, 1e-9);
    EXPECT_NEAR(mean.edgeEnd, kPi * 61.5, 1e-9);
    const double slant = std::hypot(200, 10);
    EXPECT_NEAR(mean.area, kPi * (41.5 + 61.5) / 2 * slant, 1e-9 * mean.area);
}

TEST(SegmentPattern, OptionsThatMakeNoSenseGiveTheFewestPointsNotACrash) {
    const PipeModel model = BuildPipeModel({{SectionKind::Cone, "L12", 200, 40, 60}}, {});
    for (const PatternOptions options :
         {PatternOptions{.tolerance = std::nan("")}, PatternOptions{.grow = -100},
          PatternOptions{.grow = std::nan("")}, PatternOptions{.tolerance = -1}}) {
        const SegmentPattern p = DevelopSegment(model.segments[0], options);
        EXPECT_GE(p.startEdge.size(), 65u);
        EXPECT_EQ(p.startEdge.size(), p.endEdge.size());
    }
}

}  // namespace
}  // namespace ostivo
