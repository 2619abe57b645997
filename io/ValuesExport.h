#pragma once

#include <string>

#include "DesignState.h"
#include "Quantities.h"

namespace ostivo {

// The value a design state holds for a quantity; the two single-precision ones widened exactly.
double ValueOf(const DesignState& state, Quantity quantity);

// Every quantity of the design state, in the order of Quantities.h, with its name, value and
// unit, for other programs to read: numbers always with a point and in the shortest form that
// reads back to the same value (a single-precision one as a single), whatever the user's locale.
//
// JSON: {"format": "ostivo-values", "version": 1, "quantities": [{"name": "P", "value": 24,
// "unit": "hp"}, ...]}, in UTF-8, ended by a newline; a value that is not finite is null.
std::string ValuesJson(const DesignState& state);

// CSV (RFC 4180): a header line "name,value,unit", then one line per quantity, each ended by
// CR LF; a field is quoted only where it holds a comma, a quote or a line break.
std::string ValuesCsv(const DesignState& state);

}  // namespace ostivo
