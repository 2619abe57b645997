// The cell loops of the duct: MUSCL-Hancock on the primitive variables, HLLC at the faces and the
// update of the cells by their fluxes and sources.
#include <algorithm>
#include <cmath>
#include <limits>

#include "DuctFields.h"
#include "DuctSources.h"
#include "GasDynamics.h"

namespace ostivo::simulation {

PrimitiveArrays ArraysOf(PrimitiveVectors& v) {
    return {v.rho.data(), v.u.data(), v.p.data(), v.y.data()};
}
FluxArrays ArraysOf(FluxVectors& v) {
    return {v.mass.data(), v.momentum.data(), v.energy.data(), v.tracer.data()};
}
ShapeArrays ArraysOf(const ShapeVectors& v) {
    return {v.faceArea.data(), v.invVolume.data(), v.areaChange.data(), v.diameter.data()};
}

namespace {

// The MC limiter: the smallest of twice each one-sided difference and the central difference,
// zero at an extremum.
inline double LimitedSlope(double left, double right) {
    const double smallest = std::min(std::min(2.0 * std::abs(left), 2.0 * std::abs(right)),
                                     0.5 * std::abs(left + right));
    return left * right > 0.0 ? std::copysign(smallest, left) : 0.0;
}

// The reconstruction: the limited slope of each primitive across cell i.
inline State SlopesOf(const PrimitiveArrays& c, std::size_t i) {
    return {LimitedSlope(c.rho[i] - c.rho[i - 1], c.rho[i + 1] - c.rho[i]),
            LimitedSlope(c.u[i] - c.u[i - 1], c.u[i + 1] - c.u[i]),
            LimitedSlope(c.p[i] - c.p[i - 1], c.p[i + 1] - c.p[i]),
            LimitedSlope(c.y[i] - c.y[i - 1], c.y[i + 1] - c.y[i])};
}

// The predictor: the primitive equations over half a step at the centre of cell i, with slopes d,
// k = dt / (2 dx) and the half step's sources s.
inline State HalfStepOf(const PrimitiveArrays& c, std::size_t i, const State& d, double k,
                        double gamma, const HalfStepSources& s) {
    const double rho = c.rho[i], u = c.u[i], p = c.p[i];
    return {rho - k * (u * d.rho + rho * d.u) - s.rho, u - k * (u * d.u + d.p / rho) - s.u,
            p - k * (u * d.p + gamma * p * d.u) - s.p, c.y[i] - k * u * d.Y};
}

// The largest element, NaN when one is NaN (four running maxima keep the loop short).
double Largest(const double* v, std::size_t n) {
    double m[4] = {0, 0, 0, 0};
    bool nan = false;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) {
            const double x = v[i + static_cast<std::size_t>(k)];
            nan = nan | (x != x);
            m[k] = x > m[k] ? x : m[k];
        }
    }
    for (; i < n; ++i) {
        nan = nan | (v[i] != v[i]);
        m[0] = v[i] > m[0] ? v[i] : m[0];
    }
    const double top = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    return nan ? std::numeric_limits<double>::quiet_NaN() : top;
}

// Each kernel is also built for AVX-512 and AVX2 and picked at load time. Every build gives the
// same bits: every operation is IEEE (no fused multiply-add, no reordering). The kernels with
// sources come with the walls and without (kWalls), the choice made once a step.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define OSTIVO_CELL_LOOP __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define OSTIVO_CELL_LOOP
#endif

template <bool kWalls>
OSTIVO_CELL_LOOP void PredictFacesWith(DuctFields f, double dt, double dx, double gamma) {
    const double k = dt / (2.0 * dx);
    const double h = 0.5 * dt;
    const PrimitiveArrays& c = f.cell;
    for (std::size_t i = 1; i + 1 < f.cells; ++i) {
        const State d = SlopesOf(c, i);
        const HalfStepSources s =
            HalfStepSourcesOf<kWalls>(h, c.rho[i], c.u[i], c.p[i], f.shape.areaChange[i],
                                      f.shape.diameter[i], gamma, f.walls);
        const State half = HalfStepOf(c, i, d, k, gamma, s);
        const double rl = half.rho - 0.5 * d.rho, rr = half.rho + 0.5 * d.rho;
        const double pl = half.p - 0.5 * d.p, pr = half.p + 0.5 * d.p;
        // First order where a reconstructed or predicted value would not stay positive.
        const double lowest = std::min(std::min(rl, rr), c.rho[i] - 0.5 * std::abs(d.rho));
        const double lowestP = std::min(std::min(pl, pr), c.p[i] - 0.5 * std::abs(d.p));
        const bool ok = std::min(lowest, lowestP) > 0.0;
        f.left.rho[i] = ok ? rl : c.rho[i];
        f.right.rho[i] = ok ? rr : c.rho[i];
        f.left.u[i] = ok ? half.u - 0.5 * d.u : c.u[i];
        f.right.u[i] = ok ? half.u + 0.5 * d.u : c.u[i];
        f.left.p[i] = ok ? pl : c.p[i];
        f.right.p[i] = ok ? pr : c.p[i];
        f.left.y[i] = ok ? half.Y - 0.5 * d.Y : c.y[i];
        f.right.y[i] = ok ? half.Y + 0.5 * d.Y : c.y[i];
    }
}

template <bool kWalls>
OSTIVO_CELL_LOOP void UpdateCellsWith(DuctFields f, double dt, double gamma) {
    const double gm1 = gamma - 1.0;
    const FluxArrays& g = f.flux;
    for (std::size_t i = 0; i < f.cells; ++i) {
        const double c = dt * f.shape.invVolume[i];
        const CellSources s = CellSourcesOf<kWalls>(f, i);
        const double r = f.q.rho[i] + c * (g.mass[i] - g.mass[i + 1]);
        double m = f.q.momentum[i] +
                   c * ((g.momentum[i] - s.leftForce) - (g.momentum[i + 1] - s.rightForce));
        double e = f.q.energy[i] + c * (g.energy[i] - g.energy[i + 1]);
        if constexpr (kWalls) {
            m += dt * s.walls.momentum;
            e += dt * s.walls.energy;
        }
        const double y = f.q.fresh[i] + c * (g.tracer[i] - g.tracer[i + 1]);
        f.q.rho[i] = r;
        f.q.momentum[i] = m;
        f.q.energy[i] = e;
        f.q.fresh[i] = y;
        const double inv = 1.0 / (r > 0.0 ? r : 1.0);
        const double u = m * inv;
        const double p = gm1 * (e - 0.5 * m * u);
        f.cell.rho[i] = r;
        f.cell.u[i] = u;
        f.cell.p[i] = p;
        f.cell.y[i] = y * inv;
        const double speed = std::abs(u) + std::sqrt(gamma * (p > 0.0 ? p : 0.0) * inv);
        f.speed[i] = std::min(r, p) > 0.0 ? speed : std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

void PredictFaces(DuctFields f, double dt, double dx, double gamma) {
    if (f.walls.on) {
        PredictFacesWith<true>(f, dt, dx, gamma);
    } else {
        PredictFacesWith<false>(f, dt, dx, gamma);
    }
}

OSTIVO_CELL_LOOP void InteriorFluxes(DuctFields f, double gamma) {
    for (std::size_t i = 1; i < f.cells; ++i) {
        const State l{f.right.rho[i - 1], f.right.u[i - 1], f.right.p[i - 1], f.right.y[i - 1]};
        const State r{f.left.rho[i], f.left.u[i], f.left.p[i], f.left.y[i]};
        const double al = std::sqrt(gamma * l.p / l.rho);
        const double ar = std::sqrt(gamma * r.p / r.rho);
        const Flux g = HllcFlux(l, al, r, ar, gamma);
        const double area = f.shape.faceArea[i];
        f.flux.mass[i] = area * g.mass;
        f.flux.momentum[i] = area * g.momentum;
        f.flux.energy[i] = area * g.energy;
        f.flux.tracer[i] = area * g.tracer;
    }
}

void UpdateCells(DuctFields f, double dt, double gamma) {
    if (f.walls.on) {
        UpdateCellsWith<true>(f, dt, gamma);
    } else {
        UpdateCellsWith<false>(f, dt, gamma);
    }
}

double PrimitivesOf(DuctFields f, double gamma) {
    const double gm1 = gamma - 1.0;
    double fastest = 0;
    bool bad = false;
    for (std::size_t i = 0; i < f.cells; ++i) {
        const double rho = f.q.rho[i];
        const double inv = 1.0 / (rho > 0.0 ? rho : 1.0);
        const double u = f.q.momentum[i] * inv;
        const double p = gm1 * (f.q.energy[i] - 0.5 * f.q.momentum[i] * u);
        bad = bad || !(rho > 0.0 && p > 0.0 && std::isfinite(u) && std::isfinite(p));
        f.cell.rho[i] = rho;
        f.cell.u[i] = u;
        f.cell.p[i] = p;
        f.cell.y[i] = f.q.fresh[i] * inv;
        fastest = std::max(fastest, std::abs(u) + std::sqrt(gamma * std::max(p, 0.0) * inv));
    }
    return bad ? std::numeric_limits<double>::quiet_NaN() : fastest;
}

double Fastest(const DuctFields& f) {
    return Largest(f.speed, f.cells);
}

}  // namespace ostivo::simulation
