#pragma once

// What the printed pages and the files' layout draw alike: a piece with its marks and names, and
// the words and sizes of their texts.
#include <limits>
#include <string>
#include <string_view>

#include "ConeTemplate.h"
#include "Drawing.h"

namespace ostivo::template_drawing {

inline constexpr double kPoint = 25.4 / 72;
inline constexpr double kText = 9 * kPoint;
inline constexpr double kSmall = 8 * kPoint;
inline constexpr double kMargin = 10;
inline constexpr double kFooter = 22;     // mm at the foot of a page for its label and about line
inline constexpr double kBand = 5;        // mm above a whole piece on a shared page for its label
inline constexpr double kSharedGap = 6;   // mm between the pieces of a shared page

inline Text Line(std::string text, double x, double y, double size = kText, bool bold = false,
                 Ink ink = Ink::Black, Across across = Across::Left) {
    return Text{.text = std::move(text),
                .at = {x, y},
                .across = across,
                .down = Down::Top,
                .size = size,
                .bold = bold,
                .ink = ink};
}

// The part of a page the piece shows in, or none for a file's layout.
struct Room {
    double x0 = std::numeric_limits<double>::lowest();
    double y0 = std::numeric_limits<double>::lowest();
    double x1 = std::numeric_limits<double>::max();
    double y1 = std::numeric_limits<double>::max();
    // Whether a text of `size` at p stands wholly inside, with room for a few letters.
    bool Holds(Point p, double size) const {
        const double reach = 3 * size;
        return p.x - reach >= x0 && p.x + reach <= x1 && p.y - size >= y0 && p.y + size <= y1;
    }
};

// The piece drawn with its origin at (dx, dy): cut, lap fold line, guides, match marks and the
// edges' names; texts only where they stand wholly on the page's room.
void DrawPiece(Drawing& d, const Piece& piece, double dx, double dy, Pen cutPen, Ink cutInk,
               Ink markInk, const Room& room = {});

std::string Millimetres(double value, std::string_view separator);
const char* BasisName(DiameterBasis basis);
std::string PieceOfText(const Development& s, int index);

}  // namespace ostivo::template_drawing
