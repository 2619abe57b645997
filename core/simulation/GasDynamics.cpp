/*
 * Solves the gas states and fluxes at the ends of a duct: a wall, an opening to a reservoir, and a
 * port into a cylinder. Each end is treated as a wave running back into the duct, with WaveCurve
 * linking the pressure behind that wave to velocity and density. The end solvers find the face
 * pressure at which this curve agrees with the condition outside, by a closed formula or by
 * iteration. In these solvers positive velocity points out of the duct, so a left end must be
 * mirrored by the caller.
 */
#include "GasDynamics.h"

#include <cmath>

namespace ostivo::simulation {
namespace {

// Regula falsi with the Illinois modification on a bracket where g changes sign. A fixed cap on
// the iterations keeps it finite whatever g does.
template <class G>
double SolveBracketed(G&& g, double lo, double gLo, double hi, double gHi) {
    if (gLo == 0.0) {
        return lo;
    }
    if (gHi == 0.0) {
        return hi;
    }
    int side = 0;
    double x = lo;
    for (int i = 0; i < 100; ++i) {
        const double denominator = gHi - gLo;
        x = denominator != 0.0 ? (lo * gHi - hi * gLo) / denominator : 0.5 * (lo + hi);
        // Bisects when the secant point is not strictly inside the bracket. The test is negated so
        // that NaN takes this path too.
        if (!(x > std::min(lo, hi) && x < std::max(lo, hi))) {
            x = 0.5 * (lo + hi);
        }
        const double gx = g(x);
        if (gx == 0.0 || std::abs(hi - lo) <= 1e-13 * std::abs(x)) {
            return x;
        }
        // The new point replaces the end with the same sign. When one end is replaced twice
        // running, the other's stored value is halved, which draws the next point towards the end
        // that has stayed put.
        if ((gx > 0.0) == (gHi > 0.0)) {
            hi = x;
            gHi = gx;
            if (side == 1) {
                gLo *= 0.5;
            }
            side = 1;
        } else {
            lo = x;
            gLo = gx;
            if (side == -1) {
                gHi *= 0.5;
            }
            side = -1;
        }
    }
    return x;
}

// Returns 0 for a non-positive pressure or density, which avoids the root of a negative number;
// WallPressure allows for that zero.
double SoundSpeed(double gamma, double p, double rho) {
    return rho > 0.0 && p > 0.0 ? std::sqrt(gamma * p / rho) : 0.0;
}

Flux StateFlux(double rho, double u, double p, double y, double gamma) {
    return PhysicalFlux({rho, u, p, y}, gamma);
}

}  // namespace

WaveCurve::WaveCurve(const State& k, double g) : state(k), a(SoundSpeed(g, k.p, k.rho)), gamma(g) {}

// The velocity change across the wave that takes the gas from its state to pressure p: a shock
// above the state's pressure, an isentropic rarefaction below. It is zero at equal pressure, where
// the branches meet.
double WaveCurve::F(double p) const {
    const double pk = state.p;
    if (p > pk) {
        const double ak = 2.0 / ((gamma + 1.0) * state.rho);
        const double bk = (gamma - 1.0) / (gamma + 1.0) * pk;
        return (p - pk) * std::sqrt(ak / (p + bk));
    }
    const double ratio = p > 0.0 ? p / pk : 0.0;
    return 2.0 * a / (gamma - 1.0) * (std::pow(ratio, (gamma - 1.0) / (2.0 * gamma)) - 1.0);
}

double WaveCurve::DensityAt(double p) const {
    const double ratio = p / state.p;
    // A shock's density ratio has a limit: for gamma 1.4 and a doubled pressure it is 1.625, and
    // it approaches 6 however strong the shock. The other branch is isentropic.
    if (p > state.p) {
        const double g = (gamma - 1.0) / (gamma + 1.0);
        return state.rho * (ratio + g) / (g * ratio + 1.0);
    }
    return state.rho * std::pow(ratio > 0.0 ? ratio : 0.0, 1.0 / gamma);
}

double WallPressure(const State& k, double gamma) {
    const WaveCurve curve(k, gamma);
    if (k.u <= 0.0) {
        // A rarefaction brings the gas to rest; a hard enough pull leaves vacuum.
        const double base = 1.0 + 0.5 * (gamma - 1.0) * k.u / (curve.a > 0.0 ? curve.a : 1.0);
        return base > 0.0 ? k.p * std::pow(base, 2.0 * gamma / (gamma - 1.0)) : 0.0;
    }
    // A shock: Newton on f(p) = u from the acoustic estimate, kept above k.p.
    double p = k.p + k.rho * curve.a * k.u;
    const double ak = 2.0 / ((gamma + 1.0) * k.rho);
    const double bk = (gamma - 1.0) / (gamma + 1.0) * k.p;
    for (int i = 0; i < 50; ++i) {
        const double root = std::sqrt(ak / (p + bk));
        const double f = (p - k.p) * root - k.u;
        const double df = root * (1.0 - 0.5 * (p - k.p) / (p + bk));
        const double next = df > 0.0 ? p - f / df : p;
        // A Newton step that would leave the shock branch is replaced by half the distance back to
        // k.p.
        const double bounded = next > k.p ? next : 0.5 * (p + k.p);
        if (std::abs(bounded - p) <= 1e-14 * p) {
            return bounded;
        }
        p = bounded;
    }
    return p;
}

double NozzleMassFlow(double cdA, double p0, double T0, double pDown, const Gas& gas) {
    // Flow is one way only: equal or higher pressure downstream gives 0, so the caller picks the
    // upstream side.
    if (!(cdA > 0.0) || !(p0 > 0.0) || !(T0 > 0.0) || !(pDown < p0)) {
        return 0.0;
    }
    const double g = gas.gamma;
    const double critical = std::pow(2.0 / (g + 1.0), g / (g - 1.0));
    // Below the critical ratio, about 0.528 for gamma 1.4, the throat is sonic and a lower
    // downstream pressure adds no flow, so the ratio is held there.
    const double ratio = std::max(pDown / p0, critical);
    const double psi2 =
        2.0 * g / (g - 1.0) * (std::pow(ratio, 2.0 / g) - std::pow(ratio, (g + 1.0) / g));
    return cdA * p0 / std::sqrt(gas.R * T0) * std::sqrt(psi2 > 0.0 ? psi2 : 0.0);
}

Flux OpenEndFlux(const State& k, const Reservoir& outside, const Gas& gas) {
    const double g = gas.gamma;
    const WaveCurve curve(k, g);
    const double pa = outside.p;
    const double uAtAmbient = curve.VelocityAt(pa);
    // The sign of the velocity the duct gas would have at ambient pressure decides between outflow
    // and inflow.
    if (uAtAmbient >= 0.0) {
        // Outflow: the face sits in the star region unless the wave leaves it supersonic.
        const double rhoStar = curve.DensityAt(pa);
        if (pa <= k.p) {
            const double head = k.u - curve.a;
            const double aStar = SoundSpeed(g, pa, rhoStar);
            const double tail = uAtAmbient - aStar;
            // A head moving outward means the whole wave is swept out and the face sees the
            // untouched duct state. If only the tail stays inside, the face is in the star region;
            // otherwise it lies within the fan.
            if (head >= 0.0) {
                return PhysicalFlux(k, g);
            }
            if (tail < 0.0) {
                return StateFlux(rhoStar, uAtAmbient, pa, k.Y, g);
            }
            // Choked: the sonic point of the rarefaction fan.
            const double c = 2.0 / (g + 1.0) + (g - 1.0) / ((g + 1.0) * curve.a) * k.u;
            const double rho = k.rho * std::pow(c, 2.0 / (g - 1.0));
            const double u = 2.0 / (g + 1.0) * (curve.a + 0.5 * (g - 1.0) * k.u);
            const double p = k.p * std::pow(c, 2.0 * g / (g - 1.0));
            return StateFlux(rho, u, p, k.Y, g);
        }
        const double ratio = pa / k.p;
        const double shock =
            k.u - curve.a * std::sqrt((g + 1.0) / (2.0 * g) * ratio + (g - 1.0) / (2.0 * g));
        // A shock carried outward never reaches the face, so the duct state applies unchanged.
        if (shock >= 0.0) {
            return PhysicalFlux(k, g);
        }
        return StateFlux(rhoStar, uAtAmbient, pa, k.Y, g);
    }
    // Inflow from the reservoir, accelerated isentropically to the face pressure.
    const double cp = g * gas.R / (g - 1.0);
    const double kappa = (g - 1.0) / g;
    const auto inflowSpeed = [&](double p) {
        const double drop = 1.0 - std::pow(p / pa, kappa);
        return std::sqrt(2.0 * cp * outside.T * (drop > 0.0 ? drop : 0.0));
    };
    // Zero where the duct's velocity equals the inflow speed, which counts as negative because it
    // points into the duct.
    const auto mismatch = [&](double p) { return curve.VelocityAt(p) + inflowSpeed(p); };
    const double critical = pa * std::pow(2.0 / (g + 1.0), 1.0 / kappa);
    const double gCritical = mismatch(critical);
    // If the duct still pulls harder than sonic inflow at the critical pressure, the inflow is
    // choked there. Otherwise the mismatch is positive at critical and negative at ambient, which
    // brackets the root.
    const double p =
        gCritical <= 0.0 ? critical : SolveBracketed(mismatch, critical, gCritical, pa, uAtAmbient);
    const double T = outside.T * std::pow(p / pa, kappa);
    return StateFlux(p / (gas.R * T), -inflowSpeed(p), p, outside.Y, g);
}

PortFace PortFlux(const State& k, const Reservoir& cylinder, double cdA, double faceArea,
                  const Gas& gas) {
    const double g = gas.gamma;
    const double wall = WallPressure(k, g);
    // With the port shut, or the cylinder at just the wall pressure, nothing flows and only the
    // pressure acts on the face.
    if (!(cdA > 0.0) || cylinder.p == wall) {
        return {{0.0, wall, 0.0, 0.0}, wall};
    }
    const WaveCurve curve(k, g);
    const double cp = g * gas.R / (g - 1.0);
    if (cylinder.p > wall) {
        // From the cylinder into the duct: the face gas has the cylinder's stagnation enthalpy.
        const auto faceDensity = [&](double p, double speed) {
            const double T = cylinder.T - speed * speed / (2.0 * cp);
            // Keeps the temperature positive at trial pressures where the speed would use up all
            // the enthalpy.
            const double bounded = T > 1e-3 * cylinder.T ? T : 1e-3 * cylinder.T;
            return p / (gas.R * bounded);
        };
        const auto mismatch = [&](double p) {
            const double speed = -curve.VelocityAt(p);
            return faceArea * faceDensity(p, speed) * speed -
                   NozzleMassFlow(cdA, cylinder.p, cylinder.T, p, gas);
        };
        const double lo = wall;
        const double hi = cylinder.p;
        // At the wall pressure the duct gas is at rest while the nozzle flows; at the cylinder
        // pressure the nozzle stops while the duct gas moves. The signs differ, so the root lies
        // between.
        const double p = SolveBracketed(mismatch, lo, mismatch(lo), hi, mismatch(hi));
        const double u = curve.VelocityAt(p);
        return {StateFlux(faceDensity(p, -u), u, p, cylinder.Y, g), p};
    }
    // From the duct into the cylinder: the duct's star state leaves through the face.
    const auto flow = [&](double p) {
        const double u = curve.VelocityAt(p);
        const double rho = curve.DensityAt(p);
        const double T = p / (gas.R * rho);
        // The nozzle starts from stagnation temperature, so the kinetic energy of the moving duct
        // gas is added.
        const double T0 = T + u * u / (2.0 * cp);
        return faceArea * rho * u - NozzleMassFlow(cdA, p, T0, cylinder.p, gas);
    };
    // Bracketed as above with the roles swapped: no nozzle flow at the cylinder pressure, no duct
    // velocity at the wall pressure.
    const double p = SolveBracketed(flow, cylinder.p, flow(cylinder.p), wall, flow(wall));
    return {StateFlux(curve.DensityAt(p), curve.VelocityAt(p), p, k.Y, g), p};
}

}  // namespace ostivo::simulation
