// The collapse of the plugging on hand-made sweeps whose answer is known.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SweepFigures.h"

namespace ostivo::simulation::test {
namespace {

std::vector<SpeedResult> Sweep(const std::vector<double>& rpm, const std::vector<double>& plugging,
                               const std::vector<double>& temperature) {
    std::vector<SpeedResult> sweep(rpm.size());
    for (std::size_t i = 0; i < rpm.size(); ++i) {
        sweep[i].rpm = rpm[i];
        sweep[i].plugging = plugging[i];
        sweep[i].pipeMeanTemperature = temperature[i];
    }
    return sweep;
}

TEST(SweepFigures, CollapseIsWherePluggingFallsThroughItsMidLevelAboveTheMaximum) {
    // The maximum 1.5 bar at 3,000 rpm, the lowest beyond it 0.3 bar at 7,000: the level is 0.9
    // bar, passed three quarters of the way from 5,000 (1.2 bar) to 6,000 rpm (0.8 bar), where
    // the pipe is at 815 K. Below the maximum the plugging falls under the level (2,000 rpm); above
    // it, it dips towards the level (4,000 rpm) without passing it, and rises after the lowest.
    std::vector<SpeedResult> sweep = Sweep({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},
                                           {1.0, 0.8, 1.5, 1.0, 1.2, 0.8, 0.3, 0.6, 0.55},
                                           {900, 880, 860, 840, 800, 820, 830, 850, 870});
    const auto collapse = PluggingCollapse(sweep);
    ASSERT_TRUE(collapse.has_value());
    EXPECT_DOUBLE_EQ(collapse->peakRpm, 3000);
    EXPECT_DOUBLE_EQ(collapse->peakPlugging, 1.5);
    EXPECT_DOUBLE_EQ(collapse->floorRpm, 7000);
    EXPECT_DOUBLE_EQ(collapse->floorPlugging, 0.3);
    EXPECT_DOUBLE_EQ(collapse->level, 0.9);
    EXPECT_NEAR(collapse->rpm, 5750, 1e-9);
    EXPECT_NEAR(collapse->pipeMeanTemperature, 815, 1e-9);

    // A speed that stopped with a fault has no figures: the collapse is the same without it.
    SpeedResult fault;
    fault.status = RunStatus::Fault;
    fault.rpm = 4500;
    sweep.insert(sweep.begin() + 4, fault);
    const auto skipped = PluggingCollapse(sweep);
    ASSERT_TRUE(skipped.has_value());
    EXPECT_NEAR(skipped->rpm, 5750, 1e-9);
}

TEST(SweepFigures, NoCollapseWhenNothingAboveTheMaximumLiesBelowIt) {
    const struct {
        const char* what;
        std::vector<SpeedResult> sweep;
    } cases[] = {
        {"an empty sweep", {}},
        {"one speed", Sweep({6000}, {1.2}, {800})},
        {"rising to the top speed", Sweep({5000, 6000, 7000}, {1.0, 1.1, 1.3}, {800, 810, 820})},
        {"flat beyond the maximum",
         Sweep({5000, 6000, 7000, 8000}, {1.0, 1.3, 1.3, 1.3}, {800, 810, 820, 830})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PluggingCollapse(c.sweep).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
