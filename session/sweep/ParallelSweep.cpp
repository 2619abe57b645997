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
        if (permille > told_) {
            Tell(permille);
        }
    }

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

std::vector<SpeedResult> RunParallelSweep(const PipeSections& pipe,
                                          const simulation::EngineData& engine,
                                          const simulation::SimulationSettings& settings,
                                          const std::vector<double>& speeds, unsigned threads,
                                          const SweepWatch& watch) {
    const int total = static_cast<int>(speeds.size());
    const int chunks = simulation::SweepChunkCount(total, settings);
    std::vector<std::vector<SpeedResult>> byChunk(static_cast<std::size_t>(chunks));
    std::atomic<int> nextChunk{0};
    Tally tally(watch, total);
    simulation::ChunkWatch chunkWatch;
    if (watch.progress) {
        chunkWatch.progress = [&tally](int index, double share) { tally.Moved(index, share); };
    }
    chunkWatch.finished = [&tally](int index, const SpeedResult& r) { tally.Finished(index, r); };

    const auto work = [&] {
        for (int chunk = nextChunk.fetch_add(1); chunk < chunks; chunk = nextChunk.fetch_add(1)) {
            byChunk[static_cast<std::size_t>(chunk)] = simulation::RunSweepChunk(
                pipe, engine, settings, speeds, chunk, watch.cancel, chunkWatch);
        }
    };

    unsigned workers = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    workers = std::min(workers, static_cast<unsigned>(std::max(chunks, 1)));
    {
        std::vector<std::jthread> pool;
        pool.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) {
            pool.emplace_back(work);
        }
    }
    std::vector<SpeedResult> results;
    results.reserve(speeds.size());
    for (auto& chunk : byChunk) {
        for (auto& r : chunk) {
            results.push_back(std::move(r));
        }
    }
    return results;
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
        watch.finished = [&progress, total = static_cast<int>(speeds.size()), done = 0](
                             int, const SpeedResult&) mutable { progress(++done, total); };
    }
    return RunParallelSweep(pipe, engine, settings, speeds, threads, watch);
}

}  // namespace ostivo::sweep
