#include "EngineSettingsCheck.h"

namespace ostivo {

std::optional<std::string> EngineSettingsProblem(const simulation::SimulationSettings& s) {
    using simulation::EngineKind;
    if (s.engine != EngineKind::Cycle && s.engine != EngineKind::FixedBlowdown) {
        return "The engine is its cycle or a fixed blowdown.";
    }
    if (s.engine == EngineKind::Cycle) {
        if (auto reason = simulation::Validate(s.cycle)) {
            return reason;
        }
    }
    if (auto reason = simulation::Validate(s.scavenging)) {
        return reason;
    }
    // A drawn steel tube has a Fanning factor of 0.003 to 0.01; ten times the roughest is no pipe.
    if (!(s.losses.frictionFactor >= 0.0 && s.losses.frictionFactor <= 0.05)) {
        return "The pipe's friction factor must be from 0 to 0.05 (0 takes it from the Reynolds "
               "number).";
    }
    // From a water-cooled header to a glowing one.
    if (!(s.losses.wallTemperature >= 250.0 && s.losses.wallTemperature <= 1500.0)) {
        return "The pipe's wall temperature must be from 250 to 1500 K.";
    }
    return std::nullopt;
}

}  // namespace ostivo
