#include "ConeTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NumberConventions.h"
#include "Pi.h"

namespace ostivo {

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kArcTolerance = 0.01;  // mm between a polyline and the arc it stands for
constexpr double kTableStep = 50;       // mm of arc between the point table's points
constexpr double kMargin = 10;          // mm round a printed page
constexpr double kFooter = 22;          // mm under a tile for its label, map and scale bars
constexpr double kOverlap = 10;         // mm that neighbouring tiles share
// Bounds on what is worked out for absurd sizes (edit mode takes any number): polylines of
// at most this many segments, point tables of at most this many rows.
constexpr double kMostSegmentsOfAnArc = 20000;
constexpr double kMostTableRows = 2000;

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

// A cone's pattern is worked in coordinates whose origin is the middle of the inner arc, so that
// a piece of a huge radius keeps its millimetres: the apex stands at (0, -Ri), the piece's axis
// points down from it, and a point at radius Ri + `along` and angle a from the axis is
// (r sin a, along - 2 r sin^2(a / 2)).
PatternPoint Polar(double inner, double along, double a) {
    const double r = inner + along;
    const double half = std::sin(a / 2);
    return {r * std::sin(a), along - 2 * r * half * half};
}

// The raw corners and arc extremes of a cone's piece: its bounding box without the polylines.
struct Box {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
    void Add(const PatternPoint& p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
};

Box SectorBox(double inner, double slant, double half, double lap) {
    Box box;
    for (const double along : {0.0, slant}) {
        box.Add(Polar(inner, along, -half));
        box.Add(Polar(inner, along, half));
        // Where x or y of an arc is extreme inside the sector.
        for (const double a : {0.0, kPi / 2, -kPi / 2, kPi}) {
            if (std::fabs(a) <= half) {
                box.Add(Polar(inner, along, a));
                box.Add(Polar(inner, along, -a));
            }
        }
    }
    if (lap > 0) {
        const PatternPoint normal{std::cos(half), -std::sin(half)};
        for (const double along : {0.0, slant}) {
            const PatternPoint edge = Polar(inner, along, half);
            box.Add({edge.x + lap * normal.x, edge.y + lap * normal.y});
        }
    }
    return box;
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

struct Bounds {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
};

Bounds BoundsOf(const std::vector<PatternPoint>& points) {
    Bounds b;
    for (const PatternPoint& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

void Shift(Piece& piece, double dx, double dy) {
    auto move = [&](PatternPoint& p) { p = {p.x + dx, p.y + dy}; };
    std::for_each(piece.cut.begin(), piece.cut.end(), move);
    for (auto& guide : piece.guides) {
        std::for_each(guide.begin(), guide.end(), move);
    }
    std::for_each(piece.lapLine.begin(), piece.lapLine.end(), move);
    for (auto& mark : piece.marks) {
        move(mark.at);
    }
    for (auto& tick : piece.ticks) {
        std::for_each(tick.begin(), tick.end(), move);
    }
    for (auto& label : piece.labels) {
        move(label.at);
    }
    move(piece.apex);
    for (PatternPoint& corner : piece.lapCorners) {
        move(corner);
    }
}

}  // namespace

Development Develop(const std::string& name, double d1, double d2, double length,
                    const TemplateOptions& options) {
    Development d;
    d.name = name;
    d.d1 = d1;
    d.d2 = d2;
    d.length = length;
    d.segments = options.segments;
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
            if (gap < kPi / 2 && d.inner <= d.outer * std::cos(gap) &&
                d.inner * std::tan(gap) < options.lap) {
                d.warning =
                    "with one piece the lap overlaps the other seam edge: make it two "
                    "pieces";
            }
        }
    }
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

std::array<Development, 7> DevelopSections(const DesignState& s, const TemplateOptions& options) {
    const double d5 = s.D5;
    std::array<Development, 7> sections = {
        Develop("L01", s.D1, s.D1, s.L01, options), Develop("L12", s.D1, s.D2, s.L12, options),
        Develop("L23", s.D2, s.D3, s.L23, options), Develop("L34", s.D3, s.D4, s.L34, options),
        Develop("L45", s.D4, s.D4, s.L45, options), Develop("L56", s.D4, d5, s.L56, options),
        Develop("L67", d5, d5, s.L67, options)};
    sections[5].d2Single = true;
    sections[6].d1Single = true;
    sections[6].d2Single = true;
    return sections;
}

Piece PieceOf(const Development& development, const TemplateOptions& options, int index) {
    Piece piece = RawPiece(development, options, index);
    const Bounds b = BoundsOf(piece.cut);
    Shift(piece, -b.left, -b.top);
    return piece;
}

std::vector<TablePoint> PointTable(const Development& d, const TemplateOptions& options) {
    std::vector<TablePoint> table;
    if (!d.Usable()) {
        return table;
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

Tiling TileFor(double width, double height, double paperWidth, double paperHeight) {
    Tiling t;
    t.contentWidth = paperWidth - 2 * kMargin;
    t.contentHeight = paperHeight - 2 * kMargin - kFooter;
    t.strideX = t.contentWidth - kOverlap;
    t.strideY = t.contentHeight - kOverlap;
    auto count = [](double extent, double content, double stride) {
        if (!(extent > content)) {
            return 1;
        }
        // Drawable pieces are at most 10 m: a few dozen tiles; the bound only keeps the cast
        // defined for anything else.
        const double tiles = std::ceil((extent - content) / stride - 1e-9);
        return 1 + static_cast<int>(std::min(tiles, 1e6));
    };
    t.columns = count(width, t.contentWidth, t.strideX);
    t.rows = count(height, t.contentHeight, t.strideY);
    return t;
}

std::vector<bool> TilesTouched(const std::vector<PatternPoint>& outline, const Tiling& t) {
    std::vector<bool> touched(static_cast<std::size_t>(t.Tiles()), false);
    if (outline.size() < 2 || !(t.strideX > 0) || !(t.strideY > 0)) {
        return touched;
    }
    auto tile = [&](int row, int column) {
        return touched.begin() + static_cast<std::ptrdiff_t>(row) * t.columns + column;
    };
    auto clampColumn = [&](double x) {
        return static_cast<int>(std::clamp(std::floor(x / t.strideX), 0.0, t.columns - 1.0));
    };
    auto clampRow = [&](double y) {
        return static_cast<int>(std::clamp(std::floor(y / t.strideY), 0.0, t.rows - 1.0));
    };
    // Does the segment p-q meet the rectangle? Liang and Barsky's clipping of its parameter.
    auto meets = [](PatternPoint p, PatternPoint q, double x0, double y0, double x1, double y1) {
        double from = 0;
        double to = 1;
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double ps[] = {-dx, dx, -dy, dy};
        const double qs[] = {p.x - x0, x1 - p.x, p.y - y0, y1 - p.y};
        for (int i = 0; i < 4; ++i) {
            if (ps[i] == 0) {
                if (qs[i] < 0) {
                    return false;
                }
                continue;
            }
            const double r = qs[i] / ps[i];
            if (ps[i] < 0) {
                from = std::max(from, r);
            } else {
                to = std::min(to, r);
            }
            if (from > to) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PatternPoint p = outline[i];
        const PatternPoint q = outline[(i + 1) % outline.size()];
        // The tiles a segment can meet start within a stride of its box.
        const int c0 = clampColumn(std::min(p.x, q.x) - t.contentWidth);
        const int c1 = clampColumn(std::max(p.x, q.x));
        const int r0 = clampRow(std::min(p.y, q.y) - t.contentHeight);
        const int r1 = clampRow(std::max(p.y, q.y));
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                if (*tile(row, column)) {
                    continue;
                }
                const double x0 = column * t.strideX;
                const double y0 = row * t.strideY;
                if (meets(p, q, x0, y0, x0 + t.contentWidth, y0 + t.contentHeight)) {
                    *tile(row, column) = true;
                }
            }
        }
    }
    // A tile that no edge crosses is wholly inside the piece or wholly outside it: its middle
    // tells which, by the crossings of a ray to the right.
    for (int row = 0; row < t.rows; ++row) {
        for (int column = 0; column < t.columns; ++column) {
            if (*tile(row, column)) {
                continue;
            }
            const double x = column * t.strideX + t.contentWidth / 2;
            const double y = row * t.strideY + t.contentHeight / 2;
            bool inside = false;
            for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
                const PatternPoint& a = outline[i];
                const PatternPoint& b = outline[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            *tile(row, column) = inside;
        }
    }
    return touched;
}

bool OutlineMeets(const std::vector<PatternPoint>& outline, double x0, double y0, double x1,
                  double y1) {
    Tiling one;
    one.contentWidth = one.strideX = x1 - x0;
    one.contentHeight = one.strideY = y1 - y0;
    std::vector<PatternPoint> moved;
    moved.reserve(outline.size());
    for (const PatternPoint& p : outline) {
        moved.push_back({p.x - x0, p.y - y0});
    }
    return TilesTouched(moved, one).front();
}

int InfoPages(const Development& d, const TemplateOptions& options) {
    const auto rows = static_cast<int>(PointTable(d, options).size());
    return std::max(1, (rows + kTableRowsPerPage - 1) / kTableRowsPerPage);
}

}  // namespace ostivo
