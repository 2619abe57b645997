// The engine's cycle behind the pipe: the cylinder, the crankcase and the scavenging in a step.
#include "CycleEngine.h"

#include <algorithm>
#include <cmath>

#include "Scavenging.h"

namespace ostivo::simulation {

namespace {

// The burnt gas a run starts from is no better known than this: the charge of a cylinder filled
// at the ambient pressure, half of it fresh at 400 K at the exhaust's closing, compressed to top
// dead centre. The first cycles carry it out.
constexpr double kStartFresh = 0.5;
constexpr double kStartTemperature = 400.0;

}  // namespace

CycleEngine::CycleEngine(const EngineSetup& setup, const EngineData& data,
                         const SimulationSettings& s, double rpm)
    : geometry(TrappedGeometry(setup.swept, s.compressionRatio, setup.timing.EC, s.cycle)),
      cylinder(geometry, s.cycle, setup.gas, rpm),
      crankcase(geometry, s.crankcaseVolumeFactor,
                IntakeOf(s.cycle, data.exhaustPortArea * 1e-6), setup.gas),
      scavenging(s.scavenging),
      air{s.ambientPressure * kPascalsPerBar, s.ambientTemperature, 1.0} {
    const double ratio = geometry.RatioAt(setup.timing.EC);
    const double g = setup.gas.gamma;
    cylinder.Fill(0.0, air.p * std::pow(ratio, g), kStartTemperature * std::pow(ratio, g - 1.0),
                  kStartFresh);
    crankcase.Fill(0.0, air.p, air.T, 1.0);
}

PortExchange CycleTransfers(const CycleEngine& engine, const EngineSetup& setup, double mid,
                            double dt) {
    const PortTiming& t = setup.timing;
    const double cdA = Triangle(mid, t.TO, t.TC, setup.transferCdA);
    if (!(cdA > 0.0)) {
        return {};
    }
    return TransferExchange(engine.crankcase.Contents(), engine.cylinder.Contents(), cdA,
                            setup.gas, dt);
}

PortStep CycleExhaust(const Duct& duct, const CycleEngine& engine, const EngineSetup& setup,
                      const PortExchange& transfers, double mid, double dt) {
    const PortTiming& t = setup.timing;
    const double area = Triangle(mid, t.EO, t.EC, 1.0);
    if (!(area > 0.0)) {
        const Flux wall = LeftWallFlux(duct);
        return {wall, wall.momentum};
    }
    const GasVolume& gas = engine.cylinder.Contents();
    const PortFace face = PortFlux(Mirror(duct.LeftFace()), gas.AsReservoir(setup.gas),
                                   setup.exhaustCdA * area, setup.faceArea, setup.gas);
    PortStep port{Mirror(face.flux), face.pressure};
    const double outflow = port.flux.mass * setup.faceArea * dt;
    if (outflow > 0.0) {
        const double y =
            ExhaustFreshFraction(engine.scavenging, gas.mass, gas.fresh,
                                 std::max(transfers.mass, 0.0), std::max(transfers.fresh, 0.0),
                                 outflow);
        port.flux.tracer = port.flux.mass * y;
    }
    return port;
}

bool CycleStep(CycleEngine& engine, const EngineSetup& setup, const Flux& port,
               const PortExchange& transfers, double theta0, double theta1, double dt) {
    const double along = setup.faceArea * dt;
    const PortExchange exchange{transfers.mass - along * port.mass,
                                transfers.enthalpy - along * port.energy,
                                transfers.fresh - along * port.tracer};
    if (!engine.cylinder.Step(theta0, theta1, dt, exchange)) {
        return false;
    }
    const double drawnBefore = engine.crankcase.Tally().drawn;
    if (!engine.crankcase.Step(theta0, theta1, dt, Opposite(transfers), engine.air)) {
        return false;
    }
    // Air drawn in brings its stagnation enthalpy; gas a piston port blows back takes the
    // crankcase's.
    const double drawn = engine.crankcase.Tally().drawn - drawnBefore;
    const double cp = setup.cp;
    engine.energy.intakeIn +=
        drawn * cp * (drawn >= 0.0 ? engine.air.T : engine.crankcase.Temperature());
    return true;
}

void CycleEvent(EventKind kind, CycleEngine& engine, double& trapped) {
    switch (kind) {
        case EventKind::ExhaustOpens:
            engine.energy.eoPressure = engine.cylinder.Pressure();
            break;
        case EventKind::ExhaustCloses:
            trapped = engine.cylinder.Contents().fresh;
            break;
        case EventKind::TransferOpens:
        case EventKind::TransferCloses:
        case EventKind::CycleEnds:
            break;
    }
}

}  // namespace ostivo::simulation
