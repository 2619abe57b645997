#pragma once

// The exhaust pipe of a two-stroke engine driven by its engine, one engine speed at a time, run
// cycle after cycle until the port pressure repeats.
//
// The engine (EngineKind::Cycle) is the cylinder through its whole cycle (the piston by the
// slider-crank, a Wiebe burn of the trapped charge, Annand's wall heat), the crankcase under the
// piston drawing air through its intake, and a two-zone scavenging; the cylinder's and the
// crankcase's gas are each one zone of one state. EngineKind::FixedBlowdown keeps the earlier
// stand-in: the cylinder refilled with burnt gas at a set pressure and temperature at every
// exhaust opening and the crankcase refilled to a set state at every transfer opening. The pipe's
// walls take friction and heat (PipeLosses.h), each with its switch.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CycleSettings.h"
#include "Duct.h"
#include "PipeLosses.h"
#include "PipeSections.h"

namespace ostivo::simulation {

// The pipe is the pipe as built (PipeSections.h): its sections from the port, millimetres along
// the centreline. A bend changes no length there, so the one-dimensional pipe is the same.

struct EngineData {
    double sweptVolume = 0;         // cm^3
    double exhaustDuration = 0;     // degrees
    double transferDuration = 130;  // degrees
    double exhaustPortArea = 0;     // mm^2
    double pipeTemperature = 0;     // K, the pipe gas at the start (the design's Tk)

    bool operator==(const EngineData&) const = default;
};

// What drives the pipe: the engine's cycle (the piston, the burn, the crankcase and its intake),
// or a cylinder refilled at every exhaust opening with burnt gas at the set pressure and
// temperature, holding its volume while the port is open, and a crankcase refilled to its set
// state at every transfer opening.
enum class EngineKind { Cycle, FixedBlowdown };

// Every number the model takes beyond the pipe and the engine.
struct SimulationSettings {
    int cells = 300;  // 50 to 2,000
    double cfl = 0.8;
    double gasConstant = 287.0;  // J/(kg K)
    double gamma = 1.4;
    double compressionRatio = 7.0;
    double exhaustPressure = 5.0;        // bar, the cylinder at exhaust opening
    double exhaustTemperature = 1300.0;  // K
    double exhaustDischarge = 0.75;
    double transferAreaFactor = 1.3;  // full transfer area over the exhaust port's
    double transferDischarge = 0.75;
    double crankcaseVolumeFactor = 2.5;   // crankcase volume over the swept volume
    double crankcasePressure = 1.4;       // bar, at transfer opening
    double crankcaseTemperature = 320.0;  // K
    double ambientPressure = 1.013;       // bar
    double ambientTemperature = 300.0;    // K, of the air drawn in at the open end
    double convergence = 0.005;           // of the trace's range, cycle to cycle
    int convergedCycles = 2;              // consecutive cycles within it
    int maxCycles = 60;
    // Speeds per chunk; warm starts within a chunk only. Two keep the slow low speeds of a sweep
    // on threads of their own, where four made one thread its whole wall time.
    int sweepChunk = 2;
    EngineKind engine = EngineKind::Cycle;
    EngineCycleSettings cycle;
    ScavengingSettings scavenging = LoopScavenging();
    PipeLossSettings losses;

    bool operator==(const SimulationSettings&) const = default;
};

// The physical range of one number of the settings, and the reason that names it.
struct SettingRange {
    const char* name;  // as the reason names it: "The gas constant R"
    const char* unit;  // after the bounds; "" for a pure number
    double low = 0;
    double high = 0;
    double SimulationSettings::*member = nullptr;

    // "<name> must be from <low> to <high> <unit>."
    std::string Reason() const;
};
// The gas, the cylinder, the transfers, the crankcase and the air: every setting that is a
// physical figure, in the order the reasons are given.
const std::vector<SettingRange>& SettingRanges();
// The same for the pipe's walls (PipeLosses.h), checked whether or not their switches are on.
struct LossRange {
    SettingRange range;  // its member is null: the figure is one of the losses'
    double PipeLossSettings::*member = nullptr;
};
const std::vector<LossRange>& LossRanges();

// A reason in words when a setting cannot be run, else nothing: the cells and the Courant number
// first, then each SettingRanges() figure and each LossRanges() one, then the convergence test and
// the sweep's chunks.
std::optional<std::string> Validate(const SimulationSettings& settings);
std::optional<std::string> Validate(const PipeSections& pipe, const EngineData& engine,
                                    const SimulationSettings& settings);

// The duct's sections, in metres: one a section of the pipe, in its order.
std::vector<DuctSection> DuctSectionsOf(const PipeSections& pipe);

// The port timing in degrees after top dead centre.
struct PortTiming {
    double EO = 0, EC = 0, TO = 0, TC = 0;
};
PortTiming Timing(const EngineData& engine);

enum class RunStatus { Done, Fault, Cancelled };

struct SpeedResult {
    RunStatus status = RunStatus::Done;
    std::string message;  // why a run stopped
    double rpm = 0;
    std::array<double, 360> portPressure{};  // bar, one per crank degree of the last cycle
    int cycles = 0;
    double steps = 0;                // solver steps of the whole run
    bool capHit = false;             // the cycle cap ended the run before convergence
    double deliveryRatio = 0;        // fresh charge delivered over the swept volume's at ambient
    double trappingEfficiency = 0;   // of the fresh charge delivered, the share trapped at EC
    double pipeMeanTemperature = 0;  // K, over the pipe's volume and the last cycle
    double plugging = 0;             // bar, mean port pressure from TC to EC
    double suction = 0;              // bar, lowest port pressure from the blowdown peak to TC

    // The engine's figures over the last cycle (zero under a fixed blowdown but the pressures).
    std::array<double, 360> cylinderPressure{};   // bar, one per crank degree
    std::array<double, 360> crankcasePressure{};  // bar
    double chargingEfficiency = 0;  // the fresh charge trapped over the swept volume's at ambient
    double eoPressure = 0;          // bar, the cylinder at exhaust opening
    double imep = 0;                // bar
    double fmep = 0;                // bar
    double bmep = 0;                // bar
    double indicatedPower = 0;      // kW
    double brakePower = 0;          // kW
    double brakePowerHp = 0;        // hp, of 736 W as the design's power is given
    double torque = 0;              // N m, at the crank
    // Energy over the last cycle (J): the fuel's heat released, the work on the piston (cylinder
    // and crankcase), the heat to the cylinder's walls, and the enthalpy leaving the pipe's open
    // end and entering it and the intake. They balance when the pipe's walls take no heat; the
    // heat they take is not among them.
    double fuelReleased = 0;
    double indicatedWork = 0;
    double wallHeat = 0;
    double enthalpyOut = 0;
    double enthalpyIn = 0;
};

// One speed from the start state (still gas at the ambient pressure and the pipe temperature), or
// from `warm` when it holds a state of this pipe. `warm` receives the end state of a finished run.
// A run whose estimated work (RunWork.h) is beyond the limit is refused before its first step, and
// one that takes more steps than its cap stops with a fault. `progress` hears the share of the
// cycle cap done, after each cycle and every few thousand steps within one: a run may settle
// before the cap, so the share jumps to the end then.
SpeedResult SimulateSpeed(const PipeSections& pipe, const EngineData& engine,
                          const SimulationSettings& settings, double rpm, DuctState* warm = nullptr,
                          const std::atomic<bool>* cancel = nullptr,
                          const std::function<void(double)>& progress = {});

// The speeds of a sweep: count speeds evenly from low to high.
std::vector<double> SweepSpeeds(double low, double high, int count);

// The sweep is cut into chunks of settings.sweepChunk speeds; each chunk starts cold and warm
// starts each later speed from the one before it, so a chunk's results do not depend on which
// chunks run when or where.
int SweepChunkCount(int speeds, const SimulationSettings& settings);
// What a chunk tells as it runs, by the speed's index in the sweep: the share of the speed under
// way (of its cycle cap, as SimulateSpeed tells it), and each speed's result as it ends.
struct ChunkWatch {
    std::function<void(int, double)> progress;
    std::function<void(int, const SpeedResult&)> finished;
};
std::vector<SpeedResult> RunSweepChunk(const PipeSections& pipe, const EngineData& engine,
                                       const SimulationSettings& settings,
                                       const std::vector<double>& speeds, int chunk,
                                       const std::atomic<bool>* cancel = nullptr,
                                       const ChunkWatch& watch = {});

// The whole sweep in this thread, chunk by chunk. progress(done, total) after each speed.
std::vector<SpeedResult> RunSweep(const PipeSections& pipe, const EngineData& engine,
                                  const SimulationSettings& settings,
                                  const std::vector<double>& speeds,
                                  const std::function<void(int, int)>& progress = {},
                                  const std::atomic<bool>* cancel = nullptr);

}  // namespace ostivo::simulation
