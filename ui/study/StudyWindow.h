#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "Desktop.h"
#include "HeaderMove.h"
#include "StudyRun.h"

class QComboBox;
class QCustomPlot;
class QGraphicsOpacityEffect;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace ostivo {

class Module1;
class NumberSpinBox;
class StudyPlots;
class StudyRunner;

// A study of one dimension of the design: an input, or a section's length or diameter of the
// pipe as built, set to each value of a range in turn, every step's sweep run on all cores with
// the design's tuning and simulation settings; the steps' curves overlaid and their figures in a
// table. "Move the peak" predicts the header length for a wanted speed of the plugging collapse
// or of the peak power, and confirms it by a study of five header lengths around it. It follows
// the session: when the design changes, the results are marked stale and greyed, and a study
// under way for the old design is cancelled.
class StudyWindow final : public QWidget {
    Q_OBJECT

  public:
    StudyWindow(Module1& module, Desktop& desktop);
    ~StudyWindow() override;

    // The table's columns.
    enum Column { Value, PeakSpeed, PeakPower, LowEdge, HighEdge, Collapse, Note, kColumns };

    // What a person does, for tests.
    void Run();
    void Cancel();
    void Predict();
    void Confirm();

    const std::optional<StudyResult>& Study() const { return study_; }
    const std::optional<HeaderMove>& Move() const { return move_; }
    bool Stale() const { return stale_; }
    bool Running() const;
    QString Reason() const;
    QString Prediction() const;
    QString Landing() const;

  signals:
    // A study has ended (finished, cancelled or failed), or a prediction is had.
    void runEnded();

  private:
    enum class Purpose { Study, Current, Confirm };

    void BuildControls();
    QWidget* BuildRangeRow();
    QWidget* BuildPeakBox();
    QWidget* BuildBandRow();
    void FollowDesign();
    void FillDimensions();
    void PrefillRange();
    void StartStudy(const DimensionKey& key, std::vector<double> values, Purpose purpose);
    void Finished(const StudyResult& study);
    void ShowStudy();
    void ShowTable();
    void ShowState();
    void ShowPrediction(const StudyResult& current);
    void ShowLanding(const StudyResult& confirming);
    // The design on screen as a study's start, or none when it has no valid results.
    std::optional<StudyRequest> Request() const;
    QString Figure(double value, int decimals) const;
    QString Speed(double rpm) const;

    Module1& module_;
    Desktop& desktop_;
    std::string separator_;

    QComboBox* dimension_ = nullptr;
    NumberSpinBox* from_ = nullptr;
    NumberSpinBox* to_ = nullptr;
    NumberSpinBox* step_ = nullptr;
    NumberSpinBox* bandLow_ = nullptr;  // 0: the design's band
    NumberSpinBox* bandHigh_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* reason_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    std::unique_ptr<StudyPlots> plots_;
    QGraphicsOpacityEffect* grey_ = nullptr;
    QTableWidget* table_ = nullptr;
    QComboBox* peakOf_ = nullptr;
    NumberSpinBox* wanted_ = nullptr;
    QPushButton* predict_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QLabel* prediction_ = nullptr;
    QLabel* landing_ = nullptr;
    StudyRunner* runner_ = nullptr;

    std::optional<StudyResult> study_;
    DesignDocument studied_;  // the document the study shown ran on
    bool stale_ = false;
    Purpose purpose_ = Purpose::Study;
    DesignDocument running_;  // the document of the study under way
    std::optional<HeaderMove> move_;
    DesignDocument moved_;  // the document the move was predicted for
    QString runNote_;
    unsigned generation_ = 0;
};

}  // namespace ostivo
