// One speed: the cycle loop of the pipe between the cylinder and the open end, run until the port
// pressure repeats.
#include "EngineSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EngineModel.h"
#include "RunWork.h"

namespace ostivo::simulation {
namespace {

SpeedResult Failed(double rpm, RunStatus status, std::string message) {
    SpeedResult result;
    result.rpm = rpm;
    result.status = status;
    result.message = std::move(message);
    return result;
}

}  // namespace

SpeedResult SimulateSpeed(const PipeSections& pipe, const EngineData& engine,
                          const SimulationSettings& s, double rpm, DuctState* warm,
                          const std::atomic<bool>* cancel,
                          const std::function<void(double)>& progress) {
    if (auto reason = Validate(pipe, engine, s)) {
        return Failed(rpm, RunStatus::Fault, *reason);
    }
    if (!(rpm >= 100.0 && rpm <= 100000.0)) {
        return Failed(rpm, RunStatus::Fault, "The engine speed must be from 100 to 100000 rpm.");
    }
    const std::string named = "A run at " + std::to_string(std::llround(rpm)) + " rpm";
    if (auto reason = WorkProblem(EstimateWork(pipe, engine, s, {rpm}), s.cells, named)) {
        return Failed(rpm, RunStatus::Fault, *reason);
    }
    // Bounds the run whatever its cycles: a time step far below the estimate's stops it.
    const double stepCap = StepCap(pipe, engine, s, rpm);
    double runSteps = 0;
    const Gas gas{s.gasConstant, s.gamma};
    const double bar = 1e5;
    const double pa = s.ambientPressure * bar;
    Duct duct(DuctSectionsOf(pipe), s.cells, gas);
    if (warm == nullptr || !duct.Restore(*warm)) {
        duct.Fill({pa / (gas.R * engine.pipeTemperature), 0.0, pa, 0.0});
    }
    const Reservoir ambient{pa, s.ambientTemperature, 0.0};
    const PortTiming timing = Timing(engine);
    const double swept = engine.sweptVolume * 1e-6;
    const double portArea = engine.exhaustPortArea * 1e-6;
    const double exhaustCdA = s.exhaustDischarge * portArea;
    const double transferCdA = s.transferDischarge * s.transferAreaFactor * portArea;
    const double faceArea = duct.FaceArea(0);
    const double cp = gas.gamma * gas.R / (gas.gamma - 1.0);
    const double degreesPerSecond = 6.0 * rpm;

    GasVolume cylinder{swept * s.compressionRatio / (s.compressionRatio - 1.0)};
    GasVolume crankcase{swept * s.crankcaseVolumeFactor};
    crankcase.Fill(s.crankcasePressure * bar, s.crankcaseTemperature, 1.0, gas);
    bool cylinderOpen = false;
    bool transferOpen = false;

    // The events of a cycle in crank order; the step lands on each.
    struct Event {
        double angle;
        int kind;  // 0 EO, 1 TO, 2 TC, 3 EC, 4 end of cycle
    };
    const std::array<Event, 5> events = {
        {{timing.EO, 0}, {timing.TO, 1}, {timing.TC, 2}, {timing.EC, 3}, {360.0, 4}}};

    std::array<double, 360> trace{};
    std::array<double, 360> previous{};
    double previousMid = 0;  // absolute crank angle of the last sample
    double previousPressure = 0;
    bool havePrevious = false;
    int withinTolerance = 0;

    SpeedResult result;
    result.rpm = rpm;
    for (int cycle = 0; cycle < s.maxCycles; ++cycle) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            return Failed(rpm, RunStatus::Cancelled, "The run was cancelled.");
        }
        double theta = 0;
        std::size_t next = 0;
        double freshDelivered = 0;
        double trapped = 0;
        double temperatureSum = 0;
        long steps = 0;
        while (next < events.size()) {
            double dt = duct.StableTimeStep(s.cfl);
            if (!(dt > 0.0) || !std::isfinite(dt)) {
                return Failed(rpm, RunStatus::Fault,
                              "The pipe gas went non-finite or non-positive at " +
                                  std::to_string(static_cast<int>(theta)) + " degrees of cycle " +
                                  std::to_string(cycle + 1) + ".");
            }
            if (++runSteps > stepCap) {
                return Failed(rpm, RunStatus::Fault,
                              "The time step became too small: the run took more than " +
                                  std::to_string(std::llround(stepCap)) +
                                  " steps, four times its estimate.");
            }
            // A slow speed on a fine grid takes many seconds a cycle: look within the cycle too.
            ++steps;
            if (cancel != nullptr && steps % 256 == 0 && cancel->load(std::memory_order_relaxed)) {
                return Failed(rpm, RunStatus::Cancelled, "The run was cancelled.");
            }
            if (progress && steps % 1024 == 0) {
                progress((cycle + theta / 360.0) / s.maxCycles);
            }
            double dTheta = degreesPerSecond * dt;
            const bool lands = theta + dTheta >= events[next].angle;
            if (lands) {
                dTheta = events[next].angle - theta;
                dt = dTheta / degreesPerSecond;
            }
            const double mid = theta + 0.5 * dTheta;
            duct.Prepare(dt);

            Flux left;
            double portPressure = 0;
            const double area = cylinderOpen ? Triangle(mid, timing.EO, timing.EC, 1.0) : 0.0;
            if (area > 0.0) {
                const Reservoir inside{cylinder.Pressure(gas), cylinder.Temperature(gas),
                                       cylinder.FreshFraction()};
                const PortFace face =
                    PortFlux(Mirror(duct.LeftFace()), inside, exhaustCdA * area, faceArea, gas);
                left = Mirror(face.flux);
                portPressure = face.pressure;
            } else {
                left = LeftWallFlux(duct);
                portPressure = left.momentum;
            }
            const Flux right = RightOpenFlux(duct, ambient);

            if (cylinderOpen) {
                cylinder.mass -= dt * faceArea * left.mass;
                cylinder.energy -= dt * faceArea * left.energy;
                cylinder.fresh -= dt * faceArea * left.tracer;
            }
            const double transferArea =
                transferOpen ? Triangle(mid, timing.TO, timing.TC, transferCdA) : 0.0;
            if (transferArea > 0.0) {
                const double pc = crankcase.Pressure(gas);
                const double pz = cylinder.Pressure(gas);
                // Mass, enthalpy and fresh charge from the crankcase into the cylinder.
                double flow = 0, enthalpy = 0, fresh = 0;
                if (pc >= pz) {
                    flow = NozzleMassFlow(transferArea, pc, crankcase.Temperature(gas), pz, gas);
                    enthalpy = flow * cp * crankcase.Temperature(gas);
                    fresh = flow * crankcase.FreshFraction();
                } else {
                    flow = -NozzleMassFlow(transferArea, pz, cylinder.Temperature(gas), pc, gas);
                    enthalpy = flow * cp * cylinder.Temperature(gas);
                    fresh = flow * cylinder.FreshFraction();
                }
                cylinder.mass += dt * flow;
                cylinder.energy += dt * enthalpy;
                cylinder.fresh += dt * fresh;
                crankcase.mass -= dt * flow;
                crankcase.energy -= dt * enthalpy;
                crankcase.fresh -= dt * fresh;
                freshDelivered += dt * fresh;
            }
            if (!duct.Finish(dt, left, right) || (cylinderOpen && !cylinder.Physical()) ||
                (transferOpen && !crankcase.Physical()) || !std::isfinite(portPressure)) {
                return Failed(rpm, RunStatus::Fault,
                              "The run went non-finite or non-positive at " +
                                  std::to_string(static_cast<int>(mid)) + " degrees of cycle " +
                                  std::to_string(cycle + 1) + ".");
            }

            // One sample per whole degree, interpolated between step midpoints.
            const double absoluteMid = 360.0 * cycle + mid;
            if (!havePrevious) {
                previousMid = std::min(absoluteMid, 0.0) - 1e-9;
                previousPressure = portPressure;
                havePrevious = true;
            }
            for (double degree = std::floor(previousMid) + 1.0; degree <= absoluteMid;
                 degree += 1.0) {
                const double w = (degree - previousMid) / (absoluteMid - previousMid);
                const double p = previousPressure + w * (portPressure - previousPressure);
                const double inCycle = std::clamp(degree - 360.0 * cycle, 0.0, 359.0);
                trace[static_cast<std::size_t>(inCycle)] = p / bar;
                temperatureSum += duct.MeanTemperature();
            }
            previousMid = absoluteMid;
            previousPressure = portPressure;

            theta = lands ? events[next].angle : theta + dTheta;
            while (next < events.size() && theta >= events[next].angle) {
                switch (events[next].kind) {
                    case 0:
                        cylinder.Fill(s.exhaustPressure * bar, s.exhaustTemperature, 0.0, gas);
                        cylinderOpen = true;
                        break;
                    case 1:
                        crankcase.Fill(s.crankcasePressure * bar, s.crankcaseTemperature, 1.0, gas);
                        transferOpen = true;
                        break;
                    case 2:
                        transferOpen = false;
                        break;
                    case 3:
                        trapped = cylinder.fresh;
                        cylinderOpen = false;
                        break;
                    default:
                        break;
                }
                ++next;
            }
        }
        // Degrees after the cycle's last step midpoint (a long step at a high speed on a coarse
        // grid) hold its value: each is of this cycle, none left to the next.
        const double cycleEnd = 360.0 * (cycle + 1);
        for (double degree = std::floor(previousMid) + 1.0; degree < cycleEnd; degree += 1.0) {
            trace[static_cast<std::size_t>(degree - 360.0 * cycle)] = previousPressure / bar;
            temperatureSum += duct.MeanTemperature();
        }
        previousMid = std::max(previousMid, cycleEnd - 1.0);

        const double referenceMass = swept * pa / (gas.R * s.ambientTemperature);
        result.cycles = cycle + 1;
        result.steps = runSteps;
        // Fresh charge on both counts, as the textbook defines them, so that the delivery ratio
        // times the trapping efficiency is the charging efficiency. Burnt gas blown back into the
        // crankcase early in the transfer period and returned is not delivery.
        result.deliveryRatio = freshDelivered / referenceMass;
        result.trappingEfficiency = freshDelivered > 0.0 ? trapped / freshDelivered : 0.0;
        result.pipeMeanTemperature = temperatureSum / 360.0;
        if (cycle > 0) {
            double change = 0;
            const auto [lo, hi] = std::minmax_element(trace.begin(), trace.end());
            for (std::size_t k = 0; k < trace.size(); ++k) {
                change = std::max(change, std::abs(trace[k] - previous[k]));
            }
            const bool within = change <= s.convergence * (*hi - *lo);
            withinTolerance = within ? withinTolerance + 1 : 0;
        }
        previous = trace;
        if (withinTolerance >= s.convergedCycles) {
            break;
        }
        if (progress) {
            progress(static_cast<double>(cycle + 1) / s.maxCycles);
        }
    }
    result.capHit = withinTolerance < s.convergedCycles;
    result.portPressure = trace;

    const auto first = static_cast<std::size_t>(std::ceil(timing.EO));
    const auto peakEnd = std::size_t{180};
    const auto tc = static_cast<std::size_t>(std::floor(timing.TC));
    std::size_t peak = first;
    for (std::size_t k = first; k <= peakEnd; ++k) {
        if (trace[k] > trace[peak]) {
            peak = k;
        }
    }
    result.suction = *std::min_element(trace.begin() + static_cast<std::ptrdiff_t>(peak),
                                       trace.begin() + static_cast<std::ptrdiff_t>(tc) + 1);
    double sum = 0;
    int count = 0;
    for (auto k = static_cast<std::size_t>(std::ceil(timing.TC));
         k <= static_cast<std::size_t>(std::floor(timing.EC)) && k < 360; ++k) {
        sum += trace[k];
        ++count;
    }
    result.plugging = count > 0 ? sum / count : trace[tc];
    if (warm != nullptr) {
        *warm = duct.Conserved();
    }
    return result;
}

}  // namespace ostivo::simulation
