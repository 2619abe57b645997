#include "ReportText.h"

#include <cmath>

#include "NumberConventions.h"
#include "Quantities.h"

namespace ostivo {

namespace {

constexpr std::size_t kZoneWidth = 14;

// One report line, built from texts, numbers and zone steps. The column is counted in
// characters, so a decimal separator outside ASCII still takes one column.
class ReportLine {
  public:
    explicit ReportLine(std::string_view separator) : separator_(separator) {}

    ReportLine& Text(std::string_view text) {
        line_ += text;
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++column_;
            }
        }
        return *this;
    }

    // Spaces up to the first print-zone stop beyond the current column: never none.
    ReportLine& Zone() {
        const std::size_t next = (column_ / kZoneWidth + 1) * kZoneWidth;
        return Text(std::string(next - column_, ' '));
    }

    // A sign position (space or "-"), the digits as the results window writes them, and one
    // trailing space, so a negative value keeps its digits in the same columns.
    ReportLine& Number(double value) {
        return Text(std::signbit(value) && value != 0 ? "-" : " ")
            .Text(NumberToText(std::fabs(value), separator_))
            .Text(" ");
    }
    ReportLine& Number(float value) {
        return Text(std::signbit(value) && value != 0 ? "-" : " ")
            .Text(SingleToText(std::fabs(value), separator_))
            .Text(" ");
    }

    std::string Done() { return std::move(line_) + "\r\n"; }

  private:
    std::string_view separator_;
    std::string line_;
    std::size_t column_ = 0;
};

// "Stinger factor, K0": what the quantity is and its name.
std::string Caption(Quantity quantity) {
    const QuantityInfo& info = About(quantity);
    return std::string(info.description) + ", " + std::string(info.name);
}

std::string_view Unit(Quantity quantity) {
    return About(quantity).unit;
}

}  // namespace

std::string ReportText(const DesignState& s, std::string_view separator) {
    using Q = Quantity;
    const std::string rule64(64, '_');
    const std::string rule49(49, '_');
    auto line = [&] { return ReportLine(separator); };
    // A section's line: its caption, two zone steps, the length or diameter and its unit.
    auto section = [&](Q q, double value) {
        return line().Text(Caption(q)).Zone().Zone().Number(value).Text(Unit(q)).Done();
    };

    std::string report;
    report += line().Text(rule64).Done();
    report += line().Text(Caption(Q::BMEP)).Zone().Number(s.BMEP).Text(Unit(Q::BMEP)).Done();
    report += line().Text(Caption(Q::Tk)).Zone().Number(s.Tk).Text(Unit(Q::Tk)).Done();
    report +=
        line().Text(Caption(Q::a0)).Text("     ").Zone().Number(s.a0).Text(Unit(Q::a0)).Done();
    report += line().Text(rule64).Done();
    report += line().Text(Caption(Q::K0)).Zone().Zone().Number(s.K0).Done();
    report += line().Text(Caption(Q::K1)).Zone().Zone().Number(s.K1).Done();
    report += line().Text(Caption(Q::K2)).Zone().Zone().Number(s.K2).Done();
    report += line().Text(Caption(Q::Kh)).Zone().Zone().Number(s.Kh).Done();
    report += line().Text(Caption(Q::EXD)).Zone().Number(s.EXD).Done();
    report += line()
                  .Text(Caption(Q::Lt))
                  .Zone()
                  .Zone()
                  .Number(s.Lt)
                  .Zone()
                  .Text("(NOTE This isn't the same")
                  .Done();
    report += line()
                  .Text("                ")
                  .Zone()
                  .Zone()
                  .Zone()
                  .Text("      as the total length)")
                  .Done();
    report += line().Text(rule64).Done();
    report += section(Q::L01, s.L01);
    report += section(Q::L12, s.L12);
    report += section(Q::L23, s.L23);
    report += section(Q::L34, s.L34);
    report += section(Q::L45, s.L45);
    // Its caption ends in three spaces and takes one zone step.
    report +=
        line().Text(Caption(Q::L56)).Text("   ").Zone().Number(s.L56).Text(Unit(Q::L56)).Done();
    report += section(Q::L67, s.L67);
    report += line().Text(rule49).Done();
    report += section(Q::D1, s.D1);
    report += section(Q::D2, s.D2);
    report += section(Q::D3, s.D3);
    report += section(Q::D4, s.D4);
    report += line().Text(Caption(Q::D5)).Zone().Zone().Number(s.D5).Text(Unit(Q::D5)).Done();
    report += line().Done();
    report += line().Text("NOTE").Done();
    report += line().Text("The header length L01 is measured from the piston.").Done();
    report += line().Text("You have to measure the length of the exhaust port").Done();
    report += line().Text("in your engine and subtract this value from the").Done();
    report += line().Text("header length when making the chamber.").Done();
    return report;
}

}  // namespace ostivo
