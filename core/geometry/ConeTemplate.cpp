#include "ConeTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NumberConventions.h"

namespace ostivo {

namespace {

constexpr double kPi = 3.14159265358979323846;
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

// The angles of a polyline along an arc of radius r from a to b (radians), within tolerance.
std::vector<double> ArcAngles(double r, double a, double b) {
    const double step = r > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / r) : std::fabs(b - a);
    const int count = std::max(1, static_cast<int>(std::ceil(std::fabs(b - a) / step)));
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        angles.push_back(a + (b - a) * i / count);
    }
    return angles;
}

// A point of a cone's pattern: at radius r from the apex, at angle a from the axis of the
// piece, which points down from the apex.
PatternPoint Polar(const PatternPoint& apex, double r, double a) {
    return {apex.x + r * std::sin(a), apex.y + r * std::cos(a)};
}

// The piece in coordinates whose origin is the apex (or a tube's top-left corner), before it
// is moved to its bounding box.
Piece RawPiece(const Development& d, const TemplateOptions& options, int index) {
    Piece piece;
    piece.index = index;
    const int n = d.segments;
    const double lap = options.lap;
    if (d.tube) {
        const double width = kPi * d.mean1 / n;
        const double height = d.length;
        piece.cut = {{0, 0}, {width + lap, 0}, {width + lap, height}, {0, height}};
        if (lap > 0) {
            piece.lapLine = {{width, 0}, {width, height}};
        }
        if (options.guides) {
            const double pitch = kPi * d.mean1 / 24;  // 15 degrees round the tube
            for (double x = pitch; x < width - 1e-9; x += pitch) {
                piece.guides.push_back({{x, 0}, {x, height}});
            }
        }
        piece.lapCorners[0] = {width, 0};
        piece.lapCorners[1] = {width + lap, 0};
        piece.lapCorners[2] = {width + lap, height};
        piece.lapCorners[3] = {width, height};
        if (n > 1) {
            piece.marks.push_back(
                {std::string(1, static_cast<char>('A' + (index + n - 2) % n)), {6, height / 2}});
            piece.marks.push_back(
                {std::string(1, static_cast<char>('A' + index - 1)), {width - 6, height / 2}});
        }
        return piece;
    }
    const double half = d.sweep / n / 2 * kDegree;
    const PatternPoint apex{0, 0};
    piece.apex = apex;
    for (const double a : ArcAngles(d.inner, -half, half)) {
        piece.cut.push_back(Polar(apex, d.inner, a));
    }
    const PatternPoint innerEdge = Polar(apex, d.inner, half);
    const PatternPoint outerEdge = Polar(apex, d.outer, half);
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
        piece.cut.push_back(Polar(apex, d.outer, a));
    }
    piece.lapCorners[0] = innerEdge;
    piece.lapCorners[1] = innerLap;
    piece.lapCorners[2] = outerLap;
    piece.lapCorners[3] = outerEdge;
    if (options.guides) {
        // Every 15 degrees round the rolled cone, inside this piece's share of it.
        const double share = 360.0 / n;
        for (double rolled = 15; rolled < share - 1e-9; rolled += 15) {
            const double a = -half + rolled / share * 2 * half;
            piece.guides.push_back({Polar(apex, d.inner, a), Polar(apex, d.outer, a)});
        }
    }
    if (n > 1) {
        const double middle = (d.inner + d.outer) / 2;
        const double inset = std::min(half / 2, 6 / middle);
        piece.marks.push_back({std::string(1, static_cast<char>('A' + (index + n - 2) % n)),
                               Polar(apex, middle, -half + inset)});
        piece.marks.push_back({std::string(1, static_cast<char>('A' + index - 1)),
                               Polar(apex, middle, half - inset)});
    }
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
    d.mean1 = Mean(d1, options);
    d.mean2 = Mean(d2, options);
    if (!(d.mean1 > 0) || !(d.mean2 > 0)) {
        d.problem = "the sheet is as thick as the diameter";
        return d;
    }
    const double r1 = d.mean1 / 2;
    const double r2 = d.mean2 / 2;
    const double dr = std::fabs(r2 - r1);
    d.tube = dr == 0;
    d.halfAngle = std::atan(dr / length) / kDegree;
    d.slant = std::sqrt(length * length + dr * dr);
    if (d.tube) {
        d.pieceWidth = kPi * d.mean1 / d.segments + options.lap;
        d.pieceHeight = length;
        d.tooLarge = !(d.pieceWidth <= kLargestRadius) || !(d.pieceHeight <= kLargestRadius);
        return d;
    }
    d.inner = d.slant * std::min(r1, r2) / dr;
    d.outer = d.slant * std::max(r1, r2) / dr;
    d.sweep = 360 * dr / d.slant;
    if (!std::isfinite(d.outer) || d.outer > kLargestRadius) {
        d.tooLarge = true;
    }
    if (!std::isfinite(d.outer)) {
        d.problem = "a radius too large to work out";
        return d;
    }
    const Piece piece = RawPiece(d, options, 1);
    const Bounds b = BoundsOf(piece.cut);
    d.pieceWidth = b.right - b.left;
    d.pieceHeight = b.bottom - b.top;
    // A piece larger than the radius limit is no more to be laid out on paper than the arc
    // is to be swung.
    if (!(d.pieceWidth <= kLargestRadius) || !(d.pieceHeight <= kLargestRadius)) {
        d.tooLarge = true;
    }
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
    const Piece piece = PieceOf(d, options, 1);
    if (d.tube) {
        const double width = kPi * d.mean1 / d.segments;
        const double step = std::max(kTableStep, width / kMostTableRows);
        for (double arc = 0;; arc += step) {
            const double x = std::min(arc, width);
            table.push_back({x, {x, 0}, {x, d.length}});
            if (arc >= width) {
                break;
            }
        }
        return table;
    }
    const double sweep = d.sweep / d.segments * kDegree;
    auto along = [&](double r, double arc) { return Polar(piece.apex, r, -sweep / 2 + arc / r); };
    const double innerLength = d.inner * sweep;
    const double outerLength = d.outer * sweep;
    const double step = std::max(kTableStep, outerLength / kMostTableRows);
    for (double arc = 0;; arc += step) {
        const double onInner = std::min(arc, innerLength);
        const double onOuter = std::min(arc, outerLength);
        table.push_back({onOuter, along(d.inner, onInner), along(d.outer, onOuter)});
        if (arc >= outerLength) {
            break;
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

int InfoPages(const Development& d, const TemplateOptions& options) {
    const auto rows = static_cast<int>(PointTable(d, options).size());
    return std::max(1, (rows + kTableRowsPerPage - 1) / kTableRowsPerPage);
}

int PagesFor(const Development& d, const TemplateOptions& options, double paperWidth,
             double paperHeight) {
    if (!d.Usable()) {
        return 0;
    }
    const int info = InfoPages(d, options);
    if (d.tooLarge) {
        return info;
    }
    return info +
           d.segments * TileFor(d.pieceWidth, d.pieceHeight, paperWidth, paperHeight).Tiles();
}

}  // namespace ostivo
