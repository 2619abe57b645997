#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostivo {

// A point in millimetres, x to the right and y downwards.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// How a line is drawn. Widths are in millimetres of the drawing (0.35, 0.25, 0.18 and 0.1),
// except a hairline, which is one pixel of the device whatever the scale (the picture box's).
enum class Pen { Hairline, Outline, Cut, Thin, Fine };

// The colours of a drawing: the chamber in black, what measures or marks it in a colour of its
// own, and a cutter's cut lines in a third.
enum class Ink { Black, Dimension, Cut };

// What a template's line is for; every output tells the kinds apart (a DXF by layer, an SVG by
// class, a page by colour and dash pattern).
enum class LineKind { Plain, Cut, Guide, Mark, Fold };

struct Path {
    std::vector<Point> points = {};  // each line runs from the end of the one before
    bool closed = false;
    Pen pen = Pen::Outline;
    Ink ink = Ink::Black;
    bool dashed = false;  // a fold line's dashes
    LineKind kind = LineKind::Plain;
    bool clipped = true;  // cut off at the drawing's clip, if it has one
};

// The dashes and gaps of a path in millimetres, the same in every output; empty for a solid
// line. A fold line is dashed 3 on 1.5 mm, a guide is dash-dotted so that it reads in black and
// white.
inline std::vector<double> DashPattern(const Path& path) {
    if (path.dashed || path.kind == LineKind::Fold) {
        return {3, 1.5};
    }
    if (path.kind == LineKind::Guide) {
        return {8, 1.5, 1, 1.5};
    }
    return {};
}

// A filled rectangle, as a scale bar is drawn.
struct Bar {
    Point topLeft = {};
    double width = 0;
    double height = 0;
};

enum class Across { Left, Centre, Right };
enum class Down { Top, Middle, Bottom };

// A text whose box stands at `at` as the two alignments say. A size of 0 is the device's own
// font, with the text's top-left corner at `at`.
struct Text {
    std::string text = {};
    Point at = {};
    Across across = Across::Left;
    Down down = Down::Top;
    double size = 0;  // the font's em, in millimetres
    bool bold = false;
    Ink ink = Ink::Black;
};

// A rectangle that the paths of a drawing are cut off at, as a tile of a page shows its part.
struct Window {
    Point topLeft = {};
    double width = 0;
    double height = 0;
};

// Everything one picture, page or file shows, in millimetres.
struct Drawing {
    double width = 0;
    double height = 0;
    std::optional<Window> clip = {};
    std::vector<Path> paths = {};
    std::vector<Bar> bars = {};
    std::vector<Text> texts = {};
};

}  // namespace ostivo
