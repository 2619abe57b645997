// The simulation panel's runs: started on the runner for the inputs on screen, their progress and
// the sweep's speeds shown as they come, their results kept with the inputs they belong to.
#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "SimulationPanel.h"

namespace ostivo {

using simulation::RunStatus;
using simulation::SpeedResult;

// Hands a trace or a sweep to runner_ and shows what comes back. Start keeps copies of the case,
// the settings and the speeds that the results will belong to, then starts the runner. Progressed
// moves the bar, Arrived fills a sweep's slots in arriving_ one speed at a time, and Finished puts
// the full results in their place, or drops them if a speed did not finish.
SimulationPanel::~SimulationPanel() = default;

void SimulationPanel::Run() {
    Start(Kind::Trace);
}

void SimulationPanel::Sweep() {
    Start(Kind::Sweep);
}

void SimulationPanel::Cancel() {
    runner_->Cancel();
    ShowState();
}

void SimulationPanel::Start(Kind kind) {
    if (Busy() || !case_ || !problem_.isEmpty() ||
        !(kind == Kind::Trace ? runProblem_ : sweepProblem_).isEmpty()) {
        return;
    }
    runMessage_.clear();
    runFault_ = false;
    if (kind == Kind::Trace) {
        traceCase_ = *case_;
        traceSettings_ = inputs_.settings;
        traceSpeed_ = RunSpeed(*case_, inputs_);
        runner_->StartTrace(*traceCase_, traceSettings_, traceSpeed_);
        progress_->setRange(0, 1000);
        progress_->setValue(0);
    } else {
        sweepCase_ = *case_;
        sweepSettings_ = inputs_.settings;
        sweepSpeeds_ = SweepSpeedsFor(*case_, inputs_);
        sweep_.clear();  // the new sweep takes its place speed by speed
        // One empty slot per speed, made before the runner starts because Arrived drops an index
        // that has no slot.
        arriving_.assign(sweepSpeeds_.size(), std::nullopt);
        runner_->StartSweep(*sweepCase_, sweepSettings_, sweepSpeeds_);
        Progressed(0, 0, static_cast<int>(sweepSpeeds_.size()));
    }
    ShowView();
    ShowState();
}

void SimulationPanel::Progressed(double share, int done, int total) {
    if (runner_->Running() == Kind::Sweep) {
        // A hundredth of a speed at a time, so that the bar moves within a slow one.
        progress_->setRange(0, 100 * total);
        // With 12 speeds and a share of 0.375 the range is 1200 and the value 450.
        progress_->setValue(static_cast<int>(std::lround(share * 100 * total)));
        progress_->setFormat(QStringLiteral("%1 of %2 speeds").arg(done).arg(total));
    } else {
        // Relies on the range of 0 to 1000 that Start set: a share of 0.25 gives 250.
        progress_->setValue(static_cast<int>(std::lround(share * 1000)));
    }
}

void SimulationPanel::Arrived(int index, const SpeedResult& result) {
    const auto at = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned one and is refused too, as is a result that
    // comes after Finished has emptied arriving_.
    if (at < arriving_.size() && result.status == RunStatus::Done) {
        arriving_[at] = result;
        ShowView();
        ShowState();
    }
}

void SimulationPanel::Finished(Kind kind, const std::vector<SpeedResult>& results) {
    const auto stopped = std::find_if(results.begin(), results.end(),
                                      [](const auto& r) { return r.status != RunStatus::Done; });
    const auto fault = std::find_if(results.begin(), results.end(),
                                    [](const auto& r) { return r.status == RunStatus::Fault; });
    // A fault is not Done either, so testing it first keeps it from being told as a cancellation.
    if (fault != results.end()) {
        runFault_ = true;
        runMessage_ = QStringLiteral("The run at %1 rpm stopped: %2")
                          .arg(Figure(fault->rpm, 0), QString::fromStdString(fault->message));
    } else if (stopped != results.end()) {
        runMessage_ = kind == Kind::Trace ? QStringLiteral("The run was cancelled.")
                                          : QStringLiteral("The sweep was cancelled.");
    }
    if (kind == Kind::Trace) {
        // Empty results count as no trace, because front() below needs an element.
        if (stopped != results.end() || results.empty()) {
            traceCase_.reset();
            trace_.reset();
        } else {
            trace_ = results.front();
        }
    } else {
        arriving_.clear();
        // Speeds that had already arrived go too when the sweep is cut short.
        if (stopped != results.end()) {
            sweepCase_.reset();
            sweep_.clear();
        } else {
            sweep_ = results;
        }
    }
    ShowIdleProgress();
    ShowView();
    ShowState();
    emit runEnded();
}

}  // namespace ostivo
