// The duct against cases with known answers: the quarter-wave period of a closed-open pipe,
// conservation in a closed duct, gas at rest staying at rest, steady flow against the area-Mach
// relation and the arrival time of a cone's reflection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "SimulatedDesign.h"
#include "Duct.h"
#include "DuctRuns.h"

namespace ostivo::simulation::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr double kR = 287.0;
constexpr double kGamma = 1.4;
const Gas kGas{kR, kGamma};

double SoundSpeed(double T) {
    return std::sqrt(kGamma * kR * T);
}

// The period of the closed-end pressure of a pipe closed at x = 0 and open at x = L, started
// with the gas 0.2 % above the ambient pressure.
double ClosedEndPeriod(int cells, double& expected) {
    const double L = 1.0;
    const double pa = 101300.0;
    const double p0 = 1.002 * pa;
    const double T0 = 300.0;
    // The gas expanded to the ambient pressure, and the air it would draw in at the same state.
    const double Ta = T0 * std::pow(pa / p0, (kGamma - 1.0) / kGamma);
    expected = 4.0 * L / SoundSpeed(Ta);
    Duct duct({{L, 0.04, 0.04}}, cells, kGas);
    duct.Fill({p0 / (kR * T0), 0.0, p0, 0.0});
    const Reservoir outside{pa, Ta, 0.0};
    std::vector<double> down, up;
    double tPrev = 0, pPrev = p0 - pa;
    RunTo(
        duct, 4.6 * expected, LeftWall, [&](const Duct& d) { return RightOpenFlux(d, outside); },
        0.8,
        [&](const Duct&, double t, const Flux& wall) {
            const double p = wall.momentum - pa;
            if ((pPrev > 0.0) != (p > 0.0)) {
                const double crossing = tPrev + (t - tPrev) * pPrev / (pPrev - p);
                (p > 0.0 ? up : down).push_back(crossing);
            }
            tPrev = t;
            pPrev = p;
        });
    if (down.size() < 2 || up.size() < 2) {
        return 0;
    }
    const double fromDown = (down.back() - down.front()) / static_cast<double>(down.size() - 1);
    const double fromUp = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
    return 0.5 * (fromDown + fromUp);
}

TEST(DuctAcoustics, ClosedOpenPipeRingsAtTheQuarterWavePeriod) {
    const struct {
        int cells;
        double tolerance;
    } cases[] = {{100, 0.0004}, {300, 0.0002}};
    for (const auto& c : cases) {
        double expected = 0;
        const double period = ClosedEndPeriod(c.cells, expected);
        const double error = std::abs(period - expected) / expected;
        std::printf("period at %d cells: relative error %.6f\n", c.cells, error);
        EXPECT_LE(error, c.tolerance) << c.cells << " cells";
    }
}

// A closed duct of cones and straights with a strong pulse and a hot spot in it.
TEST(DuctAcoustics, ClosedDuctConservesMassAndEnergy) {
    const std::vector<DuctSection> sections = {
        {0.2, 0.04, 0.04}, {0.4, 0.04, 0.08}, {0.3, 0.08, 0.08}, {0.3, 0.08, 0.025}};
    Duct duct(sections, 200, kGas);
    for (int i = 0; i < duct.Cells(); ++i) {
        const double x = duct.CellCentre(i);
        const double p = 101300.0 * (1.0 + 4.0 * std::exp(-std::pow((x - 0.1) / 0.03, 2)));
        const double T = 300.0 + 1200.0 * std::exp(-std::pow((x - 0.7) / 0.05, 2));
        duct.SetCell(i, {p / (kR * T), 0.0, p, x > 0.5 ? 1.0 : 0.0});
    }
    const double mass = duct.TotalMass();
    const double energy = duct.TotalEnergy();
    for (int step = 0; step < 10000; ++step) {
        const double dt = duct.StableTimeStep(0.8);
        ASSERT_GT(dt, 0.0);
        duct.Prepare(dt);
        ASSERT_TRUE(duct.Finish(dt, LeftWallFlux(duct), RightWallFlux(duct)));
    }
    const double massError = std::abs(duct.TotalMass() - mass) / mass;
    const double energyError = std::abs(duct.TotalEnergy() - energy) / energy;
    std::printf("conservation: mass %.3g, energy %.3g\n", massError, energyError);
    EXPECT_LE(massError, 1e-13);
    EXPECT_LE(energyError, 1e-13);
}

TEST(DuctAcoustics, StillGasInTheDefaultPipeStaysStill) {
    const Design design = DefaultDesign();
    Duct duct(DuctSectionsOf(design.pipe), kSanitized ? 100 : 300, kGas);
    const double pa = 101300.0;
    const double T = design.engine.pipeTemperature;
    duct.Fill({pa / (kR * T), 0.0, pa, 0.0});
    const Reservoir outside{pa, T, 0.0};
    double fastest = 0;
    for (int step = 0; step < 10000; ++step) {
        const double dt = duct.StableTimeStep(0.8);
        duct.Prepare(dt);
        ASSERT_TRUE(duct.Finish(dt, LeftWallFlux(duct), RightOpenFlux(duct, outside)));
        for (int i = 0; i < duct.Cells(); ++i) {
            fastest = std::max(fastest, std::abs(duct.Cell(i).u));
        }
    }
    std::printf("still gas: largest velocity %.3g m/s\n", fastest);
    EXPECT_LE(fastest, 1e-9);
}

// The subsonic branch of A/A* = f(M), by bisection.
double SubsonicMach(double areaRatio) {
    const auto f = [](double M) {
        return std::pow(2.0 / (kGamma + 1.0) * (1.0 + 0.5 * (kGamma - 1.0) * M * M),
                        (kGamma + 1.0) / (2.0 * (kGamma - 1.0))) /
               M;
    };
    double lo = 1e-6, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) > areaRatio ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(DuctAcoustics, SteadySubsonicNozzleFollowsTheAreaMachRelation) {
    const double dIn = 0.1, dThroat = 0.085, dOut = 0.1;
    const std::vector<DuctSection> sections = {{0.5, dIn, dThroat}, {0.5, dThroat, dOut}};
    Duct duct(sections, 200, kGas);
    const double p0 = 110000.0, T0 = 300.0, pe = 100000.0;
    duct.Fill({pe / (kR * T0), 0.0, pe, 0.0});
    const Reservoir inlet{p0, T0, 0.0};
    const Reservoir outlet{pe, T0, 0.0};
    ASSERT_TRUE(RunTo(
        duct, 0.15, [&](const Duct& d) { return LeftOpenFlux(d, inlet); },
        [&](const Duct& d) { return RightOpenFlux(d, outlet); }));

    // Isentropic from the reservoir to the exit pressure gives the exit Mach number and A*.
    const double exitMach =
        std::sqrt(2.0 / (kGamma - 1.0) * (std::pow(p0 / pe, (kGamma - 1.0) / kGamma) - 1.0));
    const auto area = [](double d) { return std::numbers::pi * d * d / 4.0; };
    const double f =
        std::pow(2.0 / (kGamma + 1.0) * (1.0 + 0.5 * (kGamma - 1.0) * exitMach * exitMach),
                 (kGamma + 1.0) / (2.0 * (kGamma - 1.0))) /
        exitMach;
    const double aStar = area(dOut) / f;
    double worst = 0;
    for (int i = 0; i < duct.Cells(); ++i) {
        const double x = duct.CellCentre(i);
        const double d = x < 0.5 ? dIn + (dThroat - dIn) * x / 0.5
                                 : dThroat + (dOut - dThroat) * (x - 0.5) / 0.5;
        const double expected = SubsonicMach(area(d) / aStar);
        const State s = duct.Cell(i);
        const double mach = s.u / std::sqrt(kGamma * s.p / s.rho);
        worst = std::max(worst, std::abs(mach - expected) / expected);
    }
    std::printf("area-Mach: largest relative error %.5f\n", worst);
    EXPECT_LE(worst, 0.004);
}

// The port pressure of the default pipe, closed at the port and open at the stinger, after a
// weak pulse at xPulse, with the baffle cone or with the belly continued in its place.
std::vector<double> PortPressure(const std::vector<DuctSection>& sections, int cells, double xPulse,
                                 double T, double dt, int steps) {
    Duct duct(sections, cells, kGas);
    const double pa = 101300.0;
    for (int i = 0; i < cells; ++i) {
        const double p =
            pa * (1.0 + 1e-3 * std::exp(-std::pow((duct.CellCentre(i) - xPulse) / 0.01, 2)));
        duct.SetCell(i, {pa / (kR * T) * std::pow(p / pa, 1.0 / kGamma), 0.0, p, 0.0});
    }
    const Reservoir outside{pa, T, 0.0};
    std::vector<double> port;
    for (int step = 0; step < steps; ++step) {
        duct.Prepare(dt);
        const Flux wall = LeftWallFlux(duct);
        duct.Finish(dt, wall, RightOpenFlux(duct, outside));
        port.push_back(wall.momentum);
    }
    return port;
}

TEST(DuctAcoustics, BaffleConeReflectionArrivesOnTime) {
    const Design design = DefaultDesign();
    const DesignState& s = design.calculated;
    std::vector<DuctSection> withCone = DuctSectionsOf(design.pipe);
    std::vector<DuctSection> without = withCone;
    without[5] = {s.L56 * 1e-3, s.D4 * 1e-3, s.D4 * 1e-3};
    const double xb = (s.L01 + s.L12 + s.L23 + s.L34 + s.L45) * 1e-3;
    const double xPulse = xb - 0.5 * s.L45 * 1e-3;
    const double T = design.engine.pipeTemperature;
    const double a = SoundSpeed(T);
    const double arrival = (2.0 * xb - xPulse) / a;
    const int cells = 600;
    const double length = (s.L01 + s.L12 + s.L23 + s.L34 + s.L45 + s.L56 + s.L67) * 1e-3;
    const double dt = 0.8 * length / cells / (1.01 * a);
    const int steps = static_cast<int>(1.6 * arrival / dt);
    const auto p1 = PortPressure(withCone, cells, xPulse, T, dt, steps);
    const auto p2 = PortPressure(without, cells, xPulse, T, dt, steps);
    std::vector<double> d(p1.size());
    double largest = 0;
    for (std::size_t k = 0; k < d.size(); ++k) {
        d[k] = p1[k] - p2[k];
        largest = std::max(largest, std::abs(d[k]));
    }
    ASSERT_GT(largest, 0.0);
    // A cone's reflection of a short pulse is a step that keeps growing slowly while the pulse
    // runs down the cone. Its first extreme is the top of that step: where the rise, after its
    // steepest, slows to a tenth.
    std::size_t start = 1;
    while (start < d.size() && std::abs(d[start]) < 1e-3 * largest) {
        ++start;
    }
    std::size_t steepest = start;
    for (std::size_t k = start; k < d.size() && std::abs(d[k]) >= std::abs(d[k - 1]); ++k) {
        if (std::abs(d[k] - d[k - 1]) > std::abs(d[steepest] - d[steepest - 1])) {
            steepest = k;
        }
    }
    const double steepestRise = std::abs(d[steepest] - d[steepest - 1]);
    std::size_t extreme = steepest;
    while (extreme + 1 < d.size() && std::abs(d[extreme + 1] - d[extreme]) > 0.1 * steepestRise) {
        ++extreme;
    }
    ASSERT_LT(extreme + 1, d.size());
    const double half = 0.5 * std::abs(d[extreme]);
    double measured = 0;
    for (std::size_t k = 1; k <= extreme; ++k) {
        if (std::abs(d[k]) >= half) {
            const double w = (half - std::abs(d[k - 1])) / (std::abs(d[k]) - std::abs(d[k - 1]));
            measured = dt * (static_cast<double>(k) + w);  // sample k is at time (k + 1) dt
            break;
        }
    }
    const double error = std::abs(measured - arrival) / arrival;
    std::printf("baffle reflection: arrival %.6f ms, expected %.6f ms, error %.5f\n",
                measured * 1e3, arrival * 1e3, error);
    EXPECT_LE(error, 0.003);
}

}  // namespace
}  // namespace ostivo::simulation::test
