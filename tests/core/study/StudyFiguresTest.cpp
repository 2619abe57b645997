// The figures of a study's step from sweeps made by hand, the header move against the wave's
// round trip worked by hand, and the study's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CalculatedDesign.h"
#include "HeaderMove.h"
#include "SimulationCsv.h"
#include "StudyCsv.h"

namespace ostivo::test {
namespace {

using simulation::RunStatus;
using simulation::SpeedResult;

// Builds a sweep from triples of speed, brake power and plugging. The other fields keep their
// defaults, and the default status counts as a finished speed in the figures below.
std::vector<SpeedResult> Sweep(std::vector<std::array<double, 3>> rpmPowerPlugging) {
    std::vector<SpeedResult> sweep;
    for (const auto& [rpm, power, plugging] : rpmPowerPlugging) {
        SpeedResult r;
        r.rpm = rpm;
        r.brakePower = power;
        r.plugging = plugging;
        sweep.push_back(r);
    }
    return sweep;
}

// For example 6750 rpm lies three quarters of the way from 10 to 14, which gives 13. Nothing is
// extrapolated: one rpm outside the sweep already has no power.
TEST(StudyFigures, PowerAtIsLinearBetweenTheSweepsSpeeds) {
    const auto sweep = Sweep({{6000, 10, 0}, {7000, 14, 0}, {8000, 12, 0}});
    const struct {
        double rpm;
        std::optional<double> power;
    } cases[] = {{6000, 10}, {6500, 12}, {6750, 13},           {7000, 14},
                 {7500, 13}, {8000, 12}, {5999, std::nullopt}, {8001, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(PowerAt(sweep, c.rpm), c.power) << c.rpm;
    }
    // A speed that did not finish is passed over.
    auto gap = sweep;
    // With 7000 rpm passed over, its neighbours are joined directly: halfway from 10 at 6000 to 12
    // at 8000 rpm is 11, not the 14 still stored in the cancelled result.
    gap[1].status = RunStatus::Cancelled;
    EXPECT_EQ(PowerAt(gap, 7000), 11);
    EXPECT_EQ(PowerAt({}, 7000), std::nullopt);
}

// The band's edges fall between speeds on purpose, so their powers are interpolated: 12 at 6500
// rpm, halfway from 10 to 14, and 11.5 at 8500 rpm, halfway from 14 to 9.
TEST(StudyFigures, APeakTheEdgesAndTheCollapse) {
    const auto sweep = Sweep({{6000, 10, 0.2}, {7000, 14, 0.4}, {8000, 14, 0.5}, {9000, 9, 0.1}});
    const StepFigures f = FiguresOf(sweep, SpeedBand{6500, 8500});
    EXPECT_EQ(f.peakRpm, 7000);  // the first of equal peaks
    EXPECT_EQ(f.peakPower, 14);
    EXPECT_EQ(f.lowEdgePower, 12);
    EXPECT_EQ(f.highEdgePower, 11.5);
    ASSERT_TRUE(f.collapse);
    // Halfway between 0.5 and 0.1 is 0.3: three quarters of the way from 8000 to 9000 rpm.
    EXPECT_DOUBLE_EQ(f.collapse->rpm, 8500);
    // No band, no edges; no power above 0, no peak.
    const StepFigures none = FiguresOf(Sweep({{6000, 0, 0.2}, {7000, -1, 0.1}}), std::nullopt);
    // An absent figure is an empty optional and not a 0, which could be taken for a real reading.
    EXPECT_FALSE(none.peakRpm);
    EXPECT_FALSE(none.lowEdgePower);
    EXPECT_FALSE(none.highEdgePower);
}

TEST(HeaderMove, TheDistanceToTheBafflesMiddleScalesAsTheSpeeds) {
    const DesignState s = Calculated();
    const PipeSections pipe = SectionsOf(s);
    // Whole sections up to L45, then half of L56, the baffle.
    const double distance = s.L01 + s.L12 + s.L23 + s.L34 + s.L45 + s.L56 / 2.0;
    ASSERT_TRUE(DistanceToBaffleMiddle(pipe));
    EXPECT_NEAR(*DistanceToBaffleMiddle(pipe), distance, 1e-9);
    // A higher speed, a lower one and the same one. The change is distance * (current / wanted -
    // 1): for 8000 to 8500 rpm about 5.9 % of the distance comes off, for 7600 rpm about 5.3 % is
    // added, and for 8000 rpm it is 0.
    for (const auto& [current, wanted] :
         {std::pair{8000.0, 8500.0}, {8000.0, 7600.0}, {8000.0, 8000.0}}) {
        const auto move = PredictHeaderMove(pipe, current, wanted);
        ASSERT_TRUE(std::holds_alternative<HeaderMove>(move)) << std::get<std::string>(move);
        const HeaderMove& m = std::get<HeaderMove>(move);
        // At fixed timing the round trip's time 2 x / a is the same share of a turn.
        EXPECT_NEAR(current * distance, wanted * (distance + m.change), 1e-6 * current * distance);
        EXPECT_EQ(m.header, "L01");
        // The header alone takes up the whole change; the other sections keep their lengths.
        EXPECT_NEAR(m.newHeaderLength, s.L01 + m.change, 1e-9);
        const auto values = ConfirmingValues(m);
        ASSERT_EQ(values.size(), 5u);
        // The middle value is the new header length rounded to a tenth of a millimetre, so it may
        // be off by up to 0.05.
        EXPECT_NEAR(values[2], m.newHeaderLength, 0.05);
        EXPECT_EQ(values[2], std::round(values[2] * 10) / 10);
        // A quarter of the change in whole 5 mm cuts, at least one.
        const double apart = std::max(5.0, 5.0 * std::round(std::fabs(m.change) / 20.0));
        EXPECT_NEAR(values[4] - values[0], 4 * apart, 1e-9);
    }
    // NaN gets the same refusal as 0. Every ordered comparison with NaN is false, so the check has
    // to ask whether the speed is above 0; asking whether it is 0 or less would let NaN through.
    for (const auto& [current, wanted, reason] :
         {std::tuple{8000.0, 0.0, "the wanted speed must be above 0 rpm"},
          {0.0, 8000.0, "the current speed must be above 0 rpm"},
          {8000.0, NAN, "the wanted speed must be above 0 rpm"}}) {
        const auto move = PredictHeaderMove(pipe, current, wanted);
        ASSERT_TRUE(std::holds_alternative<std::string>(move));
        EXPECT_EQ(std::get<std::string>(move), reason);
    }
    // A speed so far above that the header would vanish.
    const auto gone = PredictHeaderMove(pipe, 8000, 20000);
    ASSERT_TRUE(std::holds_alternative<std::string>(gone));
    EXPECT_NE(std::get<std::string>(gone).find("the header L01 would be"), std::string::npos);
}

// Each count is rounded to the nearest whole step on its own: 23.4 / 6.35 = 3.7 gives 4 and 23.4 /
// 5 = 4.7 gives 5. The sign picks the wording, cuts for shortening and steps for lengthening, with
// the singular for exactly 1.
TEST(HeaderMove, TheCutStepsSentence) {
    const struct {
        double change;
        // Replaces the decimal point within the numbers only; the sentence still ends in a full
        // stop.
        const char* separator;
        const char* sentence;
    } cases[] = {
        {-23.4, ".",
         "Shorten the header by 23.4 mm: 4 cuts of 1/4 in (25.4 mm) or 5 of 5 mm (25 mm)."},
        {-23.4, ",",
         "Shorten the header by 23,4 mm: 4 cuts of 1/4 in (25,4 mm) or 5 of 5 mm (25 mm)."},
        {6.0, ".", "Lengthen the header by 6 mm: 1 step of 1/4 in (6.35 mm) or 1 of 5 mm (5 mm)."},
        {-1.2, ".", "Shorten the header by 1.2 mm: 0 cuts of 1/4 in (0 mm) or 0 of 5 mm (0 mm)."},
        {40.04, ".",
         "Lengthen the header by 40 mm: 6 steps of 1/4 in (38.1 mm) or 8 of 5 mm (40 mm)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutStepsSentence(c.change, c.separator), c.sentence);
    }
}

TEST(HeaderMove, TheValueForAWantedSpeedAmongTheSteps) {
    // Pairs of value and peak speed, with the speed falling as the value rises. 8300 lies halfway
    // between 8400 and 8200, hence 105; a speed outside the steps gives no value.
    const std::vector<std::pair<double, double>> steps{{100, 8400}, {110, 8200}, {120, 8000}};
    EXPECT_EQ(ValueForSpeed(steps, 8300), 105);
    EXPECT_EQ(ValueForSpeed(steps, 8000), 120);
    EXPECT_EQ(ValueForSpeed(steps, 8400), 100);
    EXPECT_EQ(ValueForSpeed(steps, 8500), std::nullopt);
    EXPECT_EQ(ValueForSpeed(steps, 7900), std::nullopt);
}

TEST(StudyCsv, EachStepsSweepAfterItsVariant) {
    DimensionKey key;
    key.section = "L01";
    StudyResult study;
    study.key = key;
    // Both good steps share one sweep, so their rows in the file may differ in the variant alone.
    const auto sweep = Sweep({{6000, 10, 0.25}, {7000, 14, 0.5}});
    for (const double value : {100.0, 110.5}) {
        StudyStep step;
        step.value = value;
        step.variant = VariantLabel(key, value);
        step.sweep = sweep;
        study.steps.push_back(step);
    }
    // The failed step has no sweep: it adds no rows to the sweep file but keeps its row, with its
    // problem, in the table.
    StudyStep failed;
    failed.value = -1;
    failed.variant = VariantLabel(key, -1);
    failed.status = StepStatus::Failed;
    failed.problem = "L01: the length must be above 0";
    study.steps.push_back(failed);
    const std::string one = simulation::SweepCsv(sweep);
    const std::string header = one.substr(0, one.find('\n') + 1);
    const std::string rows = one.substr(header.size());
    // Puts the variant before each row of the plain sweep file. It relies on the last row ending
    // in a newline: without one, find returns npos, end + 1 wraps to 0 and the loop starts over
    // without end.
    const auto prefixed = [&](const std::string& variant) {
        std::string out;
        for (std::size_t at = 0; at < rows.size();) {
            const std::size_t end = rows.find('\n', at);
            out += variant + "," + rows.substr(at, end - at + 1);
            at = end + 1;
        }
        return out;
    };
    EXPECT_EQ(StudySweepCsv(study),
              "variant," + header + prefixed("L01=100") + prefixed("L01=110.5"));
    // The sum is 0.30000000000000004 as a double; the label must not show that tail.
    EXPECT_EQ(VariantLabel(key, 0.1 + 0.2), "L01=0.3");
    study.band = SpeedBand{6500, 7000};
    // Only the first step gets figures. The second row therefore shows that the band's speeds come
    // from the study itself, while the missing powers stay blank.
    study.steps[0].figures = FiguresOf(sweep, study.band);
    const std::string table = StudyTableCsv(study);
    EXPECT_EQ(table.substr(table.find('\n') + 1),
              "L01=100,100,done,7000,14,6500,12,7000,14,,\n"
              "L01=110.5,110.5,done,,,6500,,7000,,,\n"
              "L01=-1,-1,failed,,,6500,,7000,,,L01: the length must be above 0\n");
    const std::string json = StudyTableJson(study);
    EXPECT_NE(json.find("\"band\": {\"low_rpm\": 6500, \"high_rpm\": 7000}"), std::string::npos)
        << json;
    // What the CSV leaves blank is null in the JSON.
    EXPECT_NE(json.find("{\"variant\": \"L01=-1\", \"value\": -1, \"status\": \"failed\", "
                        "\"peak_power_rpm\": null"),
              std::string::npos)
        << json;
}

}  // namespace
}  // namespace ostivo::test
