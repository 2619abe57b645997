#pragma once

// The engine's cycle behind the pipe: the piston-driven cylinder with its burn and walls, the
// crankcase drawing air through its intake, and the scavenging that sets what the exhaust port
// carries of the fresh charge. A step of the pipe calls CycleExhaust for the port's face, then
// CycleStep for the two volumes; the events of the cycle go to CycleEvent. Not for callers of the
// simulation.

#include "Crankcase.h"
#include "Cylinder.h"
#include "EngineModel.h"

namespace ostivo::simulation {

// What a cycle of the engine has added up besides the volumes' own tallies.
struct CycleEnergy {
    double endOut = 0;     // J, enthalpy leaving the pipe's open end
    double endIn = 0;      // J, entering it
    double intakeIn = 0;   // J, the air's stagnation enthalpy drawn through the intake
    double eoPressure = 0; // Pa, the cylinder at exhaust opening
};

struct CycleEngine {
    CycleEngine(const EngineSetup& setup, const EngineData& engine,
                const SimulationSettings& settings, double rpm);

    CrankGeometry geometry;
    Cylinder cylinder;
    Crankcase crankcase;
    ScavengingSettings scavenging;
    Reservoir air;  // Pa, K, fresh
    CycleEnergy energy;
};

// The exhaust port's face at mid (degrees) of a step of dt, with the transfers' exchange of the
// same step: the flux into the duct's left end, its tracer the scavenging's share of the outflow.
PortStep CycleExhaust(const Duct& duct, const CycleEngine& engine, const EngineSetup& setup,
                      const PortExchange& transfers, double mid, double dt);
// The transfers' exchange into the cylinder over the step (nothing while they are closed).
PortExchange CycleTransfers(const CycleEngine& engine, const EngineSetup& setup, double mid,
                            double dt);
// The cylinder and the crankcase from theta0 to theta1 over dt; false when either went
// non-physical.
[[nodiscard]] bool CycleStep(CycleEngine& engine, const EngineSetup& setup, const Flux& port,
                             const PortExchange& transfers, double theta0, double theta1,
                             double dt);
// What an event does: the cycle's start clears the tallies, EC gives the trapped fresh charge.
void CycleEvent(EventKind kind, CycleEngine& engine, double& trapped);

}  // namespace ostivo::simulation
