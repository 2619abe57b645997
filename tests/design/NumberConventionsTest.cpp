/*
 * Pins down how numbers are read from typed text, rounded, and written back as text. Reading
 * passes through the design's ScratchText, where the first comma becomes a point before the number
 * is taken; writing takes the separator as an argument. The last test joins the two directions.
 */
#include "NumberConventions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ostivo {
namespace {

// "1,2,3" keeps its second comma, which is where reading later stops, giving 1.2.
TEST(NormalizeDecimal, ReplacesOnlyTheFirstComma) {
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {{"33,4", "33.4"}, {"1,2,3", "1.2,3"}, {"33.4", "33.4"}, {"", ""}, {",", "."}};
    for (const auto& c : cases) {
        DesignState state;
        state.ScratchText = c.text;
        NormalizeDecimal(state);
        EXPECT_EQ(state.ScratchText, c.normalized) << c.text;
    }
}

// Blanks, tabs and line ends are skipped even inside a number, so "1 000" is 1000. Reading stops
// at the first character that cannot continue the number: "0x10" gives 0, and "5e-x" gives 5
// because an exponent without digits is dropped. Text with no number at its start is 0, not a
// failure. "1e-400" underflows to 0, and "0e999999" stays 0 despite its exponent.
TEST(ReadNumber, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"abc", 0},        {"12abc", 12},   {"  7500", 7500}, {"1 000", 1000},
        {"-3,5", -3.5}, {",5", 0.5},       {"2.5E2", 250},  {"1.2.3", 1.2},   {"1,2,3", 1.2},
        {"5.", 5},      {"+7", 7},         {"5e", 5},       {"5E+", 5},       {"5e-x", 5},
        {"\t4\n2", 42}, {"2.5e-2", 0.025}, {"0x10", 0},     {"1E300", 1e300}, {"-", 0},
        {".", 0},       {"e5", 0},         {"1e-400", 0},   {"0e999999", 0},  {"33.4", 33.4},
        {"33,4", 33.4}, {"007", 7},        {"1 e 3", 1000},
    };
    for (const auto& c : cases) {
        DesignState state;
        const auto value = ReadNumber(state, c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
    }
}

// Only the comma is replaced in the stored text; the blanks are skipped while reading but remain
// in it.
TEST(ReadNumber, KeepsTheNormalizedTextInScratchText) {
    DesignState state;
    ReadNumber(state, " 1 ,5,0");
    EXPECT_EQ(state.ScratchText, " 1 .5,0");
}

TEST(ReadNumber, KeepsTinyValuesThatADoubleCanHold) {
    DesignState state;
    EXPECT_EQ(ReadNumber(state, "4.9e-324"), std::numeric_limits<double>::denorm_min());
    // -0.0 == 0.0 holds, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(*ReadNumber(state, "-0")));
}

// An empty result sets overflow apart from text that reads as 0. The cases reach it by the
// exponent, by 401 plain digits, by an exponent too large for a 64-bit integer, and by
// "0.00001e400", which is still 1e395 after its leading zeros.
TEST(ReadNumber, ANumberBeyondTheRangeOfADoubleIsNoNumber) {
    const std::string hundredsOfDigits = "1" + std::string(400, '0');
    for (const std::string& text :
         {std::string("1E400"), std::string("-1e309"), std::string("1.8e308"), hundredsOfDigits,
          std::string("1e99999999999999999999"), std::string("0.00001e400")}) {
        DesignState state;
        EXPECT_FALSE(ReadNumber(state, text).has_value()) << text;
    }
}

// Halves go up, not away from zero. With one decimal, 0.25 becomes floor(2.5 + 0.5) / 10 = 0.3,
// but -0.25 becomes floor(-2.5 + 0.5) / 10 = -0.2.
TEST(RoundTo, FloorsAfterAddingAHalf) {
    const struct {
        double x;
        int decimals;
        double rounded;
    } cases[] = {
        {8.4617964071856, 4, 8.4618},
        {116.97519, 1, 117},
        {0.25, 1, 0.3},
        {-0.25, 1, -0.2},
        {13113.6, 0, 13114},
        {12288.0, 0, 12288},
        {1169.7519, 1, 1169.8},
        {-116.97519, 1, -117},
        {0, 4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTo(c.x, c.decimals), c.rounded) << c.x << " to " << c.decimals;
    }
}

// Fifteen digits hide the error of 0.1 + 0.2, which is written as 0.3. The exponent form starts at
// 1e15, which would need sixteen digits, and below 0.0001; its exponent has at least two digits.
// Negative zero loses its sign.
TEST(NumberToText, WritesAtMostFifteenDigitsInTheShortestForm) {
    const struct {
        double x;
        const char* point;
        const char* comma;
    } cases[] = {
        {53, "53", "53"},
        {0.6773, "0.6773", "0,6773"},
        {1169.7519, "1169.7519", "1169,7519"},
        {8.4618, "8.4618", "8,4618"},
        {0.1 + 0.2, "0.3", "0,3"},
        {-3.5, "-3.5", "-3,5"},
        {-0.0, "0", "0"},
        {117, "117", "117"},
        {999999999999999, "999999999999999", "999999999999999"},
        {1e15, "1E+15", "1E+15"},
        {-2.5e20, "-2.5E+20", "-2,5E+20"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-05", "1E-05"},
        {8.4617964071856, "8.4617964071856", "8,4617964071856"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.x, "."), c.point) << c.x;
        EXPECT_EQ(NumberToText(c.x, ","), c.comma) << c.x;
    }
}

// The same form with seven digits: 9999999 still fits, while 1e7 needs eight and turns to the
// exponent form.
TEST(SingleToText, WritesAtMostSevenDigits) {
    const struct {
        float x;
        const char* point;
        const char* comma;
    } cases[] = {
        {22.6f, "22.6", "22,6"},  {1.2295f, "1.2295", "1,2295"},
        {1.5f, "1.5", "1,5"},     {1.0f / 3, "0.3333333", "0,3333333"},
        {1e7f, "1E+07", "1E+07"}, {9999999.0f, "9999999", "9999999"},
        {0.0f, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleToText(c.x, "."), c.point) << c.x;
        EXPECT_EQ(SingleToText(c.x, ","), c.comma) << c.x;
    }
}

// Holds because these values need no more than fifteen digits. A third would not survive, as its
// text is cut to 0.333333333333333.
TEST(NumberToText, ReadsBackAsTheSameValueWithEitherSeparator) {
    for (const double x : {8.4618, 1169.7519, 0.6773, 33.3779, -3.25}) {
        for (const char* separator : {".", ","}) {
            DesignState state;
            EXPECT_EQ(ReadNumber(state, NumberToText(x, separator)), x) << x << separator;
        }
    }
}

}  // namespace
}  // namespace ostivo
