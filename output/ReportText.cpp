/*
 * Lays the design state out as a plain text report, returned as one string with CRLF line ends.
 * Each row starts as a fresh ReportLine, takes its label, zone steps, number and unit from left to
 * right through chained calls, and is turned into text by Done. Numbers line up because the zone
 * steps after a label carry every row of a block to the same stop, so a new row needs as many
 * steps as its label's length calls for.
 */
#include "ReportText.h"

#include <cmath>

#include "NumberConventions.h"

namespace ostivo {

namespace {

// Stops lie at columns 14, 28, 42 and so on, counted from zero. The Zone() steps in the rows below
// are matched to this width: an 18-character label and a 15-character one both reach column 42 in
// two steps.
constexpr std::size_t kZoneWidth = 14;

// One report line, built from texts, numbers and zone steps. The column is counted in
// characters, so a decimal separator outside ASCII still takes one column.
class ReportLine {
  public:
    // Only a view is kept, so the separator's text has to outlive the line.
    explicit ReportLine(std::string_view separator) : separator_(separator) {}

    ReportLine& Text(std::string_view text) {
        line_ += text;
        // In UTF-8 each byte after a character's first has the form 10xxxxxx and is not counted: a
        // two-byte separator adds two bytes to the line but one column.
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++column_;
            }
        }
        return *this;
    }

    // Spaces up to the first print-zone stop beyond the current column: never none.
    ReportLine& Zone() {
        // The division rounds down, so column 13 goes to 14 with one space, while column 14 goes
        // on to 28 with fourteen.
        const std::size_t next = (column_ / kZoneWidth + 1) * kZoneWidth;
        return Text(std::string(next - column_, ' '));
    }

    // A sign position (space or "-"), the digits as the results window writes them, and one
    // trailing space, so a negative value keeps its digits in the same columns.
    ReportLine& Number(double value) {
        // Negative zero also has its sign bit set; the comparison with zero gives it a space
        // instead of "-".
        return Text(std::signbit(value) && value != 0 ? "-" : " ")
            .Text(NumberToText(std::fabs(value), separator_))
            .Text(" ");
    }
    // The type of the value picks the overload, so changing a design field between float and
    // double also changes which converter writes its digits.
    ReportLine& Number(float value) {
        return Text(std::signbit(value) && value != 0 ? "-" : " ")
            .Text(SingleToText(std::fabs(value), separator_))
            .Text(" ");
    }

    // The text is moved out and the column is not reset, so a line is finished after this call.
    std::string Done() { return std::move(line_) + "\r\n"; }

  private:
    std::string_view separator_;
    std::string line_;
    std::size_t column_ = 0;
};

}  // namespace

std::string ReportText(const DesignState& s, std::string_view separator) {
    const std::string rule64(64, '_');
    const std::string rule49(49, '_');
    // The temporary line lives to the end of the full expression, which is long enough for the
    // references chained up to Done().
    auto line = [&] { return ReportLine(separator); };

    std::string report;
    report += line().Text(rule64).Done();
    report +=
        line().Text("Brake Mean Effective Pressure, BMEP").Zone().Number(s.BMEP).Text("Bar").Done();
    report += line().Text("Average Exhaust Temperature, Tk").Zone().Number(s.Tk).Text("K").Done();
    // The trailing spaces matter: they lengthen the label from 26 to 31 characters, so that one
    // step lands on column 42 and not on 28.
    report += line().Text("Pressure Wave Velocity, a0     ").Zone().Number(s.a0).Text("m/s").Done();
    report += line().Text(rule64).Done();
    report += line().Text("Stinger factor, K0").Zone().Zone().Number(s.K0).Done();
    report += line().Text("Port factor, K1").Zone().Zone().Number(s.K1).Done();
    report += line().Text("Belly factor, K2").Zone().Zone().Number(s.K2).Done();
    report += line().Text("Horn factor, Kh").Zone().Zone().Number(s.Kh).Done();
    report += line().Text("Effective exhaust diameter, EXD").Zone().Number(s.EXD).Done();
    report += line()
                  .Text("Tuned length, Lt")
                  .Zone()
                  .Zone()
                  .Number(s.Lt)
                  .Zone()
                  .Text("(NOTE This isn't the same")
                  .Done();
    // Sixteen spaces and three steps reach column 56, where the note above also starts as long as
    // the number's digits take at most 11 characters.
    report += line()
                  .Text("                ")
                  .Zone()
                  .Zone()
                  .Zone()
                  .Text("      as the total length)")
                  .Done();
    report += line().Text(rule64).Done();
    report += line().Text("Header, L01").Zone().Zone().Number(s.L01).Text("mm").Done();
    report += line().Text("Diffusor, L12").Zone().Zone().Number(s.L12).Text("mm").Done();
    report += line().Text("Diffusor, L23").Zone().Zone().Number(s.L23).Text("mm").Done();
    report += line().Text("Diffusor, L34").Zone().Zone().Number(s.L34).Text("mm").Done();
    report += line().Text("Belly, L45").Zone().Zone().Number(s.L45).Text("mm").Done();
    report += line().Text("Divergent, L56   ").Zone().Number(s.L56).Text("mm").Done();
    report += line().Text("Stinger, L67").Zone().Zone().Number(s.L67).Text("mm").Done();
    report += line().Text(rule49).Done();
    report += line().Text("Header, D1").Zone().Zone().Number(s.D1).Text("mm").Done();
    report += line().Text("Diffusor, D2").Zone().Zone().Number(s.D2).Text("mm").Done();
    report += line().Text("Diffusor, D3").Zone().Zone().Number(s.D3).Text("mm").Done();
    report += line().Text("Belly, D4").Zone().Zone().Number(s.D4).Text("mm").Done();
    report += line().Text("Stinger, D5").Zone().Zone().Number(s.D5).Text("mm").Done();
    // A line without text still gives its CRLF, which makes the blank row.
    report += line().Done();
    report += line().Text("NOTE").Done();
    report += line().Text("The header length L01 is measured from the piston.").Done();
    report += line().Text("You have to measure the length of the exhaust port").Done();
    report += line().Text("in your engine and subtract this value from the").Done();
    report += line().Text("header length when making the chamber.").Done();
    return report;
}

}  // namespace ostivo
