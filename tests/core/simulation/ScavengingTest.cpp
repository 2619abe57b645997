// The two-zone scavenging, step by step, against the textbook curves of a scavenge at a constant
// state: perfect mixing, perfect displacement and the loop-scavenged cylinder's measured band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scavenging.h"

namespace ostivo::simulation::test {
namespace {

// A cylinder of constant mass (constant pressure, temperature and volume) scavenged with pure
// fresh charge in `steps` equal steps, each delivering as much as leaves: the trapped fresh
// fraction once `ratio` times its mass has been delivered.
double ScavengeInSteps(const ScavengingSettings& s, double ratio, int steps) {
    const double mass = 2.3e-4;  // kg, a 250 cc cylinder's
    const double each = ratio * mass / steps;
    double fresh = 0;
    for (int k = 0; k < steps; ++k) {
        fresh += each - FreshLeaving(s, mass, fresh, each, each, each);
    }
    return fresh / mass;
}

TEST(Scavenging, AScavengeAtConstantStateFollowsTheTextbookCurves) {
    struct Case {
        const char* what;
        ScavengingSettings settings;
        double ratio;
        double expected;
    };
    const Case cases[] = {
        {"mixing", PerfectMixing(), 0.3, 1.0 - std::exp(-0.3)},
        {"mixing", PerfectMixing(), 1.0, 1.0 - std::exp(-1.0)},
        {"mixing", PerfectMixing(), 2.5, 1.0 - std::exp(-2.5)},
        {"displacement", PerfectDisplacement(), 0.5, 0.5},
        {"displacement", PerfectDisplacement(), 1.0, 1.0},
        {"displacement", PerfectDisplacement(), 1.7, 1.0},
    };
    for (const Case& c : cases) {
        for (const int steps : {200, 5000}) {
            EXPECT_NEAR(ScavengeInSteps(c.settings, c.ratio, steps), c.expected, 1e-6)
                << c.what << " at SR " << c.ratio << " in " << steps << " steps";
        }
    }
}

TEST(Scavenging, TheLoopPresetLiesInTheMeasuredBandAndOnItsTwoZoneCurve) {
    const ScavengingSettings loop = LoopScavenging();
    const double se = ScavengeInSteps(loop, 1.0, 2000);
    EXPECT_GE(se, 0.75);
    EXPECT_LE(se, 0.82);
    // Benson and Brandham: x' = (1 - s) SR enters; SE = x' up to x, then 1 - (1 - x) e^(x - x').
    for (const double ratio : {0.2, 0.6, 1.0, 1.6}) {
        const double entered = (1.0 - loop.shortCircuit) * ratio;
        const double x = loop.displacement;
        const double expected = entered <= x ? entered : 1.0 - (1.0 - x) * std::exp(x - entered);
        EXPECT_NEAR(ScavengeInSteps(loop, ratio, 2000), expected, 1e-9) << ratio;
        EXPECT_NEAR(ScavengingEfficiency(loop, ratio), expected, 1e-12) << ratio;
    }
}

TEST(Scavenging, AFillingMixedCylinderFollowsItsMassBalance) {
    // Twice as much delivered as leaves: m' = a - b, f' = a - b f / m, integrated here by RK4.
    const double m0 = 1e-4, a = 3e-4, b = 1.5e-4;  // kg and kg per unit time over unit time
    const auto rate = [&](double t, double f) { return a - b * f / (m0 + (a - b) * t); };
    double f = 0.2 * m0;
    const int fine = 100000;
    const double h = 1.0 / fine;
    for (int k = 0; k < fine; ++k) {
        const double t = k * h;
        const double k1 = rate(t, f);
        const double k2 = rate(t + h / 2, f + h / 2 * k1);
        const double k3 = rate(t + h / 2, f + h / 2 * k2);
        const double k4 = rate(t + h, f + h * k3);
        f += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    }
    const double leaving = FreshLeaving(PerfectMixing(), m0, 0.2 * m0, a, a, b);
    EXPECT_NEAR(0.2 * m0 + a - leaving, f, 1e-9 * f);
}

TEST(Scavenging, ShortCircuitedChargeLeavesFirstAndNothingLeavesAgainstTheFlow) {
    const ScavengingSettings s{0.1, 0.5};
    // Displacing: of 1 delivered, 0.1 crosses straight; burnt gas makes up the rest of the 0.3.
    EXPECT_NEAR(ExhaustFreshFraction(s, 10.0, 0.0, 1.0, 1.0, 0.3), 0.1 / 0.3, 1e-12);
    // Less outflow than the short circuit's share: all of it fresh.
    EXPECT_NEAR(ExhaustFreshFraction(s, 10.0, 0.0, 1.0, 1.0, 0.05), 1.0, 1e-12);
    EXPECT_EQ(FreshLeaving(s, 10.0, 4.0, 1.0, 1.0, -0.2), 0.0);
    EXPECT_EQ(FreshLeaving(s, 10.0, 4.0, 1.0, 1.0, 0.0), 0.0);
}

}  // namespace
}  // namespace ostivo::simulation::test
