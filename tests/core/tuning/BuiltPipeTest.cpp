// A pipe as built of more sections than the calculation's seven, through the tuning and the
// simulation: a split header and a diffuser in two stages are the same pipe, so they must give
// what the seven sections give; a changed pipe is judged by its own lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "EngineSimulation.h"
#include "PipeSections.h"
#include "SimulationCase.h"
#include "TuningDesigns.h"

namespace ostivo {
namespace {

// The calculated pipe with its header split 40 mm from the port and L23 split at 60 % of its
// length: nine sections, each split keeping its taper. Made by hand rather than by Split, so the
// consumers are judged against figures of this test's own.
PipeSections NineSections(const DesignState& d) {
    const double d5 = d.D5;
    const double d23 = d.D2 + (d.D3 - d.D2) * 0.6;
    return {
        {SectionKind::Header, "L01", 40, d.D1, d.D1},
        {SectionKind::Header, "L01", d.L01 - 40, d.D1, d.D1},
        {SectionKind::Cone, "L12", d.L12, d.D1, d.D2},
        {SectionKind::Cone, "L23", d.L23 * 0.6, d.D2, d23},
        {SectionKind::Cone, "L23", d.L23 * 0.4, d23, d.D3},
        {SectionKind::Cone, "L34", d.L34, d.D3, d.D4},
        {SectionKind::Belly, "L45", d.L45, d.D4, d.D4},
        {SectionKind::BaffleCone, "L56", d.L56, d.D4, d5},
        {SectionKind::Stinger, "L67", d.L67, d5, d5},
    };
}

TuningCurves Curves(const DesignState& design, const PipeSections& pipe) {
    const auto read = ReadTuningPipe(design, pipe, TuningSettings{});
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        ADD_FAILURE() << problem->reason;
        return {};
    }
    const auto curves = ComputeTuningCurves(std::get<TuningPipe>(read));
    if (const auto* fault = std::get_if<TuningFault>(&curves)) {
        ADD_FAILURE() << fault->reason;
        return {};
    }
    return std::get<TuningCurves>(curves);
}

TEST(BuiltPipe, ASplitPipeIsTunedAsTheWhole) {
    const DesignState design = Calculated();
    const PipeSections nine = NineSections(design);
    ASSERT_EQ(nine.size(), 9u);
    const TuningCurves whole = CurvesFor(design);
    const TuningCurves split = Curves(design, nine);
    const double sum = design.L01 + design.L12 + design.L23 + design.L34 + design.L45 + design.L56;
    // The calculation's own Lt, which its rounded sections add up to only within 0.1 mm: the
    // split pipe is as long, so it keeps it.
    EXPECT_EQ(whole.pipe.Lt, design.Lt);
    EXPECT_NEAR(split.pipe.Lt, design.Lt, 1e-9);
    EXPECT_NEAR(split.tunedSpeed, whole.tunedSpeed, 1e-9);
    EXPECT_NEAR(split.suction.from, whole.suction.from, 1e-9);
    EXPECT_NEAR(split.suction.to, whole.suction.to, 1e-9);
    EXPECT_NEAR(split.plugging.from, whole.plugging.from, 1e-9);
    EXPECT_NEAR(split.band.xm, whole.band.xm, 1e-9);
    EXPECT_NEAR(split.band.xm, sum - design.L56 / 2, 1e-9);
}

TEST(BuiltPipe, AChangedPipeIsTunedByItsOwnLengths) {
    const DesignState design = Calculated();
    PipeSections nine = NineSections(design);
    nine[1].length += 25;  // a longer header
    nine[4].length -= 10;  // a shorter second diffuser stage
    nine[8].length += 99;  // the stinger is not part of the tuned length
    const TuningCurves c = Curves(design, nine);
    const double header = design.L01 + 25;
    const double diffusorEnd = header + design.L12 + design.L23 - 10 + design.L34;
    const double bellyEnd = diffusorEnd + design.L45;
    // 25 mm longer and 10 mm shorter than the calculated pipe up to the baffle cone's end.
    const double lt = design.Lt + 15;
    EXPECT_NEAR(c.pipe.Lt, lt, 1e-9);
    const double a = std::sqrt(287 * 1.4 * design.Tk);
    EXPECT_NEAR(c.tunedSpeed, 1000 * a * design.Qep / (12 * lt), 1e-6);
    const double eo = 180 - design.Qep / 2;
    const double turn = 12 * design.r / (1000 * a);
    EXPECT_NEAR(c.suction.from, eo + turn * header, 1e-9);
    EXPECT_NEAR(c.suction.to, eo + turn * diffusorEnd, 1e-9);
    EXPECT_NEAR(c.plugging.from, eo + turn * bellyEnd, 1e-9);
    EXPECT_NEAR(c.plugging.to, eo + turn * lt, 1e-9);
    EXPECT_NEAR(c.band.xm, bellyEnd + design.L56 / 2, 1e-9);
}

TEST(BuiltPipe, ASplitPipeSimulatesAsTheWhole) {
    const DesignState design = Calculated();
    const auto whole = ReadSimulationCase(design, SectionsOf(design), TuningSettings{});
    const auto split = ReadSimulationCase(design, NineSections(design), TuningSettings{});
    ASSERT_TRUE(std::holds_alternative<SimulationCase>(whole));
    ASSERT_TRUE(std::holds_alternative<SimulationCase>(split));
    const SimulationCase& w = std::get<SimulationCase>(whole);
    const SimulationCase& s = std::get<SimulationCase>(split);
    ASSERT_EQ(s.pipe.size(), 9u);
    // The duct takes every section, in metres.
    const auto duct = simulation::DuctSectionsOf(s.pipe);
    ASSERT_EQ(duct.size(), 9u);
    EXPECT_EQ(duct[4].length, design.L23 * 0.4 * 1e-3);
    EXPECT_EQ(duct[4].dOut, design.D3 * 1e-3);

    simulation::SimulationSettings settings;
    settings.cells = 100;
    settings.maxCycles = 12;
    const double rpm = design.r;
    const auto a = simulation::SimulateSpeed(w.pipe, w.engine, settings, rpm);
    const auto b = simulation::SimulateSpeed(s.pipe, s.engine, settings, rpm);
    ASSERT_EQ(a.status, simulation::RunStatus::Done) << a.message;
    ASSERT_EQ(b.status, simulation::RunStatus::Done) << b.message;
    EXPECT_EQ(a.cycles, b.cycles);
    for (std::size_t k = 0; k < a.portPressure.size(); ++k) {
        EXPECT_NEAR(a.portPressure[k], b.portPressure[k], 1e-9) << "degree " << k;
    }
    EXPECT_NEAR(a.deliveryRatio, b.deliveryRatio, 1e-9);
}

TEST(BuiltPipe, APipeOfNoSectionsOrASectionOfNoLengthIsNotTuned) {
    const DesignState design = Calculated();
    const auto none = ReadTuningPipe(design, PipeSections{}, TuningSettings{});
    ASSERT_TRUE(std::holds_alternative<TuningProblem>(none));
    EXPECT_EQ(std::get<TuningProblem>(none).reason, "The design's pipe has no sections.");
    PipeSections nine = NineSections(design);
    nine[4].length = 0;
    const auto empty = ReadTuningPipe(design, nine, TuningSettings{});
    ASSERT_TRUE(std::holds_alternative<TuningProblem>(empty));
    EXPECT_EQ(std::get<TuningProblem>(empty).reason,
              "The design's L23b (0) must be above 0 for the tuning.");
}

TEST(BuiltPipe, TheSimulationRefusesAPipeOfNoSectionsOrABadDiameter) {
    const DesignState design = Calculated();
    const auto run = std::get<SimulationCase>(ReadSimulationCase(design, TuningSettings{}));
    simulation::SimulationSettings settings;
    EXPECT_EQ(simulation::Validate(PipeSections{}, run.engine, settings),
              std::optional<std::string>("The pipe has no length."));
    PipeSections nine = NineSections(design);
    nine[4].d1 = 0;
    EXPECT_EQ(simulation::Validate(nine, run.engine, settings),
              std::optional<std::string>("Every diameter must be positive and below 10 m."));
}

}  // namespace
}  // namespace ostivo
