/*
 * Steps a one-dimensional gas flow through a duct of varying bore, cut into cells of equal length,
 * by a second-order finite-volume scheme. The conserved values per unit volume are the state
 * proper; density, velocity, pressure and fresh fraction are derived from them and kept in step.
 * Once the cells are set, each step takes a dt from StableTimeStep, calls Prepare for the face
 * states and interior fluxes, has the end fluxes worked out from LeftFace and RightFace, and
 * passes these to Finish with the same dt. A NaN fastest wave marks a state that has lost positive
 * density or pressure.
 */
#include "Duct.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ostivo::simulation {
namespace {

// The bore along the duct as a chain of straight tapers. It only refers to the caller's sections,
// so it must not outlive them; the constructor uses it and drops it.
struct Profile {
    const std::vector<DuctSection>& sections;

    // The diameter at x, taking the section that starts at or before x.
    double Diameter(double x) const {
        double start = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const DuctSection& s = sections[i];
            const bool last = i + 1 == sections.size();
            // At a joint the section ending there wins, so a step in bore gives the earlier
            // section's dOut. The last section also takes any x beyond the end, where the clamp
            // holds its dOut; this absorbs rounding in the last face's position.
            if (x <= start + s.length || last) {
                const double t = s.length > 0 ? std::clamp((x - start) / s.length, 0.0, 1.0) : 0;
                return s.dIn + (s.dOut - s.dIn) * t;
            }
            start += s.length;
        }
        // Reached only when there are no sections.
        return 0;
    }
    double Area(double x) const {
        const double d = Diameter(x);
        return std::numbers::pi * d * d / 4.0;
    }
    // The volume between a and b: the area is quadratic within a section, so Simpson's rule on
    // each piece between joints is exact.
    double Volume(double a, double b) const {
        double volume = 0;
        double start = 0;
        for (const DuctSection& s : sections) {
            const double lo = std::max(a, start);
            const double hi = std::min(b, start + s.length);
            // A section outside a to b, or one of zero length, has no overlap and is skipped,
            // which also keeps the division by s.length below from meeting zero.
            if (hi > lo) {
                const auto area = [&](double x) {
                    const double t = (x - start) / s.length;
                    const double d = s.dIn + (s.dOut - s.dIn) * t;
                    return std::numbers::pi * d * d / 4.0;
                };
                volume += (hi - lo) / 6.0 * (area(lo) + 4.0 * area(0.5 * (lo + hi)) + area(hi));
            }
            start += s.length;
        }
        return volume;
    }
};

// The MC limiter: the smallest of twice each one-sided difference and the central difference,
// zero at an extremum.
inline double LimitedSlope(double left, double right) {
    // Differences of 1 and 3 give min(2, 6, 2) = 2; 1 and 10 give min(2, 20, 5.5) = 2, so a jump
    // on one side cannot steepen the slope past twice the gentler side.
    const double smallest = std::min(std::min(2.0 * std::abs(left), 2.0 * std::abs(right)),
                                     0.5 * std::abs(left + right));
    return left * right > 0.0 ? std::copysign(smallest, left) : 0.0;
}

// The largest element, NaN when one is NaN (four running maxima keep the loop short).
double Largest(const std::vector<double>& v) {
    double m[4] = {0, 0, 0, 0};
    // A NaN fails every comparison and would slip past the maxima unseen, so it is tracked apart.
    // The maxima start at 0, which suits speeds, as they are not negative.
    bool nan = false;
    std::size_t i = 0;
    for (; i + 4 <= v.size(); i += 4) {
        for (int k = 0; k < 4; ++k) {
            const double x = v[i + static_cast<std::size_t>(k)];
            nan = nan | (x != x);
            m[k] = x > m[k] ? x : m[k];
        }
    }
    for (; i < v.size(); ++i) {
        nan = nan | (v[i] != v[i]);
        m[0] = v[i] > m[0] ? v[i] : m[0];
    }
    const double top = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    return nan ? std::numeric_limits<double>::quiet_NaN() : top;
}

}  // namespace

// Needs at least one cell and sections with a positive total length. The cell arrays start at
// zero, which is no valid gas state, so the cells must be set before a step is taken.
Duct::Duct(const std::vector<DuctSection>& sections, int cells, const Gas& gas)
    : cells_(cells), gas_(gas) {
    for (const DuctSection& s : sections) {
        length_ += s.length;
    }
    dx_ = length_ / cells_;
    const Profile profile{sections};
    const auto n = static_cast<std::size_t>(cells_);
    // Cell i lies between faces i and i + 1, so there is one face more than there are cells.
    faceArea_.resize(n + 1);
    for (std::size_t f = 0; f <= n; ++f) {
        faceArea_[f] = profile.Area(static_cast<double>(f) * dx_);
    }
    volume_.resize(n);
    invVolume_.resize(n);
    areaChange_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The volume is integrated over the true profile, not taken as mean face area times dx_,
        // so a joint inside a cell is still counted exactly.
        volume_[i] = profile.Volume(static_cast<double>(i) * dx_, static_cast<double>(i + 1) * dx_);
        invVolume_[i] = 1.0 / volume_[i];
        // The relative growth of area per unit length. PredictCells multiplies it by velocity and
        // time to get the dilution of gas moving into a wider bore.
        areaChange_[i] = (faceArea_[i + 1] - faceArea_[i]) * invVolume_[i];
    }
    for (auto* v : {&q_.rho, &q_.momentum, &q_.energy, &q_.fresh, &rho_, &u_, &p_, &y_, &lRho_,
                    &lU_, &lP_, &lY_, &rRho_, &rU_, &rP_, &rY_, &source_, &speed_}) {
        v->assign(n, 0.0);
    }
    for (auto* v : {&gMass_, &gMomentum_, &gEnergy_, &gTracer_}) {
        v->assign(n + 1, 0.0);
    }
}

// Refreshes the whole duct's primitives on each call, so Fill is cheaper for a uniform state.
// While any other cell still has zero density, the fastest wave stays NaN.
void Duct::SetCell(int cell, const State& s) {
    const auto i = static_cast<std::size_t>(cell);
    q_.rho[i] = s.rho;
    q_.momentum[i] = s.rho * s.u;
    // Internal plus kinetic energy per unit volume: with gamma 1.4, gas at rest at pressure 100000
    // holds 100000 / 0.4 = 250000.
    q_.energy[i] = s.p / (gas_.gamma - 1.0) + 0.5 * s.rho * s.u * s.u;
    q_.fresh[i] = s.rho * s.Y;
    UpdatePrimitives();
}

void Duct::Fill(const State& s) {
    for (int i = 0; i < cells_; ++i) {
        const auto c = static_cast<std::size_t>(i);
        q_.rho[c] = s.rho;
        q_.momentum[c] = s.rho * s.u;
        q_.energy[c] = s.p / (gas_.gamma - 1.0) + 0.5 * s.rho * s.u * s.u;
        q_.fresh[c] = s.rho * s.Y;
    }
    UpdatePrimitives();
}

State Duct::Cell(int cell) const {
    const auto i = static_cast<std::size_t>(cell);
    return {rho_[i], u_[i], p_[i], y_[i]};
}

// Wrong array sizes return false and leave the duct as it was. A state of the right size is taken
// over before it is judged, so false can also mean that the duct now holds an unphysical state.
bool Duct::Restore(const DuctState& state) {
    const auto n = static_cast<std::size_t>(cells_);
    if (state.rho.size() != n || state.momentum.size() != n || state.energy.size() != n ||
        state.fresh.size() != n) {
        return false;
    }
    q_ = state;
    UpdatePrimitives();
    return std::isfinite(maxSpeed_);
}

// Rebuilds the primitives and the fastest wave from q_; whatever writes q_ must call this or, as
// UpdateCells does, derive them itself.
void Duct::UpdatePrimitives() {
    const double gm1 = gas_.gamma - 1.0;
    double fastest = 0;
    bool bad = false;
    for (std::size_t i = 0; i < rho_.size(); ++i) {
        const double rho = q_.rho[i];
        // A density that is not positive is replaced by 1 in the division only; rho_ still gets
        // the real value and the cell is flagged as bad.
        const double inv = 1.0 / (rho > 0.0 ? rho : 1.0);
        const double u = q_.momentum[i] * inv;
        const double p = gm1 * (q_.energy[i] - 0.5 * q_.momentum[i] * u);
        bad = bad || !(rho > 0.0 && p > 0.0 && std::isfinite(u) && std::isfinite(p));
        rho_[i] = rho;
        u_[i] = u;
        p_[i] = p;
        y_[i] = q_.fresh[i] * inv;
        fastest = std::max(fastest, std::abs(u) + std::sqrt(gas_.gamma * std::max(p, 0.0) * inv));
    }
    // std::max would drop a NaN speed, so the flag forces NaN here for Restore and StableTimeStep
    // to see.
    maxSpeed_ = bad ? std::numeric_limits<double>::quiet_NaN() : fastest;
}

// What leaves one cell through an interior face enters the next, so apart from rounding this sum
// changes in a step only by the end fluxes.
double Duct::TotalMass() const {
    double sum = 0;
    for (std::size_t i = 0; i < volume_.size(); ++i) {
        sum += q_.rho[i] * volume_[i];
    }
    return sum;
}

double Duct::TotalEnergy() const {
    double sum = 0;
    for (std::size_t i = 0; i < volume_.size(); ++i) {
        sum += q_.energy[i] * volume_[i];
    }
    return sum;
}

// Weighted by volume, not by mass: each cell's p / (R rho) counts by the room it takes, so thin
// hot gas weighs as much as dense cold gas.
double Duct::MeanTemperature() const {
    double sum = 0;
    double volume = 0;
    for (std::size_t i = 0; i < volume_.size(); ++i) {
        sum += p_[i] / (gas_.R * (rho_[i] > 0.0 ? rho_[i] : 1.0)) * volume_[i];
        volume += volume_[i];
    }
    return sum / volume;
}

double Duct::StableTimeStep(double cfl) const {
    // The time the fastest wave takes to cross a cell, scaled by cfl: 0.8 * 0.01 / 500 = 0.000016.
    // A NaN speed fails the comparison and gives 0, so callers must treat 0 as no usable step.
    return maxSpeed_ > 0.0 ? cfl * dx_ / maxSpeed_ : 0.0;
}

// The cell loops take their arrays as restrict parameters, so that the compiler knows they do
// not overlap and can vectorise them; each is also built for AVX-512 and AVX2 and picked at load
// time. Every build gives the same bits: every operation is IEEE (no fused multiply-add, no
// reordering).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define OSTIVO_CELL_LOOP __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define OSTIVO_CELL_LOOP
#endif
namespace {

// Slopes, the half step and the face values of the interior cells.
OSTIVO_CELL_LOOP void PredictCells(std::size_t n, double k, double h, double g,
                                   const double* __restrict rho, const double* __restrict u,
                                   const double* __restrict p, const double* __restrict y,
                                   const double* __restrict dA, double* __restrict lr,
                                   double* __restrict lu, double* __restrict lp,
                                   double* __restrict ly, double* __restrict rr,
                                   double* __restrict ru, double* __restrict rp,
                                   double* __restrict ry, double* __restrict src) {
    // The end cells lack a neighbour on one side and are filled by Prepare. The slopes are
    // differences across a whole cell, not divided by its length; k, which is dt / (2 dx),
    // supplies that division, while h is plain dt / 2.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double dr = LimitedSlope(rho[i] - rho[i - 1], rho[i + 1] - rho[i]);
        const double du = LimitedSlope(u[i] - u[i - 1], u[i + 1] - u[i]);
        const double dp = LimitedSlope(p[i] - p[i - 1], p[i + 1] - p[i]);
        const double dy = LimitedSlope(y[i] - y[i - 1], y[i + 1] - y[i]);
        // The half step of the primitive equations, the area terms included.
        const double area = h * u[i] * dA[i];
        const double r0 = rho[i] - k * (u[i] * dr + rho[i] * du) - area * rho[i];
        // Area change has no term of its own in the velocity equation; it acts on density and
        // pressure only.
        const double u0 = u[i] - k * (u[i] * du + dp / rho[i]);
        const double p0 = p[i] - k * (u[i] * dp + g * p[i] * du) - area * g * p[i];
        const double y0 = y[i] - k * u[i] * dy;
        // The left face lies half a cell back and the right face half a cell on, hence minus and
        // plus half the slope.
        const double rl = r0 - 0.5 * dr, rrr = r0 + 0.5 * dr;
        const double pl = p0 - 0.5 * dp, prr = p0 + 0.5 * dp;
        // First order where a reconstructed or predicted value would not stay positive.
        const double lowest = std::min(std::min(rl, rrr), rho[i] - 0.5 * std::abs(dr));
        const double lowestP = std::min(std::min(pl, prr), p[i] - 0.5 * std::abs(dp));
        // Both the plain reconstruction and its half-step prediction must stay above zero, since
        // FaceFluxes divides by these densities and takes roots of p / rho. One failure drops the
        // whole cell to its mean values, so its variables stay consistent with one another.
        const bool ok = std::min(lowest, lowestP) > 0.0;
        lr[i] = ok ? rl : rho[i];
        rr[i] = ok ? rrr : rho[i];
        lu[i] = ok ? u0 - 0.5 * du : u[i];
        ru[i] = ok ? u0 + 0.5 * du : u[i];
        lp[i] = ok ? pl : p[i];
        rp[i] = ok ? prr : p[i];
        ly[i] = ok ? y0 - 0.5 * dy : y[i];
        ry[i] = ok ? y0 + 0.5 * dy : y[i];
        // The slopes cancel in this mean, leaving the half-step pressure at the cell's middle,
        // which UpdateCells uses for the force of the tapering wall.
        src[i] = ok ? 0.5 * (pl + prr) : p[i];
    }
}

// HLLC at the interior faces: the right face of cell f - 1 meets the left face of cell f.
OSTIVO_CELL_LOOP void FaceFluxes(std::size_t n, double g, const double* __restrict lr,
                                 const double* __restrict lu, const double* __restrict lp,
                                 const double* __restrict ly, const double* __restrict rr,
                                 const double* __restrict ru, const double* __restrict rp,
                                 const double* __restrict ry, const double* __restrict area,
                                 double* __restrict gm, double* __restrict gu,
                                 double* __restrict ge, double* __restrict gy) {
    // Faces 0 and n are left out: their fluxes depend on what lies outside the duct and are set by
    // Finish.
    for (std::size_t f = 1; f < n; ++f) {
        const double al = std::sqrt(g * rp[f - 1] / rr[f - 1]);
        const double ar = std::sqrt(g * lp[f] / lr[f]);
        double fm, fu, fe, fy;
        HllcFlux(rr[f - 1], ru[f - 1], rp[f - 1], ry[f - 1], al, lr[f], lu[f], lp[f], ly[f], ar, g,
                 fm, fu, fe, fy);
        // HllcFlux works per unit area; scaling by the face area gives one total that both
        // neighbouring cells use, which keeps mass, energy and tracer conserved.
        gm[f] = area[f] * fm;
        gu[f] = area[f] * fu;
        ge[f] = area[f] * fe;
        gy[f] = area[f] * fy;
    }
}

// The update of every cell, its new primitive state and its fastest wave (NaN when the cell lost
// positivity).
OSTIVO_CELL_LOOP void UpdateCells(std::size_t n, double dt, double g, const double* __restrict gm,
                                  const double* __restrict gu, const double* __restrict ge,
                                  const double* __restrict gy, const double* __restrict area,
                                  const double* __restrict invVolume, const double* __restrict src,
                                  double* __restrict qr, double* __restrict qu,
                                  double* __restrict qe, double* __restrict qy,
                                  double* __restrict rho, double* __restrict vel,
                                  double* __restrict pres, double* __restrict frac,
                                  double* __restrict speed) {
    const double gm1 = g - 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Face totals become changes per unit volume. With dt 0.1 and volume 2, c is 0.05, so 6
        // entering on the left and 4 leaving on the right add 0.1.
        const double c = dt * invVolume[i];
        // For still gas at pressure 5 between face areas 2 and 3, the momentum fluxes are 10 and
        // 15. Taking out 2 * 5 and 3 * 5 leaves zero at both faces; without this the taper alone
        // would set the gas moving.
        const double ps = src[i];
        const double r = qr[i] + c * (gm[i] - gm[i + 1]);
        // The area's pressure force, taken out of each face's momentum flux.
        const double m = qu[i] + c * ((gu[i] - area[i] * ps) - (gu[i + 1] - area[i + 1] * ps));
        const double e = qe[i] + c * (ge[i] - ge[i + 1]);
        const double y = qy[i] + c * (gy[i] - gy[i + 1]);
        qr[i] = r;
        qu[i] = m;
        qe[i] = e;
        qy[i] = y;
        const double inv = 1.0 / (r > 0.0 ? r : 1.0);
        const double u = m * inv;
        const double p = gm1 * (e - 0.5 * m * u);
        rho[i] = r;
        vel[i] = u;
        pres[i] = p;
        frac[i] = y * inv;
        const double s = std::abs(u) + std::sqrt(g * (p > 0.0 ? p : 0.0) * inv);
        // Largest carries this NaN on to maxSpeed_, so one failed cell makes Finish return false.
        speed[i] = std::min(r, p) > 0.0 ? s : std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

// Leaves the cells themselves untouched. It must run after any change to them and before the end
// fluxes are worked out, as those read the face values set here.
void Duct::Prepare(double dt) {
    const std::size_t n = rho_.size();
    // The end cells are first order: their outer neighbour is a boundary, not a cell.
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        lRho_[i] = rRho_[i] = rho_[i];
        lU_[i] = rU_[i] = u_[i];
        lP_[i] = rP_[i] = p_[i];
        lY_[i] = rY_[i] = y_[i];
        source_[i] = p_[i];
    }
    PredictCells(n, dt / (2.0 * dx_), 0.5 * dt, gas_.gamma, rho_.data(), u_.data(), p_.data(),
                 y_.data(), areaChange_.data(), lRho_.data(), lU_.data(), lP_.data(), lY_.data(),
                 rRho_.data(), rU_.data(), rP_.data(), rY_.data(), source_.data());
    // Must follow PredictCells and the end-cell values above, since faces 1 and n - 1 read the end
    // cells too.
    FaceFluxes(n, gas_.gamma, lRho_.data(), lU_.data(), lP_.data(), lY_.data(), rRho_.data(),
               rU_.data(), rP_.data(), rY_.data(), faceArea_.data(), gMass_.data(),
               gMomentum_.data(), gEnergy_.data(), gTracer_.data());
}

// Meaningful only after Prepare, and then equal to the first cell's own values, because the end
// cells have no slope or half step.
State Duct::LeftFace() const {
    return {lRho_[0], lU_[0], lP_[0], lY_[0]};
}

State Duct::RightFace() const {
    const std::size_t i = rho_.size() - 1;
    return {rRho_[i], rU_[i], rP_[i], rY_[i]};
}

// Both end fluxes are per unit area and positive towards increasing x: a positive left mass flux
// fills the duct, a positive right one empties it. The cells are already overwritten when this
// returns false, so going back needs a state saved beforehand.
bool Duct::Finish(double dt, const Flux& left, const Flux& right) {
    const std::size_t n = rho_.size();
    gMass_[0] = faceArea_[0] * left.mass;
    gMomentum_[0] = faceArea_[0] * left.momentum;
    gEnergy_[0] = faceArea_[0] * left.energy;
    gTracer_[0] = faceArea_[0] * left.tracer;
    gMass_[n] = faceArea_[n] * right.mass;
    gMomentum_[n] = faceArea_[n] * right.momentum;
    gEnergy_[n] = faceArea_[n] * right.energy;
    gTracer_[n] = faceArea_[n] * right.tracer;
    UpdateCells(n, dt, gas_.gamma, gMass_.data(), gMomentum_.data(), gEnergy_.data(),
                gTracer_.data(), faceArea_.data(), invVolume_.data(), source_.data(), q_.rho.data(),
                q_.momentum.data(), q_.energy.data(), q_.fresh.data(), rho_.data(), u_.data(),
                p_.data(), y_.data(), speed_.data());
    // UpdateCells has already renewed the primitives and each cell's speed, so UpdatePrimitives is
    // not needed and the next StableTimeStep can follow directly.
    maxSpeed_ = Largest(speed_);
    return std::isfinite(maxSpeed_);
}

// WallFlux is written for a duct's right end, as RightWallFlux uses it directly. The left end is
// therefore mirrored before the call, and the flux mirrored back into the duct's own direction.
Flux LeftWallFlux(const Duct& duct) {
    return Mirror(WallFlux(Mirror(duct.LeftFace()), duct.GasConstants().gamma));
}
Flux RightWallFlux(const Duct& duct) {
    return WallFlux(duct.RightFace(), duct.GasConstants().gamma);
}
// Mirrored twice for the same reason as the left wall; leaving out the outer Mirror would hand
// Finish a flux in the wrong direction.
Flux LeftOpenFlux(const Duct& duct, const Reservoir& outside) {
    return Mirror(OpenEndFlux(Mirror(duct.LeftFace()), outside, duct.GasConstants()));
}
Flux RightOpenFlux(const Duct& duct, const Reservoir& outside) {
    return OpenEndFlux(duct.RightFace(), outside, duct.GasConstants());
}

}  // namespace ostivo::simulation
