// A segment's pattern cut into its pieces, with its seams, its marks at the quarters of the
// circumference, its name and how it joins, and its checking figures.
#include "SegmentPiece.h"

#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"
#include "Pi.h"

namespace ostivo::segment_piece {

namespace {

constexpr double kTick = 4;        // mm of a mark's line across an edge
constexpr double kTableStep = 50;  // mm round the start edge between the point table's rows
constexpr double kLine = 3.2;      // mm between the lines of the piece's own texts

PatternPoint OnPage(const FlatPoint& p) {
    return {p.x, -p.y};
}

PatternPoint Along(PatternPoint from, PatternPoint to, double mm) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double f = length > 0 ? std::min(1.0, mm / length) : 0;
    return {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)};
}

std::string Letter(int k) {
    return std::string(1, static_cast<char>('A' + k));
}

std::string Figure(double value) {
    return Fixed(value, 1, ".");
}

// The points of the pattern's edges that bound piece `index` of n: the pattern has a whole
// number of points to each share.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
};
Span SpanOf(const SegmentPattern& pattern, int n, int index) {
    const std::size_t points = pattern.startEdge.size() - 1;
    const auto count = static_cast<std::size_t>(n);
    return {points * static_cast<std::size_t>(index - 1) / count,
            points * static_cast<std::size_t>(index) / count};
}

}  // namespace

Piece RawPiece(const Development& d, const TemplateOptions& options, int index) {
    const SegmentOutline& outline = *d.segment;
    const SegmentPattern& pattern = outline.pattern;
    const int n = d.segments;
    const Span span = SpanOf(pattern, n, index);
    const std::size_t points = pattern.startEdge.size() - 1;
    auto start = [&](std::size_t i) { return OnPage(pattern.startEdge[i].flat); };
    auto end = [&](std::size_t i) { return OnPage(pattern.endEdge[i].flat); };

    Piece piece;
    piece.index = index;
    for (std::size_t i = span.first; i <= span.last; ++i) {
        piece.cut.push_back(start(i));
    }
    // The lap strip beside the closing seam, square to it and away from the piece.
    const PatternPoint a = start(span.last);
    const PatternPoint b = end(span.last);
    const double seam = std::hypot(b.x - a.x, b.y - a.y);
    PatternPoint normal{(a.y - b.y) / seam, (b.x - a.x) / seam};
    const PatternPoint forward{a.x - start(span.last - 1).x, a.y - start(span.last - 1).y};
    if (normal.x * forward.x + normal.y * forward.y < 0) {
        normal = {-normal.x, -normal.y};
    }
    const double lap = options.lap;
    const PatternPoint aLap{a.x + lap * normal.x, a.y + lap * normal.y};
    const PatternPoint bLap{b.x + lap * normal.x, b.y + lap * normal.y};
    if (lap > 0) {
        piece.cut.push_back(aLap);
        piece.cut.push_back(bLap);
        piece.lapLine = {a, b};
    }
    for (std::size_t i = span.last + 1; i-- > span.first;) {
        piece.cut.push_back(end(i));
    }
    piece.lapCorners[0] = a;
    piece.lapCorners[1] = aLap;
    piece.lapCorners[2] = bLap;
    piece.lapCorners[3] = b;
    piece.apex = OnPage(pattern.apex);

    // Guides on the straight lines of the surface every 15 degrees round it.
    const std::size_t every = points / 24;
    if (options.guides) {
        for (std::size_t i = span.first + every; i < span.last; i += every) {
            piece.guides.push_back({start(i), end(i)});
        }
    }
    // The letters where the pieces meet, as on a section's pieces.
    const PatternPoint open0 = start(span.first);
    const PatternPoint open1 = end(span.first);
    const PatternPoint openMiddle{(open0.x + open1.x) / 2, (open0.y + open1.y) / 2};
    const PatternPoint closeMiddle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (n > 1) {
        piece.marks.push_back({Letter((index + n - 2) % n), {openMiddle.x + 6, openMiddle.y - 4}});
        piece.marks.push_back({Letter(index - 1), {closeMiddle.x - 6, closeMiddle.y - 4}});
        piece.ticks.push_back({openMiddle, {openMiddle.x + kTick, openMiddle.y}});
        piece.ticks.push_back({closeMiddle, {closeMiddle.x - kTick, closeMiddle.y}});
    }
    // The marks at 0, 90, 180 and 270 degrees on both edges, each a line into the piece along
    // the surface's straight line there and its degrees beside it.
    const double from = pattern.startEdge[span.first].phi;
    const double to = pattern.startEdge[span.last].phi;
    auto mark = [&](const EdgePoint& at, const std::vector<EdgePoint>& other, int quarter,
                    bool startEdge) {
        if (at.phi < from - 1e-12 || at.phi > to + 1e-12) {
            return;
        }
        // The straight line at the mark's angle runs to the other edge's point at it.
        const double fraction = (at.phi - pattern.startEdge.front().phi) / (2 * kPi);
        const auto i = std::min(points, static_cast<std::size_t>(std::lround(fraction * points)));
        const PatternPoint p = OnPage(at.flat);
        const PatternPoint q = OnPage(other[i].flat);
        const double reach = std::min(kTick, std::hypot(q.x - p.x, q.y - p.y) / 4);
        const PatternPoint tip = Along(p, q, reach);
        piece.ticks.push_back({p, tip});
        // Beside the line, within its reach of the edge, clear of the texts in the middle.
        const std::string degrees = std::to_string(90 * quarter);
        const double aside = 1 + 0.35 * static_cast<double>(degrees.size());
        piece.labels.push_back({degrees, {tip.x + aside, tip.y}, startEdge});
    };
    for (int m = 0; m < 4; ++m) {
        mark(pattern.startMarks[static_cast<std::size_t>(m)], pattern.endEdge, m, false);
        mark(pattern.endMarks[static_cast<std::size_t>(m)], pattern.startEdge, m, true);
    }
    // The name and the join, and the figures to check, halfway between two marks where the
    // piece is longest (the middle of a piece without such a place).
    std::size_t middle = (span.first + span.last) / 2;
    double longest = 0;
    for (const double between : {135.0, 225.0, 315.0}) {
        const auto i = static_cast<std::size_t>(
            std::lround((between - kSegmentSeam) / 360 * static_cast<double>(points)));
        if (i > span.first && i < span.last) {
            const double length = std::hypot(end(i).x - start(i).x, end(i).y - start(i).y);
            if (length > longest) {
                longest = length;
                middle = i;
            }
        }
    }
    const PatternPoint low = start(middle);
    const PatternPoint high = end(middle);
    const double centre = (low.y + high.y) / 2;
    // In short lines, so that the block stays between the marks of a narrow pipe. A segment
    // too short for them between the marks' texts at its edges carries its name alone, where
    // it is longest, and none when even that would stand past its edges: its join and figures
    // are on its section's figures page either way.
    const std::string& join = outline.join;
    const std::string edges =
        "edges " + Figure(pattern.edgeStart) + " / " + Figure(pattern.edgeEnd) + " mm";
    const std::string generators = "generators " + Figure(pattern.generatorMin) + " to " +
                                   Figure(pattern.generatorMax) + " mm";
    const double band = kTick + 3.5;  // a mark's line and its text, from the edge
    const double length = std::hypot(high.x - low.x, high.y - low.y);
    const double room = length - 2 * band;
    const auto colon = join.find(": ");
    const auto comma = join.rfind(", ");
    std::vector<std::string> lines;
    if (room < 5 * kLine) {
        if (length >= 2 * kLine) {
            lines = {d.name};
        }
    } else if (colon != std::string::npos && comma != std::string::npos && comma > colon) {
        lines = {join.substr(0, colon + 1), join.substr(colon + 2, comma - colon - 2),
                 join.substr(comma + 2), edges, generators};
    } else {
        lines = {join, edges, generators};
    }
    const double top = centre - kLine * static_cast<double>(lines.size()) / 2;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        piece.labels.push_back({lines[k], {low.x, top + kLine * static_cast<double>(k)}, true});
    }
    if (lines.size() > 1) {
        piece.labels.push_back(
            {lap > 0 ? "seam, lap" : "seam", {closeMiddle.x - 8, closeMiddle.y + 4}, true});
        piece.labels.push_back({"seam", {openMiddle.x + 8, openMiddle.y + 4}, true});
    }
    return piece;
}

std::vector<TablePoint> PointTable(const Development& d, const TemplateOptions& options) {
    const Piece piece = RawPiece(d, options, 1);
    const PatternBounds box = BoundsOf(piece.cut);
    auto moved = [&](PatternPoint p) { return PatternPoint{p.x - box.left, p.y - box.top}; };
    const SegmentPattern& pattern = d.segment->pattern;
    const Span span = SpanOf(pattern, d.segments, 1);
    // The rows stand on the edges' points, about every kTableStep mm round the start edge.
    std::vector<double> arcs{0};
    for (std::size_t i = span.first + 1; i <= span.last; ++i) {
        const FlatPoint& p = pattern.startEdge[i - 1].flat;
        const FlatPoint& q = pattern.startEdge[i].flat;
        arcs.push_back(arcs.back() + std::hypot(q.x - p.x, q.y - p.y));
    }
    std::vector<TablePoint> table;
    auto row = [&](std::size_t i) {
        table.push_back({arcs[i - span.first],
                         (pattern.startEdge[i].phi - pattern.startEdge[span.first].phi) * 180 / kPi,
                         moved(OnPage(pattern.startEdge[i].flat)),
                         moved(OnPage(pattern.endEdge[i].flat)), false});
    };
    double next = 0;
    for (std::size_t i = span.first; i < span.last; ++i) {
        if (arcs[i - span.first] >= next - 1e-9) {
            row(i);
            next = arcs[i - span.first] + kTableStep;
        }
    }
    row(span.last);
    if (options.lap > 0) {
        table.push_back({arcs.back(), table.back().angle, moved(piece.lapCorners[1]),
                         moved(piece.lapCorners[2]), true});
    }
    return table;
}

}  // namespace ostivo::segment_piece
