#include "DesignChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "TuningDesigns.h"

namespace ostivo {
namespace {

using ::testing::HasSubstr;

TEST(DesignChecks, TheDefaultDesignIsNotOdd) {
    EXPECT_TRUE(DesignChecks(Calculated()).empty());
}

TEST(DesignChecks, ADiffusorThatNarrowsAtLowBmepIsNamedWithItsDiameters) {
    // 15 hp from 400 cm^3 at 5000 rpm, 170 degrees, a 40 mm port.
    const DesignState design = Calculated({"15", "400", "5000", "170", "35", "25", "40"});
    const auto warnings = DesignChecks(design);
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* figure : {"D1 65.7 mm", "D2 48.9 mm", "D3 45.3 mm", "D4 43.8 mm"}) {
        EXPECT_THAT(warnings[0], HasSubstr(figure));
    }
    EXPECT_THAT(warnings[0], HasSubstr("do not grow"));
    EXPECT_THAT(warnings[0], HasSubstr("L12 to L34"));
}

// The half angle, in degrees with one decimal and a comma, as a user with that separator reads it.
std::string HalfAngle(double startDiameter, double endDiameter, double length) {
    const double degrees =
        std::atan(std::fabs(endDiameter - startDiameter) / 2 / length) * 180 / std::numbers::pi;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    std::string result = text;
    result.replace(result.find('.'), 1, ",");
    return result;
}

TEST(DesignChecks, ConesSteeperThanFifteenDegreesAreNamed) {
    DesignState design = Calculated();
    design.L12 = 20;  // 40.7 to 53.1 mm: 17.2 degrees
    design.L23 = 60;  // 53.1 to 66.9 mm: 6.6 degrees, not steep
    design.L56 = 95;  // 75.8 to 22.6 mm: 15.6 degrees
    const auto warnings = DesignChecks(design, ",");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "Cone L12 is steep: D1 40,7 mm to D2 53,1 mm over 20 mm is a half angle "
              "of " +
                  HalfAngle(40.7, 53.1, 20) + "\u00b0, above 15\u00b0.");
    EXPECT_EQ(warnings[1],
              "Cone L56 is steep: D4 75,8 mm to D5 22,6 mm over 95 mm is a half angle "
              "of " +
                  HalfAngle(75.8, 22.6, 95) + "\u00b0, above 15\u00b0.");
}

}  // namespace
}  // namespace ostivo
