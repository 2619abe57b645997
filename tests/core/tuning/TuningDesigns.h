/*
 * Takes a design through ReadTuningPipe and ComputeTuningCurves for tests that want only the
 * finished curves.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "CalculatedDesign.h"
#include "DesignState.h"
#include "TuningModel.h"
#include "TuningSettings.h"

namespace ostivo {

// A refused pipe or a fault marks the calling test as failed but does not stop it: it goes on with
// empty curves, so check sizes before indexing.
inline TuningCurves CurvesFor(const DesignState& design, const TuningSettings& settings = {},
                              std::string_view separator = ".") {
    const auto pipe = ReadTuningPipe(design, settings, separator);
    if (const auto* problem = std::get_if<TuningProblem>(&pipe)) {
        ADD_FAILURE() << problem->reason;
        return {};
    }
    const auto curves = ComputeTuningCurves(std::get<TuningPipe>(pipe));
    if (const auto* fault = std::get_if<TuningFault>(&curves)) {
        ADD_FAILURE() << fault->reason;
        return {};
    }
    return std::get<TuningCurves>(curves);
}

}  // namespace ostivo
