// The cycle's settings: the presets of the scavenging and the ranges of every number.
#include "CycleSettings.h"

#include "EngineSimulation.h"

namespace ostivo::simulation {

namespace {

template <class Settings>
std::optional<std::string> FirstOutOfRange(const Settings& s,
                                           const std::vector<FieldRange<Settings>>& ranges) {
    for (const FieldRange<Settings>& range : ranges) {
        const double value = s.*range.member;
        if (!(value >= range.low && value <= range.high)) {
            return range.Reason();
        }
    }
    return std::nullopt;
}

}  // namespace

template <class Settings>
std::string FieldRange<Settings>::Reason() const {
    // The pipe's settings word their reasons so; one wording for every setting of a run.
    return SettingRange{name, unit, low, high, nullptr}.Reason();
}
template struct FieldRange<ScavengingSettings>;
template struct FieldRange<EngineCycleSettings>;

ScavengingSettings PerfectMixing() {
    return {0.0, 0.0};
}

ScavengingSettings PerfectDisplacement() {
    return {0.0, 1.0};
}

ScavengingSettings LoopScavenging() {
    return {0.04, 0.72};
}

const std::vector<FieldRange<ScavengingSettings>>& ScavengingRanges() {
    using S = ScavengingSettings;
    static const std::vector<FieldRange<S>> ranges = {
        // Good loop scavenging loses a few per cent straight across; a cylinder losing half its
        // charge so would not run.
        {"The short-circuited share of the delivered charge", "", 0, 0.5, &S::shortCircuit},
        // A share of the cylinder: none (mixing from the first) to all (perfect displacement).
        {"The displaced share of the cylinder", "", 0, 1, &S::displacement},
    };
    return ranges;
}

const std::vector<FieldRange<EngineCycleSettings>>& CycleRanges() {
    using S = EngineCycleSettings;
    static const std::vector<FieldRange<S>> ranges = {
        // Long-stroke road engines have 0.8, short-stroke racers 1.3.
        {"The bore over the stroke", "", 0.5, 2, &S::boreStrokeRatio},
        // 3.5 to 4.5 in motorcycle engines; below 2.5 the rod's angle grows beyond any built.
        {"The connecting-rod ratio", "rod lengths over crank radius", 2.5, 10, &S::conRodRatio},
        // The burn starts between 60 degrees before top dead centre and 20 after it and lasts at
        // most 150 degrees, so it ends before bottom dead centre.
        {"The start of combustion", "degrees after TDC", -60, 20, &S::wiebeStart},
        {"The combustion duration", "degrees", 20, 150, &S::wiebeDuration},
        // Wiebe's shape: 0 burns fastest at the start, 2 to 3 is a spark-ignited charge.
        {"The Wiebe shape factor", "", 0, 6, &S::wiebeShape},
        // 4.6 leaves 1 % unburnt at the end of the duration, 6.9 0.1 %, 9.2 0.01 %.
        {"The Wiebe efficiency factor", "", 2, 10, &S::wiebeEfficiency},
        // Nitromethane burns at 1.7, methanol at 6.5, petrol at 12 to 15.
        {"The air-fuel ratio", "", 1.5, 20, &S::airFuelRatio},
        // Nitromethane has 11 MJ/kg, methanol 20, petrol 43, hydrocarbons at most 50.
        {"The heating value", "MJ/kg", 10, 50, &S::heatingValue},
        {"The combustion efficiency", "", 0.5, 1, &S::combustionEfficiency},
        // Annand gives 0.35 to 0.8; 0 makes the walls adiabatic.
        {"The Annand coefficient", "", 0, 1, &S::annandCoefficient},
        // From a cooled liner at 350 K to a hot piston crown at 650.
        {"The wall temperature", "K", 300, 800, &S::wallTemperature},
        // Carburettors of 0.5 to 2 exhaust port areas.
        {"The intake area", "of the exhaust port's", 0.2, 4, &S::intakeAreaFactor},
        // The carburettor, reed block and manifold: 0 (no column) to a long snorkel.
        {"The intake length", "mm", 0, 1000, &S::intakeLength},
        {"The intake discharge coefficient", "", 0.3, 1, &S::intakeDischarge},
        // Piston ports are open 120 to 200 degrees.
        {"The intake duration", "degrees", 60, 260, &S::intakeDuration},
        // Small two-strokes lose 0.3 to 2 bar to friction; the terms stay within that.
        {"The constant friction term", "bar", 0, 2, &S::fmepConstant},
        {"The friction term in piston speed", "bar s/m", 0, 0.2, &S::fmepLinear},
        {"The friction term in piston speed squared", "bar s^2/m^2", 0, 0.01, &S::fmepQuadratic},
    };
    return ranges;
}

std::optional<std::string> Validate(const ScavengingSettings& s) {
    return FirstOutOfRange(s, ScavengingRanges());
}

std::optional<std::string> Validate(const EngineCycleSettings& s) {
    if (s.intakeKind != IntakeKind::ReedValve && s.intakeKind != IntakeKind::PistonPort) {
        return "The intake is a reed valve or a piston port.";
    }
    return FirstOutOfRange(s, CycleRanges());
}

}  // namespace ostivo::simulation
