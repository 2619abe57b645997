// The engine's cycle in a run of the pipe: its energy balance, its figures against what such an
// engine gives, and the settings it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "EngineSimulation.h"
#include "ParallelSweep.h"
#include "SimulatedDesign.h"
#include "SweepFigures.h"

namespace ostivo::simulation::test {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The design's power P is in hp of 0.736 kW.
constexpr double kKilowattsPerDesignHp = 0.736;

TEST(EngineCycleRun, AConvergedCycleBalancesItsEnergy) {
    // The first law over the cylinder, the crankcase and the pipe: what the fuel releases goes to
    // the piston, the cylinder's walls and out of the pipe's end and the intake's net enthalpy.
    // Friction in the pipe turns momentum into heat within the gas and does no net work; the
    // pipe's walls are adiabatic here. A cycle that repeats stores nothing more.
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.losses.heatTransfer = false;
    s.convergence = 0.001;
    s.convergedCycles = 3;
    const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, design.rpm);
    ASSERT_EQ(r.status, RunStatus::Done) << r.message;
    ASSERT_FALSE(r.capHit);
    const double residual =
        r.fuelReleased - (r.indicatedWork + r.wallHeat + r.enthalpyOut - r.enthalpyIn);
    std::printf("fuel %.3f J = work %.3f + walls %.3f + out %.3f - in %.3f; residual %.4f J "
                "(%+.4f %%)\n",
                r.fuelReleased, r.indicatedWork, r.wallHeat, r.enthalpyOut, r.enthalpyIn, residual,
                100.0 * residual / r.fuelReleased);
    // A cycle burns some fuel: the trapped charge's at the air-fuel ratio, at least a tenth of a
    // full swept volume of air's.
    const double airOfSwept = design.engine.sweptVolume * 1e-6 * s.ambientPressure * 1e5 /
                              (s.gasConstant * s.ambientTemperature);
    EXPECT_GT(r.fuelReleased, 0.1 * airOfSwept / s.cycle.airFuelRatio * s.cycle.heatingValue * 1e6 *
                                  s.cycle.combustionEfficiency);
    EXPECT_LT(std::abs(residual), 0.005 * r.fuelReleased);
}

TEST(EngineCycleRun, TheTrappedChargeIsCompressedAlongItsIsentrope) {
    // Adiabatic walls: from the exhaust's closing to the burn's start the cylinder's trace is the
    // closed charge's, p V^gamma held, V by the slider-crank with the clearance of the trapped
    // compression ratio (counted from the exhaust's closing).
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cycle.annandCoefficient = 0;
    const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, design.rpm);
    ASSERT_EQ(r.status, RunStatus::Done) << r.message;
    const double pi = 3.141592653589793;
    const double k = s.cycle.boreStrokeRatio;
    const double stroke = std::cbrt(4.0 * design.engine.sweptVolume * 1e-6 / (pi * k * k));
    const double area = pi / 4.0 * k * k * stroke * stroke;
    const double crank = stroke / 2.0;
    const double rod = s.cycle.conRodRatio * crank;
    const auto travel = [&](double degrees) {
        const double t = degrees * pi / 180.0;
        return crank * (1.0 - std::cos(t)) + rod -
               std::sqrt(rod * rod - crank * crank * std::sin(t) * std::sin(t));
    };
    const double ec = 180.0 + design.engine.exhaustDuration / 2.0;
    const double clearance = area * travel(ec) / (s.compressionRatio - 1.0);
    const auto volume = [&](double degrees) { return clearance + area * travel(degrees); };
    const int first = static_cast<int>(std::ceil(ec)) + 1;
    const int last = static_cast<int>(360.0 + s.cycle.wiebeStart) - 1;
    const double invariant = r.cylinderPressure[first] * std::pow(volume(first), s.gamma);
    for (int degree = first; degree <= last; ++degree) {
        EXPECT_NEAR(r.cylinderPressure[degree] * std::pow(volume(degree), s.gamma) / invariant,
                    1.0, 1e-3)
            << degree << " degrees";
    }
}

TEST(EngineCycleRun, TheDefaultEngineGivesPlausibleFigures) {
    const Design design = DefaultDesign();
    const SimulationSettings s;
    const DesignState& p = design.calculated;
    const double entered = p.P * kKilowattsPerDesignHp;

    const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, design.rpm);
    ASSERT_EQ(r.status, RunStatus::Done) << r.message;
    std::printf("at %.0f rpm: IMEP %.2f bar, BMEP %.2f bar, brake %.2f kW (%.2f hp), torque "
                "%.2f N m, DR %.3f, TE %.3f, CE %.3f, EO %.2f bar, pipe %.0f K; entered %.2f kW\n",
                r.rpm, r.imep, r.bmep, r.brakePower, r.brakePowerHp, r.torque, r.deliveryRatio,
                r.trappingEfficiency, r.chargingEfficiency, r.eoPressure, r.pipeMeanTemperature,
                entered);
    EXPECT_GE(r.bmep, 6.0);
    EXPECT_LE(r.bmep, 12.0);
    EXPECT_NEAR(r.brakePower, entered, 0.3 * entered);
    // The figures a cycle gives, by their definitions.
    const double stroke = std::cbrt(4.0 * design.engine.sweptVolume * 1e-6 /
                                    (3.141592653589793 * s.cycle.boreStrokeRatio *
                                     s.cycle.boreStrokeRatio));
    const double up = 2.0 * stroke * r.rpm / 60.0;
    EXPECT_NEAR(r.fmep,
                s.cycle.fmepConstant + s.cycle.fmepLinear * up + s.cycle.fmepQuadratic * up * up,
                1e-9);
    EXPECT_NEAR(r.brakePower, r.bmep * 1e5 * design.engine.sweptVolume * 1e-6 * r.rpm / 60.0 / 1e3,
                1e-9);
    EXPECT_NEAR(r.chargingEfficiency, r.deliveryRatio * r.trappingEfficiency, 1e-12);
}

TEST(EngineCycleRun, ThePowerCurvePeaksInTheAcousticBandAndFallsWithThePlugging) {
    const Design design = DefaultDesign();
    SimulationSettings s;
    if (kSanitized) {
        s.cells = 100;
    }
    const DesignState& p = design.calculated;
    const double xm = p.L01 + p.L12 + p.L23 + p.L34 + p.L45 + p.L56 / 2.0;
    const double eo = 180.0 - design.engine.exhaustDuration / 2.0;
    const double ec = 180.0 + design.engine.exhaustDuration / 2.0;
    const double tc = 180.0 + design.engine.transferDuration / 2.0;
    const auto speeds = SweepSpeeds(0.6 * design.rpm, 1.4 * design.rpm, kSanitized ? 21 : 41);
    const auto results = sweep::RunParallelSweep(design.pipe, design.engine, s, speeds);
    ASSERT_EQ(results.size(), speeds.size());
    for (const SpeedResult& r : results) {
        ASSERT_EQ(r.status, RunStatus::Done) << r.message;
    }
    const auto collapse = PluggingCollapse(results);
    ASSERT_TRUE(collapse.has_value());
    const auto band = [&](const SpeedResult& r) {
        const double a = std::sqrt(s.gamma * s.gasConstant * r.pipeMeanTemperature);
        return std::pair{(tc - eo) * 1000.0 * a / (12.0 * xm), (ec - eo) * 1000.0 * a / (12.0 * xm)};
    };
    const auto inBand = [&](const SpeedResult& r) {
        const auto [low, high] = band(r);
        return r.rpm >= low / 1.1 && r.rpm <= high * 1.1;
    };
    const auto highest = std::max_element(
        results.begin(), results.end(),
        [](const SpeedResult& a, const SpeedResult& b) { return a.brakePower < b.brakePower; });
    const auto [low, high] = band(*highest);
    std::printf("power peaks at %.0f rpm (%.2f kW, band %.0f to %.0f rpm at %.0f K, widened "
                "%.0f to %.0f); plugging collapses at %.0f rpm\n",
                highest->rpm, highest->brakePower, low, high, highest->pipeMeanTemperature,
                low / 1.1, high * 1.1, collapse->rpm);
    EXPECT_TRUE(inBand(*highest));
    // Above the collapse the power stays below its peak.
    for (const SpeedResult& r : results) {
        if (r.rpm > collapse->rpm) {
            EXPECT_LT(r.brakePower, highest->brakePower) << r.rpm << " rpm";
        }
    }
    const auto after = std::find_if(results.begin(), results.end(), [&](const SpeedResult& r) {
        return r.rpm > collapse->rpm;
    });
    ASSERT_NE(after, results.begin());
    ASSERT_NE(after, results.end());
    EXPECT_LT(after->brakePower, std::prev(after)->brakePower);
}

TEST(EngineCycleRun, BadCycleAndScavengingSettingsAreRefusedWithAReason) {
    const Design design = DefaultDesign();
    struct Case {
        const char* what;
        std::function<void(SimulationSettings&)> change;
        const char* named;  // in the reason
    };
    const Case cases[] = {
        {"a rod ratio of 1", [](SimulationSettings& s) { s.cycle.conRodRatio = 1; },
         "connecting-rod ratio"},
        {"NaN heating value",
         [](SimulationSettings& s) { s.cycle.heatingValue = std::nan(""); }, "heating value"},
        {"negative Annand coefficient",
         [](SimulationSettings& s) { s.cycle.annandCoefficient = -0.1; }, "Annand"},
        {"a combustion efficiency above 1",
         [](SimulationSettings& s) { s.cycle.combustionEfficiency = 1.5; }, "combustion efficiency"},
        {"an infinite air-fuel ratio",
         [](SimulationSettings& s) { s.cycle.airFuelRatio = INFINITY; }, "air-fuel ratio"},
        {"all of the charge short-circuited",
         [](SimulationSettings& s) { s.scavenging.shortCircuit = 1; }, "short-circuited"},
        {"a negative displacement",
         [](SimulationSettings& s) { s.scavenging.displacement = -0.1; }, "displaced"},
    };
    for (const Case& c : cases) {
        SimulationSettings s;
        c.change(s);
        const auto reason = Validate(s);
        ASSERT_TRUE(reason.has_value()) << c.what;
        EXPECT_NE(reason->find(c.named), std::string::npos) << c.what << ": " << *reason;
        const SpeedResult r = SimulateSpeed(design.pipe, design.engine, s, design.rpm);
        EXPECT_EQ(r.status, RunStatus::Fault) << c.what;
        EXPECT_EQ(r.message, *reason) << c.what;
    }
}

TEST(EngineCycleRun, ARunThatGoesNonPhysicalStopsWithAMessage) {
    // A cylinder of a thousandth of a cubic centimetre behind a full-size port empties in one
    // time step, whichever engine drives the pipe.
    const Design design = DefaultDesign();
    EngineData e = design.engine;
    e.sweptVolume = 1e-3;
    for (const EngineKind kind : {EngineKind::Cycle, EngineKind::FixedBlowdown}) {
        SimulationSettings s;
        s.engine = kind;
        s.cells = 50;
        const SpeedResult r = SimulateSpeed(design.pipe, e, s, design.rpm);
        EXPECT_EQ(r.status, RunStatus::Fault);
        EXPECT_NE(r.message.find("non-finite or non-positive"), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
