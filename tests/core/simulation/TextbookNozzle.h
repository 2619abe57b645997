#pragma once

#include <algorithm>
#include <cmath>

namespace ostivo::simulation::test {

// The textbook isentropic nozzle of air (R 287, gamma 1.4), choked below the critical pressure
// ratio: the mass flow through effective area cdA from stagnation (p0, T0) to p.
inline double Nozzle(double cdA, double p0, double T0, double p) {
    const double g = 1.4;
    const double ratio = std::max(p / p0, std::pow(2.0 / (g + 1.0), g / (g - 1.0)));
    return cdA * p0 / std::sqrt(287.0 * T0) *
           std::sqrt(2.0 * g / (g - 1.0) *
                     (std::pow(ratio, 2.0 / g) - std::pow(ratio, (g + 1.0) / g)));
}

}  // namespace ostivo::simulation::test
