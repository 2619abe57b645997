/*
 * Builds two sheets from one design: a page with a section table, title block, fitted side view
 * and scale bar, and a full-size side view whose drawing is sized to its contents. Both take the
 * view from LaySideView in its own coordinates, derive one offset from its bounds, and apply that
 * offset to the drawing and to the reported start of the outline. The page is laid out from the
 * bottom up: the table fixes the line of the scale text, and the view gets the room above it.
 * There the scale is found by trial, and the scale text and bar are drawn from the result.
 */
#include "ChamberSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "ChamberGeometry.h"
#include "NumberConventions.h"
#include "Pi.h"
#include "SideView.h"

namespace ostivo {

namespace {

using side_view::Box;
using side_view::LaySideView;
using side_view::Line;
using side_view::SideView;

// Sheet lengths are in millimetres, so type sizes are converted from points: 9 points give an em
// of 3.175 mm, 8 points about 2.82 mm.
constexpr double kMargin = 10;                 // mm round the page
constexpr double kPoint = 25.4 / 72;           // mm
constexpr double kDimensionText = 9 * kPoint;  // em of the dimension texts
constexpr double kTableText = 8 * kPoint;      // em of the table and title lines

// Shifts positions and leaves the drawing's own width and height alone. A new kind of element in
// Drawing would need a loop here and a line in Append, or it would stay behind.
void Move(Drawing& drawing, double dx, double dy) {
    for (Path& path : drawing.paths) {
        for (Point& p : path.points) {
            p = {p.x + dx, p.y + dy};
        }
    }
    // A bar's width and height are extents, not positions, so its corner alone moves.
    for (Bar& bar : drawing.bars) {
        bar.topLeft = {bar.topLeft.x + dx, bar.topLeft.y + dy};
    }
    for (Text& text : drawing.texts) {
        text.at = {text.at.x + dx, text.at.y + dy};
    }
}

// Adds the elements after those already in the target and keeps the target's page size. The
// source's elements are moved from and should not be read afterwards.
void Append(Drawing& to, Drawing&& from) {
    std::move(from.paths.begin(), from.paths.end(), std::back_inserter(to.paths));
    std::move(from.bars.begin(), from.bars.end(), std::back_inserter(to.bars));
    std::move(from.texts.begin(), from.texts.end(), std::back_inserter(to.texts));
}

// The y given is the middle of the line of text, so callers can pass the centre of a table row or
// of the scale bar directly.
Text TableText(std::string text, double x, double y, Across across = Across::Left,
               bool bold = false, double size = kTableText) {
    return Text{.text = std::move(text),
                .at = {x, y},
                .across = across,
                .down = Down::Middle,
                .size = size,
                .bold = bold};
}

// The smallest scale denominator, to two decimals, at which `extent` millimetres of chamber take
// at most `room` millimetres of sheet.
double Denominator(double extent, double room) {
    // The negated comparisons also catch NaN. The result is at least 0.01, so callers can divide
    // by it.
    if (!(extent > 0) || !(room > 0) || !std::isfinite(extent / room)) {
        return 0.01;
    }
    // Rounding up keeps the extent within the room: 1000 mm in 277 mm is 3.6101, which becomes
    // 3.62. The 1e-9 stops rounding noise from lifting an exact hundredth to the next one.
    return std::max(0.01, std::ceil(extent / room * 100 - 1e-9) / 100);
}

}  // namespace

std::optional<double> HalfAngleDegrees(double d1, double d2, double length) {
    if (!(d1 > 0) || !(d2 > 0) || !(length > 0)) {
        return std::nullopt;
    }
    // The absolute difference gives widening and narrowing cones the same positive angle. From 40
    // to 60 over a length of 100 it is atan(0.1), about 5.71 degrees.
    const double angle = std::atan(std::fabs(d2 - d1) / (2 * length)) * 180 / kPi;
    // Infinite sizes pass the test above but can yield NaN, for example infinity over infinity;
    // that counts as no angle.
    return std::isfinite(angle) ? std::optional<double>(angle) : std::nullopt;
}

std::string Fixed(double value, int decimals, std::string_view separator) {
    if (!std::isfinite(value)) {
        return "-";
    }
    // The largest double has 309 digits before the point, so with a sign and a point there is room
    // for 89 decimals. The conversion is taken to have succeeded, so the count must stay within
    // that.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A negative value that rounds to zero shows as zero.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    // to_chars writes a point whatever the locale, so one replacement is enough. With zero
    // decimals there is no point to replace.
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

std::array<SectionRow, 7> SectionTable(const DesignState& s, std::string_view separator) {
    const std::string d[] = {NumberToText(s.D1, separator), NumberToText(s.D2, separator),
                             NumberToText(s.D3, separator), NumberToText(s.D4, separator),
                             SingleToText(s.D5, separator)};
    // The same diameters as numbers, in the same order as the texts in `d`, because one index
    // picks from both.
    const double dv[] = {s.D1, s.D2, s.D3, s.D4, static_cast<double>(s.D5)};
    struct Section {
        const char* name;
        double length;
        int from;  // indices into the five diameters
        int to;
    };
    // Equal indices mark a tube, different ones a cone.
    const Section sections[] = {
        {"Header, L01", s.L01, 0, 0},   {"Diffusor, L12", s.L12, 0, 1},
        {"Diffusor, L23", s.L23, 1, 2}, {"Diffusor, L34", s.L34, 2, 3},
        {"Belly, L45", s.L45, 3, 3},    {"Divergent, L56", s.L56, 3, 4},
        {"Stinger, L67", s.L67, 4, 4},
    };
    std::array<SectionRow, 7> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Section& section = sections[i];
        SectionRow& row = rows[i];
        row.name = section.name;
        row.startDiameter = d[section.from];
        row.endDiameter = d[section.to];
        row.length = NumberToText(section.length, separator);
        // Compares indices, not diameters, so a cone whose two diameters happen to be equal still
        // shows an angle of 0.00 instead of an empty cell.
        if (section.from != section.to) {
            const auto half = HalfAngleDegrees(dv[section.from], dv[section.to], section.length);
            row.halfAngle = half ? Fixed(*half, 2, separator) : "-";
            // Doubled before rounding, so it can differ from twice the printed half-angle: 2.126
            // prints as 2.13, but its double prints as 4.25.
            row.includedAngle = half ? Fixed(2 * *half, 2, separator) : "-";
        }
    }
    return rows;
}

Sheet PrintSheet(const SheetDesign& design, std::string_view date, double pageWidth,
                 double pageHeight, const TextWidth& textWidth) {
    const DesignState& s = design.state;
    const std::string_view separator = design.decimalSeparator;
    Sheet sheet;
    sheet.drawing.width = pageWidth;
    sheet.drawing.height = pageHeight;
    Drawing& d = sheet.drawing;

    // The table of sections, bottom left.
    const double rowHeight = 5.2;
    // The widths add up to 162 mm. The title block starts 6 mm to the right of that and takes what
    // is left of the page width.
    const double columns[] = {30, 24, 24, 24, 26, 34};
    double tableWidth = 0;
    for (const double c : columns) {
        tableWidth += c;
    }
    // Eight rows: the heading and seven sections, 41.6 mm in total. On a page 210 mm high the
    // table starts at 158.4.
    const double tableTop = pageHeight - kMargin - 8 * rowHeight;
    const double tableLeft = kMargin;
    for (int row = 0; row <= 8; ++row) {
        const double y = tableTop + row * rowHeight;
        d.paths.push_back(Line({tableLeft, y}, {tableLeft + tableWidth, y},
                               row == 0 || row == 1 || row == 8 ? Pen::Outline : Pen::Thin,
                               Ink::Black));
    }
    double x = tableLeft;
    // There is one more vertical line than there are columns, so the last pass draws the right
    // edge and must not read a width.
    for (std::size_t c = 0; c <= std::size(columns); ++c) {
        d.paths.push_back(
            Line({x, tableTop}, {x, tableTop + 8 * rowHeight}, Pen::Thin, Ink::Black));
        if (c < std::size(columns)) {
            x += columns[c];
        }
    }
    const char* headings[] = {"Section",   "Start \u00d8 mm",   "End \u00d8 mm",
                              "Length mm", "Half-angle \u00b0", "Included angle \u00b0"};
    auto cell = [&](int row, std::size_t column, std::string text, bool bold) {
        double left = tableLeft;
        for (std::size_t c = 0; c < column; ++c) {
            left += columns[c];
        }
        // Row 0 is the heading; adding a half puts the text on the centre of its row.
        const double y = tableTop + (row + 0.5) * rowHeight;
        if (column == 0) {
            d.texts.push_back(TableText(std::move(text), left + 1.5, y, Across::Left, bold));
        } else {
            d.texts.push_back(
                TableText(std::move(text), left + columns[column] - 1.5, y, Across::Right, bold));
        }
    };
    for (std::size_t c = 0; c < std::size(headings); ++c) {
        cell(0, c, headings[c], true);
    }
    const auto rows = SectionTable(s, separator);
    for (int r = 0; r < 7; ++r) {
        const SectionRow& row = rows[static_cast<std::size_t>(r)];
        const std::string texts[] = {row.name,   row.startDiameter, row.endDiameter,
                                     row.length, row.halfAngle,     row.includedAngle};
        for (std::size_t c = 0; c < std::size(texts); ++c) {
            cell(r + 1, c, texts[c], false);
        }
    }

    // The title block, bottom right.
    const double titleLeft = tableLeft + tableWidth + 6;
    const double titleRight = pageWidth - kMargin;
    const double tableBottom = tableTop + 8 * rowHeight;
    d.paths.push_back(Path{.points = {{titleLeft, tableTop},
                                      {titleRight, tableTop},
                                      {titleRight, tableBottom},
                                      {titleLeft, tableBottom}},
                           .closed = true,
                           .pen = Pen::Outline});
    d.texts.push_back(
        TableText("Ostivo", titleLeft + 2, tableTop + 4, Across::Left, true, 14 * kPoint));
    d.texts.push_back(TableText(std::string(date), titleRight - 2, tableTop + 4, Across::Right));
    // The total length is worked out as in the picture's caption, so both show the same figure.
    std::vector<std::string> lines = {
        "Power " + NumberToText(s.P, separator) + " hp",
        "Volume " + NumberToText(s.V, separator) + " cm\u00b3",
        "Rotation " + NumberToText(s.r, separator) + " rpm",
        "Exhaust duration " + NumberToText(s.Qep, separator) + "\u00b0",
        design.diameterOption
            ? "Exhaust port diameter " + NumberToText(s.ExhaustDiameter, separator) + " mm"
            : "Exhaust port " + NumberToText(s.ExhaustWidth, separator) + " \u00d7 " +
                  NumberToText(s.ExhaustHeight, separator) + " mm (width \u00d7 height)",
        "Total length " + NumberToText(RoundTo(s.Lt + s.L67, 1), separator) + " mm",
    };
    // Six lines at a step of 4.4 end 32.5 mm below the top of the block, inside its 41.6 mm.
    // Further lines have to fit in the remainder.
    double y = tableTop + 10.5;
    for (std::string& line : lines) {
        d.texts.push_back(TableText(std::move(line), titleLeft + 2, y));
        y += 4.4;
    }

    // The side view across the page above, as large as it fits.
    const double scaleLine = tableTop - 6;
    const Box room{kMargin, kMargin, pageWidth - kMargin, scaleLine - 6};
    // Just the x values are used here, so the middle line can be 0.
    const auto st = ChamberStations(s, 0);
    double extent = 0;
    for (const Station& station : st) {
        // Taking the largest distance rather than the last station covers a negative length, which
        // would put the farthest point elsewhere.
        extent = std::max(extent, std::fabs(station.x));
    }
    // A first guess from the chamber's length alone; the height and the dimensions are accounted
    // for in the loop.
    double n = Denominator(extent, room.right - room.left);
    SideView view;
    for (int attempt = 0; attempt < 60; ++attempt) {
        // The dimension texts keep their size on paper while the chamber shrinks, so the view does
        // not scale in proportion and has to be laid out again for each trial.
        view = LaySideView(design, 1 / n, kDimensionText, Pen::Outline, textWidth);
        const double width = view.bounds.right - view.bounds.left;
        const double height = view.bounds.bottom - view.bounds.top;
        const double over =
            std::max(width / (room.right - room.left), height / (room.bottom - room.top));
        // Stops once the view fits both ways, or when the ratio is not finite. `n` is then still
        // the value this view was laid out with.
        if (!(over > 1) || !std::isfinite(over)) {
            break;
        }
        // The extra 2 percent saves trials, and a room of 1 makes the helper just round up to
        // hundredths: 3.62 with an overrun of 1.1 gives 4.0616, so 4.07.
        n = Denominator(n * over * 1.02, 1);
    }
    // Brings the left bound to the margin, then adds half the spare width to centre the view. A
    // view wider than the room gets no spare and starts at the margin.
    const double dx =
        room.left - view.bounds.left +
        std::max(0.0, (room.right - room.left) - (view.bounds.right - view.bounds.left)) / 2;
    const double dy =
        room.top - view.bounds.top +
        std::max(0.0, (room.bottom - room.top) - (view.bounds.bottom - view.bounds.top)) / 2;
    // Done before the view joins the page, so the table and title block stay where they are. The
    // outline's start is kept outside the drawing and is shifted separately.
    Move(view.drawing, dx, dy);
    sheet.outlineTopLeft = {view.outlineTopLeft.x + dx, view.outlineTopLeft.y + dy};
    Append(d, std::move(view.drawing));
    sheet.scale = n;

    // The stated scale and a bar that measures 100 mm at it (a power of ten that fits, for a
    // chamber far from the usual size).
    d.texts.push_back(TableText("Scale 1 : " + Fixed(n, 2, separator), kMargin, scaleLine,
                                Across::Left, true, 9 * kPoint));
    double bar = 100;
    // Keeps the bar between 5 and 120 mm on paper. That range spans more than a factor of ten, so
    // a step cannot jump across it. At 1 : 30, 100 mm would be 3.3 mm long, so the bar becomes
    // 1000 mm and measures 33.3. The limits on `bar` end the loops for extreme scales.
    while (bar / n > 120 && bar > 1e-6) {
        bar /= 10;
    }
    while (bar / n < 5 && bar < 1e12) {
        bar *= 10;
    }
    sheet.barLength = bar;
    const double barLeft = kMargin + 40;
    // Starting 1 mm above the line with a height of 2 centres the bar on the scale text.
    d.bars.push_back(Bar{.topLeft = {barLeft, scaleLine - 1}, .width = bar / n, .height = 2});
    d.texts.push_back(TableText("0", barLeft - 1.5, scaleLine, Across::Right));
    d.texts.push_back(
        TableText(NumberToText(bar, separator) + " mm", barLeft + bar / n + 1.5, scaleLine));
    return sheet;
}

Sheet FullSizeSideView(const SheetDesign& design, const TextWidth& textWidth) {
    // For a cutter: the outline in a fine line of its own width.
    SideView view = LaySideView(design, 1, 3.5, Pen::Cut, textWidth);
    const double dx = kMargin - view.bounds.left;
    const double dy = kMargin - view.bounds.top;
    Move(view.drawing, dx, dy);
    Sheet sheet;
    sheet.drawing = std::move(view.drawing);
    // Set after the drawing is moved in, as that assignment replaces the size too. The bounds
    // still describe the unshifted view, but their differences are unaffected by the move.
    sheet.drawing.width = view.bounds.right - view.bounds.left + 2 * kMargin;
    sheet.drawing.height = view.bounds.bottom - view.bounds.top + 2 * kMargin;
    sheet.scale = 1;
    sheet.outlineTopLeft = {view.outlineTopLeft.x + dx, view.outlineTopLeft.y + dy};
    return sheet;
}

}  // namespace ostivo
