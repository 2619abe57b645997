#include "TuningWindow.h"

#include <qcustomplot.h>

#include <QDoubleSpinBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "DesignChecks.h"
#include "NumberConventions.h"
#include "SaveFlow.h"
#include "SimulationPanel.h"
#include "TuningExport.h"
#include "TuningPlots.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

// Beyond this the speed controls' texts would run to hundreds of digits; the timing is then
// drawn at the design's speed only.
constexpr double kLargestChosenSpeed = 1e9;

const QString kBadFieldStyle =
    QStringLiteral("QLineEdit { background: #ffe4e4; border: 1px solid #c00000; }");

}  // namespace

QString TuningWindow::Text(const std::string& text) {
    return QString::fromStdString(text);
}

void TuningWindow::AddTab(QWidget* page, const QString& title) {
    tabs_->addTab(page, title);
}

void TuningWindow::ShowDesign(const DesignState& design, bool valid, const QString& faultReason,
                              const std::optional<PipeSections>& pipe) {
    design_ = design;
    pipe_ = pipe ? *pipe : SectionsOf(design);
    haveDesign_ = true;
    valid_ = valid;
    faultReason_ = faultReason;
    ShowSettings();
    Recompute();
    ShowSimulation();
}

// Leaves plotsStale_ alone: a bad setting doesn't grey curves that belong to the current design.
void TuningWindow::SetSettings(const TuningSettings& settings) {
    settings_ = settings;
    ShowSettings();
    Recompute();
    ShowSimulation();
}

void TuningWindow::ShowSimulation() {
    if (haveDesign_) {
        simulation_->Show(design_, valid_, faultReason_, settings_, pipe_);
    }
}

void TuningWindow::SetChosenSpeed(double speed) {
    // Setting the speed already chosen ends here, so controls that report a value back cause no
    // second computation.
    if (!std::isfinite(speed) || !(speed > 0) || speed == chosenSpeed_) {
        return;
    }
    chosenSpeed_ = speed;
    Recompute();
}

QString TuningWindow::Reason() const {
    return reason_->text();
}

QString TuningWindow::Figure(double value, int decimals) const {
    return Text(NumberToText(RoundTo(value, decimals), separator_));
}

QLineEdit* TuningWindow::FieldEdit(TuningField field) const {
    switch (field) {
        case TuningField::Design:
            return nullptr;
        case TuningField::TransferDuration:
            return transferDuration_;
        case TuningField::GasTemperature:
            return gasTemperature_;
        default:
            // The lengths are found by their distance from L01, so the enumerators from L01 on
            // must keep the order of lengths_.
            return lengths_[static_cast<std::size_t>(static_cast<int>(field) -
                                                     static_cast<int>(TuningField::L01))];
    }
}

void TuningWindow::ShowProblem(const QString& reason, std::optional<TuningField> field) {
    reason_->setText(reason);
    MarkField(field);
    badField_ = field;
    // The plots and figures stay those of the last inputs that gave curves, greyed: they are not
    // of the inputs on screen.
    grey_->setEnabled(curves_.has_value());
    figures_->setEnabled(false);
    tunedLength_->setEnabled(false);
    export_->setEnabled(false);
}

void TuningWindow::MarkField(std::optional<TuningField> field) {
    for (QLineEdit* edit : {lengths_[0], lengths_[1], lengths_[2], lengths_[3], lengths_[4],
                            lengths_[5], lengths_[6], gasTemperature_, transferDuration_}) {
        // For a fault of the design FieldEdit gives null, which equals no edit, so nothing is
        // marked.
        const bool bad = field && FieldEdit(*field) == edit;
        // The style sheet is set only when the state changes, as Qt restyles the widget each time.
        if (edit->property("bad").toBool() != bad) {
            edit->setProperty("bad", bad);
            edit->setStyleSheet(bad ? kBadFieldStyle : QString());
        }
    }
}

void TuningWindow::Recompute() {
    warnings_.clear();
    if (haveDesign_ && valid_) {
        for (const std::string& warning : DesignChecks(design_, separator_)) {
            warnings_.push_back(Text(warning));
        }
    }
    warningsLabel_->setText(
        warnings_.isEmpty()
            ? (haveDesign_ && valid_ ? QStringLiteral("Nothing odd found.") : QString())
            : QStringLiteral("\u2022 ") + warnings_.join(QStringLiteral("\n\u2022 ")));

    if (!haveDesign_) {
        ShowProblem(QStringLiteral("No design has been calculated yet."), std::nullopt);
        return;
    }
    if (!valid_) {
        ShowProblem(faultReason_.isEmpty()
                        ? QStringLiteral("The design has no results: calculate it first.")
                        : faultReason_,
                    std::nullopt);
        return;
    }
    const auto pipe = ReadTuningPipe(design_, pipe_, settings_, separator_);
    if (const auto* problem = std::get_if<TuningProblem>(&pipe)) {
        ShowProblem(Text(problem->reason), problem->field == TuningField::Design
                                               ? std::nullopt
                                               : std::optional<TuningField>(problem->field));
        return;
    }
    const TuningPipe& good = std::get<TuningPipe>(pipe);
    if (speedFor_ != good.r || !(1.4 * good.r <= kLargestChosenSpeed)) {
        chosenSpeed_ = good.r;
        speedFor_ = good.r;
    }
    const auto curves = ComputeTuningCurves(good, chosenSpeed_);
    if (const auto* fault = std::get_if<TuningFault>(&curves)) {
        ShowProblem(Text(fault->reason), std::nullopt);
        return;
    }
    curves_ = std::get<TuningCurves>(curves);
    plots_->Show(*curves_);
    // Drawn once the event loop runs again: keystrokes in a row cost one repaint.
    plot_->replot(QCustomPlot::rpQueuedReplot);
    grey_->setEnabled(false);
    figures_->setEnabled(true);
    tunedLength_->setEnabled(true);
    reason_->clear();
    MarkField(std::nullopt);
    badField_.reset();
    export_->setEnabled(true);
    ShowFigures(*curves_);
    ShowSpeedRange();
}

// Needs curves_ to be set, so Recompute calls it last.
void TuningWindow::ShowSpeedRange() {
    const double r = curves_->pipe.r;
    const bool usable = 1.4 * r <= kLargestChosenSpeed;
    // Qt sends the change signals from within the setters below; the flag lets a handler tell
    // these changes from the user's.
    updating_ = true;
    speed_->setEnabled(usable);
    speedSlider_->setEnabled(usable);
    if (usable) {
        // The range comes before the value, because the spin box forces a value into the range it
        // has. An r of 10000 gives 6000 to 14000 in steps of 100; below 150 the step stays at 1.
        speed_->setRange(0.6 * r, 1.4 * r);
        speed_->setSingleStep(std::max(1.0, std::round(r / 100)));
        speed_->setValue(chosenSpeed_);
        // The slider covers the same 0.6 to 1.4 times r: 1.1 times r is (1.1 - 0.6) / 0.8, or
        // 0.625 of the steps. SetChosenSpeed takes any positive speed, so one outside the span is
        // held at the nearer end.
        const double step = std::round((chosenSpeed_ / r - 0.6) / 0.8 * kSliderSteps);
        speedSlider_->setValue(static_cast<int>(std::clamp(step, 0.0, double{kSliderSteps})));
    }
    updating_ = false;
}

void TuningWindow::ShowFigures(const TuningCurves& c) {
    tunedLength_->setText(QStringLiteral("%1 mm").arg(Figure(c.pipe.Lt, 2)));
    const PortTiming& t = c.timing;
    figures_->setText(QStringLiteral("Tuned speed at %1 K: %2 rpm\n"
                                     "EO %3\u00b0, EC %4\u00b0, TO %5\u00b0, TC %6\u00b0\n"
                                     "Middle of L56, xm: %7 mm\n"
                                     "Band: %8 to %9 rpm")
                          .arg(Figure(c.pipe.gasTemperature, 1), Figure(c.tunedSpeed, 0),
                               Figure(t.EO, 2), Figure(t.EC, 2), Figure(t.TO, 2), Figure(t.TC, 2),
                               Figure(c.band.xm, 2), Figure(c.band.low, 0),
                               Figure(c.band.high, 0)));
}

void TuningWindow::SetDesignFile(const QString& path) {
    designFile_ = path;
    simulation_->SetDesignFile(path);
}

void TuningWindow::Export() {
    if (!curves_ || !export_->isEnabled()) {
        desktop_.ShowMessage(this, QStringLiteral("Nothing to export: %1").arg(Reason()),
                             kApplicationTitle);
        return;
    }
    exportDialog_.filters = {
        QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)"),
        QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("Numbers as CSV (*.csv)")};
    exportDialog_.confirmOverwrite = true;
    constexpr std::array<TuningExportFormat, 4> kByFilter{
        TuningExportFormat::Png, TuningExportFormat::Pdf, TuningExportFormat::Svg,
        TuningExportFormat::Csv};
    const TuningExportFormat offered = kByFilter[static_cast<std::size_t>(
        std::clamp(exportDialog_.selectedFilter, 0, static_cast<int>(kByFilter.size()) - 1))];
    exportDialog_.fileName =
        ProposedName(exportDialog_, designFile_, QLatin1Char('.') + TuningExportSuffix(offered));
    const auto choice = desktop_.ChooseSaveFile(this, exportDialog_);
    if (!choice) {
        return;
    }
    QString path = choice->path;
    std::optional<TuningExportFormat> format = TuningExportFormatOf(path);
    if (!format) {
        format = kByFilter[static_cast<std::size_t>(
            std::clamp(choice->selectedFilter, 0, static_cast<int>(kByFilter.size()) - 1))];
        path += QLatin1Char('.') + TuningExportSuffix(*format);
    }
    exportDialog_.fileName = path;
    exportDialog_.selectedFilter = static_cast<int>(
        std::find(kByFilter.begin(), kByFilter.end(), *format) - kByFilter.begin());
    WriteAndTell(desktop_, this, path, TuningExportBytes(*curves_, *format, separator_));
}

}  // namespace ostivo
