/*
 * Runs a single speed or a sweep on a worker thread and reports back by signals on the runner's
 * own thread. Both starts take a job from jobs_, hand its thread copies of the inputs and tag
 * everything it sends with the job's id. Progress goes through jobs_.Post, and the results arrive
 * last through a queued call to Ended.
 */
#include "SimulationRunner.h"

#include <QMetaObject>
#include <cmath>

#include "ParallelSweep.h"

namespace ostivo {

using simulation::SpeedResult;

SimulationRunner::SimulationRunner(QObject* parent) : QObject(parent) {}

SimulationRunner::~SimulationRunner() = default;

std::optional<SimulationRunner::Kind> SimulationRunner::Running() const {
    // kind_ keeps its value after a job ends, so it counts only while jobs_ is running.
    return jobs_.Running() ? std::optional<Kind>(kind_) : std::nullopt;
}

bool SimulationRunner::Cancelling() const {
    return jobs_.Cancelling();
}

void SimulationRunner::Cancel() {
    jobs_.Cancel();
}

void SimulationRunner::Drop() {
    jobs_.Drop();
}

void SimulationRunner::Ended(int id, const std::vector<SpeedResult>& results) {
    // End refuses the id of a job that is no longer the current one, so the late results of a
    // dropped job are not told.
    if (jobs_.End(id)) {
        emit finished(kind_, results);
    }
}

bool SimulationRunner::StartTrace(const SimulationCase& run,
                                  const simulation::SimulationSettings& settings, double rpm) {
    WorkerJobs::Job* job = jobs_.Start();
    if (job == nullptr) {
        return false;
    }
    // Set only once a job is granted, so a refused start leaves the running job's kind alone.
    kind_ = Kind::Trace;
    const int id = job->id;
    const std::atomic<bool>* cancel = &job->cancel;
    // The case and settings are captured by value, as the caller's references may be gone while
    // the worker runs.
    job->thread = std::jthread([this, run, settings, rpm, id, cancel] {
        // A thousandth at a time: the bar cannot show finer, and the queue stays short.
        long told = -1;
        const auto progress = [this, id, &told](double share) {
            // A share of 0.1234 gives 123 and is posted; 0.1239 gives 123 again and is not.
            // Starting at -1 lets a share of 0 through.
            const auto permille = static_cast<long>(std::floor(1000.0 * share));
            if (permille > told) {
                told = permille;
                jobs_.Post(id, [this, share] { emit progressed(share, 0, 1); });
            }
        };
        const SpeedResult result = simulation::SimulateSpeed(run.pipe, run.engine, settings, rpm,
                                                             nullptr, cancel, progress);
        QMetaObject::invokeMethod(
            this, [this, id, result] { Ended(id, {result}); }, Qt::QueuedConnection);
    });
    return true;
}

bool SimulationRunner::StartSweep(const SimulationCase& run,
                                  const simulation::SimulationSettings& settings,
                                  const std::vector<double>& speeds) {
    WorkerJobs::Job* job = jobs_.Start();
    if (job == nullptr) {
        return false;
    }
    kind_ = Kind::Sweep;
    const int id = job->id;
    sweep::SweepWatch watch;
    watch.cancel = &job->cancel;
    watch.progress = [this, id](const sweep::SweepProgress& p) {
        jobs_.Post(id, [this, p] { emit progressed(p.share, p.done, p.total); });
    };
    watch.finished = [this, id](int index, const SpeedResult& r) {
        jobs_.Post(id, [this, index, r] { emit speedFinished(index, r); });
    };
    // The thread count is copied here, so a later SetThreads acts on the next sweep only.
    job->thread = std::jthread([this, run, settings, speeds, threads = threads_, id, watch] {
        const std::vector<SpeedResult> results =
            sweep::RunParallelSweep(run.pipe, run.engine, settings, speeds, threads, watch);
        QMetaObject::invokeMethod(
            this, [this, id, results] { Ended(id, results); }, Qt::QueuedConnection);
    });
    return true;
}

}  // namespace ostivo
