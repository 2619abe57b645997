/*
 * Keeps at most one running job, and a list of cancelled ones whose workers have yet to finish.
 * Drop moves a job to that list without waiting for it; End releases it.
 */
#include "WorkerJobs.h"

#include <algorithm>

namespace ostivo {

WorkerJobs::~WorkerJobs() {
    // Every flag is set before the first join, so the workers wind down together and not one after
    // another.
    Cancel();
    for (auto& job : dropped_) {
        job->cancel = true;
    }
    running_.reset();
    dropped_.clear();
}

void WorkerJobs::Cancel() {
    if (running_) {
        running_->cancel = true;
    }
}

void WorkerJobs::Drop() {
    if (running_) {
        running_->cancel = true;
        dropped_.push_back(std::move(running_));
    }
}

WorkerJobs::Job* WorkerJobs::Start() {
    if (running_) {
        return nullptr;
    }
    running_ = std::make_unique<Job>();
    running_->id = ++nextJob_;
    return running_.get();
}

bool WorkerJobs::End(int id) {
    const auto dropped = std::find_if(dropped_.begin(), dropped_.end(),
                                      [id](const auto& job) { return job->id == id; });
    if (dropped != dropped_.end()) {
        dropped_.erase(dropped);  // the join is brief
        return false;
    }
    if (!running_ || running_->id != id) {
        return false;
    }
    running_.reset();
    return true;
}

}  // namespace ostivo
