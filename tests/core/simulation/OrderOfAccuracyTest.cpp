// The solver is second order on smooth flow: a simple wave (a right-running pulse of finite
// amplitude in gas at rest, before it steepens into a shock) against its exact solution by
// characteristics, on three grids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "Duct.h"
#include "DuctRuns.h"

namespace ostivo::simulation::test {
namespace {

constexpr double kGamma = 1.4;

// Gas at rest with sound speed 1 (density 1, pressure 1/gamma), and a pulse of the sound speed
// a = 1 + amplitude (1 - s^2)^4, s = (x - centre) / halfWidth, carried by the velocity that keeps
// the left-running Riemann invariant u - 2a/(gamma - 1) uniform. The right-running one,
// u + 2a/(gamma - 1), is then constant along each characteristic dx/dt = u + a, which is
// straight: the state at (x, t) is the initial state at the foot xi of the characteristic
// through it, xi + (u + a)(xi) t = x.
struct SimpleWave {
    double amplitude = 0.02;
    double centre = 0.3;
    double halfWidth = 0.15;

    double SoundSpeed0(double xi) const {
        const double s = (xi - centre) / halfWidth;
        const double bump = std::abs(s) < 1.0 ? std::pow(1.0 - s * s, 4) : 0.0;
        return 1.0 + amplitude * bump;
    }
    // Density, velocity and pressure at (x, t).
    std::array<double, 3> At(double x, double t) const {
        // u + a lies between 1 and 1 + amplitude (gamma + 1)/(gamma - 1); the foot is unique
        // before the characteristics cross, and bisection finds it to the last bit.
        double lo = x - (1.0 + amplitude * (kGamma + 1.0) / (kGamma - 1.0)) * t - 1e-12;
        double hi = x - t + 1e-12;
        for (int i = 0; i < 200 && hi - lo > 1e-16; ++i) {
            const double mid = 0.5 * (lo + hi);
            const double a = SoundSpeed0(mid);
            const double u = 2.0 / (kGamma - 1.0) * (a - 1.0);
            (mid + (u + a) * t < x ? lo : hi) = mid;
        }
        const double a = SoundSpeed0(0.5 * (lo + hi));
        const double u = 2.0 / (kGamma - 1.0) * (a - 1.0);
        const double rho = std::pow(a, 2.0 / (kGamma - 1.0));
        return {rho, u, std::pow(rho, kGamma) / kGamma};
    }
};

// The cell's mean of density, momentum and energy by 4-point Gauss-Legendre quadrature.
std::array<double, 3> CellMean(const SimpleWave& wave, double from, double dx, double t) {
    constexpr std::array<double, 4> nodes{-0.8611363115940526, -0.3399810435848563,
                                          0.3399810435848563, 0.8611363115940526};
    constexpr std::array<double, 4> weights{0.3478548451374538, 0.6521451548625461,
                                            0.6521451548625461, 0.3478548451374538};
    std::array<double, 3> mean{};
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const auto [rho, u, p] = wave.At(from + 0.5 * dx * (1.0 + nodes[k]), t);
        mean[0] += 0.5 * weights[k] * rho;
        mean[1] += 0.5 * weights[k] * rho * u;
        mean[2] += 0.5 * weights[k] * (p / (kGamma - 1.0) + 0.5 * rho * u * u);
    }
    return mean;
}

// The L1 errors of density and momentum after the pulse ran to t, on a grid.
std::array<double, 2> Errors(int cells, double t) {
    const SimpleWave wave;
    Duct duct({{1.0, 0.1, 0.1}}, cells, Gas{287.0, kGamma});
    const double dx = duct.Dx();
    for (int i = 0; i < cells; ++i) {
        // The primitive state whose conserved amounts are the cell's means.
        const auto [rho, m, e] = CellMean(wave, i * dx, dx, 0.0);
        duct.SetCell(i, {rho, m / rho, (kGamma - 1.0) * (e - 0.5 * m * m / rho), 0.0});
    }
    // The pulse stays clear of both closed ends, where the gas is at rest.
    EXPECT_TRUE(RunTo(duct, t, LeftWall, RightWall));
    std::array<double, 2> error{};
    for (int i = 0; i < cells; ++i) {
        const auto exact = CellMean(wave, i * dx, dx, t);
        const State s = duct.Cell(i);
        error[0] += std::abs(s.rho - exact[0]) * dx;
        error[1] += std::abs(s.rho * s.u - exact[1]) * dx;
    }
    return error;
}

TEST(OrderOfAccuracy, SimpleWaveErrorFallsAsTheSquareOfTheCellSize) {
    const double t = 0.25;  // the characteristics would cross at about 0.66
    const std::array<int, 3> grids{100, 200, 400};
    std::array<std::array<double, 2>, 3> errors{};
    for (std::size_t g = 0; g < grids.size(); ++g) {
        errors[g] = Errors(grids[g], t);
    }
    const char* names[] = {"density", "momentum"};
    for (std::size_t q = 0; q < 2; ++q) {
        const double first = errors[0][q] / errors[1][q];
        const double second = errors[1][q] / errors[2][q];
        std::printf("%s L1: %.3e, %.3e, %.3e; ratios %.2f, %.2f\n", names[q], errors[0][q],
                    errors[1][q], errors[2][q], first, second);
        RecordProperty(std::string(names[q]) + "_ratios",
                       std::to_string(first) + " " + std::to_string(second));
        EXPECT_GE(first, 3.4) << names[q] << ", 100 to 200 cells";
        EXPECT_GE(second, 3.4) << names[q] << ", 200 to 400 cells";
    }
}

}  // namespace
}  // namespace ostivo::simulation::test
