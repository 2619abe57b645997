// The engine-driven pipe: grid convergence of the port trace, the delivery ratio and the
// charging efficiency against the cylinder and crankcase integrated again from the port
// pressure, the plugging's collapse against the acoustic working band's edge, refused settings
// and runs that stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>

#include "EngineSimulation.h"
#include "ParallelSweep.h"
#include "SimulatedDesign.h"
#include "SweepFigures.h"
#include "TextbookNozzle.h"

namespace ostivo::simulation::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::array<double, 360> Smoothed(const std::array<double, 360>& trace) {
    std::array<double, 360> out{};
    for (int k = 0; k < 360; ++k) {
        double sum = 0;
        for (int j = -2; j <= 2; ++j) {
            sum += trace[static_cast<std::size_t>((k + j + 360) % 360)];
        }
        out[static_cast<std::size_t>(k)] = sum / 5.0;
    }
    return out;
}

TEST(EngineSimulation, PortTraceConvergesWithTheGrid) {
    const Design design = DefaultDesign();
    SimulationSettings coarse = EarlierModel();
    SimulationSettings fine = coarse;
    coarse.cells = kSanitized ? 150 : 300;
    fine.cells = 2 * coarse.cells;
    const SpeedResult a = SimulateSpeed(design.pipe, design.engine, coarse, design.rpm);
    const SpeedResult b = SimulateSpeed(design.pipe, design.engine, fine, design.rpm);
    ASSERT_EQ(a.status, RunStatus::Done) << a.message;
    ASSERT_EQ(b.status, RunStatus::Done) << b.message;
    EXPECT_FALSE(a.capHit);
    EXPECT_FALSE(b.capHit);
    const auto sa = Smoothed(a.portPressure);
    const auto sb = Smoothed(b.portPressure);
    const auto [lo, hi] = std::minmax_element(sb.begin(), sb.end());
    const double range = *hi - *lo;
    double mean = 0, largest = 0;
    for (std::size_t k = 0; k < 360; ++k) {
        const double d = std::abs(sa[k] - sb[k]);
        mean += d / 360.0;
        largest = std::max(largest, d);
    }
    std::printf("grid %d/%d: mean difference %.4f, largest %.4f of the range\n", coarse.cells,
                fine.cells, mean / range, largest / range);
    EXPECT_LE(mean, 0.03 * range);
    EXPECT_LE(largest, 0.12 * range);
}

// The delivery ratio and the charging efficiency once more, from nothing but the converged port
// pressure: the cylinder (swept volume x 7/6, 5 bar and 1,300 K of burnt gas at EO) empties
// through the port's nozzle (Cd 0.75, a triangle of area EO-BDC-EC) into that pressure and takes
// in what the crankcase (2.5 swept volumes of fresh charge, 1.4 bar and 320 K at TO) sends through
// the transfers (1.3 port areas, Cd 0.75, TO-BDC-TC), by explicit steps of a hundredth of a
// degree. Gas pushed back from the pipe enters with the cylinder's own temperature and
// composition; it is a few per cent of the delivery.
struct Scavenging {
    double deliveryRatio = 0;       // fresh charge delivered over the reference mass
    double chargingEfficiency = 0;  // fresh charge trapped at EC over the reference mass
};
Scavenging ScavengingFromPortPressure(const Design& design, const std::array<double, 360>& bar,
                                      double rpm) {
    const double R = 287.0, cv = R / 0.4, cp = 1.4 * R / 0.4;
    const double swept = design.engine.sweptVolume * 1e-6;
    const double V = swept * 7.0 / 6.0, Vc = 2.5 * swept;
    const double port = design.engine.exhaustPortArea * 1e-6;
    const double eo = 180.0 - design.engine.exhaustDuration / 2.0, ec = 360.0 - eo;
    const double to = 180.0 - design.engine.transferDuration / 2.0, tc = 360.0 - to;
    const auto triangle = [](double th, double open, double close) {
        return th <= open || th >= close ? 0.0
               : th <= 180.0             ? (th - open) / (180.0 - open)
                                         : (close - th) / (close - 180.0);
    };
    const auto portPressure = [&](double th) {
        const auto k = static_cast<std::size_t>(th);
        const double w = th - std::floor(th);
        return 1e5 * (bar[k] * (1.0 - w) + bar[(k + 1) % 360] * w);
    };
    const double step = 0.01, dt = step / (6.0 * rpm);
    double m = 5e5 * V / (R * 1300.0), T = 1300.0, fresh = 0;
    double mc = 0, Tc = 0, freshC = 0, delivered = 0;
    for (double th = eo; th < ec; th += step) {
        const double mid = th + 0.5 * step;
        if (mc == 0 && mid > to) {
            mc = freshC = 1.4e5 * Vc / (R * 320.0);
            Tc = 320.0;
        }
        const double p = m * R * T / V, pp = portPressure(mid);
        const double exhaust = 0.75 * port * triangle(mid, eo, ec);
        // Out of the cylinder positive; energy as stagnation enthalpy.
        const double out = p >= pp ? Nozzle(exhaust, p, T, pp) : -Nozzle(exhaust, pp, T, p);
        double in = 0, hIn = 0, freshIn = 0;
        const double transfer = 0.75 * 1.3 * port * triangle(mid, to, tc);
        if (transfer > 0.0) {
            const double pc = mc * R * Tc / Vc;
            in = pc >= p ? Nozzle(transfer, pc, Tc, p) : -Nozzle(transfer, p, T, pc);
            hIn = cp * (in >= 0.0 ? Tc : T);
            freshIn = in * (in >= 0.0 ? freshC / mc : fresh / m);
            const double crankcaseEnergy = mc * cv * Tc;
            mc -= in * dt;
            freshC -= freshIn * dt;
            Tc = (crankcaseEnergy - in * hIn * dt) / (mc * cv);
        }
        const double cylinderEnergy = m * cv * T;
        const double freshOut = out * fresh / m;
        m += (in - out) * dt;
        fresh += (freshIn - freshOut) * dt;
        T = (cylinderEnergy + (in * hIn - out * cp * T) * dt) / (m * cv);
        delivered += freshIn * dt;
    }
    const double reference = swept * 1.013e5 / (R * 300.0);
    return {delivered / reference, fresh / reference};
}

TEST(EngineSimulation, ScavengingFollowsFromThePortPressure) {
    const Design design = DefaultDesign();
    const SimulationSettings settings = EarlierModel();
    for (const double share : {1.0, 1.2}) {
        const double rpm = share * design.rpm;
        const SpeedResult r = SimulateSpeed(design.pipe, design.engine, settings, rpm);
        ASSERT_EQ(r.status, RunStatus::Done) << r.message;
        const Scavenging expected = ScavengingFromPortPressure(design, r.portPressure, rpm);
        const double charging = r.deliveryRatio * r.trappingEfficiency;
        std::printf(
            "%.0f rpm: delivery ratio %.4f, from the port pressure %.4f; charging "
            "efficiency %.4f, from the port pressure %.4f\n",
            rpm, r.deliveryRatio, expected.deliveryRatio, charging, expected.chargingEfficiency);
        EXPECT_NEAR(r.deliveryRatio, expected.deliveryRatio, 0.015 * expected.deliveryRatio)
            << rpm << " rpm";
        EXPECT_NEAR(charging, expected.chargingEfficiency, 0.015 * expected.chargingEfficiency)
            << rpm << " rpm";
    }
}

TEST(EngineSimulation, EveryDegreeOfTheTraceIsOfTheLastCycle) {
    // Steps of many degrees: the cycle's last step midpoint falls degrees before its end.
    const Design design = DefaultDesign();
    SimulationSettings fast = EarlierModel();
    fast.cells = 50;
    fast.cfl = 1.0;
    fast.maxCycles = 2;
    fast.convergedCycles = 1;
    // The slowest gas the settings take on the coarsest grid: a cycle in a few hundred steps.
    SimulationSettings slowGas = fast;
    slowGas.gasConstant = 200;
    slowGas.gamma = 1.1;
    slowGas.exhaustTemperature = 600;
    const struct {
        const char* what;
        SimulationSettings settings;
        double rpm;
    } cases[] = {{"100,000 rpm on 50 cells", fast, 100000.0},
                 {"the slowest gas at 100,000 rpm", slowGas, 100000.0}};
    for (const auto& c : cases) {
        const SpeedResult r = SimulateSpeed(design.pipe, design.engine, c.settings, c.rpm);
        ASSERT_EQ(r.status, RunStatus::Done) << c.what << ": " << r.message;
        for (std::size_t k = 0; k < r.portPressure.size(); ++k) {
            ASSERT_TRUE(std::isfinite(r.portPressure[k]) && r.portPressure[k] > 0.0)
                << c.what << ": degree " << k << " is " << r.portPressure[k];
        }
        EXPECT_GT(r.pipeMeanTemperature, 0.0) << c.what;
    }
}

// The acoustic working band ends where the wave sent at exhaust opening comes back from the
// middle of the baffle cone at exhaust closing: above that speed it returns too late to plug the
// port, and the plugging collapses. The plateau below holds maxima of nearly the same height
// whose order a few degrees of transfer duration swap; the collapse, where the plugging falls
// through the level halfway between its maximum and the lowest beyond, stays put. The band's edge
// is taken at the pipe's simulated mean temperature at the collapse. The default design's
// transfer duration and 5 degrees either side, for the engine's cycle in a pipe with friction and
// heat transfer and for the fixed blowdown in a pipe without them.
TEST(EngineSimulation, PluggingCollapsesAtTheAcousticBandsHighEdge) {
    const Design design = DefaultDesign();
    const DesignState& p = design.calculated;
    const double xm = p.L01 + p.L12 + p.L23 + p.L34 + p.L45 + p.L56 / 2.0;
    const auto speeds = SweepSpeeds(0.6 * design.rpm, 1.4 * design.rpm, kSanitized ? 21 : 41);
    const struct {
        const char* model;
        SimulationSettings settings;
        double transfer;
    } cases[] = {
        {"the engine's cycle", SimulationSettings{}, 130.0},
        {"the engine's cycle", SimulationSettings{}, 125.0},
        {"the engine's cycle", SimulationSettings{}, 135.0},
        {"the fixed blowdown", EarlierModel(), 130.0},
        {"the fixed blowdown", EarlierModel(), 125.0},
        {"the fixed blowdown", EarlierModel(), 135.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        SimulationSettings settings = c.settings;
        if (kSanitized) {
            settings.cells = 100;
        }
        const double transfer = c.transfer;
        EngineData engine = design.engine;
        engine.transferDuration = transfer;
        const auto results = sweep::RunParallelSweep(design.pipe, engine, settings, speeds);
        ASSERT_EQ(results.size(), speeds.size());
        for (const SpeedResult& r : results) {
            ASSERT_EQ(r.status, RunStatus::Done) << r.message;
        }
        const auto collapse = PluggingCollapse(results);
        ASSERT_TRUE(collapse.has_value()) << transfer << " degrees";
        const double eo = 180.0 - engine.exhaustDuration / 2.0;
        const double ec = 180.0 + engine.exhaustDuration / 2.0;
        const double a =
            std::sqrt(settings.gamma * settings.gasConstant * collapse->pipeMeanTemperature);
        const double high = (ec - eo) * 1000.0 * a / (12.0 * xm);
        std::printf(
            "%s, transfers %.0f deg: plugging peaks at %.0f rpm (%.3f bar), collapses at %.0f "
            "rpm; the band ends at %.0f rpm at %.1f K (%+.2f %%)\n",
            c.model, transfer, collapse->peakRpm, collapse->peakPlugging, collapse->rpm, high,
            collapse->pipeMeanTemperature, 100.0 * (collapse->rpm / high - 1.0));
        EXPECT_NEAR(collapse->rpm, high, 0.05 * high) << transfer << " degrees";
    }
}

TEST(EngineSimulation, BadSettingsAreRefusedWithAReason) {
    const Design design = DefaultDesign();
    struct Case {
        const char* what;
        std::function<void(SimulationSettings&, EngineData&)> change;
    };
    const Case cases[] = {
        {"too few cells", [](SimulationSettings& s, EngineData&) { s.cells = 49; }},
        {"too many cells", [](SimulationSettings& s, EngineData&) { s.cells = 2001; }},
        {"zero cylinder pressure",
         [](SimulationSettings& s, EngineData&) { s.exhaustPressure = 0; }},
        {"negative crankcase pressure",
         [](SimulationSettings& s, EngineData&) { s.crankcasePressure = -1; }},
        {"NaN ambient pressure",
         [](SimulationSettings& s, EngineData&) { s.ambientPressure = std::nan(""); }},
        {"zero cylinder temperature",
         [](SimulationSettings& s, EngineData&) { s.exhaustTemperature = 0; }},
        {"negative ambient temperature",
         [](SimulationSettings& s, EngineData&) { s.ambientTemperature = -300; }},
        {"zero pipe temperature",
         [](SimulationSettings&, EngineData& e) { e.pipeTemperature = 0; }},
        {"compression ratio 1", [](SimulationSettings& s, EngineData&) { s.compressionRatio = 1; }},
        {"a gas constant of 1e-3",
         [](SimulationSettings& s, EngineData&) { s.gasConstant = 1e-3; }},
        {"zero port area", [](SimulationSettings&, EngineData& e) { e.exhaustPortArea = 0; }},
    };
    SimulationSettings good;
    ASSERT_EQ(Validate(good), std::nullopt);
    ASSERT_EQ(Validate(design.pipe, design.engine, good), std::nullopt);
    for (const Case& c : cases) {
        SimulationSettings s;
        EngineData e = design.engine;
        c.change(s, e);
        const auto reason = Validate(design.pipe, e, s);
        ASSERT_TRUE(reason.has_value()) << c.what;
        EXPECT_FALSE(reason->empty()) << c.what;
        const SpeedResult r = SimulateSpeed(design.pipe, e, s, design.rpm);
        EXPECT_EQ(r.status, RunStatus::Fault) << c.what;
        EXPECT_EQ(r.message, *reason) << c.what;
    }
}

TEST(EngineSimulation, ARunThatLosesPositivityStopsWithAMessage) {
    // A cylinder of a thousandth of a cubic centimetre behind a full-size port empties in one
    // time step: the run must stop there, not hand on negative masses or NaN.
    const Design design = DefaultDesign();
    EngineData e = design.engine;
    e.sweptVolume = 1e-3;
    SimulationSettings s;
    s.cells = 50;
    const SpeedResult r = SimulateSpeed(design.pipe, e, s, design.rpm);
    EXPECT_EQ(r.status, RunStatus::Fault);
    EXPECT_NE(r.message.find("non-finite or non-positive"), std::string::npos) << r.message;
}

TEST(EngineSimulation, ACancelledSweepStopsAndSaysSo) {
    const Design design = DefaultDesign();
    SimulationSettings s;
    s.cells = 50;
    std::atomic<bool> cancel{true};
    int reported = 0;
    const auto speeds = SweepSpeeds(6000, 9000, 3);
    const auto results = RunSweep(
        design.pipe, design.engine, s, speeds,
        [&](int done, int total) {
            reported = done;
            EXPECT_EQ(total, 3);
        },
        &cancel);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(reported, 3);
    for (const SpeedResult& r : results) {
        EXPECT_EQ(r.status, RunStatus::Cancelled);
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
