#pragma once

#include <string>
#include <vector>

#include "CalculateChamber.h"
#include "DesignState.h"
#include "InMemoryFields.h"

namespace ostivo {

// Engines whose templates the tests and benchmarks go through: the default, a slow big single
// whose diffusor cones are nearly cylindrical, a powerful one, and the default with a nearly
// cylindrical first diffusor made in edit mode.
struct TemplateEngine {
    const char* name;
    DesignState state;
};

inline DesignState Calculated(std::array<std::string, 4> engine) {
    InMemoryFields fields;
    for (std::size_t i = 0; i < engine.size(); ++i) {
        fields.inputs[i] = engine[i];
    }
    DesignState state;
    CalculateChamber(state, fields, ".");
    return state;
}

inline std::vector<TemplateEngine> TemplateEngines() {
    DesignState nearTube = Calculated({"24", "167", "7500", "185"});
    nearTube.D2 = nearTube.D1 + 0.01;
    return {{"default", Calculated({"24", "167", "7500", "185"})},
            {"15 hp, 250 cm3, 5000 rpm, 170 deg", Calculated({"15", "250", "5000", "170"})},
            {"60 hp, 500 cm3, 9000 rpm, 195 deg", Calculated({"60", "500", "9000", "195"})},
            {"near-cylindrical first diffusor", nearTube}};
}

}  // namespace ostivo
