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

namespace ostivo {

class DesignSession;

// The program's calculation module: it owns the design state and holds the procedures the
// windows share, the calculation (over the session's document), the report and the drawing's
// plan. It shows nothing itself: the windows follow its `calculated` signal.
class Module1 final : public QObject {
    Q_OBJECT

  public:
    // `decimalSeparator` is the user's, as results fields and the report write it.
    Module1(DesignSession& session, std::string decimalSeparator);

    DesignState& State() { return state_; }
    const DesignState& State() const { return state_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    DesignSession& Session() { return session_; }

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
    // The run the design's edited values make, after they came back by undo, redo or Open.
    std::optional<CalculationFault> Rerun();

    // New: no run yet, nothing shown.
    void Reset();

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

    // The report's bytes in the user's 8-bit encoding, and the report written whole to `path`:
    // the reason in words when it could not be.
    QByteArray ReportBytes() const;
    std::optional<QString> SaveResults(const QString& path) const;

    // The drawing's plan for a picture of `scale`, or nothing when its sizes do not fit one.
    std::optional<ChamberGeometry> DrawChamber(const PictureScale& scale) const;

  signals:
    // After every run: the results, the fault, the state.
    void calculated();
    // A run asked for the results to be shown (the results window opens).
    void resultsShown();

  private:
    // A run over `design`, which takes what it writes into the edited values; true when it
    // asked for the results to be shown.
    bool RunOn(DesignDocument& design, bool edit);
    void Announce(bool shown);

    DesignSession& session_;
    const std::string decimalSeparator_;
    DesignState state_;
    std::array<std::string, 21> results_;
    std::optional<CalculationFault> fault_;
    bool resultsShown_ = false;
    bool lastRunWasEdit_ = false;
    bool lastDiameterOption_ = true;
};

}  // namespace ostivo
