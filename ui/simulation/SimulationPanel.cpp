/*
 * Decides what the panel can run and which results still hold, and puts that into the plots,
 * buttons and texts. Show stores the new inputs and calls Refresh, which rebuilds the case,
 * collects the reasons against running and compares the inputs kept with each result with the
 * present ones. What no longer matches is dropped, greyed or, if still running, let go. ShowView
 * and ShowState display the members Refresh has settled, so they come last. The panel can run when
 * case_ is set and problem_ is empty.
 */
#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>

#include "NumberConventions.h"
#include "NumberSpinBox.h"

namespace ostivo {

using simulation::SpeedResult;

namespace {

// Where a greyed button keeps its own tool tip while it says why it is greyed.
constexpr const char* kOwnTip = "ostivoOwnToolTip";

// Greys `button` with `why` as its tool tip, or gives it back its own.
void GreyWithReason(QPushButton* button, bool enabled, const QString& why) {
    // Saved on the first call only: later the button may be carrying a reason, which would then be
    // kept as its own tip.
    if (!button->property(kOwnTip).isValid()) {
        button->setProperty(kOwnTip, button->toolTip());
    }
    button->setEnabled(enabled);
    // A button greyed without a reason, as both are while a run goes on good inputs, shows its own
    // tip.
    button->setToolTip(!enabled && !why.isEmpty() ? why : button->property(kOwnTip).toString());
}

}  // namespace

void SimulationPanel::Show(const DesignState& design, bool valid, const QString& faultReason,
                           const TuningSettings& settings,
                           const std::optional<PipeSections>& pipe) {
    design_ = design;
    pipe_ = pipe ? *pipe : SectionsOf(design);
    haveDesign_ = true;
    valid_ = valid;
    faultReason_ = faultReason;
    tuning_ = settings;
    // The fields are refilled only when the inputs differ, so a new design alone does not touch
    // them.
    if (settings.simulation != inputs_) {
        inputs_ = settings.simulation;
        ShowInputs();
    }
    Refresh();
}

void SimulationPanel::SetThreads(unsigned threads) {
    runner_->SetThreads(threads);
}

bool SimulationPanel::Busy() const {
    return runner_->Running().has_value();
}

QString SimulationPanel::Reason() const {
    return reason_->text();
}

QString SimulationPanel::Figure(double value, int decimals) const {
    // Rounded first, since NumberToText is given no number of decimals.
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
        auto read = ReadSimulationCase(design_, pipe_, tuning_, separator_);
        if (const auto* problem = std::get_if<TuningProblem>(&read)) {
            problem_ = QString::fromStdString(problem->reason);
        } else {
            case_ = std::get<SimulationCase>(read);
        }
    }
    // A case that was read can still be refused here. case_ then stays set beside a filled
    // problem_, which is why both are tested for usable.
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
        // The single run and the sweep are checked apart, so speeds refused for one leave the
        // other's button usable.
        if (auto reason = ValidateSpeeds(*case_, inputs_, true, false)) {
            runProblem_ = QString::fromStdString(*reason);
        }
        if (auto reason = ValidateSpeeds(*case_, inputs_, false, true)) {
            sweepProblem_ = QString::fromStdString(*reason);
        }
    }

    // Results, and a run under way, belong to the inputs they were started for.
    const bool traceHolds = usable && traceCase_ && traceCase_->SameRun(*case_) &&
                            traceSettings_ == inputs_.settings &&
                            traceSpeed_ == RunSpeed(*case_, inputs_);
    // A result holds while the case, the solver's settings and the speeds all equal those it was
    // started with. The speeds are worked out again from the case and the inputs for the
    // comparison.
    const bool sweepHolds = usable && sweepCase_ && sweepCase_->SameRun(*case_) &&
                            sweepSettings_ == inputs_.settings &&
                            sweepSpeeds_ == SweepSpeedsFor(*case_, inputs_);
    const auto running = runner_->Running();
    // Other inputs that can run clear what the old ones gave; inputs that cannot keep it greyed.
    const bool dropTrace = usable && traceCase_ && !traceHolds && running != Kind::Trace;
    // A sweep under way is left to the block further down, which also has to let its job go.
    const bool dropSweep = usable && sweepCase_ && !sweepHolds && running != Kind::Sweep;
    if (dropTrace || dropSweep) {
        // The last run's message and fault go with the results they spoke of.
        runMessage_.clear();
        runFault_ = false;
    }
    if (dropTrace) {
        traceCase_.reset();
        trace_.reset();
    }
    if (dropSweep) {
        sweepCase_.reset();
        sweep_.clear();
    }
    // Inputs that cannot run make both holds false, so a run under way is let go then too, while
    // finished results stay on screen greyed.
    if (running && !(*running == Kind::Trace ? traceHolds : sweepHolds)) {
        runner_->Drop();
        const bool sweep = *running == Kind::Sweep;
        (sweep ? sweepCase_ : traceCase_).reset();
        if (sweep) {
            sweep_.clear();
            // The speeds that had already arrived go as well: no part of a sweep is kept.
            arriving_.clear();
        } else {
            trace_.reset();
        }
        runFault_ = false;
        runMessage_ = sweep ? QStringLiteral("The sweep was cancelled: its inputs changed.")
                            : QStringLiteral("The run was cancelled: its inputs changed.");
        emit runEnded();
    }
    // Busy is asked anew because `running` was read before the Drop. A run that still goes keeps
    // its own progress on the bar.
    if ((dropTrace || dropSweep || running) && !Busy()) {
        ShowIdleProgress();
    }
    // Under inputs that can run, results that do not match were dropped above, so what is left is
    // stale only when the inputs cannot run.
    stale_ = !usable && (trace_.has_value() || !sweep_.empty());
    ShowView();
    ShowState();
}

void SimulationPanel::ShowIdleProgress() {
    progress_->setFormat(QStringLiteral("%p%"));
    // A sweep of 12 speeds shows 12 of 12, a single run 1 of 1 and no result 0 of 1. The range is
    // never 0 to 0, which Qt draws as a busy indicator.
    if (!sweep_.empty()) {
        progress_->setRange(0, static_cast<int>(sweep_.size()));
        progress_->setValue(static_cast<int>(sweep_.size()));
    } else {
        progress_->setRange(0, 1);
        progress_->setValue(trace_ ? 1 : 0);
    }
}

void SimulationPanel::ShowView() {
    const bool sweeping = runner_->Running() == Kind::Sweep;
    // Results are shown with the case they were computed for, the trace's before the sweep's, so
    // greyed ones keep their own port events and bands. The present case serves only when there
    // are no results.
    const std::optional<SimulationCase>& run =
        trace_ ? traceCase_ : (!sweep_.empty() || sweeping ? sweepCase_ : case_);
    std::vector<SpeedResult> sweep = sweep_;
    if (sweeping) {
        // Speeds that have not arrived are skipped; the others keep the order of their index.
        for (const auto& arrived : arriving_) {
            if (arrived) {
                sweep.push_back(*arrived);
            }
        }
    }
    view_ = run ? ViewOf(*run, trace_, std::move(sweep)) : SimulationView{};
    if (sweeping) {
        // ViewOf knows only the speeds that are done, so the whole list of the sweep is added
        // here.
        view_.sweepSpeeds = sweepSpeeds_;
    }
    plots_->Show(view_);
    // Queued, so several refreshes in one turn of the event loop draw the plots once.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void SimulationPanel::ShowState() {
    const bool usable = case_ && problem_.isEmpty();
    const auto running = runner_->Running();
    GreyWithReason(runButton_, usable && runProblem_.isEmpty() && !running,
                   !usable ? problem_ : runProblem_);
    GreyWithReason(sweepButton_, usable && sweepProblem_.isEmpty() && !running,
                   !usable ? problem_ : sweepProblem_);
    // Greyed after one cancel, while the workers wind down.
    cancel_->setEnabled(running && !runner_->Cancelling());
    export_->setEnabled(!running && !stale_ && (trace_.has_value() || !sweep_.empty()));
    ShowApplicable();
    grey_->setEnabled(stale_);

    QStringList reasons;
    for (const QString* reason : {&runProblem_, &sweepProblem_}) {
        if (!reason->isEmpty()) {
            reasons << *reason;
        }
    }
    // The first that applies is shown: what stops everything, then the reasons of the run and the
    // sweep on a line each, then the fault of the last run.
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
    if (const QString power = PeakPowerSentence(sweep_, separator_); !power.isEmpty()) {
        lines << power;
    }
    if (sweepCase_) {
        const QString collapse = CollapseSentence(*sweepCase_, sweep_, separator_);
        if (!collapse.isEmpty()) {
            lines << collapse;
        }
    }
    // Progress takes the place of the last run's message. A fault is left out here because the
    // reason label tells it.
    if (running == Kind::Trace) {
        lines << QStringLiteral("Running at %1 rpm...").arg(Figure(traceSpeed_, 0));
    } else if (running == Kind::Sweep) {
        int arrived = 0;
        for (const auto& speed : arriving_) {
            arrived += speed ? 1 : 0;
        }
        lines << QStringLiteral("Sweeping: %1 of %2 speeds done...")
                     .arg(arrived)
                     .arg(sweepSpeeds_.size());
    } else if (!runFault_ && !runMessage_.isEmpty()) {
        lines << runMessage_;
    }
    summary_->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace ostivo
