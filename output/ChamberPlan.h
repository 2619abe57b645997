#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "DesignState.h"

namespace ostivo {

// A point in drawing units (millimetres, x to the right from the start of the header, y
// downwards), as the drawing surface takes it: single precision.
struct PlanPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const PlanPoint&, const PlanPoint&) = default;
};

// An end of a section: its x, the y of the outline's top edge there and the diameter.
struct Station {
    double x = 0;
    double top = 0;
    double diameter = 0;
};

// A text with its top-left corner at `at`.
struct PlanText {
    std::string text;
    PlanPoint at;
};

// The side outline of the chamber, to scale: everything the picture window needs to size itself
// and draw, worked out in double precision and handed over in single precision.
struct ChamberPlan {
    double windowWidth = 0;  // twips
    double boxWidth = 0;     // twips
    float scaleWidth = 0;    // drawing units across the picture box
    float scaleHeight = 0;   // drawing units down the picture box
    float yc = 0;            // the middle of the box's height
    std::array<Station, 8> stations{};
    PlanPoint start;                  // the current point before the first line
    std::array<PlanPoint, 28> lines;  // each line runs from the end of the one before
    std::array<PlanText, 13> texts;   // seven lengths, five diameters, the total length
};

enum class PlanProblem {
    NoUsableScale,  // the tuned length is zero or negative, or the screen too narrow
    OutOfRange,     // a size beyond what the drawing surface can take
};

// The drawing for `state` in a picture window on a screen `screenWidth` twips wide, with a
// picture box `boxHeight` twips high.
std::variant<ChamberPlan, PlanProblem> PlanChamber(const DesignState& state, double screenWidth,
                                                   double boxHeight,
                                                   std::string_view decimalSeparator);

}  // namespace ostivo
