/*
 * Spreads the chunks of several sweeps over one pool of threads and puts the results back by sweep
 * and speed. The workers take chunks from a shared list through an atomic counter and store each
 * result in a slot of its own, so only the progress needs a lock. That progress runs through one
 * tally, which counts all speeds by a single running index and calls the watcher from whichever
 * worker reports. The single-sweep forms wrap their arguments as one job and take the same path.
 */
#include "ParallelSweep.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace ostivo::sweep {

using simulation::SpeedResult;

namespace {

// The sweep's progress from every worker: each speed's share, summed as they change.
class Tally {
  public:
    Tally(const SweepWatch& watch, int total)
        : watch_(watch), total_(total), shares_(static_cast<std::size_t>(total), 0.0) {}

    void Moved(int index, double share) {
        const std::lock_guard lock(mutex_);
        Set(index, std::clamp(share, 0.0, 1.0));
        // A thousandth of the sweep at a time: the caller hears of it, not of every cycle.
        const auto permille = static_cast<long>(std::floor(1000.0 * sum_ / total_));
        // With 4 speeds and one of them half done, the figure is 1000 * 0.5 / 4 = 125, told only
        // if nothing that high was told before.
        if (permille > told_) {
            Tell(permille);
        }
    }

    // The result goes out before the progress that counts it, and the progress is told even when
    // the thousandth has not moved. Both calls are made with the mutex held: they never overlap,
    // and a slow watcher holds up the other workers' reports.
    void Finished(int index, const SpeedResult& result) {
        const std::lock_guard lock(mutex_);
        Set(index, 1.0);
        ++done_;
        if (watch_.finished) {
            watch_.finished(index, result);
        }
        Tell(static_cast<long>(std::floor(1000.0 * sum_ / total_)));
    }

  private:
    void Set(int index, double share) {
        double& held = shares_[static_cast<std::size_t>(index)];
        // Only the change is added, so a speed may report many times and still count for at most
        // one.
        sum_ += share - held;
        held = share;
    }

    void Tell(long permille) {
        told_ = std::max(told_, permille);
        if (watch_.progress) {
            // The running sum may stray by a rounding from the count it ends at.
            const double share = done_ == total_ ? 1.0 : std::clamp(sum_ / total_, 0.0, 1.0);
            watch_.progress(SweepProgress{done_, total_, share});
        }
    }

    const SweepWatch& watch_;
    const int total_;
    std::mutex mutex_;
    std::vector<double> shares_;
    double sum_ = 0;
    int done_ = 0;
    long told_ = 0;
};

}  // namespace

std::vector<std::vector<SpeedResult>> RunParallelSweeps(const std::vector<SweepJob>& jobs,
                                                        unsigned threads,
                                                        const SweepsWatch& watch) {
    // Every speed of every sweep by one index: a sweep's speeds follow the one before's.
    std::vector<int> first(jobs.size() + 1, 0);
    struct Chunk {
        std::size_t job = 0;
        int chunk = 0;
    };
    std::vector<Chunk> order;
    int most = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        first[j + 1] = first[j] + static_cast<int>(jobs[j].speeds.size());
        most = std::max(most, simulation::SweepChunkCount(static_cast<int>(jobs[j].speeds.size()),
                                                          jobs[j].settings));
    }
    // With two chunks in the first sweep and one in the second, the order is (0,0), (1,0), (0,1).
    for (int chunk = 0; chunk < most; ++chunk) {
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (chunk < simulation::SweepChunkCount(static_cast<int>(jobs[j].speeds.size()),
                                                    jobs[j].settings)) {
                order.push_back({j, chunk});
            }
        }
    }
    SweepWatch whole;
    whole.progress = watch.progress;
    if (watch.finished) {
        whole.finished = [&](int index, const SpeedResult& r) {
            // The last start not above the index is the sweep's own: sweeps of 3 and 2 speeds give
            // 0, 3, 5, so index 4 is speed 1 of sweep 1. Taking the last one also steps over a
            // sweep without speeds, whose start equals the next.
            const auto job = static_cast<std::size_t>(
                std::upper_bound(first.begin(), first.end(), index) - first.begin() - 1);
            watch.finished(static_cast<int>(job), index - first[job], r);
        };
    }
    Tally tally(whole, first.back());
    std::vector<std::vector<SpeedResult>> byChunk(order.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next.fetch_add(1); k < order.size(); k = next.fetch_add(1)) {
            const SweepJob& job = jobs[order[k].job];
            const int offset = first[order[k].job];
            simulation::ChunkWatch chunkWatch;
            if (watch.progress) {
                chunkWatch.progress = [&tally, offset](int index, double share) {
                    tally.Moved(offset + index, share);
                };
            }
            chunkWatch.finished = [&tally, offset](int index, const SpeedResult& r) {
                tally.Finished(offset + index, r);
            };
            // A set cancel does not end the loop: the remaining chunks still go through this call
            // with the flag, so that cancelled speeds keep their place in the results.
            byChunk[k] = simulation::RunSweepChunk(job.pipe, job.engine, job.settings, job.speeds,
                                                   order[k].chunk, watch.cancel, chunkWatch);
        }
    };

    // hardware_concurrency may return 0 when the count is unknown, and a pool of none would run
    // nothing.
    unsigned workers = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    workers = std::min(workers, static_cast<unsigned>(std::max<std::size_t>(order.size(), 1)));
    {
        // The block bounds the pool's life: each jthread joins as it is destroyed, so every slot
        // is written before the results are gathered below.
        std::vector<std::jthread> pool;
        pool.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) {
            pool.emplace_back(work);
        }
    }
    std::vector<std::vector<SpeedResult>> results(jobs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        results[j].reserve(jobs[j].speeds.size());
    }
    // Chunk by chunk in each sweep's order: the order list holds a sweep's chunks rising.
    for (std::size_t k = 0; k < order.size(); ++k) {
        for (auto& r : byChunk[k]) {
            results[order[k].job].push_back(std::move(r));
        }
    }
    return results;
}

std::vector<SpeedResult> RunParallelSweep(const PipeSections& pipe,
                                          const simulation::EngineData& engine,
                                          const simulation::SimulationSettings& settings,
                                          const std::vector<double>& speeds, unsigned threads,
                                          const SweepWatch& watch) {
    SweepsWatch whole;
    whole.cancel = watch.cancel;
    whole.progress = watch.progress;
    if (watch.finished) {
        whole.finished = [&watch](int, int index, const SpeedResult& r) {
            watch.finished(index, r);
        };
    }
    auto results = RunParallelSweeps({SweepJob{pipe, engine, settings, speeds}}, threads, whole);
    return std::move(results.front());
}

std::vector<SpeedResult> RunParallelSweep(const PipeSections& pipe,
                                          const simulation::EngineData& engine,
                                          const simulation::SimulationSettings& settings,
                                          const std::vector<double>& speeds, unsigned threads,
                                          const std::function<void(int, int)>& progress,
                                          const std::atomic<bool>* cancel) {
    SweepWatch watch;
    watch.cancel = cancel;
    if (progress) {
        // The count lives in the lambda and needs no atomic, as the tally makes the calls one at a
        // time. It counts finished speeds rather than using the index, since speeds may end out of
        // order.
        watch.finished = [&progress, total = static_cast<int>(speeds.size()), done = 0](
                             int, const SpeedResult&) mutable { progress(++done, total); };
    }
    return RunParallelSweep(pipe, engine, settings, speeds, threads, watch);
}

}  // namespace ostivo::sweep
