// The sweep of speeds: the speeds, the chunks they are cut into and the runs of each chunk.
#include "EngineSimulation.h"

#include <algorithm>

namespace ostivo::simulation {

// Evenly spaced speeds with both ends included: 4000 to 8000 in 5 gives steps of 1000. A count
// below 1 gives an empty list.
std::vector<double> SweepSpeeds(double low, double high, int count) {
    std::vector<double> speeds;
    if (count < 1) {
        return speeds;
    }
    speeds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A single speed is the low end, which also avoids dividing by zero. The product with the
        // double comes first, so the division isn't an integer one.
        speeds.push_back(count == 1 ? low : low + (high - low) * i / (count - 1));
    }
    return speeds;
}

// Rounds up, so a last partial chunk counts: 10 speeds in chunks of 4 give (10 + 3) / 4 = 3. A
// chunk size below 1 is taken as 1, here and in RunSweepChunk, and the two must agree.
int SweepChunkCount(int speeds, const SimulationSettings& settings) {
    const int chunk = std::max(settings.sweepChunk, 1);
    return speeds <= 0 ? 0 : (speeds + chunk - 1) / chunk;
}

std::vector<SpeedResult> RunSweepChunk(const PipeSections& pipe, const EngineData& engine,
                                       const SimulationSettings& settings,
                                       const std::vector<double>& speeds, int chunk,
                                       const std::atomic<bool>* cancel, const ChunkWatch& watch) {
    const int size = std::max(settings.sweepChunk, 1);
    const int total = static_cast<int>(speeds.size());
    // Chunk 2 of 10 speeds in fours covers indices 8 and 9. A chunk past the end comes out empty.
    const int begin = std::clamp(chunk * size, 0, total);
    const int end = std::min(begin + size, total);
    std::vector<SpeedResult> results;
    // Handed from one speed to the next within the chunk and fresh at its start, so a chunk needs
    // nothing from the others. Changing the chunk size changes which speeds start fresh.
    DuctState warm;
    for (int i = begin; i < end; ++i) {
        const double rpm = speeds[static_cast<std::size_t>(i)];
        std::function<void(double)> progress;
        if (watch.progress) {
            // The index is the speed's place in the whole sweep, not in the chunk.
            progress = [&watch, i](double share) { watch.progress(i, share); };
        }
        results.push_back(SimulateSpeed(pipe, engine, settings, rpm, &warm, cancel, progress));
        // A run that did not finish must not pass its state on to the next speed. The loop still
        // goes on, so each speed of the chunk has a result, cancelled ones included.
        if (results.back().status != RunStatus::Done) {
            warm = DuctState{};
        }
        if (watch.finished) {
            watch.finished(i, results.back());
        }
    }
    return results;
}

// Runs the chunks one after another on the calling thread and joins their results in the order of
// the speeds.
std::vector<SpeedResult> RunSweep(const PipeSections& pipe, const EngineData& engine,
                                  const SimulationSettings& settings,
                                  const std::vector<double>& speeds,
                                  const std::function<void(int, int)>& progress,
                                  const std::atomic<bool>* cancel) {
    std::vector<SpeedResult> results;
    const int total = static_cast<int>(speeds.size());
    for (int chunk = 0; chunk < SweepChunkCount(total, settings); ++chunk) {
        // Results are appended only once a chunk returns, so the count starts from the earlier
        // chunks and the callback advances it within this one.
        int done = static_cast<int>(results.size());
        ChunkWatch watch;
        watch.finished = [&](int, const SpeedResult&) {
            if (progress) {
                progress(++done, total);
            }
        };
        for (SpeedResult& r : RunSweepChunk(pipe, engine, settings, speeds, chunk, cancel, watch)) {
            results.push_back(std::move(r));
        }
    }
    return results;
}

}  // namespace ostivo::simulation
