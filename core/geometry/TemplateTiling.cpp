// How a piece is tiled across printed pages, and which tiles its outline touches.
#include <algorithm>
#include <cmath>

#include "ConeTemplate.h"

namespace ostivo {

namespace {

constexpr double kMargin = 10;   // mm round a printed page
constexpr double kFooter = 22;   // mm under a tile for its label, map and scale bars
constexpr double kOverlap = 10;  // mm that neighbouring tiles share

}  // namespace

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

}  // namespace ostivo
