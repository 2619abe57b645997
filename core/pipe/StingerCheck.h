#pragma once

#include <optional>
#include <string>

#include "PipeSections.h"

namespace ostivo {

// Builders keep the stinger's diameter near 55 to 62 % of the header's: a narrower one holds the
// gas back and heats the engine, a wider one lets the chamber's pressure out before the returning
// wave can use it.
inline constexpr double kNarrowestStinger = 55;  // % of the header's diameter
inline constexpr double kWidestStinger = 62;

// The stinger's narrowest diameter against the header's at the port, in words, when it lies
// outside kNarrowestStinger to kWidestStinger; nothing when it lies within, or when the pipe has
// no header or no stinger. Nothing is changed: the builder decides.
std::optional<std::string> StingerCheck(const PipeSections& sections);

}  // namespace ostivo
