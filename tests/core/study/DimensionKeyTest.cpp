// Dimensions by key: what each text names, what is refused and how the refusal reads, and the
// values a range and a step give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CalculatedDesign.h"
#include "DimensionKey.h"
#include "PipeChanges.h"

namespace ostivo::test {
namespace {

// The start-up design's pipe with its first cone split in two: L12a and L12b.
PipeSections SplitPipe() {
    // Sections 0 to 6 are L01 to L67 in order, so index 1 below is L12.
    const PipeSections calculated = SectionsOf(Calculated());
    PipeChanges changes;
    // The cut is at a third of the length, not at half, so the two parts differ in length and a
    // mix-up of L12a and L12b shows in the values.
    const auto refused = SplitSection(calculated, changes, 1, calculated[1].length / 3.0);
    // The message is evaluated only when the expectation fails, so the empty optional is not
    // dereferenced when the split succeeds.
    EXPECT_FALSE(refused) << *refused;
    return BuildSections(calculated, changes);
}

// Each text is parsed against the split pipe, then the key is written back, given its unit and
// looked up. The expected values are read straight from the state and the sections, so the
// comparison can be exact.
TEST(DimensionKey, EachTextNamesItsDimension) {
    const DesignState state = Calculated();
    const PipeSections built = SplitPipe();
    // Seven calculated sections and one more from the split. This stops the test early, because
    // the table reads up to built[7]; after the split every section behind L12 sits one index
    // later, so L67 is built[7] and not built[6].
    ASSERT_EQ(built.size(), 8u);
    const struct {
        const char* text;
        DimensionFigure figure;
        // Compared for Input rows only; the section rows carry Quantity::P as a filler.
        Quantity input;
        const char* section;
        // The text the key writes back, which is not always the text read: "L01 length" and "L01"
        // are the same key and both come back as "L01".
        const char* written;
        const char* unit;
        double value;
    } cases[] = {
        {"P", DimensionFigure::Input, Quantity::P, "", "P", "hp", state.P},
        {"V", DimensionFigure::Input, Quantity::V, "", "V", "cm^3", state.V},
        {"r", DimensionFigure::Input, Quantity::r, "", "r", "rpm", state.r},
        {"Qep", DimensionFigure::Input, Quantity::Qep, "", "Qep", "deg", state.Qep},
        {"ExhaustWidth", DimensionFigure::Input, Quantity::ExhaustWidth, "", "ExhaustWidth", "mm",
         state.ExhaustWidth},
        {"ExhaustHeight", DimensionFigure::Input, Quantity::ExhaustHeight, "", "ExhaustHeight",
         "mm", state.ExhaustHeight},
        {"ExhaustDiameter", DimensionFigure::Input, Quantity::ExhaustDiameter, "",
         "ExhaustDiameter", "mm", state.ExhaustDiameter},
        {"L01", DimensionFigure::Length, Quantity::P, "L01", "L01", "mm", built[0].length},
        {"L01 length", DimensionFigure::Length, Quantity::P, "L01", "L01", "mm", built[0].length},
        {"L01 d1", DimensionFigure::StartDiameter, Quantity::P, "L01", "L01 d1", "mm", built[0].d1},
        {"L12a", DimensionFigure::Length, Quantity::P, "L12a", "L12a", "mm", built[1].length},
        {"L12a d2", DimensionFigure::EndDiameter, Quantity::P, "L12a", "L12a d2", "mm",
         built[1].d2},
        {"L12b d1", DimensionFigure::StartDiameter, Quantity::P, "L12b", "L12b d1", "mm",
         built[2].d1},
        {"L12b length", DimensionFigure::Length, Quantity::P, "L12b", "L12b", "mm",
         built[2].length},
        {"L67 d2", DimensionFigure::EndDiameter, Quantity::P, "L67", "L67 d2", "mm", built[7].d2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseDimension(c.text, built);
        // The refusal is fetched from the variant only on failure, when the variant does hold a
        // string.
        ASSERT_TRUE(std::holds_alternative<DimensionKey>(parsed)) << std::get<std::string>(parsed);
        const DimensionKey& key = std::get<DimensionKey>(parsed);
        EXPECT_EQ(key.figure, c.figure);
        if (c.figure == DimensionFigure::Input) {
            EXPECT_EQ(key.input, c.input);
        }
        EXPECT_EQ(key.section, c.section);
        EXPECT_EQ(key.Text(), c.written);
        EXPECT_EQ(key.Unit(), c.unit);
        const auto value = DimensionValue(key, state, built);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.value);
    }
}

// Parsing is exact: letter case counts ("l01", "p"), and so do spaces before or after ("L01 ", "
// L01"). Nothing is trimmed or corrected on the way.
TEST(DimensionKey, UnknownKeysAreRefusedNamingThem) {
    const PipeSections built = SplitPipe();
    // "L12" is split, so only its parts are sections; an input's name with a figure after it is
    // no section either.
    for (const char* text : {"L12", "L12 d1", "L99", "L01 d3", "l01", "L01 ", " L01", "", "p",
                             "P d1", "L01 length d1", "Tk", "L12c"}) {
        SCOPED_TRACE(text);
        const auto parsed = ParseDimension(text, built);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string& said = std::get<std::string>(parsed);
        // The refusal quotes the text as it was given, spaces included, so the empty text reads as
        // a pair of empty quotes.
        EXPECT_NE(said.find("unknown dimension \"" + std::string(text) + "\""), std::string::npos)
            << said;
        // The refusal lists what the keys are, the split parts among them.
        EXPECT_NE(said.find("ExhaustDiameter"), std::string::npos) << said;
        // The list comes from the pipe passed in, not from a fixed set of names, or the split
        // parts could not be in it.
        EXPECT_NE(said.find("L12a, L12b"), std::string::npos) << said;
    }
}

// A key holds its section by name and can outlive the pipe it was parsed against. Looked up in a
// pipe without that section it gives an empty value, so callers have to check before they
// dereference.
TEST(DimensionKey, ASectionThePipeLacksHasNoValue) {
    const DesignState state = Calculated();
    const auto parsed = ParseDimension("L12a", SplitPipe());
    ASSERT_TRUE(std::holds_alternative<DimensionKey>(parsed));
    EXPECT_FALSE(DimensionValue(std::get<DimensionKey>(parsed), state, SectionsOf(state)));
}

// The count of steps has to forgive rounding without inventing a step: 0.1 to 0.3 by 0.1 gives
// three values although the quotient falls just short of 2, while a range of a tenth of a step
// gives the start alone.
TEST(StudyValues, ARangeAndAStepGiveTheirValues) {
    const struct {
        double from, to, step;
        std::vector<double> values;
    } cases[] = {
        {280, 300, 10, {280, 290, 300}},
        {280, 305, 10, {280, 290, 300}},  // the last step short of `to` is not taken
        {250, 250, 5, {250}},
        {0.1, 0.3, 0.1, {0.1, 0.1 + 0.1, 0.1 + 0.1 * 2}},  // 0.2 / 0.1 rounds below 2
        {-20, 20, 20, {-20, 0, 20}},
        {100, 100.0000000001, 1e-9, {100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ":" << c.to << ":" << c.step);
        const auto values = StudyValues(c.from, c.to, c.step);
        ASSERT_TRUE(std::holds_alternative<std::vector<double>>(values))
            << std::get<std::string>(values);
        // Compared bit for bit, so each expected value is spelled with the arithmetic that yields
        // it: 0.1 + 0.1 * 2 is slightly more than 0.3, and the value is not clamped to the range's
        // end.
        EXPECT_EQ(std::get<std::vector<double>>(values), c.values);
    }
    // The most steps there may be, and each value from the start rather than summed.
    const auto most = StudyValues(0, 4, 0.1);
    // 4 / 0.1 is 40 steps, which with both ends makes 41 values. The limit therefore counts
    // values, and 0 to 41 by 1, with its 42, is refused in the next test.
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(most));
    const auto& values = std::get<std::vector<double>>(most);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kMostStudySteps));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Adding 0.1 over and over would drift, ten of them giving 0.9999999999999999, and fail
        // this exact comparison.
        EXPECT_EQ(values[i], 0.1 * static_cast<double>(i)) << i;
    }
}

// Where a row breaks two rules, the expected reason fixes the order of the checks: an infinite end
// would also exceed 41 steps, but the reason given is that the figures must be numbers. With a
// step of 1e-300 the count is about 1e300, beyond any integer type, so it must be refused while
// still a double.
TEST(StudyValues, ABadRangeOrStepIsRefusedWithTheReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double from, to, step;
        const char* reason;
    } cases[] = {
        {280, 300, 0, "the study's step must be above 0"},
        {280, 300, -10, "the study's step must be above 0"},
        {300, 280, 10, "the study's range must run from the lower value to the higher"},
        {0, 41, 1, "a study takes at most 41 steps"},
        {0, 1e9, 1, "a study takes at most 41 steps"},
        {0, 1, 1e-300, "a study takes at most 41 steps"},
        {nan, 300, 10, "the study's range and step must be numbers"},
        {280, inf, 10, "the study's range and step must be numbers"},
        {280, 300, nan, "the study's range and step must be numbers"},
        {-inf, 300, 10, "the study's range and step must be numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ":" << c.to << ":" << c.step);
        const auto values = StudyValues(c.from, c.to, c.step);
        ASSERT_TRUE(std::holds_alternative<std::string>(values));
        EXPECT_EQ(std::get<std::string>(values), c.reason);
    }
}

}  // namespace
}  // namespace ostivo::test
