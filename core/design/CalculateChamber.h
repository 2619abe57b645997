#pragma once

#include <optional>
#include <string_view>

#include "CalculationFault.h"
#include "ChamberFields.h"
#include "DesignState.h"

namespace ostivo {

// One calculation run: reads the seven inputs, settles the nine intermediate quantities (each
// computed, or read from its field in edit mode), computes the seven lengths and five
// diameters, writes every computed value into its field and makes the results visible.
//
// A run that meets an arithmetic fault stops at that quantity and says where and why. Quantities
// and fields settled before it keep their new values; the faulting quantity and every later one
// keep their previous values, their fields are not written and the results are not shown.
std::optional<CalculationFault> CalculateChamber(DesignState& state, ChamberFields& fields,
                                                 std::string_view decimalSeparator);

}  // namespace ostivo
