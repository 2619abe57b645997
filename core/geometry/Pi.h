#pragma once

#include <numbers>

namespace ostivo {

// The circle's constant, for every angle and arc of the drawings and templates.
inline constexpr double kPi = std::numbers::pi;

}  // namespace ostivo
