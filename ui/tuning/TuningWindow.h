#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "DesignState.h"
#include "Desktop.h"
#include "TuningModel.h"
#include "TuningSettings.h"

class QButtonGroup;
class QCustomPlot;
class QDoubleSpinBox;
class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace ostivo {

class SimulationPanel;
class TuningPlots;

// Where the pipe works: at which speed it is tuned at any gas temperature, the band its waves
// serve and when they return, for the design or for a pipe the user measured. The window only
// shows what it is given (ShowDesign, SetSettings) and tells what the user changed
// (settingsChanged); it holds no design of its own beyond the last one shown. The plots follow the
// inputs only while the tuning can work from them (each typed figure within its physical range,
// TuningSettings.h); otherwise they keep the last inputs that could, greyed, with the reason under
// them and the field it is about marked.
class TuningWindow final : public QWidget {
    Q_OBJECT

  public:
    // `decimalSeparator` is the user's, as the results fields write numbers.
    TuningWindow(Desktop& desktop, std::string decimalSeparator, QWidget* parent = nullptr);
    ~TuningWindow() override;

    // The design after each calculation run, and its pipe as built (the calculated one when
    // none is given); while it is not valid the plots keep their last state, greyed, and
    // `faultReason` stands under them.
    void ShowDesign(const DesignState& design, bool valid, const QString& faultReason,
                    const std::optional<PipeSections>& pipe = std::nullopt);

    // The inputs as the design (or its file) has them; shown without a settingsChanged.
    void SetSettings(const TuningSettings& settings);
    const TuningSettings& Settings() const { return settings_; }

    // The "Simulation" tab: the pipe simulated for the design and these inputs.
    SimulationPanel* Simulation() const { return simulation_; }

    // A further page beside the "Tuning" and "Simulation" tabs.
    void AddTab(QWidget* page, const QString& title);

    // The speed the wave timing is drawn for, rpm.
    double ChosenSpeed() const { return chosenSpeed_; }
    void SetChosenSpeed(double speed);

    // What the plots show, from the last design and inputs that gave curves; none before.
    const std::optional<TuningCurves>& Curves() const { return curves_; }
    // The line under the plots: why the plots do not follow, or empty.
    QString Reason() const;
    // The field the reason is about, while there is one.
    std::optional<TuningField> BadField() const { return badField_; }
    // The design checks' warnings as shown.
    QStringList Warnings() const { return warnings_; }
    QCustomPlot* Plot() const { return plot_; }

    // The design's file, whose name the export dialogs propose; empty while it has none.
    void SetDesignFile(const QString& path);

    // Export...: the plots as PNG, PDF or SVG, or their numbers as CSV, by the file's suffix.
    void Export();

  signals:
    void settingsChanged(const TuningSettings& settings);
    // The simulation tab's inputs, as the user changed one.
    void simulationChanged(const SimulationInputs& inputs);

  private:
    QWidget* BuildTuningPage();
    QWidget* BuildPipePanel();
    void ShowSettings();
    void TakeSettings();
    void ModeChosen();
    void Recompute();
    void ShowProblem(const QString& reason, std::optional<TuningField> field);
    void MarkField(std::optional<TuningField> field);
    void ShowFigures(const TuningCurves& curves);
    void ShowSpeedRange();
    void ShowSimulation();
    QLineEdit* FieldEdit(TuningField field) const;
    QString Figure(double value, int decimals) const;
    static QString Text(const std::string& text);

    static constexpr int kSliderSteps = 800;  // 0.6 r to 1.4 r in steps of 0.1 % of r

    Desktop& desktop_;
    const std::string separator_;
    TuningSettings settings_;
    DesignState design_;
    PipeSections pipe_;  // the pipe as built, "this design"'s pipe
    bool haveDesign_ = false;
    bool valid_ = false;
    QString faultReason_;
    std::optional<TuningCurves> curves_;
    std::optional<TuningField> badField_;
    QStringList warnings_;
    double chosenSpeed_ = 0;
    double speedFor_ = 0;  // the design speed the chosen speed belongs to
    bool updating_ = false;
    SaveDialogRequest exportDialog_;
    QString designFile_;

    QTabWidget* tabs_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    std::unique_ptr<TuningPlots> plots_;
    QGraphicsOpacityEffect* grey_ = nullptr;
    QLabel* reason_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QDoubleSpinBox* speed_ = nullptr;
    QRadioButton* thisDesign_ = nullptr;
    QRadioButton* typedLengths_ = nullptr;
    std::array<QLineEdit*, 7> lengths_{};
    QLineEdit* gasTemperature_ = nullptr;
    QLineEdit* transferDuration_ = nullptr;
    QLabel* tunedLength_ = nullptr;
    QLabel* figures_ = nullptr;
    QLabel* warningsLabel_ = nullptr;
    QPushButton* export_ = nullptr;
    SimulationPanel* simulation_ = nullptr;
};

}  // namespace ostivo

Q_DECLARE_METATYPE(ostivo::TuningSettings)
