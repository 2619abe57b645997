#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DesignState.h"

namespace ostivo {

// The steepest cone the checks let pass, as a half angle in degrees.
inline constexpr double kSteepestHalfAngle = 15;

// Where a calculated design is geometrically odd, in words that name the sections and their
// figures: the diameters from the header through the diffusor to the belly (D1 to D4) that do
// not grow, and every cone whose half angle is above 15 degrees. The design is not changed;
// a design with nothing odd gives no warning. Figures are written with `decimalSeparator`.
std::vector<std::string> DesignChecks(const DesignState& design,
                                      std::string_view decimalSeparator = ".");

}  // namespace ostivo
