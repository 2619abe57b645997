// The templates as one drawing for a file: every drawable piece laid out on a strip under a
// title block.
#include <algorithm>
#include <limits>

#include "TemplateDrawing.h"
#include "TemplatePacking.h"
#include "TemplateSheets.h"

namespace ostivo {

namespace {

using template_drawing::BasisName;
using template_drawing::DrawPiece;
using template_drawing::kMargin;
using template_drawing::Line;
using template_drawing::Millimetres;
using template_drawing::PieceOfText;

constexpr double kGap = 10;                     // mm between pieces laid side by side
constexpr double kTitle = 24;                   // mm of the layout's title block
constexpr double kLabel = 3.5;                  // mm of the layout's labels
constexpr double kLayoutBand = 2 * kLabel + 4;  // mm above a piece of the layout for its labels

}  // namespace

std::vector<std::string> TitleLines(const SheetHeading& heading, const TemplateOptions& options,
                                    std::string_view sep, bool inches) {
    std::vector<std::string> lines{"Cone templates of " + heading.design};
    if (!heading.engine.empty()) {
        lines.push_back(heading.engine);
    }
    lines.push_back("Sheet " + Millimetres(options.thickness, sep) + ", " +
                    BasisName(options.basis) + " diameters" +
                    (options.lap > 0 ? ", lap " + Millimetres(options.lap, sep) : ", butt weld") +
                    (inches ? "; scale 1:1, inches" : "; scale 1:1, millimetres"));
    return lines;
}

std::vector<PlacedPiece> PlacePieces(const std::vector<Development>& sections,
                                     const TemplateOptions& options) {
    constexpr double kAny = std::numeric_limits<double>::infinity();
    std::vector<PlacedPiece> placed;
    std::vector<Extent> boxes;
    double strip = kLayoutWidth;
    for (const Development& s : sections) {
        if (!s.Drawable()) {
            continue;
        }
        const Piece first = PieceOf(s, options, 1);
        // Within the strip where a turn fits it, else as narrow as it goes, widening the strip.
        // A segment's pieces stay as drawn, so that the texts inside them read in their lines.
        const double turn = s.segment ? 0
                                      : CompactTurn(first, kLayoutWidth, kAny)
                                            .value_or(CompactTurn(first, kAny, kAny).value_or(0));
        for (int k = 1; k <= s.segments; ++k) {
            Piece piece = Turned(k == 1 ? first : PieceOf(s, options, k), turn);
            const Extent e = ExtentOf(piece);
            strip = std::max(strip, e.width);
            boxes.push_back({e.width, e.height + kLayoutBand});
            placed.push_back({&s, std::move(piece), {}});
        }
    }
    const auto slots = ShelfPack(boxes, strip, kAny, kGap);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Room above each piece for its label, under the title block.
        placed[i].origin = {kMargin + slots[i].x, kMargin + kTitle + slots[i].y + kLayoutBand};
    }
    return placed;
}

std::optional<std::string> MaterialLine(const std::vector<Development>& developments,
                                        const TemplateOptions& options, const StockSheet& stock,
                                        std::string_view separator) {
    if (std::none_of(developments.begin(), developments.end(),
                     [](const Development& d) { return d.segment != nullptr; })) {
        return std::nullopt;
    }
    return MaterialText(MaterialOf(developments, options, stock), stock, separator);
}

Drawing TemplateLayout(const std::vector<Development>& sections, const TemplateOptions& options,
                       Pen cutPen, const SheetHeading& heading, std::string_view separator,
                       const StockSheet& stock) {
    Drawing d;
    double right = kMargin;
    double bottom = kMargin + kTitle;
    double y = kMargin;
    auto lines = TitleLines(heading, options, separator);
    if (const auto material = MaterialLine(sections, options, stock, separator)) {
        lines.push_back(*material);
    }
    for (const std::string& line : lines) {
        d.texts.push_back(Line(line, kMargin, y, y == kMargin ? 5.0 : kLabel, y == kMargin));
        y += y == kMargin ? 7.5 : 5.5;
        right = std::max(right, kMargin + 120);
    }
    for (const PlacedPiece& p : PlacePieces(sections, options)) {
        DrawPiece(d, p.piece, p.origin.x, p.origin.y, cutPen, Ink::Cut, Ink::Dimension);
        const double top = p.origin.y - 2 * kLabel - 3;
        d.texts.push_back(Line(p.section->name, p.origin.x, top, kLabel, true));
        d.texts.push_back(
            Line(PieceOfText(*p.section, p.piece.index), p.origin.x, top + kLabel + 1, kLabel));
        const Extent e = ExtentOf(p.piece);
        right = std::max(right, p.origin.x + e.width);
        bottom = std::max(bottom, p.origin.y + e.height);
    }
    d.width = right + kMargin;
    d.height = bottom + kMargin;
    return d;
}

}  // namespace ostivo
