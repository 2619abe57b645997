// The segments table and the bends as CSV, for other programs and scripts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalculatedDesign.h"
#include "PipeCsv.h"

namespace ostivo {
namespace {

constexpr double kPi = std::numbers::pi;

// Empty parts are kept, so that a missing field shows in the count: "a,,b" gives three parts, a
// separator at the end adds an empty one, and an empty text gives one.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(by, from);
        // With no separator left, `at` is npos and the count is larger than the text; substr stops
        // at the end, which gives the last part.
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// std::from_chars ignores the locale and takes neither a leading space nor a plus sign. The
// comparison of `end` refuses anything left after the number, so a field must be a number and
// nothing else.
double Read(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // that returns a double. After a failed read the value is 0.
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

TEST(SegmentsCsv, OneRowASegmentWithItsFiguresFromThePort) {
    const PipeSections sections = SectionsOf(Calculated());
    const double cone = sections[0].length;  // where L12 starts
    const double middle = cone + sections[1].length / 2;
    // 60 degrees in 3 cuts over 150 mm: the cuts are 50 mm apart round the middle, and each turns
    // the pipe by 20 degrees, which tilts it 10 degrees against the segment on either side.
    const PipeModel model = BuildPipeModel(sections, {{middle, 60, 0, 3, 150}});
    ASSERT_TRUE(model.Usable()) << model.problem;
    const std::string csv = SegmentsCsv(model);
    ASSERT_EQ(csv.back(), '\n');
    // The last line end is taken off first, or Split would add an empty line to the count.
    std::vector<std::string> lines = Split(csv.substr(0, csv.size() - 1), '\n');
    // The header, six sections in one segment each, and L12 in the four that its three cuts make.
    ASSERT_EQ(lines.size(), 1 + 10u);
    EXPECT_EQ(lines[0],
              "segment,section,start_mm,end_mm,d_start_mm,d_end_mm,tilt_start_deg,tilt_end_deg,"
              "edge_start_mm,edge_end_mm,generator_min_mm,generator_max_mm");
    const char* names[] = {"L01", "L12-1", "L12-2", "L12-3", "L12-4",
                           "L23", "L34",   "L45",   "L56",   "L67"};
    const double cuts[] = {middle - 50, middle, middle + 50};
    const double taper = (sections[1].d2 - sections[1].d1) / sections[1].length;
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(names[k]);
        const std::vector<std::string> f = Split(lines[k + 1], ',');
        ASSERT_EQ(f.size(), 12u);
        EXPECT_EQ(f[0], names[k]);
        // Section names have three characters, so "L12-3" belongs to L12.
        EXPECT_EQ(f[1], std::string(names[k]).substr(0, 3));
        const Segment& s = model.segments[k];
        // Every figure reads back to the model's own.
        const double figures[] = {s.start,
                                  s.end,
                                  s.d1,
                                  s.d2,
                                  s.first.tilt * 180 / kPi,
                                  s.last.tilt * 180 / kPi,
                                  s.edgeStart,
                                  s.edgeEnd,
                                  s.generatorMin,
                                  s.generatorMax};
        for (std::size_t c = 0; c < 10; ++c) {
            // Compared exactly: the text must carry enough digits to give back the same double.
            // The tilts, held in radians, must match after the conversion to degrees as well.
            EXPECT_EQ(Read(f[c + 2]), figures[c]) << "column " << c + 2;
        }
        const double start = Read(f[2]);
        const double end = Read(f[3]);
        // Rows 1 to 4 are the segments of L12. The first starts and the last ends at a joint, the
        // others at a cut.
        if (k >= 1 && k <= 4) {
            // L12 is cut at the three cuts, 10 degrees tilted each way.
            EXPECT_NEAR(start, k == 1 ? cone : cuts[k - 2], 1e-9);
            EXPECT_NEAR(end, k == 4 ? cone + sections[1].length : cuts[k - 1], 1e-9);
            EXPECT_NEAR(Read(f[4]), sections[1].d1 + taper * (start - cone), 1e-9);
            EXPECT_NEAR(Read(f[5]), sections[1].d1 + taper * (end - cone), 1e-9);
            // One cut has opposite signs on its two sides: +10 where a segment ends on it, -10
            // where the next one starts. The joints at the ends of L12 are square.
            EXPECT_NEAR(Read(f[6]), k == 1 ? 0 : -10, 1e-12);
            EXPECT_NEAR(Read(f[7]), k == 4 ? 0 : 10, 1e-12);
        } else {
            // L12 fills four rows and not one, so the rows after it are three ahead of the
            // sections: row 5 is sections[2], L23.
            const Section& section = sections[k < 1 ? 0 : k - 3];
            EXPECT_NEAR(end - start, section.length, 1e-9);
            // Compared as text, so that "-0" or a tiny remainder from rounding would fail.
            EXPECT_EQ(f[6], "0");
            EXPECT_EQ(f[7], "0");
            // Square ends: circles, and every generator the cone's slant height.
            EXPECT_NEAR(Read(f[8]), kPi * section.d1, 1e-9 * kPi * section.d1);
            EXPECT_NEAR(Read(f[9]), kPi * section.d2, 1e-9 * kPi * section.d2);
            // The radius changes by half the difference of the diameters: a cone 100 mm long from
            // 50 to 90 mm has a slant of hypot(100, 20), about 102 mm.
            const double slant = std::hypot(section.length, (section.d2 - section.d1) / 2);
            EXPECT_NEAR(Read(f[10]), slant, 1e-9);
            EXPECT_NEAR(Read(f[11]), slant, 1e-9);
        }
    }
}

TEST(BendsCsv, BendsReadBackExactly) {
    // Figures that lose something when written with too few digits. The second angle is the
    // closest double below 180; rounded to 180 it would be refused when read. A single cut may
    // have length 0, and 1000 is the largest count taken.
    const std::vector<Bend> bends = {{0.1, 90, 0, 4, 160},
                                     {123.456789012345, 1e-7, -33.3, 1, 0},
                                     {1450.5, 179.99999999999997, 359.9, 1000, 1e-3}};
    const std::string csv = BendsCsv(bends);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "at_mm,angle_deg,direction_deg,cuts,length_mm");
    EXPECT_EQ(
        csv.substr(csv.find('\n') + 1, csv.find('\n', csv.find('\n') + 1) - csv.find('\n') - 1),
        "0.1,90,0,4,160");
    // The result is either the bends or a fault. The fault's message is fetched when the check
    // fails and not before, as std::get throws if the other one is held.
    const auto read = ReadBendsCsv(csv);
    ASSERT_TRUE(std::holds_alternative<std::vector<Bend>>(read))
        << std::get<CsvFault>(read).message;
    EXPECT_EQ(std::get<std::vector<Bend>>(read), bends);
}

TEST(BendsCsv, ABendByItsLargestCutIsWrittenWithItsCuts) {
    // Here the cuts are given as 0 and the last figure, 20, is the largest turn per cut in
    // degrees. Four cuts would turn 22.5 each, five turn 18, so 5 is written. The limit itself has
    // no column.
    const std::string csv = BendsCsv({{300, 90, 90, 0, 120, 20}});
    EXPECT_EQ(csv, "at_mm,angle_deg,direction_deg,cuts,length_mm\n300,90,90,5,120\n");
}

TEST(BendsCsv, SpacesAndWindowsLineEndsAndEmptyLinesAreRead) {
    // The empty line is skipped, the spaces round the figures are dropped and +90 is read as 90.
    const auto read = ReadBendsCsv(
        "at_mm,angle_deg,direction_deg,cuts,length_mm\r\n\r\n 300 , 45,+90 ,3, 60\r\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Bend>>(read))
        << std::get<CsvFault>(read).message;
    EXPECT_EQ(std::get<std::vector<Bend>>(read), (std::vector<Bend>{{300, 45, 90, 3, 60}}));
}

TEST(BendsCsv, BadRowsAreRefusedWithTheirRowAndColumn) {
    // Ends with its own line end, so the first row added to it is row 2.
    const std::string header = "at_mm,angle_deg,direction_deg,cuts,length_mm\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Empty lines count as rows in the messages, so that the number matches the line in an editor:
    // the short row after an empty one is row 4. "inf" and "nan" are forms that std::from_chars
    // accepts, and 1e999 is beyond the range of a double; all three must be refused as no number.
    const Case cases[] = {
        {"", "Row 1: the header must be \"at_mm,angle_deg,direction_deg,cuts,length_mm\"."},
        {"at,angle,direction,cuts,length\n1,2,3,4,5\n",
         "Row 1: the header must be \"at_mm,angle_deg,direction_deg,cuts,length_mm\"."},
        {header + "300,45,0,3,60\n300,4x5,0,3,60\n", "Row 3, angle_deg: \"4x5\" is not a number."},
        {header + "300,45,0,3,60\n\n300,45,0,3\n",
         "Row 4: 4 fields where there must be 5 (at_mm,angle_deg,direction_deg,cuts,length_mm)."},
        {header + "300,45,0,3,60,7\n",
         "Row 2: 6 fields where there must be 5 (at_mm,angle_deg,direction_deg,cuts,length_mm)."},
        {header + "300,45,0,3,\n", "Row 2, length_mm: \"\" is not a number."},
        {header + "300,45,0,2.5,60\n",
         "Row 2, cuts: the cuts must be a whole number from 1 to 1000."},
        {header + "300,45,0,0,60\n",
         "Row 2, cuts: the cuts must be a whole number from 1 to 1000."},
        {header + "-1,45,0,1,0\n", "Row 2, at_mm: the position must be 0 mm or more."},
        {header + "300,180,0,1,0\n",
         "Row 2, angle_deg: the angle must be above 0 and below 180 degrees."},
        {header + "300,0,0,1,0\n",
         "Row 2, angle_deg: the angle must be above 0 and below 180 degrees."},
        {header + "300,45,inf,1,0\n", "Row 2, direction_deg: \"inf\" is not a number."},
        {header + "300,45,nan,1,0\n", "Row 2, direction_deg: \"nan\" is not a number."},
        {header + "300,45,0,1,-2\n", "Row 2, length_mm: the length must be 0 mm or more."},
        {header + "300,45,0,3,0\n",
         "Row 2, length_mm: more than one cut needs a length above 0 mm."},
        {header + "300;45;0;3;60\n",
         "Row 2: 1 field where there must be 5 (at_mm,angle_deg,direction_deg,cuts,length_mm)."},
        {header + "300,45,0,1,1e999\n", "Row 2, length_mm: \"1e999\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ReadBendsCsv(c.text);
        // Checked before std::get, which would throw if a bad text had been read as bends.
        ASSERT_TRUE(std::holds_alternative<CsvFault>(read));
        EXPECT_EQ(std::get<CsvFault>(read).message, c.message);
    }
}

}  // namespace
}  // namespace ostivo
