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

}  // namespace ostivo
