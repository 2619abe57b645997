// The simulation panel's runs: each on a worker thread, its progress and results queued back to
// this thread, cancelled or retired when its inputs no longer hold.
#include "SimulationPanel.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "ParallelSweep.h"
#include "SimulationPanelJob.h"

namespace ostivo {

using simulation::RunStatus;
using simulation::SpeedResult;

// Runs one current trace or sweep on a worker thread and takes its results back on the panel's
// thread. Start copies the inputs, launches the worker and keeps its Job in running_; the worker
// reaches Progressed and Finished through queued calls, so it changes no panel state itself. A
// job's id tells a late call from a current one, and its generation tells whether its inputs still
// hold. Retire sets a job aside in retiring_ until its Finished arrives, and destruction joins
// whatever is left.
SimulationPanel::~SimulationPanel() {
    if (running_) {
        running_->cancel = true;
    }
    // Destroying a Job joins its thread, so the flag has to be raised first or this could wait for
    // the whole run. Retired jobs had theirs raised in Retire.
    running_.reset();
    retiring_.clear();
}

// Needs a current job, since running_ is used unchecked. The move empties running_, so a new run
// can start while the old worker winds down.
void SimulationPanel::Retire() {
    running_->cancel = true;
    retiring_.push_back(std::move(running_));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    emit runEnded();
}

void SimulationPanel::Run() {
    Start(Kind::Trace);
}

void SimulationPanel::Sweep() {
    Start(Kind::Sweep);
}

// Only raises the flag: the job stays current until its Finished arrives, and Start keeps refusing
// meanwhile.
void SimulationPanel::Cancel() {
    if (running_) {
        running_->cancel = true;
        cancel_->setEnabled(false);
    }
}

void SimulationPanel::Start(Kind kind) {
    if (running_ || !case_ || !problem_.isEmpty() ||
        !(kind == Kind::Trace ? runProblem_ : sweepProblem_).isEmpty()) {
        return;
    }
    const SimulationCase run = *case_;
    const simulation::SimulationSettings settings = inputs_.settings;
    auto job = std::make_unique<Job>();
    job->id = ++nextJob_;
    job->kind = kind;
    runMessage_.clear();
    runFault_ = false;
    const int id = job->id;
    // The pointer outlives the move into running_ below, because only the owner moves and not the
    // Job, and the thread is joined before the flag is destroyed.
    const std::atomic<bool>* cancel = &job->cancel;
    if (kind == Kind::Trace) {
        traceCase_ = run;
        traceSettings_ = settings;
        traceSpeed_ = RunSpeed(run, inputs_);
        job->generation = traceGeneration_;
        const double rpm = traceSpeed_;
        const unsigned generation = job->generation;
        progress_->setRange(0, 0);  // one speed: busy, no steps to count
        job->thread = std::jthread([this, run, settings, rpm, id, generation, cancel] {
            SpeedResult result =
                simulation::SimulateSpeed(run.pipe, run.engine, settings, rpm, nullptr, cancel);
            QMetaObject::invokeMethod(
                this,
                [this, id, generation, result] {
                    Finished(id, generation, std::vector<SpeedResult>{result});
                },
                Qt::QueuedConnection);
        });
    } else {
        sweepCase_ = run;
        sweepSettings_ = settings;
        sweepSpeeds_ = SweepSpeedsFor(run, inputs_);
        job->generation = sweepGeneration_;
        const std::vector<double> speeds = sweepSpeeds_;
        const unsigned generation = job->generation;
        const unsigned threads = threads_;
        progress_->setRange(0, static_cast<int>(speeds.size()));
        progress_->setValue(0);
        job->thread = std::jthread([this, run, settings, speeds, threads, id, generation, cancel] {
            std::vector<SpeedResult> results = sweep::RunParallelSweep(
                run.pipe, run.engine, settings, speeds, threads,
                [this, id](int done, int total) {
                    QMetaObject::invokeMethod(
                        this, [this, id, done, total] { Progressed(id, done, total); },
                        Qt::QueuedConnection);
                },
                cancel);
            QMetaObject::invokeMethod(
                this, [this, id, generation, results] { Finished(id, generation, results); },
                Qt::QueuedConnection);
        });
    }
    // The worker may already have posted, but queued calls wait for this thread's event loop, so
    // Finished cannot come before running_ is set.
    running_ = std::move(job);
    ShowState();
}

void SimulationPanel::Progressed(int id, int done, int total) {
    if (running_ && running_->id == id && running_->kind == Kind::Sweep) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    }
}

void SimulationPanel::Finished(int id, unsigned generation, std::vector<SpeedResult> results) {
    const auto retired = std::find_if(retiring_.begin(), retiring_.end(),
                                      [id](const auto& job) { return job->id == id; });
    if (retired != retiring_.end()) {
        retiring_.erase(retired);  // its worker has posted its last: the join is brief
        return;
    }
    if (!running_ || running_->id != id) {
        return;
    }
    const Kind kind = running_->kind;
    running_.reset();
    const unsigned current = kind == Kind::Trace ? traceGeneration_ : sweepGeneration_;
    // Results of an older generation are dropped: a trace started at generation 3 is ignored once
    // traceGeneration_ is 4.
    if (generation == current) {
        const auto stopped = std::find_if(results.begin(), results.end(), [](const auto& r) {
            return r.status != RunStatus::Done;
        });
        const auto fault = std::find_if(results.begin(), results.end(),
                                        [](const auto& r) { return r.status == RunStatus::Fault; });
        // A fault also counts as not Done, so it is tested first; otherwise it would be reported
        // as a cancelled run.
        if (fault != results.end()) {
            runFault_ = true;
            runMessage_ = QStringLiteral("The run at %1 rpm stopped: %2")
                              .arg(Figure(fault->rpm, 0), QString::fromStdString(fault->message));
        } else if (stopped != results.end()) {
            runMessage_ = kind == Kind::Trace ? QStringLiteral("The run was cancelled.")
                                              : QStringLiteral("The sweep was cancelled.");
        }
        // One speed that is not Done discards the whole sweep, so no partial one is kept here.
        if (stopped != results.end()) {
            (kind == Kind::Trace ? traceCase_ : sweepCase_).reset();
            if (kind == Kind::Trace) {
                trace_.reset();
            } else {
                sweep_.clear();
            }
        } else if (kind == Kind::Trace) {
            trace_ = results.front();
        } else {
            sweep_ = std::move(results);
        }
    }
    if (kind == Kind::Sweep && progress_->maximum() > 0 && sweep_.empty()) {
        progress_->setValue(0);
    }
    // Start's range of 0 to 0 shows a busy bar; a real range ends that, full with a trace and
    // empty without.
    if (kind == Kind::Trace) {
        progress_->setRange(0, 1);
        progress_->setValue(trace_ ? 1 : 0);
    }
    ShowView();
    ShowState();
    emit runEnded();
}

}  // namespace ostivo
