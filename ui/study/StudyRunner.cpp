#include "StudyRunner.h"

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <thread>

namespace ostivo {

struct StudyRunner::Job {
    int id = 0;
    std::atomic<bool> cancel{false};
    std::jthread thread;  // declared last: joined before the flag it reads goes
};

StudyRunner::StudyRunner(QObject* parent) : QObject(parent) {}

StudyRunner::~StudyRunner() {
    if (running_) {
        running_->cancel = true;
    }
    for (auto& job : dropped_) {
        job->cancel = true;
    }
    running_.reset();
    dropped_.clear();
}

bool StudyRunner::Cancelling() const {
    return running_ && running_->cancel;
}

void StudyRunner::Cancel() {
    if (running_) {
        running_->cancel = true;
    }
}

void StudyRunner::Drop() {
    if (running_) {
        running_->cancel = true;
        dropped_.push_back(std::move(running_));
    }
}

void StudyRunner::Ended(int id, const StudyResult& study) {
    const auto dropped = std::find_if(dropped_.begin(), dropped_.end(),
                                      [id](const auto& job) { return job->id == id; });
    if (dropped != dropped_.end()) {
        dropped_.erase(dropped);  // its worker has posted its last: the join is brief
        return;
    }
    if (!running_ || running_->id != id) {
        return;
    }
    running_.reset();
    emit finished(study);
}

bool StudyRunner::Start(StudyRequest request) {
    if (running_) {
        return false;
    }
    auto job = std::make_unique<Job>();
    job->id = ++nextJob_;
    const int id = job->id;
    StudyWatch watch;
    watch.cancel = &job->cancel;
    watch.progress = [this, id](const sweep::SweepProgress& p) {
        QMetaObject::invokeMethod(
            this,
            [this, id, p] {
                if (running_ && running_->id == id) {
                    emit progressed(p.share, p.done, p.total);
                }
            },
            Qt::QueuedConnection);
    };
    job->thread = std::jthread([this, request = std::move(request), watch, id] {
        StudyResult study = RunStudy(request, watch);
        QMetaObject::invokeMethod(
            this, [this, id, study = std::move(study)] { Ended(id, study); }, Qt::QueuedConnection);
    });
    running_ = std::move(job);
    return true;
}

}  // namespace ostivo
