#pragma once

#include <optional>
#include <string>

#include "EngineSimulation.h"

namespace ostivo {

// Why the engine's cycle (under EngineKind::Cycle only), the scavenging or the pipe's losses
// cannot be run, in words, else nothing: the cycle's and the scavenging's ranges as the solver
// gives them, then the pipe's friction factor (0 to 0.05, 0 from the Reynolds number) and wall
// temperature (250 to 1500 K).
std::optional<std::string> EngineSettingsProblem(const simulation::SimulationSettings& settings);

}  // namespace ostivo
