// A study of one dimension: the header's length moves the plugging collapse as the wave's round
// trip says; a cancelled study marks its steps; the steps come out the same for any number of
// threads; a step that cannot be made is told with its value and the others go on.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "HeaderMove.h"
#include "InMemoryFields.h"
#include "SimulationCase.h"
#include "StudyRun.h"

namespace ostivo::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

DesignCase StartUp() {
    DesignDocument document;
    document.inputs = InMemoryFields{}.inputs;
    auto calculated = CalculateDocument(document, ".");
    if (const auto* fault = std::get_if<std::string>(&calculated)) {
        ADD_FAILURE() << *fault;
        return {};
    }
    return std::get<DesignCase>(std::move(calculated));
}

StudyRequest HeaderStudy(std::vector<double> values, int speeds) {
    StudyRequest request;
    request.design = StartUp();
    request.key = std::get<DimensionKey>(ParseDimension("L01", request.design.pipe));
    request.values = std::move(values);
    request.tuning.simulation.sweepCount = speeds;
    if (kSanitized) {
        request.tuning.simulation.settings.cells = 100;
    }
    return request;
}

// The port to the middle of the baffle cone, from the section lengths: the start-up pipe's
// sections are L01 to L67, the baffle cone the sixth.
double PortToBaffleMiddle(const PipeSections& pipe, double header) {
    double distance = header;
    for (std::size_t k = 1; k < 5; ++k) {
        distance += pipe[k].length;
    }
    return distance + pipe[5].length / 2.0;
}

TEST(StudyRun, TheHeaderMovesTheCollapseAsTheWavesRoundTrip) {
    const DesignCase design = StartUp();
    const double header = design.pipe[0].length;
    std::vector<double> values;
    for (int k = -2; k <= 2; ++k) {
        values.push_back(header + 20.0 * k);
    }
    const StudyResult study = RunStudy(HeaderStudy(values, kSanitized ? 21 : 41));
    ASSERT_EQ(study.steps.size(), values.size());
    std::vector<double> products;
    for (const StudyStep& step : study.steps) {
        ASSERT_EQ(step.status, StepStatus::Done) << step.variant << ": " << step.problem;
        ASSERT_TRUE(step.figures.collapse) << step.variant;
        const double distance = PortToBaffleMiddle(design.pipe, step.value);
        products.push_back(step.figures.collapse->rpm * distance);
        std::printf("%s: collapse at %.0f rpm, %.1f mm to the baffle cone's middle, product %.4g\n",
                    step.variant.c_str(), step.figures.collapse->rpm, distance, products.back());
    }
    // Constant within 3 %: the largest at most 3 % above the smallest.
    const auto [low, high] = std::minmax_element(products.begin(), products.end());
    EXPECT_LE(*high / *low - 1.0, 0.03) << "spread " << 100.0 * (*high / *low - 1.0) << " %";
}

// Move the peak: the header length acoustics predicts for a collapse 4 % higher and 4 % lower,
// confirmed by the study of five header lengths around it; the collapse lands within 3 % of the
// wanted speed at the predicted length, and the wanted speed within the five steps.
TEST(StudyRun, TheHeaderMovePutsTheCollapseNearTheWantedSpeed) {
    const DesignCase design = StartUp();
    const int speeds = kSanitized ? 21 : 41;
    StudyRequest now = HeaderStudy({design.pipe[0].length}, speeds);
    const StudyResult current = RunStudy(now);
    ASSERT_EQ(current.steps.front().status, StepStatus::Done) << current.steps.front().problem;
    ASSERT_TRUE(current.steps.front().figures.collapse);
    const double currentRpm = current.steps.front().figures.collapse->rpm;
    for (const double share : {1.04, 0.96}) {
        const double wanted = share * currentRpm;
        const auto predicted = PredictHeaderMove(design.pipe, currentRpm, wanted);
        ASSERT_TRUE(std::holds_alternative<HeaderMove>(predicted))
            << std::get<std::string>(predicted);
        const HeaderMove& move = std::get<HeaderMove>(predicted);
        // Worked here from the section lengths.
        const double distance = PortToBaffleMiddle(design.pipe, design.pipe[0].length);
        EXPECT_NEAR(move.newHeaderLength,
                    design.pipe[0].length + distance * (currentRpm / wanted - 1.0), 1e-9);
        const StudyResult confirming = RunStudy(HeaderStudy(ConfirmingValues(move), speeds));
        std::vector<std::pair<double, double>> landed;
        for (const StudyStep& step : confirming.steps) {
            ASSERT_TRUE(step.figures.collapse) << step.variant;
            landed.emplace_back(step.value, step.figures.collapse->rpm);
        }
        const double at = landed[2].second;
        const auto header = ValueForSpeed(landed, wanted);
        std::printf(
            "collapse %.0f rpm now, wanted %.0f: %s, header %.1f -> %.1f mm; the "
            "collapse lands at %.0f rpm (%+.2f %%), the wanted speed at %s mm\n",
            currentRpm, wanted, CutStepsSentence(move.change, ".").c_str(), move.headerLength,
            move.newHeaderLength, at, 100.0 * (at / wanted - 1.0),
            header ? std::to_string(*header).c_str() : "none");
        EXPECT_NEAR(at, wanted, 0.03 * wanted);
        EXPECT_TRUE(header);
    }
}

// A small study for the runs that judge no physics.
StudyRequest SmallStudy(std::vector<double> values) {
    StudyRequest request = HeaderStudy(std::move(values), 6);
    request.tuning.simulation.settings.cells = 60;
    return request;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(StudyRun, TheStepsAreTheSameForAnyNumberOfThreads) {
    StudyRequest request = SmallStudy({100, 117, 130});
    request.threads = 1;
    const StudyResult one = RunStudy(request);
    request.threads = 7;
    const StudyResult seven = RunStudy(request);
    ASSERT_EQ(one.steps.size(), 3u);
    ASSERT_EQ(seven.steps.size(), 3u);
    for (std::size_t s = 0; s < one.steps.size(); ++s) {
        const StudyStep& a = one.steps[s];
        const StudyStep& b = seven.steps[s];
        EXPECT_EQ(a.status, StepStatus::Done) << a.problem;
        EXPECT_EQ(a.variant, b.variant);
        ASSERT_EQ(a.sweep.size(), 6u);
        ASSERT_EQ(b.sweep.size(), 6u);
        for (std::size_t i = 0; i < a.sweep.size(); ++i) {
            EXPECT_EQ(std::memcmp(a.sweep[i].portPressure.data(), b.sweep[i].portPressure.data(),
                                  sizeof(double) * 360),
                      0);
            for (const auto& [x, y] :
                 {std::pair{a.sweep[i].rpm, b.sweep[i].rpm},
                  {a.sweep[i].plugging, b.sweep[i].plugging},
                  {a.sweep[i].brakePower, b.sweep[i].brakePower},
                  {a.sweep[i].pipeMeanTemperature, b.sweep[i].pipeMeanTemperature}}) {
                EXPECT_TRUE(SameBits(x, y)) << s << " " << i;
            }
        }
    }
    EXPECT_EQ(StudySweepCsv(one), StudySweepCsv(seven));
    EXPECT_EQ(StudyTableCsv(one), StudyTableCsv(seven));
    // Each step's sweep is the one its design gives alone.
    for (std::size_t s = 0; s < one.steps.size(); ++s) {
        auto set = SetDimension(request.design, request.key, one.steps[s].value, ".");
        const DesignCase& design = std::get<DesignCase>(set);
        const SimulationCase run =
            std::get<SimulationCase>(ReadSimulationCase(design.state, design.pipe, request.tuning));
        const auto alone =
            sweep::RunParallelSweep(run.pipe, run.engine, request.tuning.simulation.settings,
                                    SweepSpeedsFor(run, request.tuning.simulation));
        ASSERT_EQ(alone.size(), one.steps[s].sweep.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_TRUE(SameBits(alone[i].plugging, one.steps[s].sweep[i].plugging)) << s << i;
        }
    }
}

TEST(StudyRun, ACancelledStudyMarksItsStepsCancelled) {
    StudyRequest request = SmallStudy({100, 110, 120, 130});
    request.threads = 2;
    std::atomic<bool> cancel{false};
    double last = 0;
    StudyWatch watch;
    watch.cancel = &cancel;
    watch.progress = [&](const sweep::SweepProgress& p) {
        EXPECT_EQ(p.total, 24);  // one figure for the whole study
        EXPECT_GE(p.share, last);
        last = p.share;
        if (p.done >= 3) {
            cancel = true;
        }
    };
    const StudyResult study = RunStudy(request, watch);
    ASSERT_EQ(study.steps.size(), 4u);
    int cancelled = 0;
    for (const StudyStep& step : study.steps) {
        EXPECT_NE(step.status, StepStatus::Failed) << step.problem;
        if (step.status == StepStatus::Cancelled) {
            ++cancelled;
            EXPECT_EQ(step.problem, "cancelled");
            EXPECT_FALSE(step.figures.collapse);
        }
    }
    EXPECT_GE(cancelled, 3);
    // Cancelled before it starts: every step.
    last = 0;
    const StudyResult none = RunStudy(request, watch);
    for (const StudyStep& step : none.steps) {
        EXPECT_EQ(step.status, StepStatus::Cancelled) << step.variant;
    }
    // The sweep CSV holds the finished steps only.
    EXPECT_EQ(StudySweepCsv(none), "");
}

TEST(StudyRun, AStepThatCannotBeMadeIsToldAndTheOthersGoOn) {
    const StudyResult study = RunStudy(SmallStudy({-10, 0, 110}));
    ASSERT_EQ(study.steps.size(), 3u);
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(study.steps[s].status, StepStatus::Failed);
        EXPECT_EQ(study.steps[s].problem.rfind("L01: ", 0), 0u) << study.steps[s].problem;
        EXPECT_TRUE(study.steps[s].sweep.empty());
    }
    EXPECT_EQ(study.steps[0].variant, "L01=-10");
    EXPECT_EQ(study.steps[2].status, StepStatus::Done) << study.steps[2].problem;
    EXPECT_EQ(study.steps[2].sweep.size(), 6u);
    const std::string table = StudyTableCsv(study);
    EXPECT_NE(table.find("L01=-10,-10,failed,"), std::string::npos) << table;
}

}  // namespace
}  // namespace ostivo::test
