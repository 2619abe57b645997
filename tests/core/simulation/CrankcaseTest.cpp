// The crankcase: filling from the air through a nozzle against the energy balance of a vessel
// filled adiabatically, its ring with the intake's column at the Helmholtz frequency, the reed
// valve as a check valve, the volume following the piston, the transfers as a nozzle, and steps
// that must report a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Crankcase.h"
#include "TextbookNozzle.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;
constexpr double kR = 287.0;
const Gas kGas{kR, kGamma};
constexpr double kSwept = 167e-6;
constexpr double kPortArea = 8.76e-4;  // m^2, the exhaust port the intake is sized by
constexpr double kFactor = 2.5;        // crankcase volume over swept at bottom dead centre

Crankcase CrankcaseWith(const EngineCycleSettings& s) {
    const CrankGeometry g = GeometricGeometry(kSwept, 7.0, s);
    return Crankcase(g, kFactor, IntakeOf(s, kPortArea), kGas);
}

TEST(Crankcase, ItsVolumeFollowsThePiston) {
    const Crankcase crankcase = CrankcaseWith(EngineCycleSettings{});
    EXPECT_NEAR(crankcase.Volume(180.0), kFactor * kSwept, 1e-12 * kSwept);
    EXPECT_NEAR(crankcase.Volume(0.0), (kFactor + 1.0) * kSwept, 1e-12 * kSwept);
    const CrankGeometry g = GeometricGeometry(kSwept, 7.0, EngineCycleSettings{});
    for (const double theta : {40.0, 130.0, 250.0}) {
        // What the piston takes from the cylinder it gives the crankcase.
        EXPECT_NEAR(crankcase.Volume(theta) + g.Volume(theta),
                    (kFactor + 1.0) * kSwept + g.Volume(0.0), 1e-12 * kSwept);
    }
}

TEST(Crankcase, FillingFromTheAirMatchesTheAdiabaticVesselFilling) {
    // A closed vessel filled through a nozzle from air at p0, T0: dU = cp T0 dm, so
    // p V / (g - 1) - U_start = cp T0 (m - m_start), and dp/dt = g R T0 mdot(p) / V, whence the
    // time to each pressure is the integral of V / (g R T0 mdot(p)) dp.
    EngineCycleSettings s;
    s.intakeLength = 0.0;  // the nozzle straight from the air
    Crankcase crankcase = CrankcaseWith(s);
    const double p0 = 1e5, T0 = 300.0, pStart = 0.1e5, TStart = 300.0;
    const Reservoir air{p0, T0, 1.0};
    crankcase.Fill(180.0, pStart, TStart, 0.0);
    const double V = kFactor * kSwept;
    const double cdA = s.intakeDischarge * s.intakeAreaFactor * kPortArea;
    const double cp = kGamma * kR / (kGamma - 1.0);
    const double uStart = pStart * V / (kGamma - 1.0);
    const double mStart = pStart * V / (kR * TStart);
    const std::vector<double> targets = {0.3e5, 0.6e5, 0.9e5, 0.99e5};
    std::vector<double> expectedTimes;
    double t = 0, p = pStart;
    for (const double target : targets) {
        const int n = 200000;  // Simpson's rule
        const double h = (target - p) / n;
        const auto f = [&](double x) { return V / (kGamma * kR * T0 * Nozzle(cdA, p0, T0, x)); };
        double sum = f(p) + f(target);
        for (int k = 1; k < n; ++k) {
            sum += (k % 2 == 1 ? 4.0 : 2.0) * f(p + k * h);
        }
        t += h / 3.0 * sum;
        p = target;
        expectedTimes.push_back(t);
    }
    const double dt = 1e-7;
    double time = 0, previous = pStart;
    std::size_t next = 0;
    while (next < targets.size() && time < 1.0) {
        ASSERT_TRUE(crankcase.Step(180.0, 180.0, dt, {}, air));
        time += dt;
        const double now = crankcase.Pressure();
        if (now >= targets[next]) {
            const double crossing = time - dt * (now - targets[next]) / (now - previous);
            EXPECT_NEAR(crossing, expectedTimes[next], 0.005 * expectedTimes[next])
                << targets[next];
            const double m = mStart + (targets[next] * V / (kGamma - 1.0) - uStart) / (cp * T0);
            const double T = targets[next] * V / (kR * m);
            EXPECT_NEAR(crankcase.Temperature(), T, 0.005 * T) << targets[next];
            ++next;
        }
        previous = now;
    }
    EXPECT_EQ(next, targets.size());
    EXPECT_NEAR(crankcase.Tally().drawn, crankcase.Contents().mass - mStart, 1e-12);
}

TEST(Crankcase, TheCrankcaseAndItsIntakeRingAtTheHelmholtzFrequency) {
    for (const double length : {80.0, 150.0, 400.0}) {
        EngineCycleSettings s;
        s.intakeKind = IntakeKind::PistonPort;  // open both ways, held at top dead centre
        s.intakeLength = length;
        Crankcase crankcase = CrankcaseWith(s);
        const double p0 = 1e5, T0 = 300.0;
        const Reservoir air{p0, T0, 1.0};
        crankcase.Fill(0.0, p0 * 1.001, T0, 1.0);
        // f = a / (2 pi) sqrt(A / (V L_eff)), L_eff = L + (0.6133 + 0.8488) r.
        const double area = s.intakeAreaFactor * kPortArea;
        const double radius = std::sqrt(area / std::numbers::pi);
        const double effective = length * 1e-3 + (0.6133 + 0.8488) * radius;
        const double V = (kFactor + 1.0) * kSwept;
        const double f = std::sqrt(kGamma * kR * T0) / (2.0 * std::numbers::pi) *
                         std::sqrt(area / (V * effective));
        const double dt = 1.0 / (f * 2000.0);
        std::vector<double> upward;
        double previous = crankcase.Pressure() - p0;
        for (int k = 0; k < 12000; ++k) {
            ASSERT_TRUE(crankcase.Step(0.0, 0.0, dt, {}, air));
            const double now = crankcase.Pressure() - p0;
            if (previous < 0.0 && now >= 0.0) {
                upward.push_back((k + 1 - now / (now - previous)) * dt);
            }
            previous = now;
        }
        ASSERT_GE(upward.size(), 4u) << length;
        const double period = (upward.back() - upward.front()) / (upward.size() - 1);
        EXPECT_NEAR(1.0 / period, f, 0.02 * f) << length;
    }
}

TEST(Crankcase, AReedValveChecksTheFlowAPistonPortDoesNot) {
    for (const IntakeKind kind : {IntakeKind::ReedValve, IntakeKind::PistonPort}) {
        for (const double length : {0.0, 150.0}) {
            EngineCycleSettings s;
            s.intakeKind = kind;
            s.intakeLength = length;
            Crankcase crankcase = CrankcaseWith(s);
            crankcase.Fill(0.0, 1.5e5, 330.0, 1.0);
            const double start = crankcase.Contents().mass;
            for (int k = 0; k < 200; ++k) {
                ASSERT_TRUE(crankcase.Step(0.0, 0.0, 1e-6, {}, Reservoir{1e5, 300.0, 1.0}));
            }
            if (kind == IntakeKind::ReedValve) {
                EXPECT_EQ(crankcase.Contents().mass, start) << length;
            } else {
                EXPECT_LT(crankcase.Contents().mass, start) << length;
            }
        }
    }
}

TEST(Crankcase, APistonPortShutsOutsideItsTiming) {
    EngineCycleSettings s;
    s.intakeKind = IntakeKind::PistonPort;
    s.intakeDuration = 140.0;
    const Intake intake = IntakeOf(s, kPortArea);
    EXPECT_NEAR(intake.ThroatArea(0.0), s.intakeDischarge * kPortArea, 1e-15);
    EXPECT_NEAR(intake.ThroatArea(35.0), 0.5 * intake.throat, 1e-15);
    EXPECT_NEAR(intake.ThroatArea(325.0), 0.5 * intake.throat, 1e-15);
    EXPECT_EQ(intake.ThroatArea(70.0), 0.0);
    EXPECT_EQ(intake.ThroatArea(180.0), 0.0);
}

TEST(Crankcase, TheTransfersAreANozzleFromTheHigherPressure) {
    GasVolume crankcase{4e-4}, cylinder{2e-4};
    const double cp = kGamma * kR / (kGamma - 1.0), cdA = 9e-4, dt = 1e-5;
    struct Case {
        double pc, Tc, pz, Tz;
    };
    for (const Case c : {Case{1.4e5, 330.0, 1.1e5, 900.0}, Case{1.2e5, 330.0, 3e5, 1200.0}}) {
        crankcase.Fill(c.pc, c.Tc, 1.0, kGas);
        cylinder.Fill(c.pz, c.Tz, 0.25, kGas);
        const PortExchange e = TransferExchange(crankcase, cylinder, cdA, kGas, dt);
        const bool forward = c.pc > c.pz;
        const double mass =
            (forward ? 1.0 : -1.0) * dt *
            (forward ? Nozzle(cdA, c.pc, c.Tc, c.pz) : Nozzle(cdA, c.pz, c.Tz, c.pc));
        EXPECT_NEAR(e.mass, mass, 1e-9 * std::abs(mass)) << c.pc;
        EXPECT_NEAR(e.enthalpy, mass * cp * (forward ? c.Tc : c.Tz), 1e-9 * std::abs(e.enthalpy));
        EXPECT_NEAR(e.fresh, mass * (forward ? 1.0 : 0.25), 1e-9 * std::abs(mass));
    }
}

TEST(Crankcase, AStepThatLeavesNoPhysicalGasSaysSo) {
    const double nan = std::nan("");
    const PortExchange exchanges[] = {{-1.0, 0.0, 0.0}, {0.0, -1e6, 0.0}, {nan, 0.0, 0.0}};
    for (const PortExchange& e : exchanges) {
        Crankcase crankcase = CrankcaseWith(EngineCycleSettings{});
        crankcase.Fill(90.0, 1e5, 300.0, 1.0);
        EXPECT_FALSE(crankcase.Step(90.0, 90.5, 1e-5, e, Reservoir{1e5, 300.0, 1.0})) << e.mass;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
