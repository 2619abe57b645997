// The engine's part of a step: the exhaust port's face, the cylinder through it, the transfers
// from the crankcase and the events of the cycle.
#include "EngineModel.h"

namespace ostivo::simulation {

// Converts the settings to SI once, so the steps below work in pascals, cubic metres and square
// metres. The factor 1e-6 serves both cm^3 to m^3 and mm^2 to m^2: a swept volume of 125 cm^3
// becomes 1.25e-4 m^3.
EngineSetup SetupOf(const EngineData& engine, const SimulationSettings& s, double faceArea) {
    EngineSetup setup;
    setup.gas = {s.gasConstant, s.gamma};
    setup.timing = Timing(engine);
    setup.swept = engine.sweptVolume * 1e-6;
    const double portArea = engine.exhaustPortArea * 1e-6;
    setup.exhaustCdA = s.exhaustDischarge * portArea;
    // Scaled from the geometric port area, not from exhaustCdA, so the exhaust's discharge
    // coefficient does not enter: the defaults give 0.75 * 1.3 = 0.975 of the port area.
    setup.transferCdA = s.transferDischarge * s.transferAreaFactor * portArea;
    setup.faceArea = faceArea;
    const Gas& gas = setup.gas;
    setup.cp = gas.gamma * gas.R / (gas.gamma - 1.0);
    setup.exhaustPressure = s.exhaustPressure * kPascalsPerBar;
    setup.exhaustTemperature = s.exhaustTemperature;
    setup.crankcasePressure = s.crankcasePressure * kPascalsPerBar;
    setup.crankcaseTemperature = s.crankcaseTemperature;
    return setup;
}

EngineGas StartGas(const EngineSetup& setup, const SimulationSettings& s) {
    EngineGas gas;
    // Swept plus clearance volume: a ratio of 7 gives 7/6 of the swept volume. The ratio must be
    // above 1. The cylinder gets its gas only at exhaust opening, in AtEvent.
    gas.cylinder.volume = setup.swept * s.compressionRatio / (s.compressionRatio - 1.0);
    gas.crankcase.volume = setup.swept * s.crankcaseVolumeFactor;
    gas.crankcase.Fill(setup.crankcasePressure, setup.crankcaseTemperature, 1.0, setup.gas);
    return gas;
}

PortStep ExhaustPort(const Duct& duct, const EngineGas& gas, const EngineSetup& setup, double mid) {
    const PortTiming& t = setup.timing;
    const double area = gas.exhaustOpen ? Triangle(mid, t.EO, t.EC, 1.0) : 0.0;
    if (area > 0.0) {
        // PortFlux takes the duct to lie left of the port, but the port is at the pipe's left end,
        // so the state is mirrored going in and the flux coming out. Positive mass then means flow
        // from the cylinder into the pipe, the sign CylinderStep removes.
        const PortFace face = PortFlux(Mirror(duct.LeftFace()), gas.cylinder.AsReservoir(setup.gas),
                                       setup.exhaustCdA * area, setup.faceArea, setup.gas);
        return {Mirror(face.flux), face.pressure};
    }
    const Flux wall = LeftWallFlux(duct);
    // With no flow through the wall, the momentum flux is the wall pressure itself.
    return {wall, wall.momentum};
}

void CylinderStep(EngineGas& gas, const Flux& port, double dt, const EngineSetup& setup) {
    if (gas.exhaustOpen) {
        // The flux is per unit of duct face, so the face area, not the port area, turns it into
        // amounts.
        const double along = dt * setup.faceArea;
        gas.cylinder.Remove({along * port.mass, along * port.energy, along * port.tracer});
    }
}

// Returns the net fresh mass into the cylinder, negative on backflow. The higher pressure picks
// the side whose temperature and composition the flow carries.
double TransferStep(EngineGas& gas, const EngineSetup& setup, double mid, double dt) {
    const PortTiming& t = setup.timing;
    const double area = gas.transferOpen ? Triangle(mid, t.TO, t.TC, setup.transferCdA) : 0.0;
    if (!(area > 0.0)) {
        return 0.0;
    }
    const Gas& g = setup.gas;
    const double pc = gas.crankcase.Pressure(g);
    const double pz = gas.cylinder.Pressure(g);
    // Mass, enthalpy and fresh charge from the crankcase into the cylinder.
    double flow = 0, enthalpy = 0, fresh = 0;
    if (pc >= pz) {
        flow = NozzleMassFlow(area, pc, gas.crankcase.Temperature(g), pz, g);
        enthalpy = flow * setup.cp * gas.crankcase.Temperature(g);
        fresh = flow * gas.crankcase.FreshFraction();
    } else {
        flow = -NozzleMassFlow(area, pz, gas.cylinder.Temperature(g), pc, g);
        enthalpy = flow * setup.cp * gas.cylinder.Temperature(g);
        fresh = flow * gas.cylinder.FreshFraction();
    }
    // One signed exchange serves both volumes, so what one gains the other loses.
    const Exchange step{dt * flow, dt * enthalpy, dt * fresh};
    gas.cylinder.Add(step);
    gas.crankcase.Remove(step);
    return step.fresh;
}

std::array<Event, 5> EventsOf(const PortTiming& t) {
    // The caller walks these in order by index, so the angles must not decrease. The entry at 360
    // makes the last step land on the cycle's end.
    return {{{t.EO, EventKind::ExhaustOpens},
             {t.TO, EventKind::TransferOpens},
             {t.TC, EventKind::TransferCloses},
             {t.EC, EventKind::ExhaustCloses},
             {360.0, EventKind::CycleEnds}}};
}

void AtEvent(EventKind kind, EngineGas& gas, const EngineSetup& setup, double& trapped) {
    switch (kind) {
        case EventKind::ExhaustOpens:
            gas.cylinder.Fill(setup.exhaustPressure, setup.exhaustTemperature, 0.0, setup.gas);
            gas.exhaustOpen = true;
            break;
        case EventKind::TransferOpens:
            gas.crankcase.Fill(setup.crankcasePressure, setup.crankcaseTemperature, 1.0, setup.gas);
            gas.transferOpen = true;
            break;
        case EventKind::TransferCloses:
            gas.transferOpen = false;
            break;
        case EventKind::ExhaustCloses:
            // Read at closing, after any fresh charge has escaped or returned through the port.
            trapped = gas.cylinder.fresh;
            gas.exhaustOpen = false;
            break;
        case EventKind::CycleEnds:
            break;
    }
}

}  // namespace ostivo::simulation
