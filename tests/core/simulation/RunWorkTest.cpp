// The bounds of a run: every physical setting within its range, with the reason naming it; the
// work estimated before the first step, against the steps the solver takes; runs beyond a few
// minutes refused before they start; progress that moves within a slow speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SimulatedDesign.h"
#include "EngineSimulation.h"
#include "ParallelSweep.h"
#include "RunWork.h"

namespace ostivo::simulation::test {
namespace {

double PipeMetres(const DesignState& p) {
    return (p.L01 + p.L12 + p.L23 + p.L34 + p.L45 + p.L56 + p.L67) / 1000.0;
}

// A cycle's steps as the Courant condition gives them for a wave of `speed` m/s.
double CourantSteps(const Design& d, const SimulationSettings& s, double rpm, double speed) {
    return (60.0 / rpm) * speed / (s.cfl * PipeMetres(d.calculated) / s.cells);
}

TEST(RunWork, EveryPhysicalSettingHasItsRangeAndReason) {
    struct Case {
        double SimulationSettings::*member;
        double low;
        double high;
        std::string reason;
    };
    using S = SimulationSettings;
    const Case cases[] = {
        {&S::gasConstant, 200, 400, "The gas constant R must be from 200 to 400 J/(kg K)."},
        {&S::gamma, 1.1, 1.67, "The ratio of specific heats must be from 1.1 to 1.67."},
        {&S::compressionRatio, 2, 30, "The compression ratio must be from 2 to 30."},
        {&S::exhaustPressure, 1, 20, "The cylinder pressure at EO must be from 1 to 20 bar."},
        {&S::exhaustTemperature, 600, 2500,
         "The cylinder temperature at EO must be from 600 to 2500 K."},
        {&S::exhaustDischarge, 0.3, 1,
         "The exhaust port discharge coefficient must be from 0.3 to 1."},
        {&S::transferAreaFactor, 0.3, 4,
         "The transfer area must be from 0.3 to 4 of the exhaust port's."},
        {&S::transferDischarge, 0.3, 1,
         "The transfer discharge coefficient must be from 0.3 to 1."},
        {&S::crankcaseVolumeFactor, 1, 10,
         "The crankcase volume must be from 1 to 10 swept volumes."},
        {&S::crankcasePressure, 0.5, 4, "The crankcase pressure at TO must be from 0.5 to 4 bar."},
        {&S::crankcaseTemperature, 250, 600,
         "The crankcase temperature at TO must be from 250 to 600 K."},
        {&S::ambientPressure, 0.5, 1.2, "The ambient pressure must be from 0.5 to 1.2 bar."},
        {&S::ambientTemperature, 220, 330, "The ambient temperature must be from 220 to 330 K."},
    };
    ASSERT_EQ(Validate(SimulationSettings{}), std::nullopt);
    for (const Case& c : cases) {
        for (const double good : {c.low, c.high}) {
            SimulationSettings s;
            s.*c.member = good;
            EXPECT_EQ(Validate(s), std::nullopt) << c.reason << " " << good;
        }
        for (const double bad : {std::nextafter(c.low, 0.0), std::nextafter(c.high, 1e300), 0.0,
                                 -c.high, 1e-300, 1e300, std::nan(""), HUGE_VAL}) {
            SimulationSettings s;
            s.*c.member = bad;
            EXPECT_EQ(Validate(s), std::optional<std::string>(c.reason)) << bad;
        }
    }
}

TEST(RunWork, TheEstimateHoldsTheStepsTheSolverTakes) {
    // The steps of real runs against the Courant condition for 1.3 times the sound speed of the
    // cylinder gas at EO: no run takes more, or much fewer.
    const Design design = DefaultDesign();
    SimulationSettings hot;
    hot.exhaustPressure = 20;
    hot.exhaustTemperature = 2500;
    SimulationSettings light;
    light.gasConstant = 400;
    light.gamma = 1.2;
    SimulationSettings fine;
    fine.cells = 600;
    fine.cfl = 0.4;
    const struct {
        const char* what;
        SimulationSettings settings;
    } cases[] = {{"the defaults", {}},
                 {"20 bar and 2500 K at EO", hot},
                 {"a light gas", light},
                 {"600 cells at Courant 0.4", fine}};
    for (const auto& c : cases) {
        for (const double rpm : {0.6 * design.rpm, design.rpm, 1.4 * design.rpm}) {
            const SpeedResult r = SimulateSpeed(design.pipe, design.engine, c.settings, rpm);
            ASSERT_EQ(r.status, RunStatus::Done) << c.what << ": " << r.message;
            const SimulationSettings& s = c.settings;
            const double sound = std::sqrt(s.gamma * s.gasConstant * s.exhaustTemperature);
            const double estimate = CourantSteps(design, s, rpm, 1.3 * sound);
            const double taken = r.steps / r.cycles;
            std::printf("%s at %.0f rpm: %.0f steps a cycle, estimated %.0f\n", c.what, rpm, taken,
                        estimate);
            EXPECT_LE(taken, 1.25 * estimate) << c.what << " at " << rpm;
            EXPECT_GE(taken, 0.5 * estimate) << c.what << " at " << rpm;
            const WorkEstimate work = EstimateWork(design.pipe, design.engine, s, {rpm});
            EXPECT_NEAR(work.stepsPerCycle, estimate, 1e-9 * estimate);
            EXPECT_NEAR(work.seconds, estimate * s.maxCycles * s.cells * 12e-9,
                        1e-9 * work.seconds);
            // The cap is on the whole run: four times the estimate to the cycle cap.
            EXPECT_NEAR(StepCap(design.pipe, design.engine, s, rpm), 4 * estimate * s.maxCycles,
                        1e-6 * estimate);
        }
    }
}

TEST(RunWork, HoursOfWorkAreRefusedBeforeTheFirstStep) {
    // A thousand cycles on the finest grid at the slowest speed ran for hours without a word; a
    // Courant number of a millionth took 94 s to fail at the old cap of steps per cycle.
    const Design design = DefaultDesign();
    SimulationSettings slow;
    slow.cells = 2000;
    slow.maxCycles = 1000;
    slow.convergedCycles = 999;
    slow.convergence = 1e-9;
    SimulationSettings tiny;
    tiny.cfl = 1e-6;
    const struct {
        const char* what;
        SimulationSettings settings;
        double rpm;
        const char* duration;
    } cases[] = {{"1000 cycles on 2000 cells at 100 rpm", slow, 100, "hours"},
                 {"Courant 1e-6", tiny, design.rpm, "days"}};
    for (const auto& c : cases) {
        const SimulationSettings& s = c.settings;
        const double sound = std::sqrt(s.gamma * s.gasConstant * s.exhaustTemperature);
        const double seconds =
            CourantSteps(design, s, c.rpm, 1.3 * sound) * s.maxCycles * s.cells * 12e-9;
        ASSERT_GT(seconds, 3600) << c.what;
        const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, c.rpm);
        EXPECT_EQ(r.status, RunStatus::Fault) << c.what;
        EXPECT_EQ(r.steps, 0) << c.what;
        EXPECT_EQ(r.cycles, 0) << c.what;
        EXPECT_NE(r.message.find("would take up to about"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.duration), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("the limit is 5 minutes"), std::string::npos) << r.message;
    }
    // At the limit's side: 300 s of estimated work runs, a little more does not.
    SimulationSettings edge;
    edge.cells = 2000;
    const double perCycle =
        CourantSteps(design, edge, 100, 1.3 * std::sqrt(1.4 * 287 * 1300)) * 2000 * 12e-9;
    edge.maxCycles = static_cast<int>(std::floor(300 / perCycle));
    EXPECT_EQ(WorkProblem(EstimateWork(design.pipe, design.engine, edge, {100}), 2000, "A run"),
              std::nullopt);
    edge.maxCycles += 1;
    EXPECT_NE(WorkProblem(EstimateWork(design.pipe, design.engine, edge, {100}), 2000, "A run"),
              std::nullopt);
}

TEST(RunWork, DurationsReadAsAPersonSaysThem) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{40, "40 seconds"},
                 {300, "5 minutes"},
                 {780, "13 minutes"},
                 {6 * 3600 + 1800, "6.5 hours"},
                 {12 * 86400, "12 days"},
                 {1e300, "more than 1000 days"},
                 {HUGE_VAL, "more than 1000 days"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Duration(c.seconds), c.text) << c.seconds;
    }
}

TEST(RunWork, ProgressMovesWithinASlowSpeed) {
    // At 1000 rpm a cycle is thousands of steps: the share moves within it, never back, and stays
    // a share of the cycle cap.
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cells = 100;
    s.maxCycles = 3;
    std::vector<double> shares;
    const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, 1000, nullptr, nullptr,
                                        [&](double share) { shares.push_back(share); });
    ASSERT_EQ(r.status, RunStatus::Done) << r.message;
    ASSERT_GT(shares.size(), static_cast<std::size_t>(r.cycles) * 2);
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LT(shares.front(), 1.0 / 3.0);
    for (std::size_t i = 1; i < shares.size(); ++i) {
        EXPECT_GE(shares[i], shares[i - 1]);
        EXPECT_LE(shares[i], 1.0);
    }
}

TEST(RunWork, ASweepTellsOfEachSpeedAndOfTheSpeedsUnderWay) {
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cells = 100;
    s.maxCycles = 3;
    s.sweepChunk = 2;
    const std::vector<double> speeds = SweepSpeeds(1000, 1500, 4);
    std::vector<sweep::SweepProgress> heard;
    std::vector<int> finished;
    int shareBeforeAnySpeed = 0;
    sweep::SweepWatch watch;
    watch.progress = [&](const sweep::SweepProgress& p) {
        heard.push_back(p);
        shareBeforeAnySpeed += p.done == 0 && p.share > 0 ? 1 : 0;
    };
    std::vector<SpeedResult> arrived(speeds.size());
    watch.finished = [&](int index, const SpeedResult& r) {
        finished.push_back(index);
        arrived[static_cast<std::size_t>(index)] = r;
    };
    const auto results = sweep::RunParallelSweep(design.pipe, design.engine, s, speeds, 2, watch);
    ASSERT_EQ(results.size(), speeds.size());
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2, 3}));
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_EQ(arrived[i].rpm, results[i].rpm);
        EXPECT_EQ(arrived[i].portPressure, results[i].portPressure);
    }
    EXPECT_GT(shareBeforeAnySpeed, 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().done, 4);
    EXPECT_EQ(heard.back().total, 4);
    EXPECT_EQ(heard.back().share, 1.0);
    for (std::size_t i = 1; i < heard.size(); ++i) {
        EXPECT_GE(heard[i].share, heard[i - 1].share);
        EXPECT_GE(heard[i].done, heard[i - 1].done);
    }
    // A thousandth of the sweep at a time, at most.
    EXPECT_LE(heard.size(), std::size_t{1000 + 4});
}

}  // namespace
}  // namespace ostivo::simulation::test
