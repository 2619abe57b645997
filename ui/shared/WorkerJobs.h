#pragma once

// A window's work on worker threads, one job at a time. Each job has its number and its cancel
// flag; what its worker tells comes back queued to the owner's thread and is heard only while the
// job is still the one running. A job let go (Drop) is cancelled and winds down unheard.

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace ostivo {

class WorkerJobs {
  public:
    struct Job {
        int id = 0;
        std::atomic<bool> cancel{false};
        std::jthread thread;  // declared last: joined before the flag it reads goes
    };

    // What the workers tell is queued to `owner`, which outlives this.
    explicit WorkerJobs(QObject& owner) : owner_(owner) {}
    // Cancels every job and waits for its worker.
    ~WorkerJobs();
    WorkerJobs(const WorkerJobs&) = delete;
    WorkerJobs& operator=(const WorkerJobs&) = delete;

    bool Running() const { return running_ != nullptr; }
    bool Cancelling() const { return running_ && running_->cancel; }
    void Cancel();
    void Drop();

    // The new job, now the one running, whose worker the caller starts; none while one runs.
    Job* Start();

    // `tell` on the owner's thread, if job `id` is still the one running by then.
    template <typename Tell>
    void Post(int id, Tell tell) {
        QMetaObject::invokeMethod(
            &owner_,
            [this, id, tell = std::move(tell)]() mutable {
                if (running_ && running_->id == id) {
                    tell();
                }
            },
            Qt::QueuedConnection);
    }

    // The last word of job `id`'s worker, on the owner's thread. True when it was the job running,
    // which is over now; a job let go is released, its worker having posted its last.
    bool End(int id);

  private:
    QObject& owner_;
    int nextJob_ = 0;
    std::unique_ptr<Job> running_;
    std::vector<std::unique_ptr<Job>> dropped_;  // cancelled, winding down
};

}  // namespace ostivo
