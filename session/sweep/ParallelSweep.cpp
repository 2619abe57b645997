/*
 * Spreads the chunks of a speed sweep over a pool of threads that draw chunk numbers from one
 * shared counter, then joins the chunks' results in chunk order, whatever order they finished in.
 */
#include "ParallelSweep.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace ostivo::sweep {

using simulation::SpeedResult;

std::vector<SpeedResult> RunParallelSweep(const simulation::PipeShape& pipe,
                                          const simulation::EngineData& engine,
                                          const simulation::SimulationSettings& settings,
                                          const std::vector<double>& speeds, unsigned threads,
                                          const std::function<void(int, int)>& progress,
                                          const std::atomic<bool>* cancel) {
    const int total = static_cast<int>(speeds.size());
    const int chunks = simulation::SweepChunkCount(total, settings);
    // One slot per chunk, written only by the worker that drew its number, so the slots need no
    // lock.
    std::vector<std::vector<SpeedResult>> byChunk(static_cast<std::size_t>(chunks));
    std::atomic<int> nextChunk{0};
    std::atomic<int> done{0};
    std::mutex progressMutex;

    const auto work = [&] {
        for (int chunk = nextChunk.fetch_add(1); chunk < chunks; chunk = nextChunk.fetch_add(1)) {
            byChunk[static_cast<std::size_t>(chunk)] =
                simulation::RunSweepChunk(pipe, engine, settings, speeds, chunk, cancel, [&] {
                    const int finished = done.fetch_add(1) + 1;
                    // Calling an empty std::function throws, and empty is the default here.
                    if (progress) {
                        const std::lock_guard lock(progressMutex);
                        progress(finished, total);
                    }
                });
        }
    };

    unsigned workers = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    // No more workers than chunks: 3 chunks on 8 hardware threads start 3. With no chunks, one
    // worker starts and finds nothing to do.
    workers = std::min(workers, static_cast<unsigned>(std::max(chunks, 1)));
    {
        // The jthreads join when the pool leaves this block, so byChunk is complete before it is
        // read below.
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

}  // namespace ostivo::sweep
