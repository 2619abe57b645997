#pragma once

// The engine around the pipe, inside the simulation: the cylinder and the crankcase as closed
// volumes of gas, the port areas over the crank angle and the engine's part of a step. Not for
// callers of the simulation.
//
// A step of the engine goes: the exhaust port's face (ExhaustPort, from the cylinder as it is),
// then the cylinder through that port (CylinderStep), then the transfers between the crankcase
// and the cylinder (TransferStep); the events of the cycle (AtEvent) fall between steps. A
// cylinder or crankcase that works otherwise (a moving piston, an intake) changes these functions
// of EngineGas and nothing around them.

#include <array>
#include <cmath>

#include "Duct.h"
#include "EngineSimulation.h"
#include "GasDynamics.h"

namespace ostivo::simulation {

inline constexpr double kPascalsPerBar = 1e5;

inline bool Positive(double x) {
    return x > 0.0 && std::isfinite(x);
}

// What passes between two volumes over a step: mass, energy and fresh-charge mass.
struct Exchange {
    double mass = 0;
    double energy = 0;
    double fresh = 0;
};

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
    void Add(const Exchange& in) {
        mass += in.mass;
        energy += in.energy;
        fresh += in.fresh;
    }
    void Remove(const Exchange& out) {
        mass -= out.mass;
        energy -= out.energy;
        fresh -= out.fresh;
    }
    double Pressure(const Gas& gas) const { return (gas.gamma - 1.0) * energy / volume; }
    double Temperature(const Gas& gas) const { return (gas.gamma - 1.0) * energy / (mass * gas.R); }
    double FreshFraction() const { return fresh / mass; }
    Reservoir AsReservoir(const Gas& gas) const {
        return {Pressure(gas), Temperature(gas), FreshFraction()};
    }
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

// The figures of the engine that a run keeps fixed, in SI units.
struct EngineSetup {
    Gas gas;
    PortTiming timing;
    double swept = 0;                                        // m^3
    double exhaustCdA = 0;                                   // m^2, of the port fully open
    double transferCdA = 0;                                  // m^2, of the transfers fully open
    double faceArea = 0;                                     // m^2, the duct's at the port
    double cp = 0;                                           // J/(kg K)
    double exhaustPressure = 0, exhaustTemperature = 0;      // the cylinder at EO
    double crankcasePressure = 0, crankcaseTemperature = 0;  // the crankcase at TO
};
EngineSetup SetupOf(const EngineData& engine, const SimulationSettings& settings, double faceArea);

// The engine's gas between steps, and which ports are open.
struct EngineGas {
    GasVolume cylinder;
    GasVolume crankcase;
    bool exhaustOpen = false;
    bool transferOpen = false;

    // False when an open volume went non-physical.
    bool Physical() const {
        return !((exhaustOpen && !cylinder.Physical()) || (transferOpen && !crankcase.Physical()));
    }
};
// The cylinder at its volume at EO, and the crankcase filled as at TO.
EngineGas StartGas(const EngineSetup& setup, const SimulationSettings& settings);

// The exhaust port's face at the crank angle mid: the flux into the duct's left end (per unit
// area, along the duct) and the port pressure. A closed port is the closed end.
struct PortStep {
    Flux flux;
    double pressure = 0;
};
PortStep ExhaustPort(const Duct& duct, const EngineGas& gas, const EngineSetup& setup, double mid);

// The cylinder over a step of dt while its port is open: what the port's flux carries out.
void CylinderStep(EngineGas& gas, const Flux& port, double dt, const EngineSetup& setup);

// The transfers over a step of dt at the crank angle mid: mass, enthalpy and fresh charge from
// the crankcase into the cylinder, or back when the cylinder is the higher. Returns the fresh
// charge the cylinder took.
double TransferStep(EngineGas& gas, const EngineSetup& setup, double mid, double dt);

// The events of a cycle in crank order; the steps land on each.
enum class EventKind { ExhaustOpens, TransferOpens, TransferCloses, ExhaustCloses, CycleEnds };
struct Event {
    double angle = 0;
    EventKind kind = EventKind::CycleEnds;
};
std::array<Event, 5> EventsOf(const PortTiming& timing);
// What an event does to the engine's gas; `trapped` receives the fresh charge held at EC.
void AtEvent(EventKind kind, EngineGas& gas, const EngineSetup& setup, double& trapped);

}  // namespace ostivo::simulation
