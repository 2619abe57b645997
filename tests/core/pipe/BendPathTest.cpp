// Bends from the points of a wanted centreline: the pipe's centreline runs along the lines
// between the points, wherever in space they lie.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BendPath.h"
#include "PipeModel.h"

namespace ostivo {
namespace {

// Takes the length of the cross product of point - a with the line's unit direction, which is the
// distance to the endless line through a and b, so a point beyond either end still measures 0. a
// and b must be apart, or there is no direction.
double FromLine(Vec3 point, Vec3 a, Vec3 b) {
    return Norm(Cross(point - a, Unit(b - a)));
}

// A turn of the whole path in space and a shift, so that nothing lines up with the axes.
Vec3 Moved(Vec3 p) {
    const Vec3 about = Unit(Vec3{0.3, -0.5, 0.8});
    // Turning and shifting keep lengths and angles, so a case's radius and largest cut mean the
    // same for the moved points.
    const Vec3 turned = Rotate(p, about, 1.1);
    return turned + Vec3{-120.5, 33.25, 410};
}

TEST(BendPath, TheCentrelineRunsAlongTheLinesBetweenThePoints) {
    // Six points with a turn at each of the four inner ones, hence four bends. The lines add up to
    // about 1188 mm, so the 1600 mm tube runs on past the last point.
    const std::vector<Vec3> plan = {{0, 0, 0},       {300, 0, 0},     {500, 150, 0},
                                    {700, 150, 200}, {900, 300, 250}, {1000, 300, 250}};
    struct Case {
        const char* what;
        bool moved;
        double radius, largestCut;
    };
    for (const Case c : {Case{"as drawn", false, 100, 10}, Case{"moved in space", true, 100, 10},
                         Case{"a tight radius in coarse cuts", true, 40, 22.5},
                         Case{"single mitres", true, 60, 90}}) {
        SCOPED_TRACE(c.what);
        std::vector<Vec3> points;
        for (const Vec3& p : plan) {
            points.push_back(c.moved ? Moved(p) : p);
        }
        // A direction must turn without shifting: subtracting the moved origin cancels the shift
        // and leaves the rotation alone.
        const Vec3 up = c.moved ? Moved(Vec3{0, 1, 0}) - Moved(Vec3{}) : Vec3{0, 1, 0};
        const BendPath path = BendsThroughPoints(points, c.radius, c.largestCut, up);
        ASSERT_EQ(path.problem, "");
        ASSERT_EQ(path.bends.size(), 4u);
        const PipeModel model =
            BuildPipeModel({{SectionKind::Belly, "L45", 1600, 40, 40}}, path.bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        for (const Bend& bend : path.bends) {
            // The bend's angle is shared among its cuts. The first corner turns about 36.9°, so a
            // largest cut of 10° takes at least four. The factor only allows for rounding.
            EXPECT_LE(bend.angle / bend.cuts, c.largestCut * (1 + 1e-12));
        }
        // Place carries the model's own coordinates into the space of the given points, so the
        // pipe's start must land on the first one.
        EXPECT_NEAR(Norm(path.Place(model.segments.front().origin) - points[0]), 0, 1e-9);
        // Each line between two points holds a run of the pipe, and the last run leaves along
        // the last line.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            double nearest = 1e9;
            for (const Segment& s : model.segments) {
                // The larger of a segment's two end distances counts, since a segment that merely
                // touches or crosses the line has one end near it. The smallest of these over the
                // segments shows whether one lies along it.
                nearest = std::min(
                    nearest,
                    std::max(FromLine(path.Place(s.origin), points[i], points[i + 1]),
                             FromLine(path.Place(s.EndPoint()), points[i], points[i + 1])));
            }
            EXPECT_LT(nearest, 1e-6) << "line " << i + 1;
        }
        const Segment& last = model.segments.back();
        EXPECT_LT(FromLine(path.Place(last.EndPoint()), points[4], points[5]), 1e-6);
    }
}

TEST(BendPath, ASingleMitreLiesOnItsPoint) {
    // The path turns 45° at its second point, within the largest cut of 90°, so one cut does. It
    // stays at the corner, 200 mm along, whatever the radius.
    const BendPath path = BendsThroughPoints({{0, 0, 0}, {200, 0, 0}, {300, 0, 100}}, 50, 90);
    ASSERT_EQ(path.problem, "");
    ASSERT_EQ(path.bends.size(), 1u);
    EXPECT_EQ(path.bends[0].cuts, 1);
    EXPECT_EQ(path.bends[0].length, 0);
    EXPECT_NEAR(path.bends[0].at, 200, 1e-9);
    EXPECT_NEAR(path.bends[0].angle, 45, 1e-12);
    EXPECT_NEAR(path.bends[0].direction, 90, 1e-12);  // towards +z: to the right from the port
}

TEST(BendPath, PointsThatMakeNoPathSayWhy) {
    struct Case {
        std::vector<Vec3> points;
        double radius;
        const char* message;
    };
    // Messages count points from 1. In the 150 mm case a right angle takes 150 · tan 45° = 150 mm
    // of the line before it, which has 100, hence 50 mm more.
    const Case cases[] = {
        {{{0, 0, 0}}, 50, "A path needs two points or more."},
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, 50, "Points 1 and 2 must be apart."},
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         0,
         "The bend radius must be a positive number of mm."},
        {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         150,
         "The bend at point 2 needs 50 mm more of the line before it for a radius of 150 mm."},
        {{{0, 0, 0}, {100, 0, 0}, {0, 0, 0}}, 10, "At point 2 the path turns back on itself."},
        {{{0, 0, 0}, {100, std::nan(""), 0}}, 10, "Point 2 must have x, y and z in mm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(BendsThroughPoints(c.points, c.radius, 15).problem, c.message);
    }
    // 90° in cuts of at most 0.001° would take 90000.
    EXPECT_EQ(BendsThroughPoints({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 10, 1e-3).problem,
              "The bend at point 2 would need more than 1000 cuts of the largest cut.");
}

TEST(BendPath, PointsAreReadFromCsv) {
    // Mixes line endings, spaces round a field, an exponent, a plus sign and blank lines at the
    // end; the header yields no point.
    const auto read = ReadPointsCsv("x,y,z\r\n0,0,0\n 300.5 ,-2e1, +7\n\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Vec3>>(read));
    EXPECT_EQ(std::get<std::vector<Vec3>>(read), (std::vector<Vec3>{{0, 0, 0}, {300.5, -20, 7}}));
    const auto bad = ReadPointsCsv("0,0,0\n1,2\n");
    ASSERT_TRUE(std::holds_alternative<PointsFault>(bad));
    EXPECT_EQ(std::get<PointsFault>(bad).message, "Row 2: 2 fields where there must be 3 (x,y,z).");
    // The header counts as row 1, so the first row of numbers is reported as row 2.
    const auto word = ReadPointsCsv("x,y,z\n1,2,three\n");
    ASSERT_TRUE(std::holds_alternative<PointsFault>(word));
    EXPECT_EQ(std::get<PointsFault>(word).message, "Row 2, z: \"three\" is not a number.");
}

}  // namespace
}  // namespace ostivo
