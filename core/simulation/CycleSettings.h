#pragma once

// The numbers of the engine's cycle beyond the pipe's settings: the scavenging, the crank train,
// the combustion, the walls, the crankcase's intake and the friction. Each group is a struct of
// its own with its defaults (a 125 to 250 cc racing two-stroke on petrol) and its ranges, so a
// run's settings can hold them whole.

#include <optional>
#include <string>
#include <vector>

namespace ostivo::simulation {

// The two-zone scavenging of Benson and Brandham: a share of the delivered charge short-circuits
// straight to the exhaust; the rest first displaces the burnt gas without mixing until it fills
// the displacement limit's share of the cylinder, then mixes perfectly.
struct ScavengingSettings {
    double shortCircuit = 0.04;  // of the delivered charge
    double displacement = 0.72;  // of the cylinder's mass, displaced before mixing starts

    bool operator==(const ScavengingSettings&) const = default;
};

// The charge mixes with the burnt gas from the first: SE = 1 - exp(-SR).
ScavengingSettings PerfectMixing();
// The charge pushes the burnt gas out ahead of it: SE = min(SR, 1).
ScavengingSettings PerfectDisplacement();
// A loop-scavenged cylinder as single-cycle tests measure it (SE 0.75 to 0.82 at SR 1; Blair,
// Design and Simulation of Two-Stroke Engines, ch. 3): 4 % short-circuited, 72 % displaced.
ScavengingSettings LoopScavenging();

enum class IntakeKind {
    ReedValve,   // a check valve: the crankcase draws air whenever it is below the column's end
    PistonPort,  // opened by the piston's skirt, symmetric about top dead centre
};

struct EngineCycleSettings {
    // The crank train. Bore equal to stroke is the usual racing 125 (54 x 54.5 mm).
    double boreStrokeRatio = 1.0;
    double conRodRatio = 4.0;  // connecting-rod length over crank radius
    // The burn (Wiebe): start in degrees after top dead centre, duration, shape m and efficiency
    // a (6.9 leaves 0.1 % unburnt at the end of the duration).
    double wiebeStart = -15.0;
    double wiebeDuration = 60.0;
    double wiebeShape = 2.0;
    double wiebeEfficiency = 6.9;
    // The fuel of the trapped fresh charge, counted as air: a power mixture of petrol.
    double airFuelRatio = 12.5;
    double heatingValue = 43.0;  // MJ/kg, lower
    double combustionEfficiency = 0.9;
    // Annand's wall heat transfer, Nu = a Re^0.7; a of 0 makes the walls adiabatic.
    double annandCoefficient = 0.4;
    double wallTemperature = 450.0;  // K, one figure for head, liner and crown
    // The crankcase's intake: a pipe (the carburettor and the reed block) of an area relative to
    // the exhaust port's and a length, its throat passing `intakeDischarge` of that area. A
    // length of 0 takes away the column: the throat is then a nozzle straight from the air.
    IntakeKind intakeKind = IntakeKind::ReedValve;
    double intakeAreaFactor = 1.0;  // of the exhaust port's area
    double intakeLength = 150.0;    // mm
    double intakeDischarge = 0.7;
    double intakeDuration = 160.0;  // degrees, a piston port's
    // Friction mean effective pressure against mean piston speed Up (m/s): a + b Up + c Up^2, in
    // bar. Chen and Flynn's form (as Heywood gives it) without its peak-pressure term; the figures
    // give a small crankcase-scavenged engine on rolling bearings 0.65 bar at 10 m/s and 1.3 at 20,
    // the crankcase's pumping included, as motoring tests of such engines measure it.
    double fmepConstant = 0.3;
    double fmepLinear = 0.02;
    double fmepQuadratic = 0.0015;

    bool operator==(const EngineCycleSettings&) const = default;
};

// The physical range of one number of a settings struct, and the reason that names it.
template <class Settings>
struct FieldRange {
    const char* name;
    const char* unit;  // "" for a pure number
    double low = 0;
    double high = 0;
    double Settings::*member = nullptr;

    // "<name> must be from <low> to <high> <unit>.", as the pipe's settings say it.
    std::string Reason() const;
};

const std::vector<FieldRange<ScavengingSettings>>& ScavengingRanges();
const std::vector<FieldRange<EngineCycleSettings>>& CycleRanges();

// A reason in words when a setting cannot be run, else nothing; the ranges in their order.
std::optional<std::string> Validate(const ScavengingSettings& settings);
std::optional<std::string> Validate(const EngineCycleSettings& settings);

}  // namespace ostivo::simulation
