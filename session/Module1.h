#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "CalculationFault.h"
#include "ChamberGeometry.h"
#include "DesignFile.h"
#include "DesignState.h"
#include "Fields.h"
#include "PictureScale.h"
#include "PipeSections.h"

namespace ostivo {

class DesignSession;

// The program's calculation module: it owns the design state and holds the procedures the
// windows share, the calculation (over the session's document), the report and the drawing's
// plan. It shows nothing itself: the windows follow the session's `changed`, which comes once
// per change, after the calculation that change runs.
//
// The results belong to the document they were calculated from. Whenever the document on
// screen would calculate to other results (an input typed, undone, redone), they are stale:
// the windows say so and grey what they would print or export from them.
class Module1 final : public QObject {
    Q_OBJECT

  public:
    // `decimalSeparator` is the user's, as results fields and the report write it.
    Module1(DesignSession& session, std::string decimalSeparator);

    DesignState& State() { return state_; }
    const DesignState& State() const { return state_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    DesignSession& Session() { return session_; }
    const DesignSession& Session() const { return session_; }

    // The editable results field last clicked (1 to 9), or 0 after Calculate; kept with the
    // design's edited values.
    void SetActiveField(std::int16_t index);

    // Calculate: edit mode off, no active field, a complete run of the inputs.
    std::optional<CalculationFault> CalculateChamber();
    // The user typed `text` into the editable results field `index` (1 to 9): the design takes
    // it as one step, and when it is the active field in edit mode the calculation reruns.
    void EditValue(std::int16_t index, const std::string& text);
    // The results window's switches, "Edit data below" and "Data dependent", as the user set them.
    void SetEditSwitches(bool editMode, bool dependent);

    // Open: `document` becomes the design, tied to `path`, with no history, and is calculated
    // as Calculate does, then rerun as its edited values make it. The session tells one
    // `changed` and this one `calculated`. The fault of the complete run, as Calculate tells
    // it; Fault() then holds the last run's.
    std::optional<CalculationFault> Open(const DesignDocument& document, const QString& path);
    // New: `document`, no history, no run yet, nothing shown.
    void New(const DesignDocument& document);

    // What the results window shows: the fields' texts as the last run wrote them, whether a
    // run has shown the results, and the fault of the last run (none after a complete one).
    const std::string& ResultText(ResultField field) const;
    bool ResultsShown() const { return resultsShown_; }
    const std::optional<CalculationFault>& Fault() const { return fault_; }
    // Whether the last run was a rerun of edit mode (its fault is shown in the results window)
    // or a complete one (Calculate tells its fault in a message box).
    bool LastRunWasEdit() const { return lastRunWasEdit_; }
    // The port option of the last run, as the report and the drawing's title block give it.
    bool LastDiameterOption() const { return lastDiameterOption_; }
    // Counts the runs, so that a view redoes its work only when the results are new.
    unsigned Generation() const { return generation_; }

    // The pipe as built: the sections of the results shown with the document's changes of the
    // builder's pipe, which the templates, the tuning and the simulation take.
    PipeSections PipeAsBuilt() const;

    // The results shown are not those of the document on screen.
    bool Stale() const { return stale_; }
    // What the windows say while the results are stale.
    static QString StaleReason();
    // Why the outputs that derive from the results are greyed (stale results, or a fault in
    // the results), in the windows' words; none while they are valid.
    std::optional<QString> InvalidReason() const;
    // The document on screen calculates, without a fault, to `state` with the port `diameter`:
    // a drawing of `state` shows it.
    bool CalculatesTo(const DesignState& state, bool diameterOption) const;

    // The report's bytes in the user's 8-bit encoding, and the report written whole to `path`:
    // the reason in words when it could not be.
    QByteArray ReportBytes() const;
    std::optional<QString> SaveResults(const QString& path) const;

    // The drawing's plan for a picture of `scale`, or nothing when its sizes do not fit one.
    std::optional<ChamberGeometry> DrawChamber(const PictureScale& scale) const;

  signals:
    // After every run, once the session has told its change: the results, the fault, the state.
    void calculated();
    // A run asked for the results to be shown (the results window opens).
    void resultsShown();

  private:
    // What a run leaves: the state, the fields' texts and the fault.
    struct Results {
        DesignState state;
        std::array<std::string, 21> texts;
        std::optional<CalculationFault> fault;
        bool diameterOption = true;
    };
    // A run over `design`, which takes what it writes into the edited values; true when it
    // asked for the results to be shown.
    bool RunOn(DesignDocument& design, bool edit);
    // The results of `design` become the ones on screen, also in the session's history.
    void Ran(const DesignDocument& design);
    void Announce(bool shown);
    // Undo or redo brought a document back: its results are calculated again as they were.
    void RerunRestored();
    // What the document on screen calculates to, from the state shown; whether that is what is
    // shown.
    void Recheck();
    Results Calculate(const DesignDocument& design) const;
    static bool Same(const Results& a, const Results& b);

    DesignSession& session_;
    const std::string decimalSeparator_;
    DesignState state_;
    std::array<std::string, 21> results_;
    std::optional<CalculationFault> fault_;
    bool resultsShown_ = false;
    bool lastRunWasEdit_ = false;
    bool lastDiameterOption_ = true;
    std::int16_t ranActiveField_ = 0;  // the active field of the last run
    unsigned generation_ = 0;
    bool stale_ = false;
    std::optional<Results> current_;  // what the document on screen calculates to
};

}  // namespace ostivo
