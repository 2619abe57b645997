#pragma once

// The calculated pipe bent to fit a frame, for the tests and the benchmarks: four bends of four
// cuts, in the first and second cones, the baffle cone and the stinger, each a different way
// round.
#include <vector>

#include "Bends.h"
#include "PipeSections.h"

namespace ostivo {

inline std::vector<Bend> FourBends(const PipeSections& sections) {
    std::vector<double> starts = {0};
    for (const Section& section : sections) {
        starts.push_back(starts.back() + section.length);
    }
    auto middle = [&](std::size_t k) { return (starts[k] + starts[k + 1]) / 2; };
    return {{middle(1), 90, 0, 4, 200},
            {middle(2), 60, 90, 4, 160},
            {middle(5), 45, 210, 4, 120},
            {middle(6), 30, 330, 4, 100}};
}

// Two single mitres close together in the second cone, turning different ways, so that the
// segment between them is cut at both ends towards different sides.
inline std::vector<Bend> TwoWaysInOneCone(const PipeSections& sections) {
    const double start = sections[0].length + sections[1].length;
    const double length = sections[2].length;
    return {{start + 0.4 * length, 20, 0, 1, 0}, {start + 0.6 * length, 30, 135, 1, 0}};
}

}  // namespace ostivo
