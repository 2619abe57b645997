// The default engine (the start-up design, the engine's cycle and the pipe's losses as they come)
// retargeted to a band 10 % above its own acoustic working band, at the tuning's gas temperature:
// the design found raises the band's mean brake power, the plugging collapse of its full sweep
// lies within 5 % of the band's top, and no trial nor the answer crosses a bound. The objective
// and the collapse are worked out here from sweeps of the designs' files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "InMemoryFields.h"
#include "ParallelSweep.h"
#include "Retarget.h"
#include "SimulationCase.h"
#include "SweepFigures.h"

namespace ostivo {
namespace {

DesignCase Calculate(const DesignDocument& document) {
    return std::get<DesignCase>(CalculateDocument(document, "."));
}

// The simulation's settings as they come but for half the cells along the pipe, which moves the
// band's mean power by a twentieth of a kilowatt and the collapse by some 20 rpm: the judge holds
// alike with the 300 cells the settings come with, four times as long to run.
TuningSettings Tuning() {
    TuningSettings tuning;
    tuning.simulation.settings.cells = 150;
    return tuning;
}

DesignCase DefaultCase() {
    DesignDocument document;
    document.inputs = InMemoryFields{}.inputs;
    document.tuning = Tuning();
    return Calculate(document);
}

SimulationCase RunOf(const DesignCase& design) {
    return std::get<SimulationCase>(
        ReadSimulationCase(design.state, design.pipe, Tuning(), "."));
}

// The mean brake power over 11 even speeds of the band, by the trapezoid rule.
double BandMean(const DesignCase& design, double low, double high) {
    const SimulationCase run = RunOf(design);
    const auto sweep =
        sweep::RunParallelSweep(run.pipe, run.engine, Tuning().simulation.settings,
                                simulation::SweepSpeeds(low, high, 11));
    double area = 0;
    for (std::size_t i = 0; i + 1 < sweep.size(); ++i) {
        EXPECT_EQ(sweep[i].status, simulation::RunStatus::Done);
        area +=
            (sweep[i].brakePower + sweep[i + 1].brakePower) / 2 * (sweep[i + 1].rpm - sweep[i].rpm);
    }
    return area / (high - low);
}

struct Case {
    const char* name;
    std::vector<const char*> keys;  // each with the default bound, 15 % of its value either way
    int budget;
};

const Case kCases[] = {
    {"the design speed", {"r"}, 20},
    {"the lengths to the baffle cone", {"L01", "L12", "L23", "L34", "L45", "L56"}, 40},
};

TEST(RetargetEngine, ABandTenPercentAboveItsOwnGetsItsCollapseNearTheTop) {
    const DesignCase design = DefaultCase();
    const SimulationCase run = RunOf(design);
    const auto own = BandAt(run, run.acoustic.gasTemperature);
    ASSERT_TRUE(own.has_value());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RetargetPlan plan;
        plan.bandLow = 1.1 * own->low;
        plan.bandHigh = 1.1 * own->high;
        plan.budget = c.budget;
        for (const char* name : c.keys) {
            const DimensionKey key = std::get<DimensionKey>(ParseDimension(name, design.pipe));
            const double value = *DimensionValue(key, design.state, design.pipe);
            plan.bounds.push_back({key, 0.85 * value, 1.15 * value});
        }
        auto done = Retarget(design, plan, 0, ".");
        ASSERT_TRUE(std::holds_alternative<RetargetResult>(done)) << std::get<std::string>(done);
        const RetargetResult& result = std::get<RetargetResult>(done);
        ASSERT_TRUE(result.improved);

        for (const SearchTrial& trial : result.search.trials) {
            for (std::size_t i = 0; i < plan.bounds.size(); ++i) {
                EXPECT_GE(trial.x[i], plan.bounds[i].low);
                EXPECT_LE(trial.x[i], plan.bounds[i].high);
            }
        }
        const DesignCase found = Calculate(result.best);
        for (const RetargetBound& b : plan.bounds) {
            const double value = *DimensionValue(b.key, found.state, found.pipe);
            EXPECT_GE(value, b.low) << b.key.Text();
            EXPECT_LE(value, b.high) << b.key.Text();
        }

        const double before = BandMean(design, plan.bandLow, plan.bandHigh);
        const double after = BandMean(found, plan.bandLow, plan.bandHigh);
        EXPECT_GT(after, before);

        // A full sweep of the design found, over the original's speeds.
        const SimulationCase foundRun = RunOf(found);
        const auto full = sweep::RunParallelSweep(
            foundRun.pipe, foundRun.engine, Tuning().simulation.settings,
            simulation::SweepSpeeds(0.6 * design.state.r, 1.4 * design.state.r, 41));
        const auto collapse = simulation::PluggingCollapse(full);
        ASSERT_TRUE(collapse.has_value());
        EXPECT_NEAR(collapse->rpm, plan.bandHigh, 0.05 * plan.bandHigh);
        // The figure the retarget reports is that of the same sweep.
        EXPECT_EQ(result.found.collapseRpm, collapse->rpm);
        std::printf("%s: band %.0f-%.0f rpm, mean %.2f -> %.2f kW, collapse %.0f rpm, %d trials\n",
                    c.name, plan.bandLow, plan.bandHigh, before, after, collapse->rpm,
                    result.search.Evaluations());
    }
}

TEST(RetargetEngine, ARefusedOrCancelledRetargetSaysWhy) {
    const DesignCase design = DefaultCase();
    RetargetPlan plan;
    plan.bandLow = 8000;
    plan.bandHigh = 9000;
    const DimensionKey header = std::get<DimensionKey>(ParseDimension("L01", design.pipe));
    plan.bounds.push_back({header, 120, 150});  // the design's L01 is shorter
    auto refused = Retarget(design, plan, 0, ".");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_NE(std::get<std::string>(refused).find("excludes the design's"), std::string::npos);

    plan.bounds.front() = {header, 100, 130};
    std::atomic<bool> cancel{true};
    RetargetWatch watch;
    watch.cancel = &cancel;
    auto cancelled = Retarget(design, plan, 0, ".", watch);
    ASSERT_TRUE(std::holds_alternative<std::string>(cancelled));
    EXPECT_EQ(std::get<std::string>(cancelled), "cancelled before its first trial");
}

}  // namespace
}  // namespace ostivo
