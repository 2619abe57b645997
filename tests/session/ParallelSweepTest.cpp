// The threaded sweep gives the same bytes as one thread.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "SimulatedDesign.h"
#include "EngineSimulation.h"
#include "ParallelSweep.h"

namespace ostivo::simulation::test {
namespace {

// Compares the bytes and not the values: 0.0 and -0.0 count as different, and a NaN equals one of
// the same bits, where == says the opposite in both cases.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ParallelSweep, FourThreadsGiveTheBytesOfOne) {
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cells = 60;
    // Seven speeds do not divide by a chunk of 2: three pairs leave one over.
    s.sweepChunk = 2;
    const auto speeds = SweepSpeeds(6000, 9000, 7);
    int calls = 0;
    const auto one = sweep::RunParallelSweep(design.pipe, design.engine, s, speeds, 1);
    const auto four =
        sweep::RunParallelSweep(design.pipe, design.engine, s, speeds, 4, [&](int, int total) {
            // A plain int without a lock: the count relies on progress calls that do not overlap
            // and are over before the sweep returns.
            ++calls;
            EXPECT_EQ(total, 7);
        });
    // The plain RunSweep is the third way to the same bytes, so an error shared by both calls of
    // RunParallelSweep would show as well.
    const auto inline_ = RunSweep(design.pipe, design.engine, s, speeds);
    EXPECT_EQ(calls, 7);
    // The sizes are asserted first, because the loop indexes all three results with the same i.
    ASSERT_EQ(one.size(), speeds.size());
    ASSERT_EQ(four.size(), speeds.size());
    ASSERT_EQ(inline_.size(), speeds.size());
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        for (const auto* other : {&four[i], &inline_[i]}) {
            EXPECT_EQ(one[i].status, other->status);
            EXPECT_EQ(one[i].cycles, other->cycles);
            // memcmp counts bytes, hence sizeof(double) times the 360 values of the pressure
            // trace.
            EXPECT_EQ(std::memcmp(one[i].portPressure.data(), other->portPressure.data(),
                                  sizeof(double) * 360),
                      0)
                << i;
            EXPECT_TRUE(SameBits(one[i].rpm, other->rpm));
            EXPECT_TRUE(SameBits(one[i].plugging, other->plugging));
            EXPECT_TRUE(SameBits(one[i].suction, other->suction));
            EXPECT_TRUE(SameBits(one[i].deliveryRatio, other->deliveryRatio));
            EXPECT_TRUE(SameBits(one[i].trappingEfficiency, other->trappingEfficiency));
            EXPECT_TRUE(SameBits(one[i].pipeMeanTemperature, other->pipeMeanTemperature));
        }
    }
}

// Sweeps of other lengths and chunks on one pool: each the bytes of the sweep run alone in one
// thread, for any number of workers, with one progress over all their speeds.
TEST(ParallelSweep, SweepsOnOnePoolGiveEachTheBytesOfItsOwn) {
    const Design design = DefaultDesign();
    std::vector<sweep::SweepJob> jobs;
    // Count, chunk and cells of each job. The counts 5, 3 and 4 add up to the 12 that the progress
    // below must report as its total.
    for (const auto& [count, chunk, cells] : {std::tuple{5, 1, 60}, {3, 3, 50}, {4, 2, 70}}) {
        SimulationSettings s;
        s.cells = cells;
        s.sweepChunk = chunk;
        EngineData engine = design.engine;
        // Adds 5, 3 and 4 in turn, so a job run with the engine of another would not match its own
        // sweep run alone.
        engine.transferDuration += count;  // each its own engine too
        jobs.push_back({design.pipe, engine, s, SweepSpeeds(6000, 9000, count)});
    }
    std::vector<std::vector<SpeedResult>> alone;
    for (const auto& job : jobs) {
        alone.push_back(RunSweep(job.pipe, job.engine, job.settings, job.speeds));
    }
    // One worker, as many workers as jobs, and more workers than jobs but fewer than the 12
    // speeds.
    for (const unsigned threads : {1u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        std::vector<int> finished(jobs.size(), 0);
        int lastDone = 0;
        sweep::SweepsWatch watch;
        watch.progress = [&](const sweep::SweepProgress& p) {
            EXPECT_EQ(p.total, 12);
            // The count may repeat from one call to the next but may not fall, even when the
            // workers finish speeds of different jobs in mixed order.
            EXPECT_GE(p.done, lastDone);
            lastDone = p.done;
        };
        // The index counts within the job's own speeds, not over all 12, so job and index together
        // find the speed that the result must carry.
        watch.finished = [&](int job, int index, const SpeedResult& r) {
            ++finished[static_cast<std::size_t>(job)];
            EXPECT_TRUE(SameBits(r.rpm, jobs[static_cast<std::size_t>(job)]
                                            .speeds[static_cast<std::size_t>(index)]));
        };
        const auto together = sweep::RunParallelSweeps(jobs, threads, watch);
        EXPECT_EQ(lastDone, 12);
        ASSERT_EQ(together.size(), jobs.size());
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            // With the index checked in the callback, this count shows that as many results were
            // told for a job as it has speeds: 5, 3 and 4.
            EXPECT_EQ(finished[j], static_cast<int>(jobs[j].speeds.size()));
            ASSERT_EQ(together[j].size(), alone[j].size());
            for (std::size_t i = 0; i < alone[j].size(); ++i) {
                EXPECT_EQ(std::memcmp(together[j][i].portPressure.data(),
                                      alone[j][i].portPressure.data(), sizeof(double) * 360),
                          0)
                    << j << " " << i;
                EXPECT_TRUE(SameBits(together[j][i].plugging, alone[j][i].plugging));
                EXPECT_TRUE(SameBits(together[j][i].brakePower, alone[j][i].brakePower));
                EXPECT_EQ(together[j][i].cycles, alone[j][i].cycles);
            }
        }
    }
    // No jobs at all, with four threads and an empty watch: the call must come back with an empty
    // result and not wait for work.
    EXPECT_TRUE(sweep::RunParallelSweeps({}, 4, {}).empty());
}

}  // namespace
}  // namespace ostivo::simulation::test
