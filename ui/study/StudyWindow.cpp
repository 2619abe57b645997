/*
 * Drives the study window: it turns the chosen dimension, range and band into a request, hands
 * that to the runner, and puts the result into the plots, the table and the notes. The purpose
 * recorded in StartStudy decides in Finished where a result goes. The design document is copied
 * when a run starts and compared with the session's at later changes, which is how a run gets
 * dropped or a shown study goes stale. The handlers follow a change with ShowState, which works
 * out the buttons and the message afresh from the current state.
 */
#include "StudyWindow.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "DesignSession.h"
#include "Module1.h"
#include "NumberSpinBox.h"
#include "StudyPlots.h"
#include "StudyRunner.h"

namespace ostivo {

StudyWindow::StudyWindow(Module1& module, Desktop& desktop)
    : QWidget(nullptr, Qt::Window),
      module_(module),
      desktop_(desktop),
      separator_(module.DecimalSeparator()) {
    // The controls come first because the calls below use the widgets made here; the separator is
    // already set, as the plots take it. The session is connected last, once there is a filled
    // window and a generation for FollowDesign to compare with.
    BuildControls();
    for (NumberSpinBox* box : {from_, to_, step_, wanted_, bandLow_, bandHigh_}) {
        box->SetSeparator(QString::fromStdString(separator_));
    }
    generation_ = module_.Generation();
    FillDimensions();
    PrefillRange();
    wanted_->setValue(module_.State().r > 0 ? module_.State().r : 8000);
    ShowTable();
    ShowState();
    connect(&module_.Session(), &DesignSession::changed, this, &StudyWindow::FollowDesign);
}

StudyWindow::~StudyWindow() = default;

bool StudyWindow::Running() const {
    return runner_->Running();
}

QString StudyWindow::Reason() const {
    return reason_->text();
}

QString StudyWindow::Prediction() const {
    return prediction_->text();
}

QString StudyWindow::Landing() const {
    return landing_->text();
}

// Leaves the key and the values unset: StartStudy fills them in, and adds a band if one was
// entered.
std::optional<StudyRequest> StudyWindow::Request() const {
    if (!module_.ResultsShown() || module_.InvalidReason()) {
        return std::nullopt;
    }
    StudyRequest request;
    request.design =
        DesignCase{module_.Session().Document(), module_.State(), module_.PipeAsBuilt()};
    request.tuning = module_.Session().TuningSettingsInUse();
    request.decimalSeparator = separator_;
    return request;
}

void StudyWindow::FollowDesign() {
    if (module_.Generation() != generation_) {
        generation_ = module_.Generation();
        FillDimensions();
    }
    const DesignDocument& now = module_.Session().Document();
    // A dropped run sends no `finished`, so the note, the progress bar and runEnded have to be
    // seen to here instead of in Finished.
    if (runner_->Running() && (!SameDesign(now, running_) || module_.InvalidReason())) {
        runner_->Drop();
        runNote_ = QStringLiteral("The study was cancelled: the design changed.");
        // What it was to tell is gone with it.
        (purpose_ == Purpose::Current ? prediction_ : landing_)->clear();
        progress_->setValue(0);
        progress_->setFormat(QStringLiteral("%p%"));
        emit runEnded();
    }
    // Worked out anew at each change, so going back to the studied design lifts the mark, provided
    // the design is valid. A predicted move, by contrast, is thrown away below and does not come
    // back.
    stale_ = study_.has_value() && (!SameDesign(now, studied_) || module_.InvalidReason().has_value());
    if (move_ && !SameDesign(now, moved_)) {
        move_.reset();
        prediction_->clear();
        landing_->clear();
    }
    ShowState();
}

void StudyWindow::Run() {
    // ParseDimension and StudyValues answer with either a value or a message; a message becomes
    // the note and nothing is started.
    const auto key =
        ParseDimension(dimension_->currentData().toString().toStdString(), module_.PipeAsBuilt());
    if (const auto* said = std::get_if<std::string>(&key)) {
        runNote_ = QString::fromStdString(*said);
        ShowState();
        return;
    }
    auto values = StudyValues(from_->value(), to_->value(), step_->value());
    if (const auto* said = std::get_if<std::string>(&values)) {
        runNote_ = QString::fromStdString(*said);
        runNote_[0] = runNote_[0].toUpper();
        runNote_ += QLatin1Char('.');
        ShowState();
        return;
    }
    StartStudy(std::get<DimensionKey>(key), std::get<std::vector<double>>(std::move(values)),
               Purpose::Study);
}

void StudyWindow::Cancel() {
    runner_->Cancel();
    ShowState();
}

void StudyWindow::StartStudy(const DimensionKey& key, std::vector<double> values, Purpose purpose) {
    auto request = Request();
    if (!request || runner_->Running()) {
        return;
    }
    request->key = key;
    request->values = std::move(values);
    const double low = bandLow_->value();
    const double high = bandHigh_->value();
    // Both at 0 leaves the request without a band of its own. 6000 to 9000 is taken; 0 to 9000,
    // 6000 to 0 and 9000 to 9000 are refused with the note.
    if (low > 0 || high > 0) {
        if (!(low > 0 && high > low)) {
            runNote_ = QStringLiteral(
                "The band must run from a speed above 0 to a higher one, "
                "or both be the design's.");
            ShowState();
            return;
        }
        request->band = SpeedBand{low, high};
    }
    // Copied before the request is moved into the runner. FollowDesign checks the session against
    // this copy during the run, and Finished keeps it as the document of the study shown.
    running_ = request->design.document;
    purpose_ = purpose;
    runNote_.clear();
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%p%"));
    runner_->Start(std::move(*request));
    ShowState();
}

void StudyWindow::Finished(const StudyResult& study) {
    progress_->setValue(1000);
    int cancelled = 0;
    int failed = 0;
    for (const StudyStep& step : study.steps) {
        cancelled += step.status == StepStatus::Cancelled ? 1 : 0;
        failed += step.status == StepStatus::Failed ? 1 : 0;
    }
    // Cancelled steps take precedence over failed ones: with 2 cancelled and 1 failed of 5, the
    // note speaks of the 2 alone.
    if (cancelled > 0) {
        runNote_ = QStringLiteral("Cancelled: %1 of %2 steps did not finish.")
                       .arg(cancelled)
                       .arg(study.steps.size());
    } else if (failed > 0) {
        runNote_ = QStringLiteral("%1 of %2 steps could not be run; the table says why.")
                       .arg(failed)
                       .arg(study.steps.size());
    }
    // A run for a prediction leaves the study on show untouched. A confirming run replaces it,
    // just as an ordinary study does, and fills the landing text as well.
    if (purpose_ == Purpose::Current) {
        ShowPrediction(study);
    } else {
        study_ = study;
        studied_ = running_;
        stale_ = false;
        if (purpose_ == Purpose::Confirm) {
            ShowLanding(study);
        }
        ShowStudy();
    }
    ShowState();
    emit runEnded();
}

void StudyWindow::ShowStudy() {
    if (study_) {
        plots_->Show(*study_);
    } else {
        plots_->Clear();
    }
    // The replot is queued for the event loop, so several requests in one go cost a single redraw.
    plot_->replot(QCustomPlot::rpQueuedReplot);
    ShowTable();
}

void StudyWindow::ShowTable() {
    const QString unit = study_ ? QString::fromStdString(study_->key.Unit()) : QString();
    const auto edge = [&](bool low) {
        if (!study_ || !study_->band) {
            return low ? QStringLiteral("Power at band's low edge")
                       : QStringLiteral("Power at band's high edge");
        }
        return QStringLiteral("Power at %1 (kW)")
            .arg(Speed(low ? study_->band->low : study_->band->high));
    };
    // The labels go by position and must stay in the order of the Column enum, which the cells
    // below use.
    table_->setHorizontalHeaderLabels(
        {study_ ? QStringLiteral("%1 (%2)").arg(QString::fromStdString(study_->key.Text()), unit)
                : QStringLiteral("Value"),
         QStringLiteral("Peak power at"), QStringLiteral("Peak power (kW)"), edge(true),
         edge(false), QStringLiteral("Plugging collapses at"), QStringLiteral("Note")});
    const int rows = study_ ? static_cast<int>(study_->steps.size()) : 0;
    table_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const StudyStep& step = study_->steps[static_cast<std::size_t>(row)];
        const StepFigures& f = step.figures;
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(column == Note
                                       ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            table_->setItem(row, column, item);
            return item;
        };
        // A figure the step does not have gives an empty cell, not a zero.
        const auto power = [&](const std::optional<double>& kW) {
            return kW ? Figure(*kW, 2) : QString();
        };
        QPixmap swatch(12, 12);
        // The row is the step's index, so the swatch gets that step's colour from StepColour and
        // ties the row to its curves.
        swatch.fill(StepColour(static_cast<std::size_t>(row)));
        cell(Value, Figure(step.value, 2))->setIcon(QIcon(swatch));
        cell(PeakSpeed, f.peakRpm ? Speed(*f.peakRpm) : QString());
        cell(PeakPower, power(f.peakPower));
        cell(LowEdge, power(f.lowEdgePower));
        cell(HighEdge, power(f.highEdgePower));
        cell(Collapse, f.collapse ? Speed(f.collapse->rpm) : QString());
        cell(Note,
             step.status == StepStatus::Done ? QString() : QString::fromStdString(step.problem));
    }
    table_->resizeColumnsToContents();
}

void StudyWindow::ShowState() {
    const bool running = runner_->Running();
    const auto invalid = module_.InvalidReason();
    const bool usable = module_.ResultsShown() && !invalid;
    run_->setEnabled(usable && !running);
    cancel_->setEnabled(running && !runner_->Cancelling());
    predict_->setEnabled(usable && !running);
    confirm_->setEnabled(usable && !running && move_.has_value());
    dimension_->setEnabled(!running);
    bandLow_->setEnabled(!running);
    bandHigh_->setEnabled(!running);
    // The enabled effect fades the plot, while the table is greyed by being disabled.
    grey_->setEnabled(stale_);
    table_->setEnabled(!stale_);
    QString reason;
    // The first cause that holds is the one told: no results, then an invalid design, then a stale
    // study. The run's note is added after it, or stands alone.
    if (!module_.ResultsShown()) {
        reason = QStringLiteral("No design has been calculated yet.");
    } else if (invalid) {
        reason = *invalid;
    } else if (stale_) {
        reason = QStringLiteral("The design has changed since this study: run it again.");
    }
    if (!runNote_.isEmpty()) {
        reason = reason.isEmpty() ? runNote_ : reason + QLatin1Char(' ') + runNote_;
    }
    reason_->setText(reason);
    reason_->setVisible(!reason.isEmpty());
}

}  // namespace ostivo
