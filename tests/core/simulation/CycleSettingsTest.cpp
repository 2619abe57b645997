// The cycle's settings: the defaults and presets pass, every number out of its range is refused
// with a reason naming it, and the cycle's figures from its work.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "CycleFigures.h"
#include "CycleSettings.h"

namespace ostivo::simulation::test {
namespace {

// Validate returns no value for settings it accepts and the reason as text otherwise. The refusal
// test below relies on the defaults passing, since it starts from them.
TEST(CycleSettings, DefaultsAndPresetsPass) {
    EXPECT_EQ(Validate(EngineCycleSettings{}), std::nullopt);
    for (const ScavengingSettings& s :
         {ScavengingSettings{}, PerfectMixing(), PerfectDisplacement(), LoopScavenging()}) {
        EXPECT_EQ(Validate(s), std::nullopt);
    }
    // Ties the default scavenging to the loop preset, so changing one without the other fails
    // here.
    EXPECT_EQ(ScavengingSettings{}, LoopScavenging());
}

// Each case spoils one field of otherwise valid defaults, so the reason can only come from that
// field. The whole sentence is compared, which also pins the limits it states. Where 0 is a legal
// value, as for the intake length or the constant friction term, the case goes below it or past
// the upper limit instead.
TEST(CycleSettings, BadSettingsAreRefusedWithAReason) {
    // Comparisons with NaN are false, so a check that asks whether a number is below the minimum
    // or above the maximum would let it through. The NaN cases demand a check that the number lies
    // inside the range.
    const double nan = std::nan("");
    struct Case {
        std::function<void(EngineCycleSettings&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {[](auto& s) { s.conRodRatio = 1.0; },
         "The connecting-rod ratio must be from 2.5 to 10 rod lengths over crank radius."},
        {[](auto& s) { s.boreStrokeRatio = 0; }, "The bore over the stroke must be from 0.5 to 2."},
        {[&](auto& s) { s.wiebeStart = nan; },
         "The start of combustion must be from -60 to 20 degrees after TDC."},
        {[](auto& s) { s.wiebeDuration = 0; },
         "The combustion duration must be from 20 to 150 degrees."},
        {[](auto& s) { s.wiebeShape = -1; }, "The Wiebe shape factor must be from 0 to 6."},
        {[](auto& s) { s.wiebeEfficiency = 0; },
         "The Wiebe efficiency factor must be from 2 to 10."},
        {[](auto& s) { s.airFuelRatio = 0; }, "The air-fuel ratio must be from 1.5 to 20."},
        {[](auto& s) { s.heatingValue = 430; }, "The heating value must be from 10 to 50 MJ/kg."},
        {[](auto& s) { s.combustionEfficiency = 1.2; },
         "The combustion efficiency must be from 0.5 to 1."},
        {[](auto& s) { s.annandCoefficient = -0.1; },
         "The Annand coefficient must be from 0 to 1."},
        {[](auto& s) { s.wallTemperature = std::numeric_limits<double>::infinity(); },
         "The wall temperature must be from 300 to 800 K."},
        {[](auto& s) { s.intakeAreaFactor = 0; },
         "The intake area must be from 0.2 to 4 of the exhaust port's."},
        {[](auto& s) { s.intakeLength = -1; }, "The intake length must be from 0 to 1000 mm."},
        {[](auto& s) { s.intakeDischarge = 0; },
         "The intake discharge coefficient must be from 0.3 to 1."},
        {[](auto& s) { s.intakeDuration = 360; },
         "The intake duration must be from 60 to 260 degrees."},
        {[](auto& s) { s.fmepConstant = -1; },
         "The constant friction term must be from 0 to 2 bar."},
        {[](auto& s) { s.fmepLinear = 1; },
         "The friction term in piston speed must be from 0 to 0.2 bar s/m."},
        {[&](auto& s) { s.fmepQuadratic = nan; },
         "The friction term in piston speed squared must be from 0 to 0.01 bar s^2/m^2."},
        {[](auto& s) { s.intakeKind = static_cast<IntakeKind>(7); },
         "The intake is a reed valve or a piston port."},
    };
    for (const Case& c : cases) {
        EngineCycleSettings s;
        c.change(s);
        EXPECT_EQ(Validate(s), std::optional<std::string>(c.reason)) << c.reason;
    }
    // The pairs are the short-circuited share, then the displaced share. One of the two is bad in
    // each pair and the other is in range, so the order of the checks does not matter.
    const ScavengingSettings scavenging[] = {{-0.1, 0.5}, {0.6, 0.5}, {0.1, nan}, {0.1, 1.5}};
    const char* reasons[] = {
        "The short-circuited share of the delivered charge must be from 0 to 0.5.",
        "The short-circuited share of the delivered charge must be from 0 to 0.5.",
        "The displaced share of the cylinder must be from 0 to 1.",
        "The displaced share of the cylinder must be from 0 to 1."};
    // Settings and reasons are matched by index, so a new case needs an entry in both arrays and a
    // higher bound here.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Validate(scavenging[k]), std::optional<std::string>(reasons[k])) << k;
    }
}

// The work of 100 J over 125e-6 m^3 is 8e5 Pa, and the piston covers two strokes a revolution: 2 *
// 0.054 m * 10000 / 60 = 18 m/s.
TEST(CycleSettings, TheFiguresOfATwoStrokeCycle) {
    // 100 J a revolution from 125 cc at 10,000 rpm with a 54 mm stroke: IMEP 8 bar, Up 18 m/s.
    EngineCycleSettings s;
    // The friction terms are set here so that new defaults cannot change the expected figures.
    s.fmepConstant = 0.3;
    s.fmepLinear = 0.02;
    s.fmepQuadratic = 0.0015;
    const CycleFigures f = FiguresOf(s, 100.0, 125e-6, 0.054, 10000.0);
    const double fmep = 0.3 + 0.02 * 18.0 + 0.0015 * 18.0 * 18.0;  // 1.146 bar
    // Friction is taken off as a pressure: 8 - 1.146 = 6.854 bar, which over the swept volume
    // leaves 85.675 J a revolution.
    const double brakeWork = (8.0 - fmep) * 1e5 * 125e-6;
    EXPECT_NEAR(f.meanPistonSpeed, 18.0, 1e-12);
    EXPECT_NEAR(f.imep, 8.0, 1e-12);
    EXPECT_NEAR(f.fmep, fmep, 1e-12);
    EXPECT_NEAR(f.bmep, 8.0 - fmep, 1e-12);
    // A two-stroke completes a cycle each revolution, so power is work times rpm / 60 with no
    // halving: about 16.67 kW indicated and 14.28 kW at the brake.
    EXPECT_NEAR(f.indicatedPower, 100.0 * 10000.0 / 60.0 / 1000.0, 1e-12);
    EXPECT_NEAR(f.brakePower, brakeWork * 10000.0 / 60.0 / 1000.0, 1e-12);
    // The horsepower is the metric one, taken as 736 W, which gives about 19.4 hp.
    EXPECT_NEAR(f.brakePowerHp, brakeWork * 10000.0 / 60.0 / 736.0, 1e-12);
    // Work over one revolution's angle, 85.675 / (2 pi), is about 13.6 N m.
    EXPECT_NEAR(f.torque, brakeWork / (2.0 * 3.14159265358979324), 1e-12);
}

}  // namespace
}  // namespace ostivo::simulation::test
