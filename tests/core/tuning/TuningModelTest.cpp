#include "TuningModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TuningDesigns.h"

namespace ostivo {
namespace {

// The wave speed exactly as the calculation writes it, recomputed here.
double A(double temperature) {
    return std::sqrt(287 * temperature * 1.4);
}

TEST(TuningModel, TheEndOfTheDivergentConeReturnsAtExhaustClosingAtTheDesignPoint) {
    struct Engine {
        const char* name;
        std::array<std::string, 7> inputs;
    };
    const Engine engines[] = {
        {"default", InMemoryFields{}.inputs},
        {"racing 125", {"42", "124.7", "12500", "196", "40", "28", "37.5"}},
        {"slow 400", {"15", "400", "5000", "170", "35", "25", "40"}},
    };
    for (const Engine& engine : engines) {
        SCOPED_TRACE(engine.name);
        const DesignState design = Calculated(engine.inputs);
        const TuningCurves c = CurvesFor(design);
        const double eo = 180 - design.Qep / 2;
        const double ec = 180 + design.Qep / 2;
        // theta(Lt, r) at Tk, from the formula, and from the model's plugging window.
        const double theta = eo + 12 * design.r * design.Lt / (1000 * A(design.Tk));
        EXPECT_NEAR(theta, ec, 1e-4);
        EXPECT_DOUBLE_EQ(c.timing.EO, eo);
        EXPECT_DOUBLE_EQ(c.timing.EC, ec);
        EXPECT_NEAR(c.plugging.to, ec, 1e-4);
        // The design point lies on the middle curve, where this pipe crosses it.
        EXPECT_NEAR(c.lengthCurves[2].temperature, design.Tk, 1e-12);
        // Both within what the four decimals of a0 and Lt leave.
        EXPECT_NEAR(c.lengthCurves[2].length[kSpeedPoints / 2], design.Lt, 1e-6 * design.Lt);
        EXPECT_NEAR(c.lengthCurves[2].crossing, design.r, 1e-6 * design.r);
        EXPECT_TRUE(c.lengthCurves[2].crossingInRange);
        EXPECT_NEAR(c.tunedSpeed, design.r, 1e-6 * design.r);
    }
}

TEST(TuningModel, DefaultPortTimingAndWorkingBand) {
    const DesignState design = Calculated();
    ASSERT_EQ(design.Tk, 805.9704);
    ASSERT_EQ(design.Qep, 185);
    const TuningCurves c = CurvesFor(design);

    EXPECT_DOUBLE_EQ(c.timing.EO, 87.5);
    EXPECT_DOUBLE_EQ(c.timing.EC, 272.5);
    EXPECT_DOUBLE_EQ(c.timing.TO, 115);
    EXPECT_DOUBLE_EQ(c.timing.TC, 245);

    const double beforeCone = design.L01 + design.L12 + design.L23 + design.L34 + design.L45;
    const double xm = beforeCone + design.L56 / 2;
    EXPECT_NEAR(xm, 1029.45, 1e-9);
    EXPECT_NEAR(c.band.xm, xm, 1e-9);
    const double a = A(805.9704);
    const double low = (245 - 87.5) * 1000 * a / (12 * xm);
    const double high = (272.5 - 87.5) * 1000 * a / (12 * xm);
    EXPECT_NEAR(c.band.low, low, 1e-9 * low);
    EXPECT_NEAR(c.band.high, high, 1e-9 * high);
    EXPECT_NEAR(low, 7255, 1);
    EXPECT_NEAR(high, 8522, 1);
    // At the band's ends the middle of the cone returns exactly at TC and at EC.
    EXPECT_NEAR(ReturnAngle(c.timing, xm, c.band.low, a), 245, 1e-9);
    EXPECT_NEAR(ReturnAngle(c.timing, xm, c.band.high, a), 272.5, 1e-9);

    // The return windows at r: the diffusor's from the end of the header, L56's to Lt.
    const double travel = 12 * design.r / (1000 * a);
    EXPECT_NEAR(c.suction.from, 87.5 + travel * design.L01, 1e-9);
    EXPECT_NEAR(c.suction.to, 87.5 + travel * (design.L01 + design.L12 + design.L23 + design.L34),
                1e-9);
    EXPECT_NEAR(c.plugging.from, 87.5 + travel * beforeCone, 1e-9);
}

TEST(TuningModel, TunedSpeedAgainstTemperature) {
    const DesignState design = Calculated();
    const TuningCurves c = CurvesFor(design);
    ASSERT_EQ(c.temperatures.size(), kTemperaturePoints);
    EXPECT_EQ(c.temperatures.front(), 500);
    EXPECT_EQ(c.temperatures.back(), 1200);
    for (const double t : {600.0, 805.0, 1100.0}) {
        SCOPED_TRACE(t);
        const auto i = static_cast<std::size_t>((t - 500) / 5);
        ASSERT_EQ(c.temperatures[i], t);
        const double expected = 1000 * A(t) * 185 / (12 * design.Lt);
        EXPECT_NEAR(c.speedByTemperature[i], expected, 1e-9 * expected);
        // A wave speed that grows with the root of the temperature tunes the same pipe to a
        // speed that grows the same way.
        EXPECT_NEAR(c.speedByTemperature[i] / design.r, std::sqrt(t / design.Tk), 1e-7);
    }
    // The gas temperature typed moves this pipe's tuned speed along the same curve.
    TuningSettings settings;
    settings.gasTemperature = "650";
    const TuningCurves cooler = CurvesFor(design, settings);
    EXPECT_NEAR(cooler.tunedSpeed, 1000 * A(650) * 185 / (12 * design.Lt), 1e-9 * design.r);
    EXPECT_NEAR(cooler.lengthCurves[0].temperature, 500, 1e-12);
    EXPECT_NEAR(cooler.lengthCurves[4].temperature, 800, 1e-12);
}

TEST(TuningModel, TunedLengthAgainstSpeedForFiveTemperatures) {
    const DesignState design = Calculated();
    const TuningCurves c = CurvesFor(design);
    ASSERT_EQ(c.speeds.size(), kSpeedPoints);
    EXPECT_DOUBLE_EQ(c.speeds.front(), 0.6 * 7500);
    EXPECT_DOUBLE_EQ(c.speeds.back(), 1.4 * 7500);
    for (std::size_t k = 0; k < 5; ++k) {
        const LengthCurve& curve = c.lengthCurves[k];
        SCOPED_TRACE(curve.temperature);
        ASSERT_TRUE(curve.present);
        EXPECT_NEAR(curve.temperature, 805.9704 - 150 + 75 * static_cast<double>(k), 1e-9);
        ASSERT_EQ(curve.length.size(), kSpeedPoints);
        for (const std::size_t i : {std::size_t{0}, std::size_t{57}, kSpeedPoints - 1}) {
            const double expected = 1000 * A(curve.temperature) * 185 / (12 * c.speeds[i]);
            EXPECT_NEAR(curve.length[i], expected, 1e-9 * expected);
        }
        // Lt r is the same at every speed of one temperature.
        EXPECT_NEAR(curve.length.front() * c.speeds.front(), curve.length.back() * c.speeds.back(),
                    1e-6 * design.Lt * design.r);
        const double crossing = 1000 * A(curve.temperature) * 185 / (12 * design.Lt);
        EXPECT_NEAR(curve.crossing, crossing, 1e-9 * crossing);
    }
}

TEST(TuningModel, ATypedPipeIsTunedFromItsOwnLength) {
    // A pipe measured on an engine with 180 degrees of exhaust: 1233.7 mm from the piston to the
    // end of the divergent cone, the gas at 668.2 K. Typed with a comma as separator.
    DesignState design = Calculated({"24", "167", "7500", "180", "35", "25", "33.4"});
    TuningSettings settings;
    settings.mode = TuningMode::TypedLengths;
    settings.lengths = {"120", "340", "225,5", "113,2", "135", "300", "290"};
    settings.gasTemperature = "668,2";
    const TuningCurves c = CurvesFor(design, settings, ",");
    EXPECT_NEAR(c.pipe.Lt, 1233.7, 1e-9);
    EXPECT_EQ(c.pipe.gasTemperature, 668.2);
    EXPECT_NEAR(c.tunedSpeed, 6300, 1);
    EXPECT_NEAR(c.tunedSpeed, 1000 * A(668.2) * 180 / (12 * 1233.7), 1e-9 * 6300);
    EXPECT_NEAR(c.band.xm, 120 + 340 + 225.5 + 113.2 + 135 + 150, 1e-9);
    EXPECT_NEAR(c.plugging.to, ReturnAngle(c.timing, 1233.7, design.r, A(668.2)), 1e-9);
    // The design's own point stays where it is.
    EXPECT_EQ(c.designLength, design.Lt);
}

TEST(TuningModel, ChosenSpeedMovesTheWaves) {
    const DesignState design = Calculated();
    const auto pipe = std::get<TuningPipe>(ReadTuningPipe(design, {}));
    const auto at = [&](double speed) {
        return std::get<TuningCurves>(ComputeTuningCurves(pipe, speed));
    };
    // At the band's low end the middle of L56 returns at TC; halfway between EO and it at half
    // that speed.
    const TuningCurves base = at(design.r);
    const TuningCurves low = at(base.band.low);
    const double xmReturn = ReturnAngle(low.timing, base.band.xm, low.chosenSpeed, low.a);
    EXPECT_NEAR(xmReturn, 245, 1e-9);
    const TuningCurves half = at(base.band.low / 2);
    EXPECT_NEAR(ReturnAngle(half.timing, base.band.xm, half.chosenSpeed, half.a), (87.5 + 245) / 2,
                1e-9);

    for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_TRUE(std::holds_alternative<TuningFault>(ComputeTuningCurves(pipe, bad))) << bad;
    }
}

TEST(TuningModel, FiguresBeyondTheRangeOfNumbersAreAFaultNotACurve) {
    DesignState design = Calculated();
    design.r = 1e308;  // 1.4 r is beyond the largest double
    const auto pipe = ReadTuningPipe(design, {});
    ASSERT_TRUE(std::holds_alternative<TuningPipe>(pipe));
    EXPECT_TRUE(
        std::holds_alternative<TuningFault>(ComputeTuningCurves(std::get<TuningPipe>(pipe))));
}

TEST(TuningModel, ATemperatureAtOrBelowZeroHasNoCurve) {
    // A typed gas temperature is at least 250 K; the design's Tk, as edit mode takes it, is not.
    DesignState design = Calculated();
    design.Tk = 100;
    const TuningCurves c = CurvesFor(design);
    EXPECT_FALSE(c.lengthCurves[0].present);  // -50 K
    EXPECT_TRUE(c.lengthCurves[0].length.empty());
    EXPECT_TRUE(c.lengthCurves[1].present);  // 25 K
    EXPECT_TRUE(std::isfinite(c.lengthCurves[1].length.front()));
}

}  // namespace
}  // namespace ostivo
