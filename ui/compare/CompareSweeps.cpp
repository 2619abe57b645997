/*
 * Runs a list of sweeps one after another on a background thread and reports them as signals.
 * Start moves the jobs into the thread, which hands back progress, each completed sweep and the
 * end under the run's id. The cancel flag is shared with the thread: the loop reads it around each
 * sweep, and the sweep itself gets it too.
 */
#include "CompareSweeps.h"

#include <QMetaObject>
#include <thread>

#include "ParallelSweep.h"

namespace ostivo {

CompareSweeps::CompareSweeps(QObject* parent) : QObject(parent) {}

CompareSweeps::~CompareSweeps() = default;

void CompareSweeps::Cancel() {
    jobs_.Cancel();
}

bool CompareSweeps::Start(std::vector<Job> jobs) {
    WorkerJobs::Job* run = jobs_.Start();
    if (run == nullptr) {
        return false;
    }
    double total = 0;
    for (const Job& job : jobs) {
        total += static_cast<double>(job.speeds.size());
    }
    run->thread = std::jthread([this, id = run->id, cancel = &run->cancel, jobs = std::move(jobs),
                                total, threads = threads_] {
        double before = 0;
        for (std::size_t i = 0; i < jobs.size() && !*cancel; ++i) {
            const Job& job = jobs[i];
            sweep::SweepWatch watch;
            watch.cancel = cancel;
            watch.progress = [this, id, before, total, &job](const sweep::SweepProgress& p) {
                // Weighted by speeds, not by designs: with jobs of 10 and 30 speeds, halfway
                // through the second gives (10 + 0.5 * 30) / 40 = 0.625.
                const double share =
                    (before + p.share * static_cast<double>(job.speeds.size())) / total;
                jobs_.Post(id, [this, share] { emit progressed(share); });
            };
            auto results = sweep::RunParallelSweep(job.run.pipe, job.run.engine, job.settings,
                                                   job.speeds, threads, watch);
            before += static_cast<double>(job.speeds.size());
            // A sweep during which the run was cancelled is not announced, so `swept` stands for
            // complete results only.
            if (*cancel) {
                break;
            }
            jobs_.Post(id, [this, index = static_cast<int>(i), results = std::move(results)] {
                emit swept(index, results);
            });
        }
        // Read before the job ends: its flag goes with it.
        const bool cancelled = *cancel;
        QMetaObject::invokeMethod(
            this,
            [this, id, cancelled] {
                if (jobs_.End(id)) {
                    emit finished(cancelled);
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace ostivo
