#pragma once

// The one calculated design of the tests and the benchmarks: the input window's start-up texts
// (or others), calculated as Calculate does. A design that does not calculate stops the program,
// since every test built on it would judge nothing.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CalculateChamber.h"
#include "InMemoryFields.h"

namespace ostivo {

inline DesignState Calculated(std::array<std::string, 7> inputs = InMemoryFields{}.inputs) {
    InMemoryFields fields;
    fields.inputs = inputs;
    DesignState design;
    if (CalculateChamber(design, fields, ".")) {
        std::fprintf(stderr, "the test design %s, %s, %s, %s does not calculate\n",
                     inputs[0].c_str(), inputs[1].c_str(), inputs[2].c_str(), inputs[3].c_str());
        std::abort();
    }
    return design;
}

// The start-up design with another engine: power, volume, speed and exhaust duration.
inline DesignState CalculatedEngine(std::string power, std::string volume, std::string rpm,
                                    std::string duration) {
    std::array<std::string, 7> inputs = InMemoryFields{}.inputs;
    inputs[0] = std::move(power);
    inputs[1] = std::move(volume);
    inputs[2] = std::move(rpm);
    inputs[3] = std::move(duration);
    return Calculated(inputs);
}

}  // namespace ostivo
