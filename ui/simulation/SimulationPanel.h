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
#include "TuningSettings.h"

class QCustomPlot;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ostivo {

class NumberSpinBox;

// The pipe simulation of the tuning window: the port pressure over one converged cycle at one
// speed (Run) and plugging and suction across a sweep of speeds (Sweep), with every setting of the
// solver as a field. Runs go on worker threads; their results come back to this thread queued and
// are shown only while the inputs they were computed for still hold (a generation counter for the
// trace and one for the sweep, raised by every change that alters them).
class SimulationPanel final : public QWidget {
    Q_OBJECT

  public:
    SimulationPanel(Desktop& desktop, std::string decimalSeparator, QWidget* parent = nullptr);
    // Cancels what runs and waits for its workers.
    ~SimulationPanel() override;

    // The design after each calculation and the tuning's inputs (the pipe typed there, the
    // transfer duration, the simulation's own inputs), shown without an inputsChanged.
    void Show(const DesignState& design, bool valid, const QString& faultReason,
              const TuningSettings& settings);
    const SimulationInputs& Inputs() const { return inputs_; }

    void Run();
    void Sweep();
    void Cancel();
    // Export...: both plots as PNG, PDF or SVG, or the sweep's or the trace's numbers as CSV.
    void Export();

    // Worker threads of a sweep; 0 (the default): one per hardware thread.
    void SetThreads(unsigned threads) { threads_ = threads; }
    bool Busy() const { return running_ != nullptr; }
    const SimulationView& View() const { return view_; }
    // The line under the plots: why nothing can run, or why the last run stopped; empty.
    QString Reason() const;
    QCustomPlot* Plot() const { return plot_; }
    SimulationPlots& Plots() const { return *plots_; }
    QProgressBar* Progress() const { return progress_; }

  signals:
    void inputsChanged(const SimulationInputs& inputs);
    // A run or sweep ended: finished, faulted, cancelled or discarded.
    void runEnded();

  private:
    struct Job;
    struct Field;
    enum class Kind { Trace, Sweep };

    static const std::vector<Field>& Fields();
    QWidget* BuildFields();
    void ShowInputs();
    void TakeField(std::size_t index);
    // Recomputes what the inputs give, drops results and runs they no longer apply to.
    void Refresh();
    void Start(Kind kind);
    void Retire();
    void Finished(int id, unsigned generation, std::vector<simulation::SpeedResult> results);
    void Progressed(int id, int done, int total);
    void ShowView();
    void ShowState();
    // The bar shows what stands once no job runs: a whole sweep, one run, or nothing.
    void ShowIdleProgress();
    QString Figure(double value, int decimals) const;

    Desktop& desktop_;
    const std::string separator_;
    DesignState design_;
    bool haveDesign_ = false;
    bool valid_ = false;
    QString faultReason_;
    TuningSettings tuning_;
    SimulationInputs inputs_;
    bool updating_ = false;
    unsigned threads_ = 0;

    // What the inputs give: the case, or why there is none.
    std::optional<SimulationCase> case_;
    QString problem_;
    // Why a single run, or the sweep, cannot take its speeds though the case is good.
    QString runProblem_;
    QString sweepProblem_;
    // What the shown results and the running job were computed for.
    std::optional<SimulationCase> traceCase_;
    simulation::SimulationSettings traceSettings_;
    double traceSpeed_ = 0;
    std::optional<SimulationCase> sweepCase_;
    simulation::SimulationSettings sweepSettings_;
    std::vector<double> sweepSpeeds_;
    unsigned traceGeneration_ = 0;
    unsigned sweepGeneration_ = 0;

    std::optional<simulation::SpeedResult> trace_;
    std::vector<simulation::SpeedResult> sweep_;
    SimulationView view_;
    QString runMessage_;  // why the last run stopped, or what it did
    bool runFault_ = false;

    int nextJob_ = 0;
    std::unique_ptr<Job> running_;
    std::vector<std::unique_ptr<Job>> retiring_;  // cancelled, their results unwanted
    SaveDialogRequest exportDialog_;

    std::vector<NumberSpinBox*> fields_;
    QCustomPlot* plot_ = nullptr;
    std::unique_ptr<SimulationPlots> plots_;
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
