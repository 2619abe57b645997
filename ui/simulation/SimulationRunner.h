#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "EngineSimulation.h"
#include "SimulationCase.h"
#include "WorkerJobs.h"

namespace ostivo {

// The simulation tab's runs on worker threads: one run at a time, a single speed or a sweep. What
// a worker finds comes back queued to the runner's thread and is told there by signal; a job let
// go (Drop) is cancelled and never heard of again, so the tab can start the next at once while the
// old worker winds down.
class SimulationRunner final : public QObject {
    Q_OBJECT

  public:
    enum class Kind { Trace, Sweep };

    explicit SimulationRunner(QObject* parent = nullptr);
    // Cancels what runs and waits for its workers.
    ~SimulationRunner() override;

    // Worker threads of a sweep; 0 (the default): one per hardware thread.
    void SetThreads(unsigned threads) { threads_ = threads; }

    // One run of `run` at `rpm`, or its sweep over `speeds`; refused (false) while a job runs.
    bool StartTrace(const SimulationCase& run, const simulation::SimulationSettings& settings,
                    double rpm);
    bool StartSweep(const SimulationCase& run, const simulation::SimulationSettings& settings,
                    const std::vector<double>& speeds);

    // Asks the job to stop; `finished` follows with the speeds not run as cancelled.
    void Cancel();
    // Lets the job go: cancelled, and nothing more of it is told.
    void Drop();

    std::optional<Kind> Running() const;
    bool Cancelling() const;

  signals:
    // How far the job has got: the share of its work done (a speed's share of its cycle cap) and,
    // for a sweep, the speeds finished of all.
    void progressed(double share, int done, int total);
    // A speed of the sweep has ended, at `index` among its speeds.
    void speedFinished(int index, const simulation::SpeedResult& result);
    // The job has ended: every speed, in order; those not run are cancelled.
    void finished(Kind kind, const std::vector<simulation::SpeedResult>& results);

  private:
    // The worker's last word: the results of job `id`, told if it is the one running.
    void Ended(int id, const std::vector<simulation::SpeedResult>& results);

    unsigned threads_ = 0;
    Kind kind_ = Kind::Trace;  // of the job running
    WorkerJobs jobs_{*this};
};

}  // namespace ostivo
