#pragma once

#include <string>
#include <vector>

#include "EngineSimulation.h"

namespace ostivo::simulation {

// The numbers of a sweep as CSV: the header "rpm,plugging_bar,suction_bar,cycles,delivery_ratio,
// pipe_mean_K,imep_bar,bmep_bar,power_kW,power_hp,torque_Nm,trapping_efficiency,
// charging_efficiency,eo_bar" (brake power and mean effective pressure; the engine's figures are
// 0 under a fixed blowdown but the efficiencies and EO's set pressure), then one row a speed in the order given, comma separated, numbers with "." in
// their shortest form that reads back exactly; lines end with "\n". Only finished speeds have
// figures: the callers refuse a sweep with a fault or a cancelled speed before.
std::string SweepCsv(const std::vector<SpeedResult>& sweep);

// The pressures of one converged cycle as CSV: the header
// "crank_deg,port_bar,cylinder_bar,crankcase_bar", then one row per crank degree from 0 to 359.
std::string TraceCsv(const SpeedResult& run);

}  // namespace ostivo::simulation
