/*
 * Runs a study on a worker thread and brings its progress and result back to the runner's thread,
 * each tied to the job's id.
 */
#include "StudyRunner.h"

namespace ostivo {

StudyRunner::StudyRunner(QObject* parent) : QObject(parent) {}

StudyRunner::~StudyRunner() = default;

void StudyRunner::Cancel() {
    jobs_.Cancel();
}

void StudyRunner::Drop() {
    jobs_.Drop();
}

bool StudyRunner::Start(StudyRequest request) {
    WorkerJobs::Job* job = jobs_.Start();
    if (job == nullptr) {
        return false;
    }
    const int id = job->id;
    StudyWatch watch;
    watch.cancel = &job->cancel;
    watch.progress = [this, id](const sweep::SweepProgress& p) {
        jobs_.Post(id, [this, p] { emit progressed(p.share, p.done, p.total); });
    };
    job->thread = std::jthread([this, request = std::move(request), watch, id] {
        StudyResult study = RunStudy(request, watch);
        QMetaObject::invokeMethod(
            this,
            [this, id, study = std::move(study)] {
                // The result is told only if End still accepts this id, so one queued by a run
                // that was since dropped goes no further.
                if (jobs_.End(id)) {
                    emit finished(study);
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace ostivo
