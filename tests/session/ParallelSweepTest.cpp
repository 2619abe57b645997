// The threaded sweep gives the same bytes as one thread.
#include <gtest/gtest.h>

#include <cstring>

#include "SimulatedDesign.h"
#include "EngineSimulation.h"
#include "ParallelSweep.h"

namespace ostivo::simulation::test {
namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ParallelSweep, FourThreadsGiveTheBytesOfOne) {
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cells = 60;
    s.sweepChunk = 2;
    const auto speeds = SweepSpeeds(6000, 9000, 7);
    int calls = 0;
    const auto one = sweep::RunParallelSweep(design.pipe, design.engine, s, speeds, 1);
    const auto four =
        sweep::RunParallelSweep(design.pipe, design.engine, s, speeds, 4, [&](int, int total) {
            ++calls;
            EXPECT_EQ(total, 7);
        });
    const auto inline_ = RunSweep(design.pipe, design.engine, s, speeds);
    EXPECT_EQ(calls, 7);
    ASSERT_EQ(one.size(), speeds.size());
    ASSERT_EQ(four.size(), speeds.size());
    ASSERT_EQ(inline_.size(), speeds.size());
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        for (const auto* other : {&four[i], &inline_[i]}) {
            EXPECT_EQ(one[i].status, other->status);
            EXPECT_EQ(one[i].cycles, other->cycles);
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

}  // namespace
}  // namespace ostivo::simulation::test
