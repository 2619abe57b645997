#pragma once

// The engine around the pipe, inside the simulation: the cylinder and the crankcase as closed
// volumes of gas, and the port areas over the crank angle. Not for callers of the simulation.

#include <cmath>

#include "GasDynamics.h"

namespace ostivo::simulation {

inline bool Positive(double x) {
    return x > 0.0 && std::isfinite(x);
}

// A closed control volume of gas: its mass, internal energy and fresh-charge mass.
struct GasVolume {
    double volume = 0;
    double mass = 0;
    double energy = 0;
    double fresh = 0;

    void Fill(double p, double T, double Y, const Gas& gas) {
        mass = p * volume / (gas.R * T);
        energy = p * volume / (gas.gamma - 1.0);
        fresh = mass * Y;
    }
    double Pressure(const Gas& gas) const { return (gas.gamma - 1.0) * energy / volume; }
    double Temperature(const Gas& gas) const { return (gas.gamma - 1.0) * energy / (mass * gas.R); }
    double FreshFraction() const { return fresh / mass; }
    bool Physical() const { return Positive(mass) && Positive(energy) && std::isfinite(fresh); }
};

// A triangle of area over the crank angle: 0 at open, full at bottom dead centre, 0 at close.
inline double Triangle(double theta, double open, double close, double full) {
    if (theta <= open || theta >= close) {
        return 0.0;
    }
    return theta <= 180.0 ? full * (theta - open) / (180.0 - open)
                          : full * (close - theta) / (close - 180.0);
}

}  // namespace ostivo::simulation
