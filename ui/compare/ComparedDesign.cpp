/*
 * Turns a design document into everything the comparison draws, and hands out the designs'
 * colours. CompareDesign() works in stages, each needing the one before: the calculation, the
 * figures and tuning curves, then the simulation case and its sweep speeds. A stage that fails
 * leaves its optional or vector empty, and a failed calculation or simulation case ends the work
 * there with the reason stored.
 */
#include "ComparedDesign.h"

#include <array>
#include <variant>

#include "DesignFigures.h"
#include "TuningSettings.h"

namespace ostivo {

ComparedDesign CompareDesign(const QString& name, DesignSource source,
                             const DesignDocument& document, const std::string& decimalSeparator) {
    ComparedDesign design;
    design.name = name;
    design.source = source;
    design.document = document;
    auto calculated = CalculateDocument(document, decimalSeparator);
    if (const auto* fault = std::get_if<std::string>(&calculated)) {
        design.problem = QString::fromStdString(*fault);
        return design;
    }
    // From here on `c` refers to the copy held in `design`, since the local result has been moved
    // from.
    design.calculated = std::get<DesignCase>(std::move(calculated));
    const DesignCase& c = *design.calculated;
    // A document without tuning settings is compared with the default ones.
    const TuningSettings tuning = document.tuning.value_or(TuningSettings{});
    design.figures = DesignFigures(c.state, c.pipe, tuning, decimalSeparator);
    const auto pipe = ReadTuningPipe(c.state, c.pipe, tuning, decimalSeparator);
    if (const auto* good = std::get_if<TuningPipe>(&pipe)) {
        auto curves = ComputeTuningCurves(*good);
        // A failure here only leaves `tuning` empty; the simulation case is still tried.
        if (auto* made = std::get_if<TuningCurves>(&curves)) {
            design.tuning = std::move(*made);
        }
    }
    auto run = ReadSimulationCase(c.state, c.pipe, tuning, decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&run)) {
        design.runProblem = QString::fromStdString(problem->reason);
        return design;
    }
    design.run = std::get<SimulationCase>(std::move(run));
    const SimulationInputs& inputs = tuning.simulation;
    // The inputs are checked before the speeds derived from them. If either check fails, `run`
    // stays set but `speeds` stays empty, and runProblem holds the reason.
    if (const auto why = ValidateSimulationInputs(inputs)) {
        design.runProblem = QString::fromStdString(*why);
    } else if (const auto slow = ValidateSpeeds(*design.run, inputs, false, true)) {
        design.runProblem = QString::fromStdString(*slow);
    } else {
        design.speeds = SweepSpeedsFor(*design.run, inputs);
    }
    return design;
}

QColor DesignColour(std::size_t index) {
    // Okabe and Ito's palette, without its yellow, which is lost on white.
    static const std::array<QColor, 7> kColours = {
        QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
        QColor(0xCC, 0x79, 0xA7), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
        QColor(0x00, 0x00, 0x00)};
    // The remainder keeps the index inside the palette: 8 % 7 = 1 gives the second colour.
    return kColours[index % kColours.size()];
}

}  // namespace ostivo
