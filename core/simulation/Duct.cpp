#include "Duct.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostivo::simulation {
namespace {

struct Profile {
    const std::vector<DuctSection>& sections;

    // The diameter at x, taking the section that starts at or before x.
    double Diameter(double x) const {
        double start = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const DuctSection& s = sections[i];
            const bool last = i + 1 == sections.size();
            if (x <= start + s.length || last) {
                const double t = s.length > 0 ? std::clamp((x - start) / s.length, 0.0, 1.0) : 0;
                return s.dIn + (s.dOut - s.dIn) * t;
            }
            start += s.length;
        }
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
    const double smallest = std::min(std::min(2.0 * std::abs(left), 2.0 * std::abs(right)),
                                     0.5 * std::abs(left + right));
    return left * right > 0.0 ? std::copysign(smallest, left) : 0.0;
}

}  // namespace

Duct::Duct(const std::vector<DuctSection>& sections, int cells, const Gas& gas)
    : cells_(cells), gas_(gas) {
    for (const DuctSection& s : sections) {
        length_ += s.length;
    }
    dx_ = length_ / cells_;
    const Profile profile{sections};
    const auto n = static_cast<std::size_t>(cells_);
    faceArea_.resize(n + 1);
    for (std::size_t f = 0; f <= n; ++f) {
        faceArea_[f] = profile.Area(static_cast<double>(f) * dx_);
    }
    volume_.resize(n);
    invVolume_.resize(n);
    areaChange_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        volume_[i] = profile.Volume(static_cast<double>(i) * dx_, static_cast<double>(i + 1) * dx_);
        invVolume_[i] = 1.0 / volume_[i];
        areaChange_[i] = (faceArea_[i + 1] - faceArea_[i]) * invVolume_[i];
    }
    for (auto* v : {&q_.rho, &q_.momentum, &q_.energy, &q_.fresh, &rho_, &u_, &p_, &y_, &lRho_,
                    &lU_, &lP_, &lY_, &rRho_, &rU_, &rP_, &rY_, &source_}) {
        v->assign(n, 0.0);
    }
    for (auto* v : {&gMass_, &gMomentum_, &gEnergy_, &gTracer_}) {
        v->assign(n + 1, 0.0);
    }
}

void Duct::SetCell(int cell, const State& s) {
    const auto i = static_cast<std::size_t>(cell);
    q_.rho[i] = s.rho;
    q_.momentum[i] = s.rho * s.u;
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

void Duct::UpdatePrimitives() {
    const double gm1 = gas_.gamma - 1.0;
    double fastest = 0;
    bool bad = false;
    for (std::size_t i = 0; i < rho_.size(); ++i) {
        const double rho = q_.rho[i];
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
    maxSpeed_ = bad ? std::numeric_limits<double>::quiet_NaN() : fastest;
}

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
    return maxSpeed_ > 0.0 ? cfl * dx_ / maxSpeed_ : 0.0;
}

void Duct::Prepare(double dt) {
    const double g = gas_.gamma;
    const double k = dt / (2.0 * dx_);
    const double h = 0.5 * dt;
    const std::size_t n = rho_.size();
    const double* rho = rho_.data();
    const double* u = u_.data();
    const double* p = p_.data();
    const double* y = y_.data();
    const double* dA = areaChange_.data();
    // The end cells are first order: their outer neighbour is a boundary, not a cell.
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        lRho_[i] = rRho_[i] = rho[i];
        lU_[i] = rU_[i] = u[i];
        lP_[i] = rP_[i] = p[i];
        lY_[i] = rY_[i] = y[i];
        source_[i] = p[i];
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double dr = LimitedSlope(rho[i] - rho[i - 1], rho[i + 1] - rho[i]);
        const double du = LimitedSlope(u[i] - u[i - 1], u[i + 1] - u[i]);
        const double dp = LimitedSlope(p[i] - p[i - 1], p[i + 1] - p[i]);
        const double dy = LimitedSlope(y[i] - y[i - 1], y[i + 1] - y[i]);
        // The half step of the primitive equations, the area terms included.
        const double area = h * u[i] * dA[i];
        const double r0 = rho[i] - k * (u[i] * dr + rho[i] * du) - area * rho[i];
        const double u0 = u[i] - k * (u[i] * du + dp / rho[i]);
        const double p0 = p[i] - k * (u[i] * dp + g * p[i] * du) - area * g * p[i];
        const double y0 = y[i] - k * u[i] * dy;
        const double rl = r0 - 0.5 * dr, rr = r0 + 0.5 * dr;
        const double pl = p0 - 0.5 * dp, pr = p0 + 0.5 * dp;
        const bool ok = rl > 0.0 && rr > 0.0 && pl > 0.0 && pr > 0.0 &&
                        rho[i] - 0.5 * std::abs(dr) > 0.0 && p[i] - 0.5 * std::abs(dp) > 0.0;
        lRho_[i] = ok ? rl : rho[i];
        rRho_[i] = ok ? rr : rho[i];
        lU_[i] = ok ? u0 - 0.5 * du : u[i];
        rU_[i] = ok ? u0 + 0.5 * du : u[i];
        lP_[i] = ok ? pl : p[i];
        rP_[i] = ok ? pr : p[i];
        lY_[i] = ok ? y0 - 0.5 * dy : y[i];
        rY_[i] = ok ? y0 + 0.5 * dy : y[i];
        source_[i] = ok ? 0.5 * (pl + pr) : p[i];
    }
    for (std::size_t f = 1; f < n; ++f) {
        const double rl = rRho_[f - 1], ul = rU_[f - 1], pl = rP_[f - 1], yl = rY_[f - 1];
        const double rr = lRho_[f], ur = lU_[f], pr = lP_[f], yr = lY_[f];
        const double al = std::sqrt(g * pl / rl);
        const double ar = std::sqrt(g * pr / rr);
        double fm, fu, fe, fy;
        HllcFlux(rl, ul, pl, yl, al, rr, ur, pr, yr, ar, g, fm, fu, fe, fy);
        const double a = faceArea_[f];
        gMass_[f] = a * fm;
        gMomentum_[f] = a * fu;
        gEnergy_[f] = a * fe;
        gTracer_[f] = a * fy;
    }
}

State Duct::LeftFace() const {
    return {lRho_[0], lU_[0], lP_[0], lY_[0]};
}

State Duct::RightFace() const {
    const std::size_t i = rho_.size() - 1;
    return {rRho_[i], rU_[i], rP_[i], rY_[i]};
}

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
    const double gm1 = gas_.gamma - 1.0;
    const double g = gas_.gamma;
    double fastest = 0;
    bool bad = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double c = dt * invVolume_[i];
        const double ps = source_[i];
        const double rho = q_.rho[i] + c * (gMass_[i] - gMass_[i + 1]);
        const double mom = q_.momentum[i] + c * ((gMomentum_[i] - faceArea_[i] * ps) -
                                                 (gMomentum_[i + 1] - faceArea_[i + 1] * ps));
        const double e = q_.energy[i] + c * (gEnergy_[i] - gEnergy_[i + 1]);
        const double fresh = q_.fresh[i] + c * (gTracer_[i] - gTracer_[i + 1]);
        q_.rho[i] = rho;
        q_.momentum[i] = mom;
        q_.energy[i] = e;
        q_.fresh[i] = fresh;
        const double inv = 1.0 / (rho > 0.0 ? rho : 1.0);
        const double u = mom * inv;
        const double p = gm1 * (e - 0.5 * mom * u);
        bad = bad | !(rho > 0.0) | !(p > 0.0);
        rho_[i] = rho;
        u_[i] = u;
        p_[i] = p;
        y_[i] = fresh * inv;
        fastest = std::max(fastest, std::abs(u) + std::sqrt(g * std::max(p, 0.0) * inv));
    }
    const bool finite = std::isfinite(fastest);
    maxSpeed_ = bad || !finite ? std::numeric_limits<double>::quiet_NaN() : fastest;
    return !bad && finite;
}

Flux LeftWallFlux(const Duct& duct) {
    return Mirror(WallFlux(Mirror(duct.LeftFace()), duct.GasConstants().gamma));
}
Flux RightWallFlux(const Duct& duct) {
    return WallFlux(duct.RightFace(), duct.GasConstants().gamma);
}
Flux LeftOpenFlux(const Duct& duct, const Reservoir& outside) {
    return Mirror(OpenEndFlux(Mirror(duct.LeftFace()), outside, duct.GasConstants()));
}
Flux RightOpenFlux(const Duct& duct, const Reservoir& outside) {
    return OpenEndFlux(duct.RightFace(), outside, duct.GasConstants());
}

}  // namespace ostivo::simulation
