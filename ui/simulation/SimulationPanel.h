#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignState.h"
#include "Desktop.h"
#include "SimulationCase.h"
#include "SimulationExport.h"
#include "SimulationPlots.h"
#include "SimulationRunner.h"
#include "TuningSettings.h"

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QGraphicsOpacityEffect;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ostivo {

class NumberSpinBox;

// The pipe simulation of the tuning window: the port pressure over one converged cycle at one
// speed (Run) and plugging and suction across a sweep of speeds (Sweep), with every setting of the
// solver as a field. The runs go to a SimulationRunner, which holds their threads; the panel shows
// what it tells while the inputs it was started for hold. The fields are locked while a run goes;
// a change from elsewhere (the design, the tuning's inputs, an undo) lets the run go and says so.
// Results whose inputs can no longer be run stay on screen greyed; other inputs that can run clear
// them.
class SimulationPanel final : public QWidget {
    Q_OBJECT

  public:
    SimulationPanel(Desktop& desktop, std::string decimalSeparator, QWidget* parent = nullptr);
    // Cancels what runs and waits for its workers.
    ~SimulationPanel() override;

    // The design after each calculation and the tuning's inputs (the pipe typed there, the
    // transfer duration, the simulation's own inputs), shown without an inputsChanged, and the
    // pipe as built (the calculated one when none is given). While `valid` is false the results
    // are greyed and Run and Sweep are greyed with `faultReason`.
    void Show(const DesignState& design, bool valid, const QString& faultReason,
              const TuningSettings& settings,
              const std::optional<PipeSections>& pipe = std::nullopt);
    const SimulationInputs& Inputs() const { return inputs_; }

    void Run();
    void Sweep();
    void Cancel();
    // Export...: both plots as PNG, PDF or SVG, or the sweep's or the trace's numbers as CSV.
    void Export();
    // The design's file, whose name the export dialog proposes; empty while it has none.
    void SetDesignFile(const QString& path) { designFile_ = path; }

    // Worker threads of a sweep; 0 (the default): one per hardware thread.
    void SetThreads(unsigned threads);
    bool Busy() const;
    const SimulationView& View() const { return view_; }
    // The results shown were computed for other inputs than those on screen: greyed.
    bool Stale() const { return stale_; }
    // The line under the plots: why nothing can run, or why the last run stopped; empty.
    QString Reason() const;
    QCustomPlot* Plot() const { return plot_; }
    SimulationPlots& Plots() const { return *plots_; }
    QProgressBar* Progress() const { return progress_; }

  signals:
    void inputsChanged(const SimulationInputs& inputs);
    // A run or sweep ended: finished, faulted, cancelled or let go.
    void runEnded();

  private:
    struct Field;
    using Kind = SimulationRunner::Kind;

    static const std::vector<Field>& Fields();
    QWidget* BuildFields();
    // The engine's own settings, on a page of their own: the engine, the scavenging, the cycle
    // and the pipe's losses.
    void BuildChoices(QWidget* parent);
    void ShowInputs();
    void TakeField(std::size_t index);
    // A choice of a combo box or a check box, taken as one change.
    void TakeChoice();
    // Each field greyed where it does not apply (the cycle's under a fixed blowdown, the set
    // blowdown's under the cycle) and all while a run goes.
    void ShowApplicable();
    // Recomputes what the inputs give; lets go of a run and drops results they no longer apply
    // to.
    void Refresh();
    void Start(Kind kind);
    void Progressed(double share, int done, int total);
    void Arrived(int index, const simulation::SpeedResult& result);
    void Finished(Kind kind, const std::vector<simulation::SpeedResult>& results);
    void ShowView();
    void ShowState();
    // The bar shows what stands once no run goes: a whole sweep, one run, or nothing.
    void ShowIdleProgress();
    QString Figure(double value, int decimals) const;

    Desktop& desktop_;
    const std::string separator_;
    DesignState design_;
    PipeSections pipe_;  // the pipe as built, which the runs simulate
    bool haveDesign_ = false;
    bool valid_ = false;
    QString faultReason_;
    TuningSettings tuning_;
    SimulationInputs inputs_;
    bool updating_ = false;

    // What the inputs give: the case, or why there is none.
    std::optional<SimulationCase> case_;
    QString problem_;
    // Why a single run, or the sweep, cannot take its speeds or its work though the case is good.
    QString runProblem_;
    QString sweepProblem_;
    // What the shown results and the run under way were computed for.
    std::optional<SimulationCase> traceCase_;
    simulation::SimulationSettings traceSettings_;
    double traceSpeed_ = 0;
    std::optional<SimulationCase> sweepCase_;
    simulation::SimulationSettings sweepSettings_;
    std::vector<double> sweepSpeeds_;

    std::optional<simulation::SpeedResult> trace_;
    std::vector<simulation::SpeedResult> sweep_;
    // The speeds of the sweep under way as they arrive, by their index.
    std::vector<std::optional<simulation::SpeedResult>> arriving_;
    bool stale_ = false;
    SimulationView view_;
    QString runMessage_;  // why the last run stopped, or what it did
    bool runFault_ = false;
    SaveDialogRequest exportDialog_;
    QString designFile_;

    SimulationRunner* runner_ = nullptr;
    std::vector<NumberSpinBox*> fields_;
    QComboBox* engine_ = nullptr;
    QComboBox* scavenging_ = nullptr;
    QComboBox* intake_ = nullptr;
    QCheckBox* friction_ = nullptr;
    QCheckBox* heatTransfer_ = nullptr;
    QLabel* note_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    std::unique_ptr<SimulationPlots> plots_;
    QGraphicsOpacityEffect* grey_ = nullptr;
    QLabel* reason_ = nullptr;
    QLabel* summary_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* sweepButton_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace ostivo

Q_DECLARE_METATYPE(ostivo::SimulationInputs)
