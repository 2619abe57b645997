/*
 * Gathers a calculated design's figures: the tuning's inputs are read into a pipe, its curves
 * computed, and the timing and band taken from them go with the state and the built pipe to
 * ValuesFigures.
 */
#include "DesignFigures.h"

#include <variant>

#include "DesignChecks.h"
#include "TuningModel.h"

namespace ostivo {

TuningValues TuningFigures(const DesignState& state, const PipeSections& pipe,
                           const TuningSettings& tuning, const std::string& decimalSeparator) {
    TuningValues values;
    // Set before the tuning is read, so the warnings are there even when the inputs are refused or
    // no curves result. In both cases the reason is dropped and the timing and band stay as
    // TuningValues starts them.
    values.warnings = DesignChecks(state, decimalSeparator);
    const auto read = ReadTuningPipe(state, pipe, tuning, decimalSeparator);
    if (const auto* good = std::get_if<TuningPipe>(&read)) {
        const auto curves = ComputeTuningCurves(*good);
        if (const auto* c = std::get_if<TuningCurves>(&curves)) {
            values.EO = c->timing.EO;
            values.EC = c->timing.EC;
            values.TO = c->timing.TO;
            values.TC = c->timing.TC;
            values.xm = c->band.xm;
            values.BandLow = c->band.low;
            values.BandHigh = c->band.high;
        }
    }
    return values;
}

std::vector<DesignFigure> DesignFigures(const DesignState& state, const PipeSections& pipe,
                                        const TuningSettings& tuning,
                                        const std::string& decimalSeparator) {
    return ValuesFigures(state, TuningFigures(state, pipe, tuning, decimalSeparator), pipe);
}

}  // namespace ostivo
