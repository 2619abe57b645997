#include "ReportText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CalculateChamber.h"
#include "CalculatedDesign.h"
#include "InMemoryFields.h"

namespace ostivo {
namespace {

// The report of the default engine data, diameter entered, with "." as separator.
const char* const kDefaultReport[] = {
    "________________________________________________________________",
    "Brake Mean Effective Pressure, BMEP        8.4618 Bar",
    "Average Exhaust Temperature, Tk            805.9704 K",
    "Pressure Wave Velocity, a0                 569.0685 m/s",
    "________________________________________________________________",
    "Stinger factor, K0                         0.6773 ",
    "Port factor, K1                            1.2171 ",
    "Belly factor, K2                           2.2682 ",
    "Horn factor, Kh                            1.2295 ",
    "Effective exhaust diameter, EXD            33.4 ",
    "Tuned length, Lt                           1169.7519    (NOTE This isn't the same",
    "                                                              as the total length)",
    "________________________________________________________________",
    "Header, L01                  117 mm",
    "Diffusor, L12                321.7 mm",
    "Diffusor, L23                214.1 mm",
    "Diffusor, L34                107.6 mm",
    "Belly, L45                   128.7 mm",
    "Divergent, L56               280.7 mm",
    "Stinger, L67                 280.7 mm",
    "_________________________________________________",
    "Header, D1                   40.7 mm",
    "Diffusor, D2                 53.1 mm",
    "Diffusor, D3                 66.9 mm",
    "Belly, D4                    75.8 mm",
    "Stinger, D5                  22.6 mm",
    "",
    "NOTE",
    "The header length L01 is measured from the piston.",
    "You have to measure the length of the exhaust port",
    "in your engine and subtract this value from the",
    "header length when making the chamber.",
};

// Splits at CR LF pairs only, so a bare LF would stay inside its line and fail the comparison
// there. An empty line gives an empty string and keeps the later indices right.
std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(report.substr(start, end - start));
    }
    // Text without a closing CR LF is not in the returned lines, so it is caught here. An ASSERT
    // would not compile in a function that returns a value.
    EXPECT_EQ(start, report.size()) << "text after the last CR LF";
    return lines;
}

// The last line ends in CR LF too. The size and line count are fixed apart from the table: should
// the table and the report change together, these two numbers still fail until they are updated.
TEST(ReportText, DefaultDesignToTheByte) {
    std::string expected;
    for (const char* line : kDefaultReport) {
        expected += line;
        expected += "\r\n";
    }
    const std::string report = ReportText(Calculated(), ".");
    EXPECT_EQ(report, expected);
    EXPECT_EQ(report.size(), 1503u);
    EXPECT_EQ(Lines(report).size(), 32u);
}

TEST(ReportText, WritesTheUsersDecimalSeparator) {
    const std::string report = ReportText(Calculated(), ",");
    const auto lines = Lines(report);
    // Stops the test on a short report, as indexing past the end of the vector below would be
    // undefined.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[1], "Brake Mean Effective Pressure, BMEP        8,4618 Bar");
    EXPECT_EQ(lines[8], "Horn factor, Kh                            1,2295 ");
    EXPECT_EQ(lines[10],
              "Tuned length, Lt                           1169,7519    (NOTE This isn't the same");
    EXPECT_EQ(lines[13], "Header, L01                  117 mm");
    EXPECT_EQ(lines[25], "Stinger, D5                  22,6 mm");
    // The full stop of a sentence stays a full stop; only the numbers take the separator. Since a
    // comma is one byte like the point, the size stays 1503.
    EXPECT_EQ(lines[28], "The header length L01 is measured from the piston.");
    EXPECT_EQ(report.size(), 1503u);
}

// The separator is two bytes in UTF-8 but one column on the page, so four spaces still follow the
// number. Padding counted in bytes would leave three.
TEST(ReportText, ASeparatorOutsideAsciiTakesOneColumn) {
    const auto lines = Lines(ReportText(Calculated(), "\xd9\xab"));  // Arabic decimal separator
    // The expected text is split after \xab because a hex escape takes in every hex digit that
    // follows, and would swallow the 7519.
    EXPECT_EQ(lines[10],
              "Tuned length, Lt                           1169\xd9\xab"
              "7519    (NOTE This isn't the same");
}

// A positive number has a blank in front of it, and the minus sign takes that blank's place. The
// digits and the unit after them therefore do not shift.
TEST(ReportText, ANegativeValueKeepsItsDigitsInTheSameColumns) {
    DesignState state = Calculated();
    state.BMEP = -8.4618;
    state.L12 = -321.7;
    state.Kh = -1.2295f;
    const auto lines = Lines(ReportText(state, "."));
    EXPECT_EQ(lines[1], "Brake Mean Effective Pressure, BMEP       -8.4618 Bar");
    EXPECT_EQ(lines[14], "Diffusor, L12               -321.7 mm");
    EXPECT_EQ(lines[8], "Horn factor, Kh                           -1.2295 ");
}

// The number's columns include the sign's blank in front and one blank behind. With 1169.7519 that
// is 42 + 11 = 53, and three more blanks bring the note to 56. A number that itself ends at 56
// pushes the note a whole stop of 14 columns further.
TEST(ReportText, ALongTunedLengthMovesTheNoteToTheNextStop) {
    const std::string label = "Tuned length, Lt" + std::string(26, ' ');  // to column 42
    const std::string note = "(NOTE This isn't the same";
    const struct {
        double lt;
        std::string line11;
    } cases[] = {
        // 11 digits: the number takes 13 columns, ends at 55, and the note starts at 56.
        {1169.751912, label + " 1169.751912 " + std::string(1, ' ') + note},
        // 12 digits: 14 columns, ending at 56, so the note moves on to 70.
        {1169.7519123, label + " 1169.7519123 " + std::string(14, ' ') + note},
    };
    for (const auto& c : cases) {
        DesignState state = Calculated();
        state.Lt = c.lt;
        const auto lines = Lines(ReportText(state, "."));
        EXPECT_EQ(lines[10], c.line11);
        // The second line of the note is fixed text and does not follow the first one to column
        // 70.
        EXPECT_EQ(lines[11], kDefaultReport[11]) << "line 12 stays at column 56";
    }
}

// A float widened to double carries digits nobody entered: 22.6f is about 22.60000038. Rounding to
// seven significant digits gives 22.6 again, and turns 1.23456789f into 1.234568.
TEST(ReportText, SinglePrecisionValuesShowAtMostSevenDigits) {
    DesignState state = Calculated();
    state.Kh = 1.23456789f;
    state.D5 = 22.6f;
    const auto lines = Lines(ReportText(state, "."));
    EXPECT_EQ(lines[8], "Horn factor, Kh                            1.234568 ");
    EXPECT_EQ(lines[25], "Stinger, D5                  22.6 mm");
}

// The second check looks at the raw text, so it holds the two adjacent CR LF pairs without relying
// on Lines().
TEST(ReportText, LineTwentySevenIsEmpty) {
    const std::string report = ReportText(Calculated(), ".");
    const auto lines = Lines(report);
    EXPECT_EQ(lines[26], "");
    EXPECT_NE(report.find("22.6 mm\r\n\r\nNOTE\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ostivo
