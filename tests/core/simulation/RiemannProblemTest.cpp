// Shock tubes against the exact Riemann solution.
#include <gtest/gtest.h>

#include <cmath>

#include "Duct.h"
#include "DuctRuns.h"
#include "ExactRiemann.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;

// A straight duct of length 1 with the jump in its middle. The fourth state value, 1 on the left
// and 0 on the right, marks which gas a cell started with.
Duct ShockTube(int cells, Primitive left, Primitive right) {
    Duct duct({{1.0, 0.1, 0.1}}, cells, Gas{287.0, kGamma});
    for (int i = 0; i < cells; ++i) {
        const Primitive s = duct.CellCentre(i) < 0.5 ? left : right;
        duct.SetCell(i, {s.rho, s.u, s.p, duct.CellCentre(i) < 0.5 ? 1.0 : 0.0});
    }
    return duct;
}

TEST(ShockTube, SodDensityAndShockPositionAgreeWithTheExactSolution) {
    const int cells = 400;
    const Primitive left{1.0, 0.0, 1.0}, right{0.125, 0.0, 0.1};
    // Early enough that no wave has met a wall: the shock is at 0.5 + 1.752 * 0.2 = 0.850 and the
    // fan's head at 0.5 - 1.183 * 0.2 = 0.263.
    const double t = 0.2;
    Duct duct = ShockTube(cells, left, right);
    ASSERT_TRUE(RunTo(duct, t, LeftWall, RightWall));

    const ExactRiemann exact(left, right, kGamma);
    double error = 0;
    for (int i = 0; i < cells; ++i) {
        const double x = duct.CellCentre(i);
        error += std::abs(duct.Cell(i).rho - exact.Sample((x - 0.5) / t).rho);
    }
    error /= cells;
    const double range = left.rho - right.rho;
    RecordProperty("density_L1_over_range", std::to_string(error / range));
    EXPECT_LE(error, 0.003 * range);

    // The shock: where the density crosses halfway between the shocked and the quiet gas.
    const double shocked = exact.Sample(exact.RightShockSpeed() - 1e-9).rho;
    // About 0.195, halfway between 0.2656 and 0.125. The contact's density step lies wholly above
    // it, so only the shock crosses it.
    const double level = 0.5 * (shocked + right.rho);
    // Stays -1 if no crossing is found, which puts the offset hundreds of cells out and fails the
    // last check.
    double position = -1;
    for (int i = cells - 1; i > 0; --i) {
        const double a = duct.Cell(i - 1).rho, b = duct.Cell(i).rho;
        if (a >= level && b < level) {
            // Linear interpolation between the two cell centres, so the position can be judged to
            // a fraction of a cell.
            position = duct.CellCentre(i - 1) + (a - level) / (a - b) * duct.Dx();
            break;
        }
    }
    const double expected = 0.5 + exact.RightShockSpeed() * t;
    const double offCells = std::abs(position - expected) / duct.Dx();
    RecordProperty("shock_offset_cells", std::to_string(offCells));
    std::printf("Sod: L1/range %.5f, shock offset %.4f cells\n", error / range, offCells);
    EXPECT_LE(offCells, 0.2);
}

TEST(ShockTube, StrongRarefactionsKeepDensityAndPressurePositive) {
    const int cells = 400;
    // The gases part at 2 each way, close to the limit but short of a true vacuum.
    const Primitive left{1.0, -2.0, 0.4}, right{1.0, 2.0, 0.4};
    Duct duct = ShockTube(cells, left, right);
    bool positive = true;
    const bool ran =
        RunTo(duct, 0.15, LeftWall, RightWall, 0.8, [&](const Duct& d, double, const Flux&) {
            for (int i = 0; i < d.Cells(); ++i) {
                const State s = d.Cell(i);
                // Once false it stays false, so a bad cell after any step fails the test even if
                // the final state has recovered.
                positive = positive && s.rho > 0.0 && s.p > 0.0 && std::isfinite(s.u);
            }
        });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(positive);
    // The middle is near vacuum, as the exact solution says.
    const ExactRiemann exact(left, right, kGamma);
    // The exact pressure here is about 0.0019, so the absolute tolerance bounds the cell near zero
    // rather than matching its digits.
    EXPECT_NEAR(duct.Cell(cells / 2).p, exact.Sample(0.0).p, 0.01);
}

}  // namespace
}  // namespace ostivo::simulation::test
