/*
 * Turns a pattern piece into paths and texts on a drawing, and words the measures and names that
 * go with it. DrawPiece shifts each point by the same (dx, dy), so one piece can be drawn on
 * several pages by changing the offset alone. Its paths are added whole, even where they run off
 * the page, while marks and labels are first tested against the room. The drawing is appended to,
 * so a caller can add its own texts before or after.
 */
#include "TemplateDrawing.h"

#include <vector>

#include "ChamberSheet.h"

namespace ostivo::template_drawing {

namespace {

constexpr double kMarkSize = 12 * kPoint;

Point At(const PatternPoint& p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

Path PathOf(const std::vector<PatternPoint>& points, double dx, double dy, Pen pen, Ink ink,
            LineKind kind, bool closed = false) {
    Path path{.closed = closed, .pen = pen, .ink = ink, .kind = kind};
    path.points.reserve(points.size());
    for (const PatternPoint& p : points) {
        path.points.push_back(At(p, dx, dy));
    }
    return path;
}

}  // namespace

void DrawPiece(Drawing& d, const Piece& piece, double dx, double dy, Pen cutPen, Ink cutInk,
               Ink markInk, const Room& room) {
    d.paths.push_back(PathOf(piece.cut, dx, dy, cutPen, cutInk, LineKind::Cut, true));
    if (!piece.lapLine.empty()) {
        d.paths.push_back(PathOf(piece.lapLine, dx, dy, Pen::Thin, markInk, LineKind::Fold));
    }
    for (const auto& guide : piece.guides) {
        d.paths.push_back(PathOf(guide, dx, dy, Pen::Fine, markInk, LineKind::Guide));
    }
    for (const auto& tick : piece.ticks) {
        d.paths.push_back(PathOf(tick, dx, dy, Pen::Thin, markInk, LineKind::Mark));
    }
    for (const Piece::Mark& mark : piece.marks) {
        const Point at = At(mark.at, dx, dy);
        // Holds wants three text heights free on either side: a 12 point mark, about 4.23 mm,
        // needs 12.7 mm.
        if (!room.Holds(at, kMarkSize)) {
            continue;
        }
        Text text = Line(mark.text, at.x, at.y, kMarkSize, true, markInk, Across::Centre);
        text.down = Down::Middle;
        d.texts.push_back(std::move(text));
    }
    for (const Piece::Label& label : piece.labels) {
        const Point at = At(label.at, dx, dy);
        if (!room.Holds(at, kSmall)) {
            continue;
        }
        Text text = Line(label.text, at.x, at.y, kSmall, false, Ink::Black, Across::Centre);
        // A name below its point hangs from it; one above stands on it, so neither runs across the
        // edge.
        text.down = label.below ? Down::Top : Down::Bottom;
        d.texts.push_back(std::move(text));
    }
}

std::string Millimetres(double value, std::string_view separator) {
    return Fixed(value, 2, separator) + " mm";
}

const char* BasisName(DiameterBasis basis) {
    switch (basis) {
        case DiameterBasis::Inside:
            return "inside";
        case DiameterBasis::Outside:
            return "outside";
        // Falls out to the last return, which also answers for a value outside the enum.
        case DiameterBasis::Mean:
            break;
    }
    return "mean";
}

std::string PieceOfText(const Development& s, int index) {
    return "piece " + std::to_string(index) + " of " + std::to_string(s.segments);
}

}  // namespace ostivo::template_drawing
