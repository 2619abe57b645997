#pragma once

#include <string>
#include <vector>

#include "CalculatedDesign.h"
#include "DesignState.h"

namespace ostivo {

// Engines whose templates the tests and benchmarks go through: the default, a slow big single
// whose diffusor cones are nearly cylindrical, a powerful one, and the default with a nearly
// cylindrical first diffusor made in edit mode.
struct TemplateEngine {
    const char* name;
    DesignState state;
};

inline std::vector<TemplateEngine> TemplateEngines() {
    DesignState nearTube = Calculated();
    nearTube.D2 = nearTube.D1 + 0.01;
    return {{"default", Calculated()},
            {"15 hp, 250 cm3, 5000 rpm, 170 deg", CalculatedEngine("15", "250", "5000", "170")},
            {"60 hp, 500 cm3, 9000 rpm, 195 deg", CalculatedEngine("60", "500", "9000", "195")},
            {"near-cylindrical first diffusor", nearTube}};
}

}  // namespace ostivo
