#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DesignFile.h"
#include "Desktop.h"
#include "Retarget.h"
#include "WorkerJobs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ostivo {

class Module1;

// The search for the pipe that serves a band of speeds: the band (the acoustic working band of
// the design to start with), the objective, the dimensions that may change with their bounds and
// the budget of sweeps; Run searches on worker threads with progress and Cancel, then shows the
// figures beside the original's and offers the best design found, as a variant of the design or
// as a design file of its own. It follows the session: its answer belongs to the design it was
// found for, and says so once the design changes.
class RetargetWindow final : public QWidget {
    Q_OBJECT

  public:
    RetargetWindow(Module1& module, Desktop& desktop);
    // Cancels a search under way and waits for its worker.
    ~RetargetWindow() override;

    // The dimensions table's columns.
    enum Column { Vary, Dimension, Value, Low, High, Found };

    // The search under way, and the last answer.
    bool Running() const { return jobs_.Running(); }
    const std::optional<RetargetResult>& Answer() const { return answer_; }

  signals:
    // The best design found was kept as a variant of the design, under `name`.
    void variantFound(QString name, ostivo::DesignDocument design);

  private:
    void BuildControls();
    QWidget* BuildSearchControls();
    QWidget* BuildAnswerControls();
    // The design shown changed: the dimensions' values and default bounds, the band's start, and
    // whether the answer still belongs to it.
    void FollowDesign();
    void FillDimensions();
    // The plan as the controls give it, or what is wrong with them.
    std::variant<RetargetPlan, QString> ReadPlan(const DesignCase& design) const;
    void Run();
    void Cancel();
    void Progressed(const SearchProgress& progress);
    void Finished(const std::variant<RetargetResult, std::string>& done);
    void ShowAnswer();
    void KeepAsVariant();
    void SaveAs();
    void UpdateState();

    Module1& module_;
    Desktop& desktop_;
    const std::string separator_;
    QSpinBox* bandLow_ = nullptr;
    QSpinBox* bandHigh_ = nullptr;
    QComboBox* objective_ = nullptr;
    QTableWidget* dimensions_ = nullptr;
    QSpinBox* budget_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* best_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* figures_ = nullptr;
    QLineEdit* variantName_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    unsigned generation_ = 0;  // of the results the dimensions were filled from
    BuiltPipe filledPipe_;     // and the pipe as built then
    bool bandTouched_ = false;
    std::optional<RetargetResult> answer_;
    RetargetPlan answerPlan_;
    DesignDocument answerFor_;  // the document the answer was found for
    bool answerStale_ = false;
    QString problem_;  // why the last Run could not search
    SaveDialogRequest saveDialog_;
    // The search on its worker; what it finds comes back queued to this window's thread.
    // Declared last: cancelled and joined before the rest goes.
    WorkerJobs jobs_{*this};
};

}  // namespace ostivo
