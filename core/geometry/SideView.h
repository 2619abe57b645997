#pragma once

// The chamber's side view with its dimensions, laid out for the printed sheet and for the
// full-size drawing alike.
#include <algorithm>

#include "ChamberSheet.h"
#include "Drawing.h"

namespace ostivo::side_view {

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    void Include(const Box& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

inline Path Line(Point from, Point to, Pen pen = Pen::Thin, Ink ink = Ink::Dimension) {
    return Path{.points = {from, to}, .pen = pen, .ink = ink};
}

// The side view at `scale` (millimetres of drawing for one of the chamber), in a frame whose
// origin is the start of the header on the chamber's axis; `bounds` takes everything drawn.
struct SideView {
    Drawing drawing;
    Box bounds;
    Point outlineTopLeft;
};

SideView LaySideView(const SheetDesign& design, double scale, double em, Pen outlinePen,
                     const TextWidth& textWidth);

}  // namespace ostivo::side_view
