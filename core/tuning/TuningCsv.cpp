/*
 * Flattens the tuning curves into one table with a point a row, so that plots with different axes
 * share the same four columns. TuningCsv walks the plots in turn and hands each point to CsvRows,
 * which holds the text. Curves, lines, windows and single points differ only in how many rows
 * carry the same series name.
 */
#include "TuningCsv.h"

#include <array>
#include <charconv>
#include <string_view>

namespace ostivo {

namespace {

// to_chars ignores the locale, so the decimal mark stays a point and cannot be mistaken for the
// comma between columns.
void AppendNumber(std::string& out, double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string Kelvin(double temperature) {
    std::string text = "T=";
    AppendNumber(text, temperature);
    text += " K";
    return text;
}

class CsvRows {
  public:
    // The names are written as they are, without quoting, so a plot or series name must not
    // contain a comma, a quote or a line break.
    void Row(std::string_view plot, std::string_view series, double x, double y) {
        out_ += plot;
        out_ += ',';
        out_ += series;
        out_ += ',';
        AppendNumber(out_, x);
        out_ += ',';
        AppendNumber(out_, y);
        out_ += '\n';
    }
    std::string& text() { return out_; }

  private:
    std::string out_ = "plot,series,x,y\n";
};

}  // namespace

std::string TuningCsv(const TuningCurves& c) {
    CsvRows csv;
    // A rough allowance of 64 characters a point to save reallocations; a wrong estimate costs
    // speed or memory, not correctness.
    csv.text().reserve(64 * (c.speeds.size() * c.lengthCurves.size() + c.temperatures.size()));

    constexpr std::string_view kLength = "length_mm_vs_speed_rpm";
    for (const LengthCurve& curve : c.lengthCurves) {
        if (!curve.present) {
            continue;
        }
        const std::string name = Kelvin(curve.temperature);
        // Both sizes bound the loop, so a curve shorter than the speeds is cut off rather than
        // read past its end.
        for (std::size_t i = 0; i < c.speeds.size() && i < curve.length.size(); ++i) {
            csv.Row(kLength, name, c.speeds[i], curve.length[i]);
        }
    }
    for (const LengthCurve& curve : c.lengthCurves) {
        if (curve.present && curve.crossingInRange) {
            // The crossing is the speed at which this curve's tuned length equals the pipe's, so
            // its y is Lt.
            csv.Row(kLength, "crossing " + Kelvin(curve.temperature), curve.crossing, c.pipe.Lt);
        }
    }
    csv.Row(kLength, "design point", c.designSpeed, c.designLength);
    // Two points are enough for a level line; front and back may not be called on an empty vector.
    if (!c.speeds.empty()) {
        csv.Row(kLength, "this pipe Lt", c.speeds.front(), c.pipe.Lt);
        csv.Row(kLength, "this pipe Lt", c.speeds.back(), c.pipe.Lt);
    }

    constexpr std::string_view kSpeed = "speed_rpm_vs_temperature_K";
    for (std::size_t i = 0; i < c.temperatures.size() && i < c.speedByTemperature.size(); ++i) {
        csv.Row(kSpeed, "this pipe", c.temperatures[i], c.speedByTemperature[i]);
    }
    csv.Row(kSpeed, "design Tk", c.pipe.Tk, c.speedAtTk);
    csv.Row(kSpeed, "gas temperature", c.pipe.gasTemperature, c.tunedSpeed);

    constexpr std::string_view kTiming = "speed_rpm_vs_crank_angle_deg";
    const double r = c.chosenSpeed;
    csv.Row(kTiming, "EO", c.timing.EO, r);
    csv.Row(kTiming, "TO", c.timing.TO, r);
    csv.Row(kTiming, "BDC", 180, r);
    csv.Row(kTiming, "TC", c.timing.TC, r);
    csv.Row(kTiming, "EC", c.timing.EC, r);
    // A window is two rows with the same series and speed, which plot as a level stretch from its
    // first angle to its last.
    csv.Row(kTiming, "suction wave", c.suction.from, r);
    csv.Row(kTiming, "suction wave", c.suction.to, r);
    csv.Row(kTiming, "plugging wave", c.plugging.from, r);
    csv.Row(kTiming, "plugging wave", c.plugging.to, r);
    // Unlike the rows above, these take the band's own speeds as y, not the chosen speed.
    csv.Row(kTiming, "working band low", c.timing.TC, c.band.low);
    csv.Row(kTiming, "working band high", c.timing.EC, c.band.high);
    // text() returns a reference to the member, so without the move the whole table would be
    // copied.
    return std::move(csv.text());
}

}  // namespace ostivo
