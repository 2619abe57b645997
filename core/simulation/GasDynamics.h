#pragma once

// The gas dynamics of one face: the HLLC flux between two states, and the boundary Riemann
// problems at the ends of a duct (closed end, open end against a reservoir, and the exhaust port
// as a nozzle from a cylinder). Every boundary solver is written for a boundary on the right of
// its interior state; the left end of a duct mirrors the state and the flux (Mirror below).

#include <algorithm>
#include <cmath>

namespace ostivo::simulation {

struct Gas {
    double R = 287.0;  // J/(kg K)
    double gamma = 1.4;
};

// Primitive state: density, velocity, pressure and the fresh-charge fraction.
struct State {
    double rho = 0;
    double u = 0;
    double p = 0;
    double Y = 0;
};

// Flux per unit area: mass, momentum, total energy and fresh-charge mass.
struct Flux {
    double mass = 0;
    double momentum = 0;
    double energy = 0;
    double tracer = 0;
};

inline State Mirror(State s) {
    s.u = -s.u;
    return s;
}
inline Flux Mirror(Flux f) {
    return {-f.mass, f.momentum, -f.energy, -f.tracer};
}

// The exact flux of one state.
inline Flux PhysicalFlux(const State& s, double gamma) {
    const double mass = s.rho * s.u;
    const double energy = s.p / (gamma - 1.0) + 0.5 * s.rho * s.u * s.u;
    return {mass, mass * s.u + s.p, s.u * (energy + s.p), mass * s.Y};
}

// HLLC with the wave speeds of Davis. One side's star state is built (the side the contact
// leaves the face on), so the code stays free of branches apart from selections. The star
// energy is written so that a state meeting itself at rest gives its own pressure exactly. aL and
// aR are the sound speeds of the two states.
inline Flux HllcFlux(const State& l, double aL, const State& r, double aR, double gamma) {
    const double sL = std::min(l.u - aL, r.u - aR);
    const double sR = std::max(l.u + aL, r.u + aR);
    const double mL = l.rho * (sL - l.u);  // < 0
    const double mR = r.rho * (sR - r.u);  // > 0
    const double sStar = (r.p - l.p + l.u * mL - r.u * mR) / (mL - mR);
    const bool left = sStar >= 0.0;
    const double rho = left ? l.rho : r.rho;
    const double u = left ? l.u : r.u;
    const double p = left ? l.p : r.p;
    const double y = left ? l.Y : r.Y;
    const double sK = left ? sL : sR;
    const double sigma = left ? std::min(sL, 0.0) : std::max(sR, 0.0);
    const double e = p / (gamma - 1.0) + 0.5 * rho * u * u;
    const double dS = sK - u;
    const double gap = sK - sStar;
    const double factor = dS / (gap != 0.0 ? gap : 1.0);
    const double starMass = factor * rho;
    const double starMomentum = starMass * sStar;
    const double starEnergy = factor * (e + (sStar - u) * (rho * sStar + p / dS));
    const double mass = rho * u;
    const double fMass = mass + sigma * (starMass - rho);
    return {fMass, mass * u + p + sigma * (starMomentum - mass),
            u * (e + p) + sigma * (starEnergy - e), fMass * y};
}

// The wave curve of a state K on the left of a face (Toro, ch. 4): the gas velocity behind a
// left-going wave that brings the pressure to p, u(p) = u_K - f_K(p).
struct WaveCurve {
    WaveCurve(const State& k, double gamma);
    double F(double p) const;  // f_K(p)
    double VelocityAt(double p) const { return state.u - F(p); }
    double DensityAt(double p) const;  // behind the wave
    State state;
    double a = 0;
    double gamma = 1.4;
};

// The pressure at a closed end on the right of k (the wave curve at zero velocity).
double WallPressure(const State& k, double gamma);

// The flux at a closed end on the right of k.
inline Flux WallFlux(const State& k, double gamma) {
    return {0.0, WallPressure(k, gamma), 0.0, 0.0};
}

// A reservoir beyond a face: pressure, temperature and fresh-charge fraction.
struct Reservoir {
    double p = 0;
    double T = 0;
    double Y = 0;
};

// The open end on the right of k against a reservoir: outflow at the reservoir's pressure (or
// choked) when the wave curve's velocity at that pressure points out, else isentropic inflow from
// the reservoir (limited to sonic at the face). The two meet at rest at the reservoir pressure.
Flux OpenEndFlux(const State& k, const Reservoir& outside, const Gas& gas);

// Isentropic nozzle: the mass flow through effective area cdA from stagnation (p0, T0) to pDown,
// the pressure ratio held at the critical ratio below it.
double NozzleMassFlow(double cdA, double p0, double T0, double pDown, const Gas& gas);

// The exhaust port on the right of k: a nozzle of effective area cdA between the duct face (area
// faceArea) and the cylinder. The face pressure is bracketed between the closed-end pressure and
// the cylinder pressure; flow from the cylinder arrives with the cylinder's stagnation enthalpy,
// flow into it leaves the duct's star state with the face pressure driving the nozzle. At cdA 0
// it is the closed end.
struct PortFace {
    Flux flux;            // per unit face area, positive out of the duct (into the cylinder)
    double pressure = 0;  // the face pressure
};
PortFace PortFlux(const State& k, const Reservoir& cylinder, double cdA, double faceArea,
                  const Gas& gas);

}  // namespace ostivo::simulation
