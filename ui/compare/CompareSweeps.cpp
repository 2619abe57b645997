#include "CompareSweeps.h"

#include <QMetaObject>

#include "ParallelSweep.h"

namespace ostivo {

struct CompareSweeps::Run {
    std::atomic<bool> cancel{false};
    std::jthread thread;  // declared last: joined before the flag it reads goes
};

CompareSweeps::CompareSweeps(QObject* parent) : QObject(parent) {}

CompareSweeps::~CompareSweeps() {
    if (running_) {
        running_->cancel = true;
    }
    running_.reset();
}

void CompareSweeps::Cancel() {
    if (running_) {
        running_->cancel = true;
    }
}

void CompareSweeps::Ended(Run* run) {
    if (running_.get() != run) {
        return;
    }
    const bool cancelled = running_->cancel;
    running_.reset();
    emit finished(cancelled);
}

bool CompareSweeps::Start(std::vector<Job> jobs) {
    if (running_) {
        return false;
    }
    auto run = std::make_unique<Run>();
    Run* id = run.get();
    double total = 0;
    for (const Job& job : jobs) {
        total += static_cast<double>(job.speeds.size());
    }
    run->thread = std::jthread([this, id, jobs = std::move(jobs), total, threads = threads_] {
        double before = 0;
        for (std::size_t i = 0; i < jobs.size() && !id->cancel; ++i) {
            const Job& job = jobs[i];
            sweep::SweepWatch watch;
            watch.cancel = &id->cancel;
            watch.progress = [this, id, before, total, &job](const sweep::SweepProgress& p) {
                const double share =
                    (before + p.share * static_cast<double>(job.speeds.size())) / total;
                QMetaObject::invokeMethod(
                    this,
                    [this, id, share] {
                        if (running_.get() == id) {
                            emit progressed(share);
                        }
                    },
                    Qt::QueuedConnection);
            };
            auto results = sweep::RunParallelSweep(job.run.pipe, job.run.engine, job.settings,
                                                   job.speeds, threads, watch);
            before += static_cast<double>(job.speeds.size());
            if (id->cancel) {
                break;
            }
            const int index = static_cast<int>(i);
            QMetaObject::invokeMethod(
                this,
                [this, id, index, results = std::move(results)] {
                    if (running_.get() == id) {
                        emit swept(index, results);
                    }
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this, [this, id] { Ended(id); }, Qt::QueuedConnection);
    });
    running_ = std::move(run);
    return true;
}

}  // namespace ostivo
