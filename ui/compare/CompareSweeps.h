#pragma once

#include <QObject>
#include <vector>

#include "EngineSimulation.h"
#include "SimulationCase.h"
#include "WorkerJobs.h"

namespace ostivo {

// The sweep of each design of the comparison, one design after another on worker threads (each
// sweep on every core): what a worker finds comes back queued to this object's thread.
class CompareSweeps final : public QObject {
    Q_OBJECT

  public:
    // One design's sweep: its pipe and engine, its own settings and speeds.
    struct Job {
        SimulationCase run;
        simulation::SimulationSettings settings;
        std::vector<double> speeds;
    };

    explicit CompareSweeps(QObject* parent = nullptr);
    // Cancels what runs and waits for its workers.
    ~CompareSweeps() override;

    // Worker threads of a sweep; 0 (the default): one per hardware thread.
    void SetThreads(unsigned threads) { threads_ = threads; }

    // Runs `jobs` in order; refused (false) while a run goes.
    bool Start(std::vector<Job> jobs);
    // Asks the run to stop; `finished` follows.
    void Cancel();
    bool Running() const { return jobs_.Running(); }

  signals:
    // The share of all the sweeps' speeds done.
    void progressed(double share);
    // Job `index` has ended, every speed done.
    void swept(int index, const std::vector<simulation::SpeedResult>& results);
    // The run has ended; `cancelled` when it was stopped first.
    void finished(bool cancelled);

  private:
    unsigned threads_ = 0;
    WorkerJobs jobs_{*this};
};

}  // namespace ostivo
