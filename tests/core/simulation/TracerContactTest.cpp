// The fresh-charge fraction is carried with the gas: in a shock tube whose two gases differ in
// it, its jump sits on the contact of the exact Riemann solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Duct.h"
#include "DuctRuns.h"
#include "ExactRiemann.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;

TEST(Tracer, HalfLevelRidesTheContactOfTheShockTube) {
    const int cells = 400;
    const double t = 0.2;
    const Primitive high{1.0, 0.0, 1.0}, low{0.125, 0.0, 0.1};
    const struct {
        const char* what;
        Primitive left, right;
        double yLeft, yRight;
    } cases[] = {{"Sod, fresh gas behind the contact", high, low, 1.0, 0.0},
                 {"Sod, fresh gas ahead of the contact", high, low, 0.0, 1.0},
                 {"mirrored Sod, fresh gas on the left", low, high, 1.0, 0.0},
                 {"mirrored Sod, fresh gas on the right", low, high, 0.0, 1.0}};
    for (const auto& c : cases) {
        Duct duct({{1.0, 0.1, 0.1}}, cells, Gas{287.0, kGamma});
        for (int i = 0; i < cells; ++i) {
            const bool left = duct.CellCentre(i) < 0.5;
            const Primitive s = left ? c.left : c.right;
            duct.SetCell(i, {s.rho, s.u, s.p, left ? c.yLeft : c.yRight});
        }
        ASSERT_TRUE(RunTo(duct, t, LeftWall, RightWall)) << c.what;

        // Where the fraction passes its half level, interpolated between cell centres; one
        // crossing only.
        int crossings = 0;
        double position = -1;
        for (int i = 1; i < cells; ++i) {
            const double a = duct.Cell(i - 1).Y - 0.5, b = duct.Cell(i).Y - 0.5;
            if ((a < 0.0) != (b < 0.0)) {
                ++crossings;
                position = duct.CellCentre(i - 1) + a / (a - b) * duct.Dx();
            }
        }
        const double contact = 0.5 + ExactRiemann(c.left, c.right, kGamma).StarVelocity() * t;
        const double offCells = std::abs(position - contact) / duct.Dx();
        std::printf("%s: half level %.3f cells from the contact\n", c.what, offCells);
        EXPECT_EQ(crossings, 1) << c.what;
        EXPECT_LE(offCells, 1.0) << c.what << ": half level at " << position << ", contact at "
                                 << contact;
        // The fraction stays a fraction.
        double lowest = 1, highest = 0;
        for (int i = 0; i < cells; ++i) {
            lowest = std::min(lowest, duct.Cell(i).Y);
            highest = std::max(highest, duct.Cell(i).Y);
        }
        EXPECT_GE(lowest, -1e-9) << c.what;
        EXPECT_LE(highest, 1.0 + 1e-9) << c.what;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
