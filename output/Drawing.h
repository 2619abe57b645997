#pragma once

#include <string>
#include <vector>

namespace ostivo {

// A point in millimetres, x to the right and y downwards.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// How a line is drawn. Widths are in millimetres of the drawing, except a hairline, which is one
// pixel of the device whatever the scale (the picture box's lines).
enum class Pen { Hairline, Outline, Cut, Thin };

// The colours of a drawing: the chamber in black, what measures it in a colour of its own.
enum class Ink { Black, Dimension };

struct Path {
    std::vector<Point> points = {};  // each line runs from the end of the one before
    bool closed = false;
    Pen pen = Pen::Outline;
    Ink ink = Ink::Black;
};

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

// Everything one picture, page or file shows, in millimetres.
struct Drawing {
    double width = 0;
    double height = 0;
    std::vector<Path> paths = {};
    std::vector<Bar> bars = {};
    std::vector<Text> texts = {};
};

}  // namespace ostivo
