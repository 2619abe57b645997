#pragma once

#include <string>

#include "TuningModel.h"

namespace ostivo {

// The numbers behind the tuning plots as CSV: one header row "plot,series,x,y", then one row a
// point, comma separated, numbers with "." in their shortest form that reads back exactly.
// The plots are "length_mm_vs_speed_rpm" (a curve "T=<K> K" for each temperature, this pipe's
// "crossing T=<K> K" within the speeds plotted, the "design point" and the line "this pipe Lt"),
// "speed_rpm_vs_temperature_K" ("this pipe", "design Tk", "gas temperature") and
// "speed_rpm_vs_crank_angle_deg" (the port events "EO", "TO", "BDC", "TC", "EC" and the
// "suction wave" and "plugging wave" windows at the chosen speed, and the working band's ends
// "working band low" at TC and "working band high" at EC). Lines end with "\n".
std::string TuningCsv(const TuningCurves& curves);

}  // namespace ostivo
