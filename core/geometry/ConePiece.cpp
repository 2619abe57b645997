// The pieces of a development, each moved to its bounding box, and the point table to mark one
// out from.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ConeSector.h"
#include "ConeTemplate.h"
#include "Pi.h"
#include "SegmentPiece.h"

namespace ostivo {

namespace {

using cone_sector::Box;
using cone_sector::kDegree;
using cone_sector::Polar;
using cone_sector::SectorBox;

constexpr double kArcTolerance = 0.01;  // mm between a polyline and the arc it stands for
constexpr double kTableStep = 50;       // mm of arc between the point table's points
// Bounds on what is worked out for absurd sizes (edit mode takes any number): polylines of
// at most this many segments, point tables of at most this many rows.
constexpr double kMostSegmentsOfAnArc = 20000;
constexpr double kMostTableRows = 2000;

// The angles of a polyline along an arc of radius r from a to b (radians), within tolerance:
// a chord of angle phi stands 2 r sin^2(phi / 4) off its arc. The count is bounded before it is
// cast; drawable pieces need a few hundred segments at most.
std::vector<double> ArcAngles(double r, double a, double b) {
    const double span = std::fabs(b - a);
    const double ratio = kArcTolerance / (2 * r);
    const double step = ratio >= 1 ? 2 * kPi : 4 * std::asin(std::sqrt(ratio));
    double segments = step > 0 ? std::ceil(span / step) : kMostSegmentsOfAnArc;
    if (!(segments >= 1)) {
        segments = 1;
    }
    const int count = static_cast<int>(std::min(segments, kMostSegmentsOfAnArc));
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        angles.push_back(a + (b - a) * i / count);
    }
    return angles;
}

std::string Letter(int k) {
    return std::string(1, static_cast<char>('A' + k));
}

// The piece in coordinates whose origin is the middle of its inner arc (a tube's top-left
// corner), before it is moved to its bounding box.
Piece RawPiece(const Development& d, const TemplateOptions& options, int index) {
    Piece piece;
    piece.index = index;
    const int n = d.segments;
    const double lap = options.lap;
    constexpr double kTick = 5;  // mm of a match mark's line across the seam
    if (d.tube) {
        const double width = kPi * d.mean1 / n;
        const double height = d.length;
        piece.cut = {{0, 0}, {width + lap, 0}, {width + lap, height}, {0, height}};
        if (lap > 0) {
            piece.lapLine = {{width, 0}, {width, height}};
        }
        if (options.guides) {
            const int count = 24 / n;  // every 15 degrees round the tube
            for (int k = 1; k < count; ++k) {
                const double x = width * k / count;
                piece.guides.push_back({{x, 0}, {x, height}});
            }
        }
        piece.lapCorners[0] = {width, 0};
        piece.lapCorners[1] = {width + lap, 0};
        piece.lapCorners[2] = {width + lap, height};
        piece.lapCorners[3] = {width, height};
        if (n > 1) {
            piece.marks.push_back({Letter((index + n - 2) % n), {6, height / 2 - 4}});
            piece.marks.push_back({Letter(index - 1), {width - 6, height / 2 - 4}});
            piece.ticks.push_back({{0, height / 2}, {kTick, height / 2}});
            piece.ticks.push_back({{width, height / 2}, {width - kTick, height / 2}});
        }
        piece.labels.push_back({"end", {width / 2, 3}, true});
        piece.labels.push_back({"end", {width / 2, height - 3}, false});
        piece.labels.push_back({"seam", {3, height / 2 + 4}, true});
        piece.labels.push_back({lap > 0 ? "seam, lap" : "seam", {width - 3, height / 2 + 4}, true});
        return piece;
    }
    const double half = d.sweep / n / 2 * kDegree;
    const double ri = d.inner;
    const double s = d.slant;
    piece.apex = {0, -ri};
    for (const double a : ArcAngles(ri, -half, half)) {
        piece.cut.push_back(Polar(ri, 0, a));
    }
    const PatternPoint innerEdge = Polar(ri, 0, half);
    const PatternPoint outerEdge = Polar(ri, s, half);
    // The lap strip: the right edge moved outwards by the lap's width, square to it.
    const PatternPoint normal{std::cos(half), -std::sin(half)};
    const PatternPoint innerLap{innerEdge.x + lap * normal.x, innerEdge.y + lap * normal.y};
    const PatternPoint outerLap{outerEdge.x + lap * normal.x, outerEdge.y + lap * normal.y};
    if (lap > 0) {
        piece.cut.push_back(innerLap);
        piece.cut.push_back(outerLap);
        piece.lapLine = {innerEdge, outerEdge};
    }
    for (const double a : ArcAngles(d.outer, half, -half)) {
        piece.cut.push_back(Polar(ri, s, a));
    }
    piece.lapCorners[0] = innerEdge;
    piece.lapCorners[1] = innerLap;
    piece.lapCorners[2] = outerLap;
    piece.lapCorners[3] = outerEdge;
    if (options.guides) {
        // Every 15 degrees round the rolled cone, inside this piece's share of it.
        const int count = 24 / n;
        for (int k = 1; k < count; ++k) {
            const double a = -half + 2 * half * k / count;
            piece.guides.push_back({Polar(ri, 0, a), Polar(ri, s, a)});
        }
    }
    const double middle = s / 2;
    const double radius = ri + middle;
    if (n > 1) {
        const double inset = std::min(half / 2, 6 / radius);
        const double tick = std::min(half / 2, kTick / radius);
        piece.marks.push_back({Letter((index + n - 2) % n), Polar(ri, middle - 6, -half + inset)});
        piece.marks.push_back({Letter(index - 1), Polar(ri, middle - 6, half - inset)});
        piece.ticks.push_back({Polar(ri, middle, -half), Polar(ri, middle, -half + tick)});
        piece.ticks.push_back({Polar(ri, middle, half), Polar(ri, middle, half - tick)});
    }
    piece.labels.push_back({"small end", {0, std::min(3.0, s / 4)}, true});
    piece.labels.push_back({"large end", Polar(ri, s - std::min(3.0, s / 4), 0), false});
    const double seamInset = std::min(half / 2, 12 / radius);
    piece.labels.push_back({"seam", Polar(ri, middle + 4, -half + seamInset), true});
    piece.labels.push_back(
        {lap > 0 ? "seam, lap" : "seam", Polar(ri, middle + 4, half - seamInset), true});
    // The edges as a writer of true arcs takes them: y upwards, angles counterclockwise from +x.
    // The axis of the piece points down, at 270 degrees.
    piece.startAngle = 270 - half / kDegree;
    piece.endAngle = 270 + half / kDegree;
    return piece;
}

void Shift(Piece& piece, double dx, double dy) {
    ForEachPoint(piece, [&](PatternPoint& p) { p = {p.x + dx, p.y + dy}; });
}

}  // namespace

Piece PieceOf(const Development& development, const TemplateOptions& options, int index) {
    Piece piece = development.segment ? segment_piece::RawPiece(development, options, index)
                                      : RawPiece(development, options, index);
    const PatternBounds b = BoundsOf(piece.cut);
    Shift(piece, -b.left, -b.top);
    return piece;
}

std::vector<TablePoint> PointTable(const Development& d, const TemplateOptions& options) {
    std::vector<TablePoint> table;
    if (!d.Usable()) {
        return table;
    }
    if (d.segment) {
        return segment_piece::PointTable(d, options);
    }
    // The piece's box, as PieceOf moves it, without its polylines: a piece too large to draw
    // still gets its table.
    double left = 0;
    double top = 0;
    const double width = d.tube ? kPi * d.mean1 / d.segments : 0;
    const double half = d.sweep / d.segments / 2 * kDegree;
    if (!d.tube) {
        const Box box = SectorBox(d.inner, d.slant, half, options.lap);
        left = box.left;
        top = box.top;
    }
    auto moved = [&](PatternPoint p) { return PatternPoint{p.x - left, p.y - top}; };
    const double extent = d.tube ? width : d.outer * 2 * half;
    const double step = std::max(kTableStep, extent / kMostTableRows);
    const double steps = std::ceil(extent / step - 1e-9);
    const int count = static_cast<int>(std::clamp(steps, 1.0, kMostTableRows + 1));
    for (int k = 0; k <= count; ++k) {
        const double arc = k == count ? extent : k * step;
        if (d.tube) {
            table.push_back({arc, 0, moved({arc, 0}), moved({arc, d.length}), false});
        } else {
            const double a = -half + arc / d.outer;
            table.push_back({arc, (a + half) / kDegree, moved(Polar(d.inner, 0, a)),
                             moved(Polar(d.inner, d.slant, a)), false});
        }
    }
    if (options.lap > 0) {
        if (d.tube) {
            table.push_back({width, 0, moved({width + options.lap, 0}),
                             moved({width + options.lap, d.length}), true});
        } else {
            const PatternPoint normal{std::cos(half), -std::sin(half)};
            const PatternPoint inner = Polar(d.inner, 0, half);
            const PatternPoint outer = Polar(d.inner, d.slant, half);
            table.push_back(
                {extent, 2 * half / kDegree,
                 moved({inner.x + options.lap * normal.x, inner.y + options.lap * normal.y}),
                 moved({outer.x + options.lap * normal.x, outer.y + options.lap * normal.y}),
                 true});
        }
    }
    return table;
}

int InfoPages(const Development& d, const TemplateOptions& options) {
    const auto rows = static_cast<int>(PointTable(d, options).size());
    return std::max(1, (rows + kTableRowsPerPage - 1) / kTableRowsPerPage);
}

}  // namespace ostivo
