#pragma once

#include <string>
#include <string_view>

#include "DesignState.h"

namespace ostivo {

// The results report: 32 lines of fixed layout, each ended by CR LF, written from the design
// state (never from the results window's field texts). Numbers use `decimalSeparator`, as the
// results window shows them. The text is UTF-8; only the separator can be outside ASCII.
std::string ReportText(const DesignState& state, std::string_view decimalSeparator);

}  // namespace ostivo
