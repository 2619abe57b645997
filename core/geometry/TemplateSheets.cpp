#include "TemplateSheets.h"

#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"

namespace ostivo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPoint = 25.4 / 72;
constexpr double kText = 9 * kPoint;
constexpr double kSmall = 8 * kPoint;
constexpr double kMargin = 10;
constexpr double kFooter = 22;
constexpr double kCross = 4;  // mm from the middle of a registration cross to its ends
constexpr double kGap = 10;   // mm between pieces laid side by side

Point At(const PatternPoint& p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

Path PathOf(const std::vector<PatternPoint>& points, double dx, double dy, Pen pen, Ink ink,
            bool closed = false, bool dashed = false) {
    Path path{.closed = closed, .pen = pen, .ink = ink, .dashed = dashed};
    path.points.reserve(points.size());
    for (const PatternPoint& p : points) {
        path.points.push_back(At(p, dx, dy));
    }
    return path;
}

Text Line(std::string text, double x, double y, double size = kText, bool bold = false,
          Ink ink = Ink::Black, Across across = Across::Left) {
    return Text{.text = std::move(text),
                .at = {x, y},
                .across = across,
                .down = Down::Top,
                .size = size,
                .bold = bold,
                .ink = ink};
}

// The piece drawn with its origin at (dx, dy): cut, lap fold line, guides and match marks.
void DrawPiece(Drawing& d, const Piece& piece, double dx, double dy, Pen cutPen, Ink cutInk,
               Ink markInk, Pen markPen) {
    d.paths.push_back(PathOf(piece.cut, dx, dy, cutPen, cutInk, true));
    if (!piece.lapLine.empty()) {
        d.paths.push_back(PathOf(piece.lapLine, dx, dy, markPen, markInk, false, true));
    }
    for (const auto& guide : piece.guides) {
        d.paths.push_back(PathOf(guide, dx, dy, markPen, markInk));
    }
    for (const Piece::Mark& mark : piece.marks) {
        Text text = Line(mark.text, mark.at.x + dx, mark.at.y + dy, 12 * kPoint, true, markInk,
                         Across::Centre);
        text.down = Down::Middle;
        d.texts.push_back(std::move(text));
    }
}

// What every page says at its foot: the scale bars, the label and how to print it.
void Footer(Drawing& d, double height, const std::string& label) {
    const double top = height - kMargin - kFooter + 2;
    d.bars.push_back(Bar{.topLeft = {kMargin, top}, .width = 100, .height = 2});
    d.texts.push_back(Line("100 mm", kMargin + 102, top - 0.6, kSmall));
    d.bars.push_back(Bar{.topLeft = {kMargin, top + 5}, .width = 101.6, .height = 2});
    d.texts.push_back(Line("4 in", kMargin + 103.6, top + 4.4, kSmall));
    d.texts.push_back(Line(label, kMargin, top + 10, kText, true));
    d.texts.push_back(Line("Print at 100 % (actual size)", kMargin, top + 15, kSmall));
}

// A small map of the piece's pages with this one filled, in the footer's right corner.
void Map(Drawing& d, double width, double height, const Tiling& tiling, int column, int row) {
    const double room = 18;
    const double cell = std::min(4.0, room / std::max(tiling.columns, tiling.rows));
    const double left = width - kMargin - cell * tiling.columns;
    const double top = height - kMargin - kFooter + 2;
    for (int r = 0; r <= tiling.rows; ++r) {
        d.paths.push_back(
            Path{.points = {{left, top + r * cell}, {left + tiling.columns * cell, top + r * cell}},
                 .pen = Pen::Fine});
    }
    for (int c = 0; c <= tiling.columns; ++c) {
        d.paths.push_back(
            Path{.points = {{left + c * cell, top}, {left + c * cell, top + tiling.rows * cell}},
                 .pen = Pen::Fine});
    }
    d.bars.push_back(
        Bar{.topLeft = {left + column * cell, top + row * cell}, .width = cell, .height = cell});
}

std::string Millimetres(double value, std::string_view separator) {
    return Fixed(value, 2, separator) + " mm";
}

std::string Degrees(double value, std::string_view separator) {
    return Fixed(value, 3, separator) + "\u00b0";
}

const char* BasisName(DiameterBasis basis) {
    switch (basis) {
        case DiameterBasis::Inside:
            return "inside";
        case DiameterBasis::Outside:
            return "outside";
        case DiameterBasis::Mean:
            break;
    }
    return "mean";
}

// The section's figures and its point table, on as many pages as the table needs.
void InfoPages(std::vector<Drawing>& pages, const Development& s, const TemplateOptions& options,
               double width, double height, std::string_view sep) {
    const auto table = PointTable(s, options);
    const int count = InfoPages(s, options);
    for (int page = 0; page < count; ++page) {
        Drawing d{.width = width, .height = height};
        double y = kMargin;
        auto line = [&](std::string text, bool bold = false, double size = kText) {
            d.texts.push_back(Line(std::move(text), kMargin, y, size, bold));
            y += size * 1.5;
        };
        line("Cone template " + s.name, true, 14 * kPoint);
        line("d1 " + Millimetres(s.d1, sep) + ", d2 " + Millimetres(s.d2, sep) + ", L " +
             Millimetres(s.length, sep));
        line("t " + Millimetres(options.thickness, sep) + ", " + BasisName(options.basis) +
             " diameters: developed on " + Millimetres(s.mean1, sep) + " and " +
             Millimetres(s.mean2, sep));
        if (s.tube) {
            line("A tube: " + Millimetres(kPi * s.mean1, sep) + " round by " +
                 Millimetres(s.length, sep));
        } else {
            line("\u03b1 " + Degrees(s.halfAngle, sep) + ", \u03b8 " + Degrees(s.sweep, sep) +
                 (s.segments > 1 ? " (" + Degrees(s.sweep / s.segments, sep) + " a piece)" : ""));
            line("Ri " + Millimetres(s.inner, sep) + ", Ro " + Millimetres(s.outer, sep) + ", s " +
                 Millimetres(s.slant, sep));
        }
        line(std::to_string(s.segments) + (s.segments == 1 ? " piece" : " pieces") + " of " +
             Millimetres(s.pieceWidth, sep) + " by " + Millimetres(s.pieceHeight, sep) +
             (options.lap > 0 ? ", lap " + Millimetres(options.lap, sep) : ", butt weld"));
        if (s.tooLarge) {
            line("Its radius is over 10 m: mark it out from the point table.", true);
        }
        y += 3;
        line(std::string("Point table, piece 1 of ") + std::to_string(s.segments) +
                 ": mm from the pattern's top-left corner, x to the right, y down" +
                 (count > 1 ? ", page " + std::to_string(page + 1) + " of " + std::to_string(count)
                            : ""),
             true);
        const double columns[] = {kMargin, kMargin + 30, kMargin + 65, kMargin + 100,
                                  kMargin + 135};
        const char* headings[] = {"arc", "inner x", "inner y", "outer x", "outer y"};
        for (std::size_t c = 0; c < std::size(headings); ++c) {
            d.texts.push_back(Line(headings[c], columns[c], y, kSmall, true));
        }
        y += kSmall * 1.5;
        const auto first =
            table.begin() +
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(table.size()),
                                     static_cast<std::ptrdiff_t>(page) * kTableRowsPerPage);
        const auto last = first + std::min<std::ptrdiff_t>(table.end() - first, kTableRowsPerPage);
        for (auto row = first; row != last; ++row) {
            const std::string cells[] = {Fixed(row->arc, 2, sep), Fixed(row->inner.x, 2, sep),
                                         Fixed(row->inner.y, 2, sep), Fixed(row->outer.x, 2, sep),
                                         Fixed(row->outer.y, 2, sep)};
            for (std::size_t c = 0; c < std::size(cells); ++c) {
                d.texts.push_back(Line(cells[c], columns[c], y, kSmall));
            }
            y += kSmall * 1.25;
        }
        Footer(d, height, s.name + ", figures and point table");
        pages.push_back(std::move(d));
    }
}

}  // namespace

std::vector<Drawing> TemplatePages(const std::vector<Development>& sections,
                                   const TemplateOptions& options, double width, double height,
                                   std::string_view separator) {
    std::vector<Drawing> pages;
    for (const Development& s : sections) {
        if (!s.Usable()) {
            continue;
        }
        InfoPages(pages, s, options, width, height, separator);
        if (s.tooLarge) {
            continue;
        }
        const Tiling tiling = TileFor(s.pieceWidth, s.pieceHeight, width, height);
        for (int k = 1; k <= s.segments; ++k) {
            const Piece piece = PieceOf(s, options, k);
            for (int row = 0; row < tiling.rows; ++row) {
                for (int column = 0; column < tiling.columns; ++column) {
                    Drawing d{.width = width, .height = height};
                    d.clip = Window{.topLeft = {kMargin, kMargin},
                                    .width = tiling.contentWidth,
                                    .height = tiling.contentHeight};
                    const double dx = kMargin - column * tiling.strideX;
                    const double dy = kMargin - row * tiling.strideY;
                    DrawPiece(d, piece, dx, dy, Pen::Cut, Ink::Black, Ink::Black, Pen::Fine);
                    // Registration crosses in the middle of the bands that neighbours share, at
                    // every corner of every tile: each shows on all the pages it joins.
                    for (int r = 0; r <= tiling.rows; ++r) {
                        for (int c = 0; c <= tiling.columns; ++c) {
                            const double x = c * tiling.strideX + 5 + dx;
                            const double y = r * tiling.strideY + 5 + dy;
                            d.paths.push_back(Path{.points = {{x - kCross, y}, {x + kCross, y}},
                                                   .pen = Pen::Fine});
                            d.paths.push_back(Path{.points = {{x, y - kCross}, {x, y + kCross}},
                                                   .pen = Pen::Fine});
                        }
                    }
                    const int sheet = row * tiling.columns + column + 1;
                    std::string label = s.name + ", ";
                    if (s.segments > 1) {
                        label += "piece " + std::to_string(k) + " of " +
                                 std::to_string(s.segments) + ", ";
                    }
                    label += "sheet " + std::to_string(sheet) + " of " +
                             std::to_string(tiling.Tiles()) + ", row " + std::to_string(row + 1) +
                             ", column " + std::to_string(column + 1);
                    Footer(d, height, label);
                    Map(d, width, height, tiling, column, row);
                    pages.push_back(std::move(d));
                }
            }
        }
    }
    return pages;
}

std::vector<PlacedPiece> PlacePieces(const std::vector<Development>& sections,
                                     const TemplateOptions& options) {
    std::vector<PlacedPiece> placed;
    double x = kMargin;
    for (const Development& s : sections) {
        if (!s.Drawable()) {
            continue;
        }
        for (int k = 1; k <= s.segments; ++k) {
            // Room above each piece for its label.
            placed.push_back({&s, PieceOf(s, options, k), {x, kMargin + 8}});
            x += s.pieceWidth + kGap;
        }
    }
    return placed;
}

Drawing TemplateLayout(const std::vector<Development>& sections, const TemplateOptions& options,
                       Pen cutPen) {
    Drawing d;
    double right = kMargin;
    double bottom = kMargin;
    for (const PlacedPiece& p : PlacePieces(sections, options)) {
        DrawPiece(d, p.piece, p.origin.x, p.origin.y, cutPen, Ink::Cut, Ink::Dimension, Pen::Fine);
        std::string label = p.section->name;
        if (p.section->segments > 1) {
            label += ", piece " + std::to_string(p.piece.index) + " of " +
                     std::to_string(p.section->segments);
        }
        d.texts.push_back(Line(std::move(label), p.origin.x, kMargin, 3.5));
        right = std::max(right, p.origin.x + p.section->pieceWidth);
        bottom = std::max(bottom, p.origin.y + p.section->pieceHeight);
    }
    d.width = right + kMargin;
    d.height = bottom + kMargin;
    return d;
}

}  // namespace ostivo
