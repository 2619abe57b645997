/*
 * Checks the conversions between typed text and numbers in both directions. On the way in,
 * ReadNumber leaves its text, with the first decimal separator turned into a point, in the
 * ScratchText of the DesignState it is given, and returns an optional that is empty when the value
 * is too large for a double. On the way out, NumberToText and SingleToText round to 15 and 7
 * digits and write the separator they are passed. Round trips tie the two directions together, and
 * Rounded supplies reference digits from the C library for values too awkward to list by hand.
 */
#include "NumberConventions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace ostivo {
namespace {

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

// Whitespace is skipped even between digits, so "1 000" is 1000 and "1 e 3" is 1000. An exponent
// without digits is dropped: "5e-x" is 5. Text without a leading number gives 0, not an empty
// optional, and so does an underflow such as "1e-400".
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
        // Stops the test here on an empty optional, which must not be dereferenced below.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, KeepsTheNormalizedTextInScratchText) {
    DesignState state;
    // This text reads as 1.5, yet the spaces and the second comma stay in ScratchText: skipping
    // them while reading must not alter the kept text.
    ReadNumber(state, " 1 ,5,0");
    EXPECT_EQ(state.ScratchText, " 1 .5,0");
}

TEST(ReadNumber, KeepsTinyValuesThatADoubleCanHold) {
    DesignState state;
    EXPECT_EQ(ReadNumber(state, "4.9e-324"), std::numeric_limits<double>::denorm_min());
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(*ReadNumber(state, "-0")));
}

// The limit applies to the whole value, not to the exponent alone: "1.8e308" is just above the
// largest double (about 1.798e308), and "0.00001e400" is still 1e395. One exponent has more digits
// than a 64-bit integer can hold, so it must not wrap round to a small one.
TEST(ReadNumber, ANumberBeyondTheRangeOfADoubleIsNoNumber) {
    const std::string hundredsOfDigits = "1" + std::string(400, '0');
    for (const std::string& text :
         {std::string("1E400"), std::string("-1e309"), std::string("1.8e308"), hundredsOfDigits,
          std::string("1e99999999999999999999"), std::string("0.00001e400")}) {
        DesignState state;
        EXPECT_FALSE(ReadNumber(state, text).has_value()) << text;
    }
}

// One digit in the number is enough, whatever its size: "1e999" holds a number although ReadNumber
// returns none for a value that large. This lets a caller tell a typed 0 from a text without a
// number, since ReadNumber gives 0 for both.
TEST(HoldsNumber, TellsATextThatReadsAsZeroForWantOfADigit) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"", false},      {"e", false},   {"-", false},    {"+.", false},
        {"abc", false},   {" ", false},   {",", false},    {"0", true},
        {"8.4618", true}, {" 12 ", true}, {"12abc", true}, {"-0,5", true},
        {".5", true},     {"1e9", true},  {"1e999", true}, {"- 3", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoldsNumber(c.text), c.number) << '"' << c.text << '"';
        // A text that holds no number is exactly one that ReadNumber reads as 0 for want of one.
        if (!c.number) {
            DesignState state;
            EXPECT_EQ(ReadNumber(state, c.text), 0.0) << c.text;
        }
    }
    EXPECT_TRUE(HoldsNumber("1\u066b5", "\u066b"));
    EXPECT_FALSE(HoldsNumber("\u066b", "\u066b"));
}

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

// Plain notation runs from 0.0001 to below 1e15; outside it the exponent has a sign and at least
// two digits. Fifteen digits hide binary noise, so 0.1 + 0.2 gives "0.3", and negative zero loses
// its sign.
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

TEST(NumberToText, ReadsBackAsTheSameValueWithEitherSeparator) {
    for (const double x : {8.4618, 1169.7519, 0.6773, 33.3779, -3.25}) {
        for (const char* separator : {".", ","}) {
            DesignState state;
            // Exact equality holds because these values have far fewer than 15 digits; 1.0 / 3.0
            // would come back as a different double.
            EXPECT_EQ(ReadNumber(state, NumberToText(x, separator)), x) << x << separator;
        }
    }
}

// printf's %.<precision>g, with "E" and the separator of the case: the rounded digits, worked out
// by the C library independently of the conversion under test.
template <typename Number>
std::string Rounded(Number x, int precision, const std::string& separator) {
    char buffer[64];
    // Widening a float to double is exact, so the digits are those of the single itself.
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, static_cast<double>(x));
    std::string text = buffer;
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

// Below the smallest normal double the spacing stays fixed at about 4.9e-324, so a stored value
// can be far from its literal: 9e-324 is held as two such steps, hence the 9.88131291682493E-324
// expected below.
TEST(NumberToText, RoundsAtFifteenDigitsOnBothSidesOfTheSmallestNormalDouble) {
    const double normal = std::numeric_limits<double>::min();
    const double cases[] = {
        normal,
        std::nextafter(normal, 1.0),
        std::nextafter(normal, 0.0),
        normal / 2,
        1e-310,
        9e-324,
        std::numeric_limits<double>::denorm_min(),
        -1e-310,
        2.5e-308,
        1e-300,
    };
    for (const double x : cases) {
        for (const std::string separator : {".", ","}) {
            EXPECT_EQ(NumberToText(x, separator), Rounded(x, 15, separator)) << x;
        }
    }
    EXPECT_EQ(NumberToText(1e-310, "."), "9.99999999999997E-311");
    EXPECT_EQ(NumberToText(9e-324, ","), "9,88131291682493E-324");
}

TEST(SingleToText, RoundsAtSevenDigitsWhereASinglesSpacingIsWiderThanTheSeventhDigit) {
    const float normal = std::numeric_limits<float>::min();
    // 2^33 is where a single's spacing (1024) first exceeds the seventh digit (1000).
    const float twoTo33 = 8589934592.0f;
    const float cases[] = {
        normal,
        std::nextafter(normal, 1.0f),
        std::nextafter(normal, 0.0f),
        1e-40f,
        std::numeric_limits<float>::denorm_min(),
        twoTo33,
        std::nextafter(twoTo33, 0.0f),
        std::nextafter(twoTo33, 1e10f),
        9e9f,
        -9e9f,
        9999999488.0f,
        1e10f,
        4294967296.0f,
        3e38f,
        1.2295f,
    };
    for (const float x : cases) {
        for (const std::string separator : {".", ","}) {
            EXPECT_EQ(SingleToText(x, separator), Rounded(x, 7, separator)) << x;
        }
    }
    EXPECT_EQ(SingleToText(1e-40f, "."), "9.999946E-41");
    // Near 9e9 singles lie 512 or 1024 apart, here 1024, so 9e9f is stored as 8999999488, whose
    // first seven digits are 8.999999.
    EXPECT_EQ(SingleToText(9e9f, ","), "8,999999E+09");
}

// Each start is followed through 5000 values, 397 singles apart, almost two million singles in
// all. The odd step varies the low bits of the mantissa, and the run from 1e-38 crosses from
// subnormal into normal singles.
TEST(SingleToText, EverySingleOfSomeBinadesHasTheRoundedDigits) {
    // Whole binades on each side of the boundaries, stepped so the run stays short.
    for (const float start : {1.0f, 4294967296.0f, 8589934592.0f, 1e-38f, 1e30f}) {
        float x = start;
        for (int i = 0; i < 5000; ++i) {
            // Stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(SingleToText(x, "."), Rounded(x, 7, ".")) << x;
            for (int step = 0; step < 397; ++step) {
                x = std::nextafter(x, std::numeric_limits<float>::infinity());
            }
        }
    }
}

TEST(ReadNumber, ReadsTheUsersOwnSeparatorOnce) {
    const std::string arabic = "\u066b";  // the Arabic decimal separator, two bytes in UTF-8
    const struct {
        std::string text;
        std::string separator;
        double value;
    } cases[] = {
        {"8" + arabic + "4618", arabic, 8.4618},
        {"-3" + arabic + "5", arabic, -3.5},
        {arabic + "5", arabic, 0.5},
        {"1" + arabic + "2" + arabic + "3", arabic, 1.2},
        {"33,4", arabic, 33.4},  // the first comma still counts
        {"33.4", arabic, 33.4},
        {"8" + arabic + "4618", ".", 8},  // only the user's own separator is read as a point
        {"8" + arabic + "4618", ",", 8},
        {"1,5", ".", 1.5},
        {"1.5", ",", 1.5},
    };
    for (const auto& c : cases) {
        DesignState state;
        EXPECT_EQ(ReadNumber(state, c.text, c.separator), c.value) << c.text;
    }
    DesignState state;
    state.ScratchText = "1" + arabic + "2" + arabic + "3";
    // Two bytes become one, so the rest of the text moves up, and the second separator keeps both
    // its bytes.
    NormalizeDecimal(state, arabic);
    EXPECT_EQ(state.ScratchText, "1.2" + arabic + "3");
}

TEST(NumberToText, ReadsBackWithTheUsersOwnSeparator) {
    const std::string arabic = "\u066b";
    for (const double x : {8.4618, 1169.7519, 0.6773, -3.25, 1e-5, 2.5e20}) {
        DesignState state;
        EXPECT_EQ(ReadNumber(state, NumberToText(x, arabic), arabic), x) << x;
    }
    DesignState state;
    // The expected value is the double 1.2295, not the single widened: seven digits of text drop
    // the single's error.
    EXPECT_EQ(ReadNumber(state, SingleToText(1.2295f, arabic), arabic), 1.2295);
}

}  // namespace
}  // namespace ostivo
