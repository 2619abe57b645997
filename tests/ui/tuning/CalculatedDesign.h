#pragma once

// A design calculated from the input window's texts, as the tuning window's tests start from.
#include <QtGlobal>
#include <array>
#include <string>

#include "CalculateChamber.h"
#include "InMemoryFields.h"

namespace ostivo {

inline DesignState Calculated(std::array<std::string, 7> inputs = InMemoryFields{}.inputs) {
    InMemoryFields fields;
    fields.inputs = inputs;
    DesignState design;
    if (CalculateChamber(design, fields, ".")) {
        qFatal("the design does not calculate");
    }
    return design;
}

}  // namespace ostivo
