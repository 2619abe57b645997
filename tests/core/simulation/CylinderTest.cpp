// The cylinder through its cycle: the crank train's geometry, a motored cylinder on its
// isentrope, an instant burn against the Otto cycle, the first law of a fired cycle with wall
// heat, Annand's wall heat against the correlation, and steps that must report a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Cylinder.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;
constexpr double kR = 287.0;
const Gas kGas{kR, kGamma};
// In cubic metres. At ratio 7 the clearance is 250e-6 / 6 = 41.7e-6, so the volume at bottom dead
// centre is 291.7e-6.
constexpr double kSwept = 250e-6;
constexpr double kRatio = 7.0;

// The slider-crank volume of a cylinder of `swept` at geometric ratio cr, bore = k stroke and rod
// = n crank radii, written out here.
double SliderCrankVolume(double theta, double swept, double cr, double k, double n) {
    // From swept = pi/4 (k stroke)^2 stroke; 250e-6 at k = 1 gives a stroke of 0.0683 m.
    const double stroke = std::cbrt(4.0 * swept / (std::numbers::pi * k * k));
    const double r = stroke / 2.0, rod = n * r;
    const double area = swept / stroke;
    const double t = theta * std::numbers::pi / 180.0;
    // Travel is measured from top dead centre: 0 at 0 degrees and 2r, the whole stroke, at 180.
    const double travel =
        r + rod - r * std::cos(t) - std::sqrt(rod * rod - std::pow(r * std::sin(t), 2));
    // With full travel added, the clearance swept / (cr - 1) makes the largest volume exactly cr
    // times the smallest.
    return swept / (cr - 1.0) + area * travel;
}

// A zero Annand coefficient switches wall heat off, which leaves work and combustion as the only
// energy terms of a closed cylinder.
EngineCycleSettings Adiabatic() {
    EngineCycleSettings s;
    s.annandCoefficient = 0.0;
    return s;
}

TEST(Cylinder, TheCrankTrainHasTheSweptVolumeRatiosAndTrappedRatio) {
    struct Case {
        double k, n, cr;
    };
    for (const Case c : {Case{1.0, 4.0, 7.0}, Case{0.8, 3.0, 12.0}, Case{1.3, 6.0, 4.5}}) {
        EngineCycleSettings s;
        s.boreStrokeRatio = c.k;
        s.conRodRatio = c.n;
        const CrankGeometry g = GeometricGeometry(kSwept, c.cr, s);
        EXPECT_NEAR(std::numbers::pi / 4 * g.bore * g.bore * g.stroke, kSwept, 1e-12 * kSwept);
        EXPECT_NEAR(g.bore / g.stroke, c.k, 1e-12);
        EXPECT_NEAR(g.Volume(180.0) / g.Volume(0.0), c.cr, 1e-12);
        // 95 and 265 degrees mirror each other about bottom dead centre and must give the same
        // volume, so the rod term is checked on both strokes.
        for (const double theta : {30.0, 95.0, 265.0}) {
            EXPECT_NEAR(g.Volume(theta), SliderCrankVolume(theta, kSwept, c.cr, c.k, c.n),
                        1e-12 * kSwept);
        }
        // Here the ratio is counted from the volume at 265 degrees instead of the one at bottom
        // dead centre.
        const CrankGeometry trapped = TrappedGeometry(kSwept, c.cr, 265.0, s);
        EXPECT_NEAR(trapped.Volume(265.0) / trapped.Volume(0.0), c.cr, 1e-12);
    }
}

TEST(Cylinder, AMotoredCylinderFollowsTheIsentropeAndDoesNoNetWork) {
    const CrankGeometry g = GeometricGeometry(kSwept, kRatio, Adiabatic());
    Cylinder cylinder(g, Adiabatic(), kGas, 8000.0);
    const double p1 = 1e5;
    // The last argument is the fresh share of the charge; at 0 there is no fuel to burn, so the
    // cycle stays motored.
    cylinder.Fill(180.0, p1, 300.0, 0.0);
    // The literal 1 and 4 restate the default bore-stroke and rod ratios that g was built from; if
    // those defaults change, these calls must follow.
    const double v1 = SliderCrankVolume(180.0, kSwept, kRatio, 1.0, 4.0);
    const double invariant = p1 * std::pow(v1, kGamma);
    const double dTheta = 0.5;
    double worst = 0;
    double workToTop = 0;
    for (int k = 0; k < 720; ++k) {
        const double theta = 180.0 + k * dTheta;
        // 8000 rpm is 48000 degrees a second, so the time step matches the angle step at the speed
        // given to the constructor.
        ASSERT_TRUE(cylinder.Step(theta, theta + dTheta, dTheta / 48000.0));
        const double v = SliderCrankVolume(theta + dTheta, kSwept, kRatio, 1.0, 4.0);
        worst =
            std::max(worst, std::abs(cylinder.Pressure() * std::pow(v, kGamma) / invariant - 1));
        // Step 359 ends at 180 + 360 * 0.5 = 360 degrees, top dead centre.
        if (k == 359) {
            workToTop = cylinder.Tally().work;
        }
    }
    EXPECT_LE(worst, 1e-9);
    // From V1 at bottom dead centre to V1 / CR the gas takes p1 V1 / (g - 1) (CR^(g - 1) - 1).
    const double compression = p1 * v1 / (kGamma - 1.0) * (std::pow(kRatio, kGamma - 1.0) - 1.0);
    // Work counts as positive when the gas does it, so compression tallies negative. With 7^0.4 =
    // 2.178 the expected size is about 85.9 J.
    EXPECT_NEAR(-workToTop, compression, 1e-9 * compression);
    EXPECT_LE(std::abs(cylinder.Tally().work), 1e-9 * compression);
}

TEST(Cylinder, AnInstantBurnInAClosedCycleHasTheOttoEfficiency) {
    EngineCycleSettings s = Adiabatic();
    s.wiebeStart = 0.0;
    s.wiebeDuration = 0.0;  // the whole charge burns at top dead centre
    const CrankGeometry g = GeometricGeometry(kSwept, kRatio, s);
    Cylinder cylinder(g, s, kGas, 8000.0);
    const double p1 = 1e5, T1 = 300.0;
    cylinder.Fill(180.0, p1, T1, 1.0);
    const double v1 = SliderCrankVolume(180.0, kSwept, kRatio, 1.0, 4.0);
    // Trapped mass over the air-fuel ratio is the fuel, as the charge is all fresh; 1e6 turns the
    // heating value from MJ to J.
    const double heat =
        p1 * v1 / (kR * T1) / s.airFuelRatio * s.heatingValue * 1e6 * s.combustionEfficiency;
    // The work by the trapezoidal rule over the pressures and volumes of the steps.
    const double dTheta = 0.1;
    // Integrated from pressure and volume so that the efficiency doesn't lean on the cylinder's
    // own work tally.
    double work = 0;
    double p = p1, v = v1;
    for (int k = 0; k < 3600; ++k) {
        const double theta = 180.0 + k * dTheta;
        ASSERT_TRUE(cylinder.Step(theta, theta + dTheta, dTheta / 48000.0));
        const double vNext = SliderCrankVolume(theta + dTheta, kSwept, kRatio, 1.0, 4.0);
        work += 0.5 * (p + cylinder.Pressure()) * (vNext - v);
        p = cylinder.Pressure();
        v = vNext;
    }
    const double otto = 1.0 - std::pow(kRatio, 1.0 - kGamma);
    // The Otto value is 1 - 7^-0.4 = 0.541. The tolerance is far wider than for the released heat
    // because the trapezoids smear the pressure jump of the burn over a step.
    EXPECT_NEAR(work / heat, otto, 0.005 * otto);
    EXPECT_NEAR(cylinder.Tally().released, heat, 1e-9 * heat);
}

TEST(Cylinder, AFiredCycleWithWallHeatKeepsTheFirstLaw) {
    const EngineCycleSettings s;
    const CrankGeometry g = GeometricGeometry(kSwept, kRatio, s);
    Cylinder cylinder(g, s, kGas, 9000.0);
    const double p1 = 1.1e5, T1 = 340.0, Y = 0.8;
    cylinder.Fill(265.0, p1, T1, Y);
    const double mass = p1 * g.Volume(265.0) / (kR * T1);
    // Internal energy of an ideal gas with constant gamma, p V / (gamma - 1), needs neither mass
    // nor temperature.
    const double start = p1 * g.Volume(265.0) / (kGamma - 1.0);
    const double dTheta = 0.25;
    // 760 steps of 0.25 degrees cover 190 degrees and end at 455, which is 95 past top dead
    // centre.
    for (int k = 0; k < 760; ++k) {  // exhaust closing to opening at 95 degrees
        const double theta = 265.0 + k * dTheta;
        ASSERT_TRUE(cylinder.Step(theta, theta + dTheta, dTheta / 54000.0));
    }
    const CylinderTally& t = cylinder.Tally();
    // Only the fresh share Y carries fuel; the rest of the trapped mass adds heat capacity but no
    // heat.
    const double fuel = Y * mass / s.airFuelRatio * s.heatingValue * 1e6 * s.combustionEfficiency;
    EXPECT_NEAR(t.released, fuel, 1e-9 * fuel);
    // The balance below would also hold with no wall heat at all, so these bounds make sure that
    // term takes part.
    EXPECT_GT(t.wallHeat, 0.02 * fuel);
    EXPECT_LT(t.wallHeat, 0.4 * fuel);
    const double end = cylinder.Pressure() * g.Volume(455.0) / (kGamma - 1.0);
    EXPECT_NEAR(end - start, t.released - t.wallHeat - t.work, 1e-9 * fuel);
    EXPECT_NEAR(cylinder.Contents().fresh, 0.0, 1e-12 * mass);
}

TEST(Cylinder, WallHeatFollowsAnnandsCorrelation) {
    // A cylinder held at bottom dead centre cools towards its walls:
    // m cv dT/dt = -h A (T - Tw), h = a k / B (rho Up B / mu)^0.7, Sutherland's mu, k = cp mu /
    // 0.7.
    const EngineCycleSettings s;
    const CrankGeometry g = GeometricGeometry(kSwept, kRatio, s);
    const double rpm = 10000.0;
    Cylinder cylinder(g, s, kGas, rpm);
    const double p = 5e5, T0 = 1500.0;
    cylinder.Fill(180.0, p, T0, 0.0);
    const double bore = std::cbrt(4.0 * kSwept / std::numbers::pi);
    // Head and piston crown, plus the liner over a height of volume / bore area, which includes
    // the clearance.
    const double area = 2.0 * std::numbers::pi / 4 * bore * bore +
                        std::numbers::pi * bore * SliderCrankVolume(180.0, kSwept, kRatio, 1, 4) /
                            (std::numbers::pi / 4 * bore * bore);
    const double mass = p * cylinder.Contents().volume / (kR * T0);
    const double rho = mass / cylinder.Contents().volume;
    const double cv = kR / (kGamma - 1.0);
    // Mean piston speed, two strokes per revolution, with stroke equal to bore at ratio 1. It
    // comes from the rpm, so it stays at about 22.8 m/s though the crank is held.
    const double up = 2.0 * bore * rpm / 60.0;
    // Volume and mass are fixed, so rho is constant and only the viscosity, and the conductivity
    // with it, changes with T.
    const auto rate = [&](double T) {
        const double mu = 1.458e-6 * std::pow(T, 1.5) / (T + 110.4);
        const double h = s.annandCoefficient * kGamma * cv * mu / 0.7 / bore *
                         std::pow(rho * up * bore / mu, 0.7);
        return -h * area * (T - s.wallTemperature) / (mass * cv);
    };
    const double duration = 2e-3;
    double T = T0;
    const int fine = 20000;
    const double h = duration / fine;
    // A fourth-order Runge-Kutta reference at 1e-7 s, fifty times finer than the cylinder's steps
    // of 5e-6 s.
    for (int k = 0; k < fine; ++k) {
        const double k1 = rate(T), k2 = rate(T + h / 2 * k1), k3 = rate(T + h / 2 * k2),
                     k4 = rate(T + h * k3);
        T += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    }
    for (int k = 0; k < 400; ++k) {
        // Equal start and end angles hold the volume, so no work is done and wall heat alone
        // changes the temperature.
        ASSERT_TRUE(cylinder.Step(180.0, 180.0, duration / 400));
    }
    // Requires a real temperature drop, since the relative tolerance below means little if almost
    // nothing cools.
    EXPECT_GT(T0 - T, 20.0);
    EXPECT_NEAR(T0 - cylinder.Temperature(), T0 - T, 2e-3 * (T0 - T));
}

TEST(Cylinder, AStepThatLeavesNoPhysicalGasSaysSo) {
    const double nan = std::nan("");
    // The charge is below 3.4e-4 kg and 220 J, so the first two take out more than it holds. The
    // others put a NaN in each field in turn; comparisons with NaN are false, so a plain test for
    // values below zero would let it through.
    const PortExchange exchanges[] = {
        {-1.0, 0.0, 0.0}, {0.0, -1e6, 0.0}, {0.0, nan, 0.0}, {0.0, 0.0, nan}, {nan, 0.0, 0.0}};
    for (const PortExchange& e : exchanges) {
        // Each exchange gets a newly filled cylinder, so a fault from one case can't carry into
        // the next.
        const CrankGeometry g = GeometricGeometry(kSwept, kRatio, EngineCycleSettings{});
        Cylinder cylinder(g, EngineCycleSettings{}, kGas, 8000.0);
        cylinder.Fill(120.0, 3e5, 900.0, 0.0);
        EXPECT_FALSE(cylinder.Step(120.0, 120.5, 1e-5, e)) << e.mass << " " << e.enthalpy;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
