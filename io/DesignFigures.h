#pragma once

// The figures of a calculated design as its values file gives them: what ostivo export --values
// writes, ostivo compare and the comparison window set side by side.

#include <string>
#include <vector>

#include "CompareTable.h"
#include "DesignState.h"
#include "PipeSections.h"
#include "TuningSettings.h"
#include "ValuesExport.h"

namespace ostivo {

// The tuning's figures as the tuning window shows them for `state`, its pipe as built `pipe` and
// the tuning's inputs; none where the inputs give none. With the design checks' warnings.
TuningValues TuningFigures(const DesignState& state, const PipeSections& pipe,
                           const TuningSettings& tuning, const std::string& decimalSeparator);

// The design's figures, with every section of the pipe as built.
std::vector<DesignFigure> DesignFigures(const DesignState& state, const PipeSections& pipe,
                                        const TuningSettings& tuning,
                                        const std::string& decimalSeparator);

}  // namespace ostivo
