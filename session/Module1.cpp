#include "Module1.h"

#include "PipeChanges.h"

#include <QDir>

#include "CalculateChamber.h"
#include "DesignSession.h"
#include "MergeKey.h"
#include "NumberConventions.h"
#include "PipeChanges.h"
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

// Every quantity a run settles and a view shows; the scratch text and the field last clicked are
// no result, and of the port only what the option reads (the other fields are hidden and shown
// nowhere).
bool SameQuantities(const DesignState& a, const DesignState& b, bool diameterOption) {
    const bool samePort =
        diameterOption ? a.ExhaustDiameter == b.ExhaustDiameter
                       : a.ExhaustWidth == b.ExhaustWidth && a.ExhaustHeight == b.ExhaustHeight;
    return samePort && a.P == b.P && a.V == b.V && a.r == b.r && a.Qep == b.Qep &&
           a.BMEP == b.BMEP && a.Tk == b.Tk && a.a0 == b.a0 && a.Lt == b.Lt && a.EXD == b.EXD &&
           a.K0 == b.K0 && a.K1 == b.K1 && a.K2 == b.K2 && a.Kh == b.Kh && a.L01 == b.L01 &&
           a.L12 == b.L12 && a.L23 == b.L23 && a.L34 == b.L34 && a.L45 == b.L45 && a.L56 == b.L56 &&
           a.L67 == b.L67 && a.D1 == b.D1 && a.D2 == b.D2 && a.D3 == b.D3 && a.D4 == b.D4 &&
           a.D5 == b.D5;
}

}  // namespace

Module1::Module1(DesignSession& session, std::string decimalSeparator)
    : session_(session), decimalSeparator_(std::move(decimalSeparator)) {
    // Connected before any window: every view finds the results checked against the document.
    connect(&session_, &DesignSession::changed, this, &Module1::Recheck);
    connect(&session_, &DesignSession::restored, this, &Module1::RerunRestored);
}

PipeSections Module1::PipeAsBuilt() const {
    return BuildSections(SectionsOf(state_), session_.PipeInUse().changes);
}

QString Module1::StaleReason() {
    return QStringLiteral("Inputs changed: press Calculate");
}

std::optional<QString> Module1::InvalidReason() const {
    if (stale_) {
        return StaleReason();
    }
    if (fault_) {
        return QString::fromStdString(EditFaultMessage(*fault_));
    }
    return std::nullopt;
}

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
    bool shown = false;
    {
        const DesignSession::Batch batch(session_);
        state_.ActiveField = 0;
        DesignDocument design = session_.Document();
        design.edit.reset();  // Calculate leaves edit mode
        session_.Edit(design, QStringLiteral("Calculate"));
        shown = RunOn(design, false);
        session_.Note(design);
        Ran(design);
    }
    Announce(shown);
    return fault_;
}

void Module1::EditValue(std::int16_t index, const std::string& text) {
    DesignDocument design = session_.Document();
    if (!design.edit || index < 1 || index > 9) {
        return;  // only edit mode edits these fields
    }
    design.edit->texts[static_cast<std::size_t>(index - 1)] = text;
    results_[static_cast<std::size_t>(*EditableField(index)) - 1] = text;
    const bool rerun = state_.ActiveField == index;
    bool shown = false;
    {
        const DesignSession::Batch batch(session_);
        // The step holds the values the run writes, so undo gives back exactly these results.
        shown = rerun && RunOn(design, true);
        session_.Edit(design, LabelOf(index) + QStringLiteral(" change"), EditedValueKey(index));
        if (rerun) {
            Ran(design);
        }
    }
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

std::optional<CalculationFault> Module1::Open(const DesignDocument& document, const QString& path) {
    std::optional<CalculationFault> complete;
    bool shown = false;
    {
        const DesignSession::Batch batch(session_);
        // Calculate, as its button does, on the inputs...
        DesignDocument ran = document;
        ran.edit.reset();
        state_.ActiveField = 0;
        shown = RunOn(ran, false);
        complete = fault_;
        // ... then the run the edited values made, as they did. The document keeps exactly the
        // file's texts.
        if (document.edit) {
            ran = document;
            state_.ActiveField = document.edit->activeField;
            shown = RunOn(ran, true) || shown;
        }
        // Opened, the design has no history: its results are part of its first state.
        session_.Reset(document, path);
        Ran(ran);
    }
    Announce(shown);
    return complete;
}

void Module1::New(const DesignDocument& document) {
    const DesignSession::Batch batch(session_);
    state_ = DesignState{};
    results_ = {};
    fault_.reset();
    resultsShown_ = false;
    lastRunWasEdit_ = false;
    lastDiameterOption_ = true;
    ranActiveField_ = 0;
    ++generation_;
    session_.Reset(document, QString());
}

void Module1::RerunRestored() {
    // The results the user saw with the document that came back, calculated again; where the
    // step holds none, the results stay as they are (and are stale if they do not belong to it).
    const auto& resultsOf = session_.ResultsOf();
    const DesignDocument& document = session_.Document();
    if (resultsOf) {
        DesignDocument design = *resultsOf;
        state_.ActiveField = design.edit ? design.edit->activeField : std::int16_t{0};
        RunOn(design, design.edit.has_value());
        ++generation_;
        ranActiveField_ = state_.ActiveField;
    }
    state_.ActiveField = document.edit ? document.edit->activeField : std::int16_t{0};
    if (resultsOf) {
        Announce(false);
    }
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

void Module1::Ran(const DesignDocument& design) {
    ++generation_;
    ranActiveField_ = state_.ActiveField;
    session_.SetResultsOf(design);
}

void Module1::Announce(bool shown) {
    // The results are announced first, so that windows are up to date before one is asked to open.
    emit calculated();
    if (shown) {
        emit resultsShown();
    }
}

Module1::Results Module1::Calculate(const DesignDocument& document) const {
    // From the state shown, as the next run would start: a run that faults keeps what the
    // steps after the fault held.
    Results results{state_, results_, std::nullopt, document.diameterOption};
    results.state.ActiveField = ranActiveField_;
    DesignDocument design = document;
    SessionFields fields(design, results.texts);
    results.fault = ostivo::CalculateChamber(results.state, fields, decimalSeparator_);
    return results;
}

bool Module1::Same(const Results& a, const Results& b) {
    // The quantities, not the fields' texts: a value read from its field is the number its
    // text gives ("9" and "9.0" alike), and a field typed into without a rerun holds a text
    // the results never read.
    return a.fault == b.fault && a.diameterOption == b.diameterOption &&
           SameQuantities(a.state, b.state, a.diameterOption);
}

void Module1::Recheck() {
    if (!resultsShown_) {
        current_.reset();
        stale_ = false;
        return;
    }
    current_ = Calculate(session_.Document());
    stale_ = !Same(*current_, Results{state_, results_, fault_, lastDiameterOption_});
}

bool Module1::CalculatesTo(const DesignState& state, bool diameterOption) const {
    return current_ && !current_->fault && current_->diameterOption == diameterOption &&
           SameQuantities(current_->state, state, diameterOption);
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
