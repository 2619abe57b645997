#pragma once

// The source terms of the duct, one cell at a time: what a cell gains over a step besides what
// its faces carry: the area's pressure force, and the walls' friction and heat (PipeLosses.h),
// in the half step as in the update. A further term is one more member of these and one more
// line in the function that computes them, and the kernels add it where they add these. The
// walls' terms are only worked out when the loop is built with them (kWalls), so that a duct
// without them computes what it always did.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "DuctFields.h"
#include "PipeLosses.h"

namespace ostivo::simulation {

// What the walls give a cell of mean diameter d per unit volume and time: the shear's force along
// x and the heat from the wall, at the cell's density, velocity and pressure. Only f rho |u| enters
// the terms, never f alone: in still gas it is the laminar 16 mu / D, and the infinite 1 / Re
// there only picks that side.
struct WallSources {
    double momentum = 0;
    double energy = 0;
};
inline WallSources WallSourcesOf(const WallLosses& w, double rho, double u, double p, double d) {
    constexpr double kLaminar = 1.0 / losses::kLaminarLimit;  // of 1 / Re
    const double t = p / (rho * w.gasConstant);
    const double mu = losses::kSutherlandC * t * std::sqrt(t) / (t + losses::kSutherlandS);
    const double flow = rho * std::abs(u);
    const double invD = 1.0 / d;
    // 1 / Re, infinite in still gas: the laminar factor's side, where f rho |u| = 16 mu / D.
    const double invRe = mu * invD / flow;
    const double laminar = 16.0 * mu * invD;
    const double turbulent =
        losses::kBlasius * flow * std::sqrt(std::sqrt(std::min(invRe, kLaminar)));
    const double smooth = invRe > kLaminar ? laminar : turbulent;
    const double g = w.factor > 0.0 ? w.factor * flow : smooth;  // f rho |u|
    // (4 / D) tau = (2 / D) g u and (4 / D) h (T - T_wall) = (2 / D) g cp Pr^(-2/3) (T - T_wall),
    // with tau = g u / 2 and h = St rho cp |u| = (g / 2) Pr^(-2/3) cp.
    const double k = 2.0 * g * invD;
    return {-w.friction * k * u, -w.heat * k * (t - w.wallTemperature)};
}

// In the half step of the primitive equations over h = dt / 2: what the area's change takes from
// the density and from the pressure of a cell of velocity u whose area changes by dA over its
// volume, and what the walls of a cell of mean diameter d take from its velocity and pressure
// (friction's dissipation stays in the gas: the pressure gains the kinetic energy friction
// takes).
struct HalfStepSources {
    double rho = 0;
    double p = 0;
    double u = 0;
};
template <bool kWalls>
inline HalfStepSources HalfStepSourcesOf(double h, double rho, double u, double p, double dA,
                                         double d, double gamma, const WallLosses& walls) {
    const double area = h * u * dA;
    HalfStepSources s{area * rho, area * gamma * p, 0.0};
    if constexpr (kWalls) {
        const WallSources w = WallSourcesOf(walls, rho, u, p, d);
        s.u = -h * w.momentum / rho;
        s.p -= h * (gamma - 1.0) * (w.energy - u * w.momentum);
    }
    return s;
}

// In the update of cell i: the area's pressure force, the half step's mean face pressure of the
// cell times each face's area. It is taken out of each face's momentum flux rather than added as
// the difference of the areas, so that gas at rest stays at rest whatever the area does. The
// walls' force and heat per unit volume and time, at the half step's mean of the cell's faces.
struct CellSources {
    double leftForce = 0;   // on the cell's left face
    double rightForce = 0;  // on its right face
    WallSources walls;
};
template <bool kWalls>
inline CellSources CellSourcesOf(const DuctFields& f, std::size_t i) {
    const double pressure = 0.5 * (f.left.p[i] + f.right.p[i]);
    CellSources s{f.shape.faceArea[i] * pressure, f.shape.faceArea[i + 1] * pressure, {}};
    if constexpr (kWalls) {
        const double rho = 0.5 * (f.left.rho[i] + f.right.rho[i]);
        const double u = 0.5 * (f.left.u[i] + f.right.u[i]);
        s.walls = WallSourcesOf(f.walls, rho, u, pressure, f.shape.diameter[i]);
    }
    return s;
}

}  // namespace ostivo::simulation
