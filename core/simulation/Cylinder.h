#pragma once

// The cylinder through the whole cycle: the gas between the head and the piston, compressed and
// expanded by the crank, burning by Wiebe's function, losing heat to the walls by Annand's
// correlation, and exchanging gas through the ports. The first law over a step,
// dU = dQ_burn - dQ_wall - p dV + sum h dm, is kept exactly: the volume moves along the exact
// isentrope in two halves, and the heat and the port flows enter between them at the step's
// middle volume. So a closed adiabatic cylinder follows p V^gamma to the rounding of its
// arithmetic whatever its step.
//
// A run's step with the ports open: the transfers' exchange from TransferExchange (Crankcase.h);
// the exhaust port's mass and energy flow from PortFlux, which the fresh fraction does not
// change, and its fresh share from ExhaustFreshFraction (Scavenging.h) with the step's delivered
// and outflowing masses, the tracer flux the pipe's face then carries; the cylinder steps with
// the sum of the two exchanges, the crankcase with the Opposite of the transfers'.

#include "CrankGeometry.h"
#include "CycleSettings.h"
#include "EngineModel.h"

namespace ostivo::simulation {

// Mass, stagnation enthalpy and fresh mass through the ports over a step, positive into the
// volume (kg, J, kg).
struct PortExchange {
    double mass = 0;
    double enthalpy = 0;
    double fresh = 0;
};

// What the cylinder's gas has done since the tally was last cleared (J).
struct CylinderTally {
    double work = 0;        // on the piston, the integral of p dV
    double released = 0;    // by the burn
    double wallHeat = 0;    // to the walls
    double enthalpyIn = 0;  // through the ports, net
};

// The burnt share of a burn by Wiebe's function at `angle` degrees after top dead centre:
// 1 - exp(-a z^(m+1)) for z the share of the duration gone, scaled to reach 1 at its end so that
// the burn releases the combustion efficiency's share of the fuel's heat exactly. A duration of 0
// burns at the instant of the start.
double WiebeFraction(const EngineCycleSettings& settings, double angle);

class Cylinder {
  public:
    Cylinder(const CrankGeometry& geometry, const EngineCycleSettings& settings, const Gas& gas,
             double rpm);

    // The cylinder at `theta` holding gas at p (Pa), T (K) with fresh fraction Y.
    void Fill(double theta, double p, double T, double Y);

    // From crank angle theta0 to theta1 >= theta0 (degrees after top dead centre, taken modulo
    // 360 for the burn) over dt seconds, with the ports' exchange of the step. When the angle
    // passes the start of combustion the trapped fresh charge's fuel is fixed (fresh mass /
    // air-fuel ratio * heating value * combustion efficiency) and burnt over the following steps,
    // the fresh charge consumed as it burns. False when the gas went non-finite or non-positive.
    [[nodiscard]] bool Step(double theta0, double theta1, double dt,
                            const PortExchange& ports = {});

    const GasVolume& Contents() const { return contents_; }
    double Pressure() const { return contents_.Pressure(gas_); }
    double Temperature() const { return contents_.Temperature(gas_); }
    const CrankGeometry& Geometry() const { return geometry_; }
    const CylinderTally& Tally() const { return tally_; }
    void ClearTally() { tally_ = {}; }

  private:
    double Burn(double theta0, double theta1);
    double WallHeat(double theta, double dt) const;

    CrankGeometry geometry_;
    EngineCycleSettings settings_;
    Gas gas_;
    double rpm_ = 0;
    GasVolume contents_;
    CylinderTally tally_;
    bool burning_ = false;
    double burnEnergy_ = 0;  // J, the whole burn's
    double burnFresh_ = 0;   // kg, the fresh charge it consumes
};

}  // namespace ostivo::simulation
