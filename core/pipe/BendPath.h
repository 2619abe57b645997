#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Bends.h"
#include "Space.h"

namespace ostivo {

// Bends from the points a builder wants the centreline to follow, as tube benders turn XYZ
// points into lengths, rotations and angles: the pipe leaves the first point towards the
// second, and at every point between it turns from the line it came along into the line to the
// next point, in an arc of `radius` made of mitre cuts none turning more than `largestCut`
// degrees. The cuts of an arc are spaced so that its segments touch a circle of the radius that
// touches both lines, and its first and last runs lie on them. On a tube the centreline lies on
// the lines between the bends exactly; on a cone it steps aside by the cut ellipses' offsets
// from the axis (see Segment).
struct BendPath {
    std::string problem;  // why the points make no path; empty when they do
    std::vector<Bend> bends;
    // Where the pipe's port frame lies among the points: its origin at the first point, its
    // axis towards the second, up as near to `up` as lies square to the axis.
    Vec3 port;
    Frame frame;

    // A point of the pipe model in the points' space.
    Vec3 Place(Vec3 model) const {
        return port + model.x * frame.axis + model.y * frame.up + model.z * frame.right;
    }
};

// The largest cut of a bend made from points where nobody chose one: the turn of a cut of the
// bend a builder adds by hand (30 degrees in 3 cuts).
inline constexpr double kPathLargestCut = 10;  // degrees
// The finest and coarsest largest cut a builder may choose for them.
inline constexpr double kFinestPathCut = 0.5;   // degrees
inline constexpr double kCoarsestPathCut = 90;  // degrees

BendPath BendsThroughPoints(const std::vector<Vec3>& points, double radius, double largestCut,
                            Vec3 up = {0, 1, 0});

// Points as CSV: an optional header "x,y,z", then one row a point of three numbers in mm. A bad
// row is refused with its row number and column, as ReadBendsCsv does.
struct PointsFault {
    std::string message;
};
std::variant<std::vector<Vec3>, PointsFault> ReadPointsCsv(std::string_view text);

}  // namespace ostivo
