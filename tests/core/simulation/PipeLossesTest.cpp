// The pipe's walls against their textbook answers: steady adiabatic flow with friction along the
// Fanno line, steady flow cooled by the wall decaying to the wall's temperature at the Stanton
// number's rate, still gas cooling at the rate laminar conduction gives, the walls' settings
// refused outside their ranges, and a duct with both losses off giving the bits of one without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Duct.h"
#include "DuctRuns.h"
#include "EngineSimulation.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;
constexpr double kR = 287.0;
const Gas kGas{kR, kGamma};

double Temperature(const State& s) {
    return s.p / (kR * s.rho);
}
double Mach(const State& s) {
    return std::abs(s.u) / std::sqrt(kGamma * s.p / s.rho);
}

// A duct of constant diameter between a reservoir at its left (flow in from its stagnation state)
// and a lower pressure at its right end, run until the flow is steady.
struct SteadyRun {
    double length = 1.0;
    double diameter = 0.03;
    int cells = 200;
    Reservoir inlet;
    Reservoir outlet;
    PipeLossSettings losses;
    double time = 0.3;
};

// The duct at run.time, and the largest change of a cell's density, velocity (over its sound
// speed) or pressure over a further hundredth of run.time: near zero once the flow is steady (an
// open end's cell flickers by some parts in a hundred thousand in flow that is not uniform, far
// below what the checks judge).
struct Steady {
    Duct duct;
    double change = 0;
};

Steady RunSteady(const SteadyRun& run) {
    Duct duct({{run.length, run.diameter, run.diameter}}, run.cells, kGas);
    duct.SetLosses(run.losses);
    const double rho = run.outlet.p / (kR * run.inlet.T);
    duct.Fill({rho, 0.0, run.outlet.p, 0.0});
    const Reservoir inlet = run.inlet;
    const Reservoir outlet = run.outlet;
    const auto left = [&](const Duct& d) { return LeftOpenFlux(d, inlet); };
    const auto right = [&](const Duct& d) { return RightOpenFlux(d, outlet); };
    EXPECT_TRUE(RunTo(duct, run.time, left, right));
    Duct later = duct;
    EXPECT_TRUE(RunTo(later, 0.01 * run.time, left, right));
    double change = 0;
    for (int i = 0; i < duct.Cells(); ++i) {
        const State a = duct.Cell(i);
        const State b = later.Cell(i);
        const double sound = std::sqrt(kGamma * a.p / a.rho);
        change = std::max({change, std::abs(b.rho / a.rho - 1.0), std::abs(b.u - a.u) / sound,
                           std::abs(b.p / a.p - 1.0)});
    }
    return {later, change};
}

// Fanno flow: the friction length 4 f L* / D that brings Mach M to 1, and the pressure over the
// sonic point's.
double FannoLength(double m) {
    const double g = kGamma;
    const double m2 = m * m;
    return (1.0 - m2) / (g * m2) +
           (g + 1.0) / (2.0 * g) * std::log((g + 1.0) * m2 / (2.0 + (g - 1.0) * m2));
}
double FannoPressure(double m) {
    return 1.0 / m * std::sqrt((kGamma + 1.0) / (2.0 + (kGamma - 1.0) * m * m));
}
// The subsonic Mach number of a friction length: FannoLength falls from infinity at 0 to 0 at 1.
double SubsonicMachOf(double length) {
    double lo = 1e-6, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (FannoLength(mid) > length ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(PipeLosses, SteadyFrictionFlowFollowsTheFannoLine) {
    SteadyRun run;
    run.inlet = {1.6e5, 300.0, 0.0};
    run.outlet = {1.0e5, 300.0, 0.0};
    run.losses = {true, 0.005, false, 600.0};
    const Steady steady = RunSteady(run);
    ASSERT_LT(steady.change, 1e-4);
    const Duct& duct = steady.duct;

    // Along the interior cells from the first: an end cell is first order, its value the
    // boundary's as much as the line's.
    const double f = run.losses.frictionFactor;
    const State first = duct.Cell(1);
    const double m1 = Mach(first);
    const double lengthLeft = FannoLength(m1);
    double worstMach = 0, worstPressure = 0;
    for (int i = 1; i + 1 < duct.Cells(); ++i) {
        const State s = duct.Cell(i);
        const double x = duct.CellCentre(i) - duct.CellCentre(1);
        const double m = SubsonicMachOf(lengthLeft - 4.0 * f * x / run.diameter);
        const double ratio = FannoPressure(m) / FannoPressure(m1);
        worstMach = std::max(worstMach, std::abs(Mach(s) / m - 1.0));
        worstPressure = std::max(worstPressure, std::abs(s.p / first.p / ratio - 1.0));
    }
    // A Fanno line of some range: the Mach number rises by a third along the duct.
    const double mEnd = Mach(duct.Cell(duct.Cells() - 2));
    EXPECT_GT(mEnd, 1.3 * m1) << m1 << " to " << mEnd;
    EXPECT_LT(worstMach, 0.005);
    EXPECT_LT(worstPressure, 0.005);
    std::printf("Fanno: M %.4f to %.4f; worst Mach error %.2e, pressure error %.2e\n", m1, mEnd,
                worstMach, worstPressure);
}

// Sutherland's law for air and the smooth pipe's Fanning factor: 16 / Re below 2300, Blasius
// 0.0791 Re^(-1/4) above.
double Viscosity(double t) {
    return 1.716e-5 * std::pow(t / 273.15, 1.5) * (273.15 + 110.4) / (t + 110.4);
}
double SmoothPipeFactor(double re) {
    return re < 2300.0 ? 16.0 / re : 0.0791 / std::pow(re, 0.25);
}

TEST(PipeLosses, CooledFlowDecaysToTheWallTemperatureAtTheStantonRate) {
    // Low Mach, so that the static temperature is the stagnation one within a tenth of a kelvin.
    // Without friction the factor still gives the Stanton number, and the momentum flux
    // p + rho u^2 keeps its value along the duct (Rayleigh flow). That case is heated: cooling
    // without friction raises the pressure along the duct, and a small push then drives the flow
    // to choking.
    struct Case {
        const char* name;
        double factor;  // set, or 0 for the smooth pipe's from the local Reynolds number
        bool friction;
        double inlet;  // K, the reservoir's
        double wall;   // K
    };
    const Case cases[] = {{"set factor", 0.005, true, 900.0, 300.0},
                          {"smooth pipe", 0.0, true, 900.0, 300.0},
                          {"heated, heat alone", 0.005, false, 300.0, 900.0}};
    for (const Case& c : cases) {
        SteadyRun run;
        run.length = 2.0;
        run.diameter = 0.02;
        run.inlet = {1.006e5, c.inlet, 0.0};
        run.outlet = {1.0e5, c.inlet, 0.0};
        run.losses = {c.friction, c.factor, true, c.wall};
        run.time = 1.0;
        const Steady steady = RunSteady(run);
        ASSERT_LT(steady.change, 1e-4) << c.name;
        const Duct& duct = steady.duct;

        const double tw = run.losses.wallTemperature;
        const double tIn = Temperature(duct.Cell(1));
        // The local Fanning factor; St = (f / 2) Pr^(-2/3).
        const auto factor = [&](int i) {
            const State s = duct.Cell(i);
            const double re = s.rho * std::abs(s.u) * run.diameter / Viscosity(Temperature(s));
            return c.factor > 0.0 ? c.factor : SmoothPipeFactor(re);
        };
        const auto stanton = [&](int i) { return factor(i) / 2.0 * std::pow(0.7, -2.0 / 3.0); };
        // The wall's pull per unit length over the area, 4 tau / D with tau = f rho u^2 / 2.
        const auto pull = [&](int i) {
            const State s = duct.Cell(i);
            return c.friction ? 4.0 / run.diameter * factor(i) * s.rho * s.u * s.u / 2.0 : 0.0;
        };
        const auto momentumFlux = [&](int i) {
            const State s = duct.Cell(i);
            return s.p + s.rho * s.u * s.u;
        };
        // The Stanton number's exponent and the wall's pull integrated along the interior cells
        // (an end cell is first order) by the trapezoidal rule from the simulated local flow.
        double exponent = 0, worst = 0;
        double pulled = 0, worstMomentum = 0;
        for (int i = 2; i + 1 < duct.Cells(); ++i) {
            exponent += 0.5 * (stanton(i - 1) + stanton(i)) * 4.0 * duct.Dx() / run.diameter;
            const double expected = tw + (tIn - tw) * std::exp(-exponent);
            worst = std::max(worst, std::abs(Temperature(duct.Cell(i)) / expected - 1.0));
            pulled += 0.5 * (pull(i - 1) + pull(i)) * duct.Dx();
            const double flux = momentumFlux(1) - pulled;
            worstMomentum = std::max(worstMomentum, std::abs(momentumFlux(i) / flux - 1.0));
        }
        const double tOut = Temperature(duct.Cell(duct.Cells() - 2));
        EXPECT_LT(Mach(duct.Cell(1)), 0.15) << c.name;
        EXPECT_LT(std::abs(tOut - tw), 0.6 * std::abs(tIn - tw)) << c.name << ": well on the way";
        EXPECT_LT(worst, 0.01) << c.name;
        // Friction takes some 0.6 % of the momentum flux over the duct: this holds its pull to
        // a fiftieth.
        EXPECT_LT(worstMomentum, 1e-4) << c.name;
        std::printf("%s: T %.1f to %.1f K at Re %.0f; worst error %.2e, momentum %.2e of %.2e\n",
                    c.name, tIn, tOut,
                    duct.Cell(0).rho * duct.Cell(0).u * run.diameter / Viscosity(tIn), worst,
                    worstMomentum, pulled / momentumFlux(1));
    }
}

TEST(PipeLosses, StillGasCoolsAtTheLaminarRateWithoutMoving) {
    // Gas at rest between closed ends: f rho |u| = 16 mu / D, so the wall takes
    // h (4 / D)(T - T_wall) with h = 8 mu cp Pr^(-2/3) / D per unit volume, and the gas, at fixed
    // density, loses it at cv: dT/dt = -gamma 32 mu(T) Pr^(-2/3) (T - T_wall) / (rho D^2).
    const double d = 0.01;
    const double tw = 400.0;
    const double t0 = 800.0;
    const double rho = 1e5 / (kR * t0);
    Duct duct({{0.2, d, d}}, 50, kGas);
    duct.SetLosses({true, 0.0, true, tw});
    duct.Fill({rho, 0.0, 1e5, 0.0});
    const double tEnd = 0.02;
    ASSERT_TRUE(RunTo(duct, tEnd, LeftWall, RightWall));

    const auto rate = [&](double t) {
        return -kGamma * 32.0 * Viscosity(t) * std::pow(0.7, -2.0 / 3.0) * (t - tw) / (rho * d * d);
    };
    double t = t0;
    const int steps = 2000;
    const double h = tEnd / steps;
    for (int i = 0; i < steps; ++i) {
        const double k1 = rate(t), k2 = rate(t + 0.5 * h * k1), k3 = rate(t + 0.5 * h * k2),
                     k4 = rate(t + h * k3);
        t += h / 6.0 * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
    }
    ASSERT_LT(t, t0 - 50.0) << "the gas cools by a good part of its excess";
    for (int i = 0; i < duct.Cells(); ++i) {
        const State s = duct.Cell(i);
        EXPECT_NEAR(s.u, 0.0, 1e-9) << i;
        // Within the rounding of Sutherland's constant between its two textbook forms.
        EXPECT_NEAR(Temperature(s), t, 1e-4 * (t - tw)) << i;
    }
}

TEST(PipeLosses, TheWallsSettingsHaveTheirRangesAndReasons) {
    struct Case {
        double PipeLossSettings::*member;
        double low;
        double high;
        std::string reason;
    };
    using L = PipeLossSettings;
    const Case cases[] = {
        {&L::frictionFactor, 0, 0.05,
         "The pipe's Fanning friction factor must be from 0 to 0.05 (0 takes it from the "
         "Reynolds number)."},
        {&L::wallTemperature, 250, 1500, "The pipe's wall temperature must be from 250 to 1500 K."},
    };
    ASSERT_EQ(Validate(SimulationSettings{}), std::nullopt);
    for (const Case& c : cases) {
        for (const double good : {c.low, c.high}) {
            SimulationSettings s;
            s.losses.*c.member = good;
            EXPECT_EQ(Validate(s), std::nullopt) << c.reason << " " << good;
        }
        for (const double bad : {std::nextafter(c.low, -1.0), std::nextafter(c.high, 1e300),
                                 -c.high, 1e300, std::nan(""), HUGE_VAL}) {
            for (const bool on : {true, false}) {
                SimulationSettings s;
                s.losses.friction = s.losses.heatTransfer = on;
                s.losses.*c.member = bad;
                EXPECT_EQ(Validate(s), std::optional<std::string>(c.reason)) << bad;
            }
        }
    }
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(PipeLosses, BothOffGiveTheBitsOfADuctWithoutThem) {
    // A blowdown through a port into a pipe that widens and narrows, as a cycle's pipe sees it,
    // with walls that would cool it and pull on it hard were they on.
    const std::vector<DuctSection> sections = {
        {0.1, 0.03, 0.03}, {0.2, 0.03, 0.08}, {0.2, 0.08, 0.02}};
    const auto run = [&](const std::function<void(Duct&)>& walls) {
        Duct duct(sections, 120, kGas);
        walls(duct);
        duct.Fill({1.1, 0.0, 1e5, 0.0});
        for (int i = 0; i < 20; ++i) {
            duct.SetCell(i, {2.5, 50.0, 4e5, 0.3});
        }
        const Reservoir outside{1e5, 300.0, 0.0};
        EXPECT_TRUE(
            RunTo(duct, 2e-3, LeftWall, [&](const Duct& d) { return RightOpenFlux(d, outside); }));
        return duct.Conserved();
    };
    const DuctState plain = run([](Duct&) {});
    const DuctState off = run([](Duct& d) { d.SetLosses({false, 0.05, false, 250.0}); });
    const DuctState on = run([](Duct& d) { d.SetLosses({true, 0.05, true, 250.0}); });
    EXPECT_TRUE(SameBits(plain.rho, off.rho));
    EXPECT_TRUE(SameBits(plain.momentum, off.momentum));
    EXPECT_TRUE(SameBits(plain.energy, off.energy));
    EXPECT_TRUE(SameBits(plain.fresh, off.fresh));
    // The walls do change the run when on, so the comparison has something to find.
    EXPECT_FALSE(SameBits(plain.energy, on.energy));
}

}  // namespace
}  // namespace ostivo::simulation::test
