#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPushButton>

#include "NumberConventions.h"
#include "SimulationPanelJob.h"

namespace ostivo {

using simulation::SpeedResult;

void SimulationPanel::Show(const DesignState& design, bool valid, const QString& faultReason,
                           const TuningSettings& settings) {
    design_ = design;
    haveDesign_ = true;
    valid_ = valid;
    faultReason_ = faultReason;
    tuning_ = settings;
    if (settings.simulation != inputs_) {
        inputs_ = settings.simulation;
        ShowInputs();
    }
    Refresh();
}

QString SimulationPanel::Reason() const {
    return reason_->text();
}

QString SimulationPanel::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

void SimulationPanel::Refresh() {
    case_.reset();
    problem_.clear();
    if (!haveDesign_) {
        problem_ = QStringLiteral("No design has been calculated yet.");
    } else if (!valid_) {
        problem_ = faultReason_.isEmpty()
                       ? QStringLiteral("The design has no results: calculate it first.")
                       : faultReason_;
    } else {
        auto read = ReadSimulationCase(design_, tuning_, separator_);
        if (const auto* problem = std::get_if<TuningProblem>(&read)) {
            problem_ = QString::fromStdString(problem->reason);
        } else {
            case_ = std::get<SimulationCase>(read);
        }
    }
    if (case_) {
        if (auto reason = ValidateSimulationInputs(inputs_)) {
            problem_ = QString::fromStdString(*reason);
        } else if (auto pipe = simulation::Validate(case_->pipe, case_->engine, inputs_.settings)) {
            problem_ = QString::fromStdString(*pipe);
        }
    }
    const bool usable = case_ && problem_.isEmpty();
    runProblem_.clear();
    sweepProblem_.clear();
    if (usable) {
        if (auto reason = ValidateSpeeds(*case_, inputs_, true, false)) {
            runProblem_ = QString::fromStdString(*reason);
        }
        if (auto reason = ValidateSpeeds(*case_, inputs_, false, true)) {
            sweepProblem_ = QString::fromStdString(*reason);
        }
    }

    // Results, and a run under way, hold only while their inputs do.
    const bool traceHolds = usable && traceCase_ && traceCase_->SameRun(*case_) &&
                            traceSettings_ == inputs_.settings &&
                            traceSpeed_ == RunSpeed(*case_, inputs_);
    const bool sweepHolds = usable && sweepCase_ && sweepCase_->SameRun(*case_) &&
                            sweepSettings_ == inputs_.settings &&
                            sweepSpeeds_ == SweepSpeedsFor(*case_, inputs_);
    const bool dropping = (traceCase_ && !traceHolds) || (sweepCase_ && !sweepHolds);
    if (traceCase_ && !traceHolds) {
        ++traceGeneration_;
        traceCase_.reset();
        trace_.reset();
        runMessage_.clear();
        runFault_ = false;
        if (running_ && running_->kind == Kind::Trace) {
            Retire();
        }
    }
    if (sweepCase_ && !sweepHolds) {
        ++sweepGeneration_;
        sweepCase_.reset();
        sweep_.clear();
        runMessage_.clear();
        runFault_ = false;
        if (running_ && running_->kind == Kind::Sweep) {
            Retire();
        }
    }
    if (dropping && !running_) {
        ShowIdleProgress();
    }
    ShowView();
    ShowState();
}

void SimulationPanel::ShowIdleProgress() {
    if (!sweep_.empty()) {
        progress_->setRange(0, static_cast<int>(sweep_.size()));
        progress_->setValue(static_cast<int>(sweep_.size()));
    } else {
        progress_->setRange(0, 1);
        progress_->setValue(trace_ ? 1 : 0);
    }
}

void SimulationPanel::ShowView() {
    const std::optional<SimulationCase>& run =
        trace_ ? traceCase_ : (!sweep_.empty() ? sweepCase_ : case_);
    view_ = run ? ViewOf(*run, trace_, sweep_) : SimulationView{};
    plots_->Show(view_);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void SimulationPanel::ShowState() {
    const bool usable = case_ && problem_.isEmpty();
    runButton_->setEnabled(usable && runProblem_.isEmpty() && !running_);
    sweepButton_->setEnabled(usable && sweepProblem_.isEmpty() && !running_);
    cancel_->setEnabled(running_ != nullptr && !running_->cancel);
    export_->setEnabled(trace_.has_value() || !sweep_.empty());
    QStringList reasons;
    for (const QString* reason : {&runProblem_, &sweepProblem_}) {
        if (!reason->isEmpty()) {
            reasons << *reason;
        }
    }
    reason_->setText(!problem_.isEmpty()  ? problem_
                     : !reasons.isEmpty() ? reasons.join(QLatin1Char('\n'))
                     : runFault_          ? runMessage_
                                          : QString());

    QStringList lines;
    if (trace_) {
        const SpeedResult& r = *trace_;
        lines << QStringLiteral(
                     "Run at %1 rpm: %2 cycles%3; delivery ratio %4, trapping "
                     "efficiency %5, pipe mean %6 K.")
                     .arg(Figure(r.rpm, 0), QString::number(r.cycles),
                          r.capHit ? QStringLiteral(" (the cap, before it settled)")
                                   : QStringLiteral(""),
                          Figure(r.deliveryRatio, 3), Figure(r.trappingEfficiency, 3),
                          Figure(r.pipeMeanTemperature, 0));
    }
    if (const auto peak = PluggingPeak(sweep_)) {
        int capped = 0;
        for (const SpeedResult& r : sweep_) {
            capped += r.capHit ? 1 : 0;
        }
        lines << QStringLiteral(
                     "Sweep: plugging peaks at %1 rpm (%2 bar), the pipe at %3 K "
                     "there, delivery ratio %4%5.")
                     .arg(Figure(peak->rpm, 0), Figure(peak->plugging, 3),
                          Figure(peak->pipeMeanTemperature, 0), Figure(peak->deliveryRatio, 3),
                          capped > 0 ? QStringLiteral("; %1 speeds hit the cycle cap").arg(capped)
                                     : QString());
    }
    if (running_) {
        lines << (running_->kind == Kind::Trace ? QStringLiteral("Running...")
                                                : QStringLiteral("Sweeping..."));
    } else if (!runFault_ && !runMessage_.isEmpty()) {
        lines << runMessage_;
    }
    summary_->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace ostivo
