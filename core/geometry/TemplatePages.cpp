// The printed templates: how the chosen sections take their pages, and each page drawn.
#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"
#include "Pi.h"
#include "TemplateDrawing.h"
#include "TemplatePacking.h"
#include "TemplateSheets.h"

namespace ostivo {

namespace {

using template_drawing::BasisName;
using template_drawing::DrawPiece;
using template_drawing::kMargin;
using template_drawing::kPoint;
using template_drawing::kSmall;
using template_drawing::kText;
using template_drawing::Line;
using template_drawing::Millimetres;
using template_drawing::PieceOfText;
using template_drawing::Room;

using template_drawing::kBand;
using template_drawing::kFooter;
using template_drawing::kSharedGap;

// With the 1 mm clearance added where the crosses are placed, this makes a 10 mm square, exactly
// the band that neighbouring tiles share. A longer arm would stick out of the band and be cut off
// at the edge of a tile.
constexpr double kCross = 4;  // mm from the middle of a registration cross to its ends

// One unit in the third decimal place shifts a point by only about 0.017 mm at a radius of 1 m.
std::string Degrees(double value, std::string_view separator) {
    return Fixed(value, 3, separator) + "\u00b0";
}

// One unit for the whole line, so that it stays inside the page's printable width.
std::string CheckLine(const Development& s, std::string_view sep) {
    return "Check: chord large end " + Fixed(s.chordLarge, 2, sep) + ", small end " +
           Fixed(s.chordSmall, 2, sep) + "; arc large end " + Fixed(s.arcLarge, 2, sep) +
           ", small end " + Fixed(s.arcSmall, 2, sep) + "; slant " + Fixed(s.slant, 2, sep) +
           "; diagonal " + Millimetres(s.diagonal, sep);
}

// A segment's figures to check with a tape: its edges round and its straight lines between them.
std::string SegmentCheckLine(const SegmentPattern& p, std::string_view sep) {
    // Only the last figure goes through Millimetres, as in CheckLine, so the unit stands once at
    // the end of the line.
    return "Check: start edge " + Fixed(p.edgeStart, 2, sep) + ", end edge " +
           Fixed(p.edgeEnd, 2, sep) + "; generators " + Fixed(p.generatorMin, 2, sep) + " to " +
           Millimetres(p.generatorMax, sep);
}

// What every page says at its foot: the scale bars, the label, what the templates are of, and
// how to print them.
void Footer(Drawing& d, double height, const std::string& label, const std::string& about,
            const std::string& last, const SheetHeading& heading) {
    // Everything in the footer is placed from this line, 2 mm below the room for the pieces. Map
    // computes the same top for itself, so the two have to be moved together.
    const double top = height - kMargin - kFooter + 2;
    d.bars.push_back(Bar{.topLeft = {kMargin, top}, .width = 100, .height = 2});
    d.texts.push_back(Line("100 mm", kMargin + 102, top - 0.6, kSmall));
    // Drawings are in millimetres, and 4 in x 25.4 = 101.6 mm. On a page printed at 96 % the bar
    // above would measure 96 mm and this one about 97.5 mm.
    d.bars.push_back(Bar{.topLeft = {kMargin, top + 5}, .width = 101.6, .height = 2});
    d.texts.push_back(Line("4 in", kMargin + 103.6, top + 4.4, kSmall));
    d.texts.push_back(
        Line("Print at 100 % (actual size), scale 1:1", kMargin + 122, top - 0.6, kSmall));
    // The date has a fixed place of its own, so leaving it out moves nothing else in the footer.
    if (!heading.date.empty()) {
        d.texts.push_back(Line(heading.date, kMargin + 122, top + 4.4, kSmall));
    }
    d.texts.push_back(Line(label, kMargin, top + 9, kText, true));
    d.texts.push_back(Line(about, kMargin, top + 13, kSmall));
    // An empty `last` still adds a text, only without words; the figures pages and the later
    // sheets of a tiled piece pass one.
    d.texts.push_back(Line(last, kMargin, top + 16.6, kSmall));
}

// A small map of the piece's pages in the footer's right corner: every printed tile outlined
// and numbered, this one filled, the tiles left out absent.
void Map(Drawing& d, double width, double height, const Tiling& tiling,
         const std::vector<int>& numbers, int current) {
    const double room = 18;
    // The longer side of the grid sets the cell, so that the map stays within 18 mm both ways: 3
    // columns by 6 rows give 18 / 6 = 3 mm, while a grid of up to 4 by 4 keeps the full 4 mm.
    const double cell = std::min(4.0, room / std::max(tiling.columns, tiling.rows));
    const double left = width - kMargin - cell * tiling.columns;
    const double top = height - kMargin - kFooter + 2;
    for (int r = 0; r < tiling.rows; ++r) {
        for (int c = 0; c < tiling.columns; ++c) {
            // `numbers` runs row by row and must hold rows x columns entries, 0 for a tile that is
            // not printed.
            const int number = numbers[static_cast<std::size_t>(r * tiling.columns + c)];
            if (number == 0) {
                continue;
            }
            const double x = left + c * cell;
            const double y = top + r * cell;
            // The map stands in the footer, outside the window that a tiled page sets as its clip,
            // so its outlines must not be clipped.
            d.paths.push_back(
                Path{.points = {{x, y}, {x + cell, y}, {x + cell, y + cell}, {x, y + cell}},
                     .closed = true,
                     .pen = Pen::Fine,
                     .clipped = false});
            if (number == current) {
                // The margins of 0.15 on either side and the 0.7 between them add up to the cell:
                // in a 4 mm cell the mark is 2.8 mm wide, 0.6 mm from each edge.
                d.bars.push_back(Bar{.topLeft = {x + cell * 0.15, y + cell * 0.15},
                                     .width = cell * 0.7,
                                     .height = cell * 0.7});
            } else if (cell >= 2.5) {
                // Numbers are dropped where the cells get too small for them: 7 rows still give 18
                // / 7 = 2.57 mm, but 8 give 2.25 mm and leave bare outlines.
                Text text = Line(std::to_string(number), x + cell / 2, y + cell / 2, cell * 0.55,
                                 false, Ink::Black, Across::Centre);
                text.down = Down::Middle;
                d.texts.push_back(std::move(text));
            }
        }
    }
}

std::string AboutLine(const SheetHeading& heading, const TemplateOptions& options,
                      std::string_view sep) {
    std::string about = heading.design;
    if (!heading.engine.empty()) {
        about += ", " + heading.engine;
    }
    about += "; sheet " + Millimetres(options.thickness, sep) + ", " + BasisName(options.basis) +
             " diameters";
    return about;
}

// The section's figures and its point table, on as many pages as the table needs.
void InfoPages(std::vector<Drawing>& pages, const Development& s, const TemplateOptions& options,
               double width, double height, std::string_view sep, const SheetHeading& heading,
               const std::optional<std::string>& material) {
    const auto table = PointTable(s, options);
    // This is the overload with two arguments, which only counts. TemplatePageCount adds up the
    // same figure, so the number of pages drawn here has to keep following it.
    const int count = InfoPages(s, options);
    for (int page = 0; page < count; ++page) {
        Drawing d{.width = width, .height = height};
        double y = kMargin;
        // Writes one line at the left margin and moves `y` down by one and a half times the text's
        // size. It holds `d` and `y` by reference, so the calls must stay in reading order, and
        // the table below starts wherever the last of them left `y`.
        auto line = [&](std::string text, bool bold = false, double size = kText) {
            d.texts.push_back(Line(std::move(text), kMargin, y, size, bold));
            y += size * 1.5;
        };
        line((s.segment ? "Segment template " : "Cone template ") + s.name + " of " +
                 heading.design,
             true, 14 * kPoint);
        if (!heading.engine.empty()) {
            line(heading.engine);
        }
        line("d1 " + Millimetres(s.d1, sep) + ", d2 " + Millimetres(s.d2, sep) + ", L " +
             Millimetres(s.length, sep));
        line("t " + Millimetres(options.thickness, sep) + ", " + BasisName(options.basis) +
             " diameters: developed on " + Millimetres(s.mean1, sep) + " and " +
             Millimetres(s.mean2, sep) + "; scale 1:1");
        // The segment is tested before the tube because a segment can be a tube as well. With the
        // order reversed, a straight segment would lose its join and the tilts of its cuts. The
        // instruction above the table chooses in the same order.
        if (s.segment) {
            line(s.segment->join);
            line("Cuts tilted " + Degrees(s.segment->tiltStart, sep) + " at the start and " +
                 Degrees(s.segment->tiltEnd, sep) + " at the end" +
                 (s.tube ? ", a tube" : ", \u03b1 " + Degrees(s.halfAngle, sep)));
        } else if (s.tube) {
            // The blank of a tube is a rectangle as long as the circumference at the mean
            // diameter: for a mean of 50 mm, 50 x pi = 157.08 mm round.
            line("A tube: " + Millimetres(kPi * s.mean1, sep) + " round by " +
                 Millimetres(s.length, sep));
        } else {
            // The sweep is that of the whole cone, shared equally by its pieces: 240 degrees in 2
            // pieces adds "120 a piece", and a single piece adds nothing.
            line("\u03b1 " + Degrees(s.halfAngle, sep) + ", \u03b8 " + Degrees(s.sweep, sep) +
                 (s.segments > 1 ? " (" + Degrees(s.sweep / s.segments, sep) + " a piece)" : ""));
            line("Ri " + Millimetres(s.inner, sep) + ", Ro " + Millimetres(s.outer, sep) + ", s " +
                 Millimetres(s.slant, sep));
        }
        line(std::to_string(s.segments) + (s.segments == 1 ? " piece" : " pieces") + " of " +
             Millimetres(s.pieceWidth, sep) + " by " + Millimetres(s.pieceHeight, sep) +
             (options.lap > 0 ? ", lap " + Millimetres(options.lap, sep) : ", butt weld"));
        line(s.segment ? SegmentCheckLine(s.segment->pattern, sep) : CheckLine(s, sep));
        if (material) {
            line(*material + " for the chosen segments");
        }
        if (!s.warning.empty()) {
            line("Warning: " + s.warning + ".", true);
        }
        if (s.tooLarge) {
            line("The piece is larger than a sheet of 3 m: mark it out from the point table.",
                 true);
        }
        y += 3;
        line(std::string("Point table, piece 1 of ") + std::to_string(s.segments) +
                 ": mm from the pattern's top-left corner, x to the right, y down" +
                 (count > 1 ? ", page " + std::to_string(page + 1) + " of " + std::to_string(count)
                            : ""),
             true);
        line(s.segment ? "Each row is a straight line along the pipe at its angle from the seam: "
                         "mark its two points and join them."
             : s.tube ? "Each row is a line across the tube: mark its two points and join them."
                    : "Each row is a radial line from the apex, at the angle given: mark its inner "
                      "and outer point, join them; the arcs run through the rows' points.",
             false, kSmall);
        // The six places here, both lists of headings and the cells of a row go together by index.
        // The loop over the headings takes its length from `sector` whichever list is in use, so a
        // column added to one has to be added to all four.
        const double columns[] = {kMargin,      kMargin + 22,  kMargin + 50,
                                  kMargin + 80, kMargin + 110, kMargin + 140};
        const char* const sector[] = {"angle",   "outer arc", "inner x",
                                      "inner y", "outer x",   "outer y"};
        const char* const segment[] = {"angle", "start edge", "start x",
                                       "start y", "end x",     "end y"};
        const char* const* headings = s.segment ? segment : sector;
        for (std::size_t c = 0; c < std::size(sector); ++c) {
            d.texts.push_back(Line(headings[c], columns[c], y, kSmall, true));
        }
        y += kSmall * 1.5;
        // The start is held to the table's end, so a page beyond the last row gets an empty range
        // instead of an iterator past the end. The next line limits the other end in the same way,
        // which leaves the last page with just the rows that remain.
        const auto first =
            table.begin() +
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(table.size()),
                                     static_cast<std::ptrdiff_t>(page) * kTableRowsPerPage);
        const auto last = first + std::min<std::ptrdiff_t>(table.end() - first, kTableRowsPerPage);
        for (auto row = first; row != last; ++row) {
            // A row of the lap is named instead of given an angle. A plain tube has a dash there,
            // as its rows are lines across a flat rectangle, but a tube that is a segment keeps
            // its angle round the pipe from the seam.
            const std::string cells[] = {
                row->lap ? std::string("lap")
                         : (s.tube && !s.segment ? "-" : Degrees(row->angle, sep)),
                Fixed(row->arc, 2, sep),
                Fixed(row->inner.x, 2, sep),
                Fixed(row->inner.y, 2, sep),
                Fixed(row->outer.x, 2, sep),
                Fixed(row->outer.y, 2, sep)};
            for (std::size_t c = 0; c < std::size(cells); ++c) {
                d.texts.push_back(Line(cells[c], columns[c], y, kSmall));
            }
            y += kSmall * 1.25;
        }
        Footer(d, height, s.name + ", figures and point table", AboutLine(heading, options, sep),
               "", heading);
        pages.push_back(std::move(d));
    }
}

}  // namespace

// The pages come section by section, first the figures and table, then the tiles of each piece in
// turn, and the shared sheets follow after the last section. TemplatePageCount adds up the same
// three groups from the same plan without drawing, so a page added or dropped here has to be
// counted there too.
std::vector<Drawing> TemplatePages(const std::vector<Development>& sections,
                                   const TemplateOptions& options, double width, double height,
                                   std::string_view separator, const SheetHeading& heading,
                                   const StockSheet& stock) {
    std::vector<Drawing> pages;
    const auto material = MaterialLine(sections, options, stock, separator);
    const std::string about = AboutLine(heading, options, separator);
    const PrintPlan plan = PlanPrint(sections, options, width, height);
    for (const Development& s : sections) {
        // A section that is not usable gets no page at all, not even one of figures, and
        // TemplatePageCount applies the same test.
        if (!s.Usable()) {
            continue;
        }
        InfoPages(pages, s, options, width, height, separator, heading, material);
        // The plan points into `sections`, so the address tells which entry belongs to this
        // section, even if two have the same name. This needs the very vector that PlanPrint was
        // given, unchanged since.
        const auto tiled = std::find_if(plan.tiled.begin(), plan.tiled.end(),
                                        [&](const TiledSection& t) { return t.section == &s; });
        if (tiled == plan.tiled.end()) {
            continue;  // too large to draw, or its pieces are on the shared pages
        }
        const Tiling tiling = tiled->tiling;
        // The turn must be the one the plan used for `touched`, or the printed tiles would no
        // longer be those the cut lies on. The result serves both the search for free corners and
        // piece 1 below.
        const Piece first = Turned(PieceOf(s, options, 1), tiled->degrees);
        // The tiles printed, numbered row by row; 0 for those the piece does not touch.
        const auto& touched = tiled->touched;
        std::vector<int> numbers(touched.size(), 0);
        int printed = 0;
        for (std::size_t i = 0; i < touched.size(); ++i) {
            // Only touched tiles use up a number, so the sheets count without gaps: touched, not,
            // touched, touched becomes 1, 0, 2, 3, and `printed` ends at 3. TemplatePageCount uses
            // the plan's `tiles` for this total, so the two must agree.
            numbers[i] = touched[i] ? ++printed : 0;
        }
        // Registration crosses in the middle of the bands that neighbours share, at the corners
        // that two tiles or more share, where no part of the piece lies under them.
        std::vector<Point> crosses;
        for (int r = 0; r <= tiling.rows; ++r) {
            for (int c = 0; c <= tiling.columns; ++c) {
                // The four outer corners of the grid belong to one tile only and get no cross.
                // With 2 columns and 1 row, just the corners at c = 1 pass, one at the top and one
                // at the bottom.
                const bool shared = (c > 0 && c < tiling.columns) || (r > 0 && r < tiling.rows);
                // Tiles overlap by 10 mm, so the middle of the band lies 5 mm past the start of
                // the next tile. On A4 the stride is 180 mm: the first band runs from 180 to 190
                // and its cross stands at 185. A change to the overlap in TileFor needs this 5
                // changed to half of it.
                const double x = c * tiling.strideX + 5;
                const double y = r * tiling.strideY + 5;
                // The square tested reaches 1 mm past the ends of the arms. OutlineMeets also
                // returns true for a square wholly inside the outline, so a cross is left out in
                // the middle of the sheet metal as well as on a cut line.
                if (shared && !OutlineMeets(first.cut, x - kCross - 1, y - kCross - 1,
                                            x + kCross + 1, y + kCross + 1)) {
                    crosses.push_back({x, y});
                }
            }
        }
        for (int k = 1; k <= s.segments; ++k) {
            const Piece piece = k == 1 ? first : Turned(PieceOf(s, options, k), tiled->degrees);
            // Follows the first tile printed for this piece, which need not be row 1, column 1, as
            // that one may be left out.
            bool firstPage = true;
            for (int row = 0; row < tiling.rows; ++row) {
                for (int column = 0; column < tiling.columns; ++column) {
                    const int sheet =
                        numbers[static_cast<std::size_t>(row * tiling.columns + column)];
                    if (sheet == 0) {
                        continue;
                    }
                    Drawing d{.width = width, .height = height};
                    // Each page is handed the whole piece, shifted; this window keeps the tile's
                    // own part of it.
                    d.clip = Window{.topLeft = {kMargin, kMargin},
                                    .width = tiling.contentWidth,
                                    .height = tiling.contentHeight};
                    // Moves the tile's top-left corner to the page's margin. With a stride of 180
                    // mm, a cross at x = 185 lands 185 mm from the margin in the first column and
                    // 5 mm from it in the second, so the two prints of it meet when the pages are
                    // laid over each other.
                    const double dx = kMargin - column * tiling.strideX;
                    const double dy = kMargin - row * tiling.strideY;
                    const Room room{kMargin, kMargin, kMargin + tiling.contentWidth,
                                    kMargin + tiling.contentHeight};
                    DrawPiece(d, piece, dx, dy, Pen::Cut, Ink::Black, Ink::Dimension, room);
                    for (const Point& p : crosses) {
                        const double x = p.x + dx;
                        const double y = p.y + dy;
                        // Testing the middle is enough: a cross that belongs to this tile stands 5
                        // mm inside its edges, so its 4 mm arms fit in the window.
                        if (x < kMargin || y < kMargin || x > kMargin + tiling.contentWidth ||
                            y > kMargin + tiling.contentHeight) {
                            continue;
                        }
                        d.paths.push_back(
                            Path{.points = {{x - kCross, y}, {x + kCross, y}}, .pen = Pen::Fine});
                        d.paths.push_back(
                            Path{.points = {{x, y - kCross}, {x, y + kCross}}, .pen = Pen::Fine});
                    }
                    std::string label = s.name + ", " + PieceOfText(s, k) + ", sheet " +
                                        std::to_string(sheet) + " of " + std::to_string(printed) +
                                        ", row " + std::to_string(row + 1) + ", column " +
                                        std::to_string(column + 1);
                    Footer(d, height, label, about,
                           firstPage ? CheckLine(s, separator) : std::string(), heading);
                    Map(d, width, height, tiling, numbers, sheet);
                    pages.push_back(std::move(d));
                    firstPage = false;
                }
            }
        }
    }
    // The same room that PlanPrint packed the shared pieces into, so their origins fit it without
    // another shift.
    const Window area = PieceRoom(width, height);
    const Room room{area.topLeft.x, area.topLeft.y, area.topLeft.x + area.width,
                    area.topLeft.y + area.height};
    const int count = static_cast<int>(plan.shared.size());
    for (int sheet = 0; sheet < count; ++sheet) {
        Drawing d{.width = width, .height = height};
        std::string names;
        for (const SharedPiece& p : plan.shared[static_cast<std::size_t>(sheet)]) {
            DrawPiece(d, p.piece, p.origin.x, p.origin.y, Pen::Cut, Ink::Black, Ink::Dimension,
                      room);
            // A shared sheet can mix sections and pieces, so the number comes from the piece
            // itself, not from its place on the sheet.
            const std::string name =
                p.section->name + ", " + PieceOfText(*p.section, p.piece.index);
            // The label goes in the strip of kBand that PlanPrint kept free above each piece.
            d.texts.push_back(Line(name, p.origin.x, p.origin.y - kBand, kText, true));
            names += (names.empty() ? "" : "; ") + name;
        }
        Footer(d, height,
               "Whole pieces, sheet " + std::to_string(sheet + 1) + " of " + std::to_string(count),
               about, names + ". The checking figures are on each section's first page.", heading);
        pages.push_back(std::move(d));
    }
    return pages;
}

}  // namespace ostivo
