// The end conditions of the duct: the closed end against the exact Riemann problem of a state and
// its mirror image, the port as a nozzle that closes into the closed end, and the open end that
// switches between outflow and inflow without a jump.
#include <gtest/gtest.h>

#include <cmath>

#include "ExactRiemann.h"
#include "GasDynamics.h"
#include "TextbookNozzle.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;
const Gas kGas{287.0, kGamma};

TEST(Boundary, ClosedEndPressureIsTheStarPressureAgainstTheMirrorImage) {
    const State states[] = {{1.2, 0.0, 1e5, 0},
                            {1.2, 80.0, 1e5, 0},
                            {0.4, 600.0, 2e5, 0},
                            {1.2, -80.0, 1e5, 0},
                            {0.5, -400.0, 1.5e5, 0}};
    for (const State& k : states) {
        const ExactRiemann exact({k.rho, k.u, k.p}, {k.rho, -k.u, k.p}, kGamma);
        EXPECT_NEAR(WallPressure(k, kGamma), exact.StarPressure(), 1e-9 * k.p) << k.u;
    }
}

TEST(Boundary, PortFlowMatchesTheNozzleAndClosesIntoTheClosedEnd) {
    const double faceArea = 1.3e-3;
    const State pipe{0.45, -20.0, 1.1e5, 0.0};  // boundary on the right: u < 0 leaves the port
    const Reservoir cylinders[] = {{4e5, 1300.0, 0.0}, {0.8e5, 600.0, 0.5}};
    for (const Reservoir& cylinder : cylinders) {
        const double cdA = 0.75 * 8.76e-4;
        const PortFace face = PortFlux(pipe, cylinder, cdA, faceArea, kGas);
        if (cylinder.p > face.pressure) {
            // Out of the cylinder: the nozzle from the cylinder's state to the face pressure, and
            // the gas keeps the cylinder's stagnation enthalpy.
            const double nozzle = Nozzle(cdA, cylinder.p, cylinder.T, face.pressure);
            EXPECT_NEAR(-face.flux.mass * faceArea, nozzle, 1e-9 * nozzle);
            const double h0 = kGamma * 287.0 / (kGamma - 1.0) * cylinder.T;
            EXPECT_NEAR(face.flux.energy / face.flux.mass, h0, 1e-9 * h0);
        } else {
            EXPECT_GT(face.flux.mass, 0.0);
            EXPECT_GT(face.pressure, cylinder.p);
        }
        const double wall = WallPressure(pipe, kGamma);
        const PortFace shut = PortFlux(pipe, cylinder, 1e-14, faceArea, kGas);
        EXPECT_NEAR(shut.pressure, wall, 1e-6 * wall);
        EXPECT_NEAR(shut.flux.mass, 0.0, 1e-8);
        const PortFace closed = PortFlux(pipe, cylinder, 0.0, faceArea, kGas);
        EXPECT_EQ(closed.pressure, wall);
        EXPECT_EQ(closed.flux.mass, 0.0);
    }
}

TEST(Boundary, OpenEndSwitchesBetweenOutflowAndInflowWithoutAJump) {
    // A state whose wave curve reaches the ambient pressure at rest, nudged either way.
    const Reservoir outside{1e5, 300.0, 0.0};
    const State rest{1.1, 0.0, 1e5, 0.0};
    for (double du : {1e-6, -1e-6}) {
        State k = rest;
        k.u = du;
        const Flux f = OpenEndFlux(k, outside, kGas);
        EXPECT_NEAR(f.mass, 0.0, 1e-5);
        EXPECT_NEAR(f.momentum, 1e5, 1e-1);
    }
    // Strong outflow chokes: the face mass flux then is the sonic point's, whatever lies beyond.
    const State fast{1.0, 250.0, 3e5, 0.0};
    const Reservoir vacuumLike{1e3, 300.0, 0.0};
    const ExactRiemann exact({fast.rho, fast.u, fast.p}, {1e-3, 0.0, 1e3}, kGamma);
    const Primitive sonic = exact.Sample(0.0);
    const Flux f = OpenEndFlux(fast, vacuumLike, kGas);
    EXPECT_NEAR(f.mass, sonic.rho * sonic.u, 1e-6 * sonic.rho * sonic.u);
}

}  // namespace
}  // namespace ostivo::simulation::test
