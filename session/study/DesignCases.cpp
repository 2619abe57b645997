/*
 * Turns a design document into a calculated case, and derives from a case another with one
 * dimension changed. An input sends the changed document back through the whole calculation. A
 * section's figure keeps the calculated state and only rebuilds the pipe from the builder's
 * changes. Both ways work on copies and return either a whole case or the reason in words, so the
 * design passed in stays as it was.
 */
#include "DesignCases.h"

#include <algorithm>

#include "CalculationFault.h"
#include "DesignSession.h"
#include "Figures.h"
#include "Module1.h"
#include "PipeChanges.h"
#include "Quantities.h"

namespace ostivo {

std::variant<DesignCase, std::string> CalculateDocument(const DesignDocument& document,
                                                        const std::string& decimalSeparator) {
    DesignSession session;
    Module1 module(session, decimalSeparator);
    if (const auto fault = module.Open(document, QString())) {
        return FaultMessage(*fault, document.diameterOption);
    }
    // The complete run can succeed and the rerun of the edited values still fail; without this
    // second check a case would be made from a failed rerun.
    if (const auto& edited = module.Fault()) {
        return EditFaultMessage(*edited);
    }
    return DesignCase{document, module.State(), module.PipeAsBuilt()};
}

std::variant<DesignCase, std::string> SetDimension(const DesignCase& design,
                                                   const DimensionKey& key, double value,
                                                   const std::string& decimalSeparator) {
    DesignDocument document = design.document;
    if (key.figure == DimensionFigure::Input) {
        // The position of a quantity in kInputQuantities is also the position of its text in the
        // document's inputs.
        const auto at = std::find(kInputQuantities.begin(), kInputQuantities.end(), key.input);
        // The calculation reads a point whatever the user's separator (ReadNumber).
        document.inputs[static_cast<std::size_t>(at - kInputQuantities.begin())] =
            pipe_text::Figure(value);
        return CalculateDocument(document, decimalSeparator);
    }
    const auto index = FindSection(design.pipe, key.section);
    if (!index) {
        return "the pipe has no section " + key.section;
    }
    // The sections before any change by the builder: the new change is judged against these
    // together with the changes already kept, not against the pipe as built.
    const PipeSections calculated = SectionsOf(design.state);
    BuiltPipe built = document.pipe.value_or(BuiltPipe{});
    const auto refused =
        key.figure == DimensionFigure::Length
            ? ChangeLength(calculated, built.changes, *index, value)
            : ChangeDiameter(calculated, built.changes, *index,
                             key.figure == DimensionFigure::StartDiameter ? SectionEnd::Start
                                                                          : SectionEnd::End,
                             value);
    if (refused) {
        return key.Text() + ": " + *refused;
    }
    document.pipe = built;
    // The state is carried over as it is, because a section's change does not rerun the
    // calculation.
    DesignCase changed = design;
    changed.document = std::move(document);
    changed.pipe = BuildSections(calculated, built.changes);
    return changed;
}

}  // namespace ostivo
