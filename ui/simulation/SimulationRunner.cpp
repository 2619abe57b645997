#include "SimulationRunner.h"

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "ParallelSweep.h"

namespace ostivo {

using simulation::SpeedResult;

struct SimulationRunner::Job {
    int id = 0;
    Kind kind = Kind::Trace;
    std::atomic<bool> cancel{false};
    std::jthread thread;  // declared last: joined before the flag it reads goes
};

SimulationRunner::SimulationRunner(QObject* parent) : QObject(parent) {}

SimulationRunner::~SimulationRunner() {
    if (running_) {
        running_->cancel = true;
    }
    running_.reset();
    dropped_.clear();
}

std::optional<SimulationRunner::Kind> SimulationRunner::Running() const {
    return running_ ? std::optional<Kind>(running_->kind) : std::nullopt;
}

bool SimulationRunner::Cancelling() const {
    return running_ && running_->cancel;
}

void SimulationRunner::Cancel() {
    if (running_) {
        running_->cancel = true;
    }
}

void SimulationRunner::Drop() {
    if (running_) {
        running_->cancel = true;
        dropped_.push_back(std::move(running_));
    }
}

std::unique_ptr<SimulationRunner::Job> SimulationRunner::NewJob(Kind kind) {
    auto job = std::make_unique<Job>();
    job->id = ++nextJob_;
    job->kind = kind;
    return job;
}

template <typename Tell>
void SimulationRunner::Post(int id, Tell tell) {
    QMetaObject::invokeMethod(
        this,
        [this, id, tell = std::move(tell)] {
            if (running_ && running_->id == id) {
                tell();
            }
        },
        Qt::QueuedConnection);
}

void SimulationRunner::Ended(int id, const std::vector<SpeedResult>& results) {
    const auto dropped = std::find_if(dropped_.begin(), dropped_.end(),
                                      [id](const auto& job) { return job->id == id; });
    if (dropped != dropped_.end()) {
        dropped_.erase(dropped);  // its worker has posted its last: the join is brief
        return;
    }
    if (!running_ || running_->id != id) {
        return;
    }
    const Kind kind = running_->kind;
    running_.reset();
    emit finished(kind, results);
}

bool SimulationRunner::StartTrace(const SimulationCase& run,
                                  const simulation::SimulationSettings& settings, double rpm) {
    if (running_) {
        return false;
    }
    auto job = NewJob(Kind::Trace);
    const int id = job->id;
    const std::atomic<bool>* cancel = &job->cancel;
    job->thread = std::jthread([this, run, settings, rpm, id, cancel] {
        // A thousandth at a time: the bar cannot show finer, and the queue stays short.
        long told = -1;
        const auto progress = [this, id, &told](double share) {
            const auto permille = static_cast<long>(std::floor(1000.0 * share));
            if (permille > told) {
                told = permille;
                Post(id, [this, share] { emit progressed(share, 0, 1); });
            }
        };
        const SpeedResult result = simulation::SimulateSpeed(run.pipe, run.engine, settings, rpm,
                                                             nullptr, cancel, progress);
        QMetaObject::invokeMethod(
            this, [this, id, result] { Ended(id, {result}); }, Qt::QueuedConnection);
    });
    running_ = std::move(job);
    return true;
}

bool SimulationRunner::StartSweep(const SimulationCase& run,
                                  const simulation::SimulationSettings& settings,
                                  const std::vector<double>& speeds) {
    if (running_) {
        return false;
    }
    auto job = NewJob(Kind::Sweep);
    const int id = job->id;
    sweep::SweepWatch watch;
    watch.cancel = &job->cancel;
    watch.progress = [this, id](const sweep::SweepProgress& p) {
        Post(id, [this, p] { emit progressed(p.share, p.done, p.total); });
    };
    watch.finished = [this, id](int index, const SpeedResult& r) {
        Post(id, [this, index, r] { emit speedFinished(index, r); });
    };
    job->thread = std::jthread([this, run, settings, speeds, threads = threads_, id, watch] {
        const std::vector<SpeedResult> results =
            sweep::RunParallelSweep(run.pipe, run.engine, settings, speeds, threads, watch);
        QMetaObject::invokeMethod(
            this, [this, id, results] { Ended(id, results); }, Qt::QueuedConnection);
    });
    running_ = std::move(job);
    return true;
}

}  // namespace ostivo
