// One speed: the cycle loop of the pipe between the cylinder and the open end, run until the port
// pressure repeats. A step goes: the pipe's half step (Duct::Prepare), the exhaust port and the
// open end, the cylinder and the transfers (EngineModel.h, or CycleEngine.h for the engine's
// cycle), the pipe's update with its sources (Duct::Finish), then the trace's samples and the events the step landed on (CycleRecord.h).
#include "EngineSimulation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CycleEngine.h"
#include "CycleFigures.h"
#include "CycleRecord.h"
#include "EngineModel.h"
#include "RunWork.h"

namespace ostivo::simulation {
namespace {

// Why a run stopped before it settled or reached its cycle cap.
struct Stop {
    RunStatus status = RunStatus::Fault;
    std::string message;
};

// The other fields keep their defaults, so a stopped run hands back no partial trace or cycle
// count.
SpeedResult Failed(double rpm, RunStatus status, std::string message) {
    SpeedResult result;
    result.rpm = rpm;
    result.status = status;
    result.message = std::move(message);
    return result;
}

Stop Cancelled() {
    return {RunStatus::Cancelled, "The run was cancelled."};
}

// What the cycle loop of one speed carries from step to step and from cycle to cycle.
struct SpeedRun {
    SpeedRun(const PipeSections& pipe, const EngineData& engine, const SimulationSettings& settings,
             double speed)
        : s(settings),
          duct(DuctSectionsOf(pipe), settings.cells, Gas{settings.gasConstant, settings.gamma}),
          setup(SetupOf(engine, settings, duct.FaceArea(0))),
          gas(StartGas(setup, settings)),
          events(EventsOf(setup.timing)),
          degreesPerSecond(6.0 * speed),
          stepCap(StepCap(pipe, engine, settings, speed)) {
        ambient = {settings.ambientPressure * kPascalsPerBar, settings.ambientTemperature, 0.0};
        duct.SetLosses(settings.losses);
        if (settings.engine == EngineKind::Cycle) {
            cycleEngine.emplace(setup, engine, settings, speed);
        }
    }

    const SimulationSettings& s;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(double)> progress;
    Duct duct;
    EngineSetup setup;
    Reservoir ambient;
    EngineGas gas;              // the fixed blowdown's
    std::optional<CycleEngine> cycleEngine;  // the engine's cycle, when the run has one
    std::array<Event, 5> events;
    double degreesPerSecond;
    // Bounds the run whatever its cycles: a time step far below the estimate's stops it.
    double stepCap;
    double runSteps = 0;
    PortTrace trace;
    DegreeTrace cylinderTrace, crankcaseTrace;
    Convergence convergence;
};

// Where a cycle has got to and what it has added up.
struct CycleTally {
    double theta = 0;
    std::size_t next = 0;  // the next event
    double freshDelivered = 0;
    double trapped = 0;
    long steps = 0;
};

// One step's length and the crank angle at its middle.
struct StepSpan {
    double dt = 0;
    double dTheta = 0;
    double mid = 0;
    bool lands = false;  // on the next event
};

// The stable step, checked and counted, shortened to land on the next event.
std::optional<Stop> NextSpan(SpeedRun& run, int cycle, CycleTally& tally, StepSpan& span) {
    double dt = run.duct.StableTimeStep(run.s.cfl);
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        return Stop{RunStatus::Fault, "The pipe gas went non-finite or non-positive at " +
                                          std::to_string(static_cast<int>(tally.theta)) +
                                          " degrees of cycle " + std::to_string(cycle + 1) + "."};
    }
    if (++run.runSteps > run.stepCap) {
        return Stop{RunStatus::Fault, "The time step became too small: the run took more than " +
                                          std::to_string(std::llround(run.stepCap)) +
                                          " steps, four times its estimate."};
    }
    // A slow speed on a fine grid takes many seconds a cycle: look within the cycle too.
    ++tally.steps;
    if (run.cancel != nullptr && tally.steps % 256 == 0 &&
        run.cancel->load(std::memory_order_relaxed)) {
        return Cancelled();
    }
    if (run.progress && tally.steps % 1024 == 0) {
        run.progress((cycle + tally.theta / 360.0) / run.s.maxCycles);
    }
    const double eventAngle = run.events[tally.next].angle;
    double dTheta = run.degreesPerSecond * dt;
    const bool lands = tally.theta + dTheta >= eventAngle;
    if (lands) {
        dTheta = eventAngle - tally.theta;
        dt = dTheta / run.degreesPerSecond;
    }
    span = {dt, dTheta, tally.theta + 0.5 * dTheta, lands};
    return std::nullopt;
}

std::optional<Stop> NonFinite(const StepSpan& span, int cycle) {
    return Stop{RunStatus::Fault, "The run went non-finite or non-positive at " +
                                      std::to_string(static_cast<int>(span.mid)) +
                                      " degrees of cycle " + std::to_string(cycle + 1) + "."};
}

// The fixed blowdown's engine over one step of the pipe.
std::optional<Stop> AdvanceBlowdown(SpeedRun& run, int cycle, CycleTally& tally,
                                    const StepSpan& span) {
    Duct& duct = run.duct;
    const Gas& g = run.setup.gas;
    const double cylinder0 = run.gas.cylinder.Pressure(g);
    const double crankcase0 = run.gas.crankcase.Pressure(g);
    duct.Prepare(span.dt);
    const PortStep port = ExhaustPort(duct, run.gas, run.setup, span.mid);
    const Flux end = RightOpenFlux(duct, run.ambient);
    CylinderStep(run.gas, port.flux, span.dt, run.setup);
    tally.freshDelivered += TransferStep(run.gas, run.setup, span.mid, span.dt);
    if (!duct.Finish(span.dt, port.flux, end) || !run.gas.Physical() ||
        !std::isfinite(port.pressure)) {
        return NonFinite(span, cycle);
    }
    run.trace.Sample(cycle, span.mid, port.pressure, duct);
    const double theta1 = tally.theta + span.dTheta;
    run.cylinderTrace.Sample(tally.theta, cylinder0, theta1, run.gas.cylinder.Pressure(g));
    run.crankcaseTrace.Sample(tally.theta, crankcase0, theta1, run.gas.crankcase.Pressure(g));
    return std::nullopt;
}

// The engine's cycle over one step of the pipe, and the enthalpy through the open end.
std::optional<Stop> AdvanceCycle(SpeedRun& run, int cycle, CycleTally& tally,
                                 const StepSpan& span) {
    Duct& duct = run.duct;
    CycleEngine& engine = *run.cycleEngine;
    const double cylinder0 = engine.cylinder.Pressure();
    const double crankcase0 = engine.crankcase.Pressure();
    duct.Prepare(span.dt);
    const PortExchange transfers = CycleTransfers(engine, run.setup, span.mid, span.dt);
    const PortStep port = CycleExhaust(duct, engine, run.setup, transfers, span.mid, span.dt);
    const Flux end = RightOpenFlux(duct, run.ambient);
    const double theta1 = tally.theta + span.dTheta;
    tally.freshDelivered += transfers.fresh;
    const bool engineOk =
        CycleStep(engine, run.setup, port.flux, transfers, tally.theta, theta1, span.dt);
    if (!engineOk || !duct.Finish(span.dt, port.flux, end) || !std::isfinite(port.pressure)) {
        return NonFinite(span, cycle);
    }
    const double endEnergy = end.energy * duct.FaceArea(duct.Cells()) * span.dt;
    (endEnergy >= 0.0 ? engine.energy.endOut : engine.energy.endIn) += std::abs(endEnergy);
    run.trace.Sample(cycle, span.mid, port.pressure, duct);
    run.cylinderTrace.Sample(tally.theta, cylinder0, theta1, engine.cylinder.Pressure());
    run.crankcaseTrace.Sample(tally.theta, crankcase0, theta1, engine.crankcase.Pressure());
    return std::nullopt;
}

// The pipe, its ends and the engine over one step, and the trace's samples in it.
std::optional<Stop> Advance(SpeedRun& run, int cycle, CycleTally& tally, const StepSpan& span) {
    return run.cycleEngine ? AdvanceCycle(run, cycle, tally, span)
                           : AdvanceBlowdown(run, cycle, tally, span);
}

// The crank angle after the step, and the events it reached.
void PassEvents(SpeedRun& run, CycleTally& tally, const StepSpan& span) {
    tally.theta = span.lands ? run.events[tally.next].angle : tally.theta + span.dTheta;
    while (tally.next < run.events.size() && tally.theta >= run.events[tally.next].angle) {
        const EventKind kind = run.events[tally.next].kind;
        if (run.cycleEngine) {
            CycleEvent(kind, *run.cycleEngine, tally.trapped);
        } else {
            AtEvent(kind, run.gas, run.setup, tally.trapped);
        }
        ++tally.next;
    }
}

// The engine's figures of the cycle just run.
void CycleFiguresInto(const CycleEngine& engine, const SimulationSettings& s, double rpm,
                      SpeedResult& result) {
    const CylinderTally& cylinder = engine.cylinder.Tally();
    const CrankGeometry& geometry = engine.geometry;
    const CycleFigures figures =
        FiguresOf(s.cycle, cylinder.work, geometry.Swept(), geometry.stroke, rpm);
    result.eoPressure = engine.energy.eoPressure / kPascalsPerBar;
    result.imep = figures.imep;
    result.fmep = figures.fmep;
    result.bmep = figures.bmep;
    result.indicatedPower = figures.indicatedPower;
    result.brakePower = figures.brakePower;
    result.brakePowerHp = figures.brakePowerHp;
    result.torque = figures.torque;
    result.fuelReleased = cylinder.released;
    result.indicatedWork = cylinder.work + engine.crankcase.Tally().work;
    result.wallHeat = cylinder.wallHeat;
    result.enthalpyOut = engine.energy.endOut;
    result.enthalpyIn = engine.energy.endIn + engine.energy.intakeIn;
}

// One cycle, step by step from 0 to 360 degrees; its figures into `result`.
std::optional<Stop> RunCycle(SpeedRun& run, int cycle, SpeedResult& result) {
    CycleTally tally;
    run.trace.StartCycle();
    if (run.cycleEngine) {
        run.cycleEngine->cylinder.ClearTally();
        run.cycleEngine->crankcase.ClearTally();
        run.cycleEngine->energy = {};
    }
    while (tally.next < run.events.size()) {
        StepSpan span;
        if (auto stop = NextSpan(run, cycle, tally, span)) {
            return stop;
        }
        if (auto stop = Advance(run, cycle, tally, span)) {
            return stop;
        }
        PassEvents(run, tally, span);
    }
    run.trace.EndCycle(cycle, run.duct);

    const double pa = run.ambient.p;
    const double referenceMass =
        run.setup.swept * pa / (run.setup.gas.R * run.s.ambientTemperature);
    result.cycles = cycle + 1;
    result.steps = run.runSteps;
    // Fresh charge on both counts, as the textbook defines them, so that the delivery ratio
    // times the trapping efficiency is the charging efficiency. Burnt gas blown back into the
    // crankcase early in the transfer period and returned is not delivery.
    result.deliveryRatio = tally.freshDelivered / referenceMass;
    result.trappingEfficiency =
        tally.freshDelivered > 0.0 ? tally.trapped / tally.freshDelivered : 0.0;
    result.pipeMeanTemperature = run.trace.MeanTemperature();
    result.chargingEfficiency = tally.trapped / referenceMass;
    if (run.cycleEngine) {
        CycleFiguresInto(*run.cycleEngine, run.s, run.degreesPerSecond / 6.0, result);
    } else {
        result.eoPressure = run.s.exhaustPressure;  // as the blowdown sets it
    }
    return std::nullopt;
}

// Why the run cannot start, or nothing.
std::optional<std::string> RunProblem(const PipeSections& pipe, const EngineData& engine,
                                      const SimulationSettings& s, double rpm) {
    if (auto reason = Validate(pipe, engine, s)) {
        return reason;
    }
    if (!(rpm >= 100.0 && rpm <= 100000.0)) {
        return "The engine speed must be from 100 to 100000 rpm.";
    }
    const std::string named = "A run at " + std::to_string(std::llround(rpm)) + " rpm";
    return WorkProblem(EstimateWork(pipe, engine, s, {rpm}), s.cells, named);
}

}  // namespace

SpeedResult SimulateSpeed(const PipeSections& pipe, const EngineData& engine,
                          const SimulationSettings& s, double rpm, DuctState* warm,
                          const std::atomic<bool>* cancel,
                          const std::function<void(double)>& progress) {
    if (auto reason = RunProblem(pipe, engine, s, rpm)) {
        return Failed(rpm, RunStatus::Fault, *reason);
    }
    SpeedRun run(pipe, engine, s, rpm);
    run.cancel = cancel;
    run.progress = progress;
    if (warm == nullptr || !run.duct.Restore(*warm)) {
        // Still gas at the ambient pressure and the pipe temperature.
        const double pa = run.ambient.p;
        run.duct.Fill({pa / (run.setup.gas.R * engine.pipeTemperature), 0.0, pa, 0.0});
    }

    SpeedResult result;
    result.rpm = rpm;
    for (int cycle = 0; cycle < s.maxCycles; ++cycle) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            return Failed(rpm, RunStatus::Cancelled, "The run was cancelled.");
        }
        if (auto stop = RunCycle(run, cycle, result)) {
            return Failed(rpm, stop->status, std::move(stop->message));
        }
        if (run.convergence.Settled(cycle, run.trace.Bar(), s)) {
            break;
        }
        if (progress) {
            progress(static_cast<double>(cycle + 1) / s.maxCycles);
        }
    }
    result.capHit = !run.convergence.Reached(s);
    result.portPressure = run.trace.Bar();
    result.cylinderPressure = run.cylinderTrace.Bar();
    result.crankcasePressure = run.crankcaseTrace.Bar();
    SetPortFigures(result.portPressure, run.setup.timing, result);
    if (warm != nullptr) {
        *warm = run.duct.Conserved();
    }
    return result;
}

}  // namespace ostivo::simulation
