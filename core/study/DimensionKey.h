#pragma once

// A dimension a study varies or a retarget searches: one of the seven inputs ("P", "V", "r",
// "Qep", "ExhaustWidth", "ExhaustHeight", "ExhaustDiameter"), or a section of the pipe as built by
// its name: "L01" (or "L01 length") its length along the centreline, "L12 d1" and "L12 d2" its
// diameters at the port end and the outlet end.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DesignState.h"
#include "PipeSections.h"
#include "Quantities.h"

namespace ostivo {

enum class DimensionFigure { Input, Length, StartDiameter, EndDiameter };

struct DimensionKey {
    DimensionFigure figure = DimensionFigure::Length;
    Quantity input = Quantity::P;  // for an input
    std::string section;           // the section's name in the pipe as built, for the others

    // As the key is written back: "P", "L01", "L12 d1".
    std::string Text() const;
    // Its unit as the values files write it: "mm", "hp", "deg".
    std::string Unit() const;
    friend bool operator==(const DimensionKey&, const DimensionKey&) = default;
};

// The key in `text` for a design whose pipe as built is `built`, or why it is none, naming it:
// "unknown dimension "X": ..." lists what the keys are.
std::variant<DimensionKey, std::string> ParseDimension(std::string_view text,
                                                       const PipeSections& built);

// The dimension's value in the design: the input as the calculation read it, or the section's
// figure in the pipe as built; none when the pipe has no such section.
std::optional<double> DimensionValue(const DimensionKey& key, const DesignState& state,
                                     const PipeSections& built);

// The values of a study from `from` to `to` in steps of `step`: from, from + step, ... up to to
// (to within a millionth of a step), at most kMostStudySteps of them; or why they are none.
inline constexpr int kMostStudySteps = 41;
std::variant<std::vector<double>, std::string> StudyValues(double from, double to, double step);

}  // namespace ostivo
