// The stinger check: the stinger's diameter against the header's, a warning outside 55 to 62 %.
#include <gtest/gtest.h>

#include "StingerCheck.h"

namespace ostivo {
namespace {

// A pipe with a header of 40 mm at the port and a stinger of `stinger` mm.
PipeSections Pipe(double stinger) {
    return {
        {SectionKind::Header, "L01", 100, 40, 44},
        {SectionKind::Cone, "L12", 200, 44, 90},
        {SectionKind::Belly, "L45", 300, 90, 90},
        {SectionKind::BaffleCone, "L56", 250, 90, stinger},
        {SectionKind::Stinger, "L67", 200, stinger, stinger},
    };
}

TEST(StingerCheck, WarnsOutsideFiftyFiveToSixtyTwoPercentOfTheHeaderAtThePort) {
    const struct {
        double stinger;
        const char* message;  // none within the range
    } cases[] = {
        {22, nullptr},    // 55 %, the narrowest kept
        {24.8, nullptr},  // 62 %, the widest kept
        {23.2, nullptr},
        {21.6, "The stinger's diameter is 54 % of the header's (21.6 mm against 40 mm); "
               "builders keep it between 55 and 62 %."},
        // 59 % of the header's outlet end, but the port's diameter is the header's.
        {26, "The stinger's diameter is 65 % of the header's (26 mm against 40 mm); builders "
             "keep it between 55 and 62 %."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stinger);
        const auto check = StingerCheck(Pipe(c.stinger));
        if (c.message == nullptr) {
            EXPECT_EQ(check, std::nullopt);
        } else {
            EXPECT_EQ(check, std::optional<std::string>(c.message));
        }
    }
}

TEST(StingerCheck, TheNarrowestPartOfASplitStingerCountsAndAPipeWithoutOneHasNoCheck) {
    PipeSections pipe = Pipe(24);
    pipe.push_back({SectionKind::Stinger, "L67", 100, 24, 21});  // 52.5 % at its end
    EXPECT_EQ(StingerCheck(pipe),
              std::optional<std::string>("The stinger's diameter is 52.5 % of the header's "
                                         "(21 mm against 40 mm); builders keep it between 55 "
                                         "and 62 %."));
    pipe = Pipe(10);
    pipe.pop_back();
    pipe.pop_back();
    EXPECT_EQ(StingerCheck(pipe), std::nullopt);
}

}  // namespace
}  // namespace ostivo
