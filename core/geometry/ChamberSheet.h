#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "DesignState.h"
#include "Drawing.h"

namespace ostivo {

// A design as the picture shows it, with what the sheet says of how it came about.
struct SheetDesign {
    DesignState state;
    bool diameterOption = true;  // the port entered as a diameter, not as width and height
    std::string decimalSeparator = ".";
};

// The width in millimetres of `text` in the application's font at an em of `size` millimetres.
// The layout asks the shell, which knows the font.
using TextWidth = std::function<double(std::string_view text, double size, bool bold)>;

// Half the cone's opening, atan(|d2 - d1| / (2 L)), in degrees; nothing for a cone that is no
// cone (a length or a diameter of zero or less).
std::optional<double> HalfAngleDegrees(double d1, double d2, double length);

// A row of the table of sections, as printed: name, start and end diameters, length, and for
// the four cones the half-angle and the included angle to two decimals ("-" where the cone has
// none, empty for the three tubes).
struct SectionRow {
    std::string name;
    std::string startDiameter;
    std::string endDiameter;
    std::string length;
    std::string halfAngle;
    std::string includedAngle;
};
std::array<SectionRow, 7> SectionTable(const DesignState& state, std::string_view decimalSeparator);

// One page: the side view fitted inside 10 mm margins with its dimensions, the stated scale and
// a scale bar, the table of sections and a title block.
struct Sheet {
    Drawing drawing;
    double scale = 0;      // the N of "Scale 1 : N", to two decimals
    double barLength = 0;  // millimetres of the chamber that the scale bar stands for
    Point outlineTopLeft;  // where the chamber's outline starts on the sheet
};
Sheet PrintSheet(const SheetDesign& design, std::string_view date, double pageWidth,
                 double pageHeight, const TextWidth& textWidth);

// The side view at full size, one millimetre of the chamber to one millimetre of the drawing,
// with its dimensions, inside a 10 mm margin.
Sheet FullSizeSideView(const SheetDesign& design, const TextWidth& textWidth);

// A number to a fixed count of decimals with the user's separator: "5.24", "1.104"; "-" for
// one that is not finite.
std::string Fixed(double value, int decimals, std::string_view decimalSeparator);

}  // namespace ostivo
