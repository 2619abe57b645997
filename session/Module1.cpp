/*
 * Runs the chamber calculation over the session's document and keeps what the last run left: the
 * state, the results' texts and the fault. Each run works on a copy of the document through RunOn,
 * and Announce follows as the last step. In between, CalculateChamber and EditValue hand the copy
 * to the session, while Rerun drops it. The module's signals therefore reach the windows when
 * document and results already agree.
 */
#include "Module1.h"

#include <QDir>

#include "CalculateChamber.h"
#include "DesignSession.h"
#include "NumberConventions.h"
#include "Quantities.h"
#include "ReportText.h"
#include "SessionFields.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

// An index that no quantity carries gives an empty label.
QString LabelOf(std::int16_t fieldIndex) {
    for (const QuantityInfo& q : kQuantities) {
        if (q.fieldIndex == fieldIndex) {
            return QString::fromUtf8(q.label.data(), static_cast<qsizetype>(q.label.size()));
        }
    }
    return {};
}

}  // namespace

Module1::Module1(DesignSession& session, std::string decimalSeparator)
    : session_(session), decimalSeparator_(std::move(decimalSeparator)) {}

// The state takes the index in any mode, the document only in edit mode. It goes in by Note, so a
// click on a field is no undo step.
void Module1::SetActiveField(std::int16_t index) {
    state_.ActiveField = index;
    DesignDocument design = session_.Document();
    if (design.edit) {
        design.edit->activeField = index;
        session_.Note(design);
    }
}

std::optional<CalculationFault> Module1::CalculateChamber() {
    state_.ActiveField = 0;
    DesignDocument design = session_.Document();
    design.edit.reset();  // Calculate leaves edit mode
    // Leaving edit mode is what makes this a step; if it was off already, the document is
    // unchanged and Edit pushes nothing.
    session_.Edit(design, QStringLiteral("Calculate"));
    const bool shown = RunOn(design, false);
    session_.Note(design);
    Announce(shown);
    return fault_;
}

void Module1::EditValue(std::int16_t index, const std::string& text) {
    DesignDocument design = session_.Document();
    if (!design.edit || index < 1 || index > 9) {
        return;  // only edit mode edits these fields
    }
    // The text goes both to the design, which the run reads in edit mode, and to the results,
    // which the window shows. The second is needed because without a rerun nothing else would
    // update them.
    design.edit->texts[static_cast<std::size_t>(index - 1)] = text;
    results_[static_cast<std::size_t>(*EditableField(index)) - 1] = text;
    const bool rerun = state_.ActiveField == index;
    // The step holds the values the run writes, so undo gives back exactly these results.
    const bool shown = rerun && RunOn(design, true);
    // The keys 101 to 109 keep these edits from merging with those of the input fields, whose keys
    // are the plain field values.
    session_.Edit(design, LabelOf(index) + QStringLiteral(" change"), 100 + index);
    if (rerun) {
        Announce(shown);
    }
}

void Module1::SetEditSwitches(bool editMode, bool dependent) {
    DesignDocument design = session_.Document();
    const bool wasEditing = design.edit.has_value();
    // Edit mode starts from the texts of the last results, so switching it on changes no value. If
    // it is on already, the edited texts are kept and only the dependent switch can change.
    if (editMode && !design.edit) {
        EditedValues values;
        values.activeField = state_.ActiveField;
        for (std::int16_t index = 1; index <= 9; ++index) {
            values.texts[static_cast<std::size_t>(index - 1)] =
                results_[static_cast<std::size_t>(*EditableField(index)) - 1];
        }
        design.edit = values;
    } else if (!editMode) {
        design.edit.reset();
    }
    if (design.edit) {
        design.edit->dependent = dependent;
    }
    // When neither switch differs from the document, Edit finds it unchanged and the name goes
    // unused.
    session_.Edit(design, wasEditing != editMode ? QStringLiteral("Edit mode change")
                                                 : QStringLiteral("Data dependent change"));
}

std::optional<CalculationFault> Module1::Rerun() {
    // On a copy: the document keeps exactly the texts the user had, also those of fields that
    // were typed in without being the active one; the run gives the state and the results.
    DesignDocument design = session_.Document();
    // The active field comes from the restored document, since the one in the state may belong to
    // a later edit.
    state_.ActiveField = design.edit ? design.edit->activeField : std::int16_t{0};
    const bool shown = RunOn(design, design.edit.has_value());
    Announce(shown);
    return fault_;
}

// Clears only this module's side, back to the values it was constructed with; the session's
// document has its own Reset.
void Module1::Reset() {
    state_ = DesignState{};
    results_ = {};
    fault_.reset();
    resultsShown_ = false;
    lastRunWasEdit_ = false;
    lastDiameterOption_ = true;
    emit calculated();
}

bool Module1::RunOn(DesignDocument& design, bool edit) {
    SessionFields fields(design, results_);
    // The qualifier is needed: inside the class the plain name would find the member function
    // CalculateChamber.
    fault_ = ostivo::CalculateChamber(state_, fields, decimalSeparator_);
    lastRunWasEdit_ = edit;
    lastDiameterOption_ = design.diameterOption;  // every run reads the port anew
    // Once a run has shown the results this stays true until Reset, while the return value speaks
    // of this run alone.
    resultsShown_ = resultsShown_ || fields.Shown();
    return fields.Shown();
}

void Module1::Announce(bool shown) {
    // The results are announced first, so that windows are up to date before one is asked to open.
    emit calculated();
    if (shown) {
        emit resultsShown();
    }
}

const std::string& Module1::ResultText(ResultField field) const {
    return results_[static_cast<std::size_t>(field) - 1];
}

QByteArray Module1::ReportBytes() const {
    // The report is built from the present state at each call, not from the results' texts.
    return QString::fromStdString(ReportText(state_, decimalSeparator_)).toLocal8Bit();
}

std::optional<QString> Module1::SaveResults(const QString& path) const {
    return WriteWholeFile(path, ReportBytes());
}

std::optional<ChamberGeometry> Module1::DrawChamber(const PictureScale& scale) const {
    return PlanGeometry(state_, scale.yc, decimalSeparator_);
}

}  // namespace ostivo
