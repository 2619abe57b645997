#pragma once

#include <QObject>

#include "StudyRun.h"
#include "WorkerJobs.h"

namespace ostivo {

// The study window's runs on a worker thread, one at a time: what the worker finds comes back
// queued to the runner's thread and is told there by signal. A run let go (Drop) is cancelled and
// never heard of again.
class StudyRunner final : public QObject {
    Q_OBJECT

  public:
    explicit StudyRunner(QObject* parent = nullptr);
    // Cancels what runs and waits for its workers.
    ~StudyRunner() override;

    // Refused (false) while a study runs.
    bool Start(StudyRequest request);
    // Asks the study to stop; `finished` follows with the steps not finished cancelled.
    void Cancel();
    void Drop();

    bool Running() const { return jobs_.Running(); }
    bool Cancelling() const { return jobs_.Cancelling(); }

  signals:
    // The share of the whole study's work done, and its speeds finished of all.
    void progressed(double share, int done, int total);
    void finished(const ostivo::StudyResult& study);

  private:
    WorkerJobs jobs_{*this};
};

}  // namespace ostivo
