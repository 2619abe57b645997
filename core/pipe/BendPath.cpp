#include "BendPath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "CsvFields.h"
#include "Figures.h"

namespace ostivo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Lines closer to straight than this are not bent at all.
constexpr double kStraight = 1e-12;  // radians

}  // namespace

BendPath BendsThroughPoints(const std::vector<Vec3>& points, double radius, double largestCut,
                            Vec3 up) {
    using pipe_text::Rounded;
    BendPath path;
    if (points.size() < 2) {
        path.problem = "A path needs two points or more.";
        return path;
    }
    if (!(std::isfinite(radius) && radius > 0)) {
        path.problem = "The bend radius must be a positive number of mm.";
        return path;
    }
    if (!(largestCut > 0 && largestCut <= 90)) {
        path.problem = "The largest cut must be above 0 and at most 90 degrees.";
        return path;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            path.problem = "Point " + std::to_string(i + 1) + " must have x, y and z in mm.";
            return path;
        }
    }
    std::vector<Vec3> legs;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 leg = points[i] - points[i - 1];
        if (!(Norm(leg) > 1e-9) || !std::isfinite(Norm(leg))) {
            path.problem =
                "Points " + std::to_string(i) + " and " + std::to_string(i + 1) + " must be apart.";
            return path;
        }
        legs.push_back(leg);
    }

    // The port frame: along the first leg, up as near the given up as lies square to it.
    Frame frame;
    frame.axis = Unit(legs[0]);
    Vec3 square = up - Dot(up, frame.axis) * frame.axis;
    if (!(Norm(square) > 1e-9)) {
        // Up along the first leg: any side will do; take the one nearest +y, else +z.
        const Vec3 y{0, 1, 0};
        square = y - Dot(y, frame.axis) * frame.axis;
        if (!(Norm(square) > 1e-9)) {
            const Vec3 z{0, 0, 1};
            square = z - Dot(z, frame.axis) * frame.axis;
        }
    }
    frame.up = Unit(square);
    frame.right = Cross(frame.axis, frame.up);
    path.port = points[0];
    path.frame = frame;

    // Along the centreline: each bend starts where its arc touches the line it comes along.
    double vertex = 0;  // mm from the port to where the centreline would meet the last point
    double clear = 0;   // mm from the port to where the last bend ends
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 in = Unit(legs[i - 1]);
        const Vec3 out = Unit(legs[i]);
        const double angle = std::atan2(Norm(Cross(in, out)), Dot(in, out));
        if (angle < kStraight) {
            vertex += Norm(legs[i - 1]);
            continue;
        }
        if (angle >= std::numbers::pi - 1e-9) {
            path.problem = "At point " + std::to_string(i + 1) + " the path turns back on itself.";
            return path;
        }
        const double wanted = std::ceil(angle / (largestCut * kDegree) * (1 - 1e-12));
        if (!(wanted <= 1000)) {
            path.problem = "The bend at point " + std::to_string(i + 1) +
                           " would need more than 1000 cuts of the largest cut.";
            return path;
        }
        const int cuts = std::max(1, static_cast<int>(wanted));
        const double spacing = 2 * radius * std::tan(angle / (2 * cuts));
        const double tangent = radius * std::tan(angle / 2);
        const double start = vertex + Norm(legs[i - 1]) - tangent;
        if (start < clear - 1e-9) {
            path.problem = "The bend at point " + std::to_string(i + 1) + " needs " +
                           Rounded(clear - start, 1) +
                           " mm more of the line before it for a radius of " + Rounded(radius, 1) +
                           " mm.";
            return path;
        }
        // Which way round, in the frame the pipe carries here.
        const Vec3 side = Unit(out - Dot(out, frame.axis) * frame.axis);
        const double direction = std::atan2(Dot(side, frame.right), Dot(side, frame.up));
        const double length = cuts * spacing;
        Bend bend;
        bend.at = start + length / 2;
        bend.angle = angle / kDegree;
        bend.direction = direction / kDegree;
        bend.cuts = cuts;
        bend.length = cuts == 1 ? 0 : length;
        path.bends.push_back(bend);

        const Vec3 about = Unit(Cross(frame.axis, side));
        frame = {Rotate(frame.axis, about, angle), Rotate(frame.up, about, angle),
                 Rotate(frame.right, about, angle)};
        // The mitred arc is as long along its centreline as its stretch (a single mitre's
        // too, at the point itself); it leaves onto the next line `tangent` mm after the point.
        clear = start + length;
        vertex = clear - tangent;
    }
    return path;
}

std::variant<std::vector<Vec3>, PointsFault> ReadPointsCsv(std::string_view text) {
    std::vector<Vec3> points;
    int row = 0;
    bool first = true;
    constexpr std::array<std::string_view, 3> kColumns = {"x", "y", "z"};
    while (!text.empty()) {
        const std::string_view line = csv_fields::NextLine(text);
        ++row;
        if (line.empty()) {
            continue;
        }
        const bool header = first && line == "x,y,z";
        first = false;
        if (header) {
            continue;
        }
        const std::vector<std::string_view> fields = csv_fields::Fields(line);
        const std::string where = "Row " + std::to_string(row);
        if (fields.size() != 3) {
            return PointsFault{where + ": " + std::to_string(fields.size()) +
                               (fields.size() == 1 ? " field" : " fields") +
                               " where there must be 3 (x,y,z)."};
        }
        std::array<double, 3> xyz{};
        for (std::size_t c = 0; c < 3; ++c) {
            const auto value = csv_fields::Number(fields[c]);
            if (!value) {
                return PointsFault{where + ", " + std::string(kColumns[c]) + ": \"" +
                                   std::string(fields[c]) + "\" is not a number."};
            }
            xyz[c] = *value;
        }
        points.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return points;
}

}  // namespace ostivo
