#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>

#include "CalculateChamber.h"
#include "DesignState.h"
#include "InMemoryFields.h"
#include "TuningModel.h"
#include "TuningSettings.h"

namespace ostivo {

// A design as the program calculates it from the input window's texts (the default engine
// unless changed), with the diameter option.
inline DesignState CalculatedDesign(std::array<std::string, 7> inputs = InMemoryFields{}.inputs) {
    InMemoryFields fields;
    fields.inputs = inputs;
    DesignState design;
    EXPECT_EQ(CalculateChamber(design, fields, "."), std::nullopt);
    return design;
}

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
