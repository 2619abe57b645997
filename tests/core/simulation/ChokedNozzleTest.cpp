// Choked flow through the exhaust port: below the critical pressure ratio the nozzle passes the
// critical mass flow, Cd A p0 / sqrt(R T0) sqrt(gamma) (2 / (gamma + 1))^((gamma + 1) / (2 (gamma
// - 1))), whatever lies downstream; the port's flux into the duct is that flow.
#include <gtest/gtest.h>

#include <cmath>

#include "GasDynamics.h"
#include "TextbookNozzle.h"

namespace ostivo::simulation::test {
namespace {

double CriticalFlow(double cdA, double p0, double T0, const Gas& gas) {
    const double g = gas.gamma;
    return cdA * p0 / std::sqrt(gas.R * T0) * std::sqrt(g) *
           std::pow(2.0 / (g + 1.0), (g + 1.0) / (2.0 * (g - 1.0)));
}

struct Case {
    Gas gas;
    double p0, T0;  // Pa, K
};
const Case kCases[] = {{{287.0, 1.4}, 5e5, 1300.0},  {{287.0, 1.4}, 2.5e5, 300.0},
                       {{287.0, 1.2}, 1e6, 1300.0},  {{300.0, 1.3}, 3e5, 900.0},
                       {{287.0, 1.35}, 8e5, 1500.0}, {{2077.0, 1.667}, 4e5, 400.0},
                       {{200.0, 1.1}, 3e5, 600.0}};

TEST(ChokedNozzle, NozzleMassFlowIsTheCriticalFlowBelowTheCriticalRatio) {
    const double cdA = 0.75 * 8.76e-4;
    for (const Case& c : kCases) {
        const double critical = CriticalFlow(cdA, c.p0, c.T0, c.gas);
        // Every gas here chokes below 0.48 p0 (the critical ratio is 0.49 to 0.58).
        for (const double share : {0.0, 0.2, 0.48}) {
            const double m = NozzleMassFlow(cdA, c.p0, c.T0, share * c.p0, c.gas);
            EXPECT_NEAR(m, critical, 1e-9 * critical)
                << "gamma " << c.gas.gamma << ", p0 " << c.p0 << ", pDown " << share << " p0";
        }
    }
    // The textbook nozzle the other tests judge with chokes at the same flow.
    const Gas air{287.0, 1.4};
    const double textbook = Nozzle(cdA, 5e5, 1300.0, 1e5);
    EXPECT_NEAR(textbook, CriticalFlow(cdA, 5e5, 1300.0, air), 1e-9 * textbook);
}

TEST(ChokedNozzle, PortPassesTheCriticalFlowIntoTheDuct) {
    // A port of a fifth of the duct's face from a cylinder at 2.5 to 10 times the duct's pressure.
    const double faceArea = 1.3e-3;
    const double cdA = 0.2 * faceArea;
    for (const Case& c : kCases) {
        // The duct's gas at rest on the left of the port (the boundary is on the right).
        const double pDuct = 1e5;
        const State duct{pDuct / (c.gas.R * 600.0), 0.0, pDuct, 0.0};
        const PortFace face = PortFlux(duct, {c.p0, c.T0, 0.25}, cdA, faceArea, c.gas);
        const double g = c.gas.gamma;
        ASSERT_LT(face.pressure, c.p0 * std::pow(2.0 / (g + 1.0), g / (g - 1.0)))
            << "gamma " << g << ", p0 " << c.p0 << ": the port is not choked";
        const double critical = CriticalFlow(cdA, c.p0, c.T0, c.gas);
        EXPECT_NEAR(-face.flux.mass * faceArea, critical, 1e-9 * critical)
            << "gamma " << g << ", p0 " << c.p0;
        EXPECT_NEAR(-face.flux.tracer * faceArea, 0.25 * critical, 1e-9 * critical)
            << "gamma " << g << ", p0 " << c.p0;
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
