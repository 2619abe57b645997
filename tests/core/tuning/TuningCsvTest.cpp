/*
 * Checks the CSV text behind the tuning plots by reading it back and comparing it with the curves
 * it was written from. The curves come from CurvesFor, pass through TuningCsv and are parsed by
 * ReadBack into points by plot and series, so the tests look figures up by the names in the file.
 * Figures taken straight from the curves must match exactly; the crossings, worked out again from
 * the formula, only within a tolerance. A second test covers repeatable output and a temperature
 * that has no curve.
 */
#include "TuningCsv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TuningDesigns.h"

namespace ostivo {
namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// The CSV read back as a person's spreadsheet would: one header, four fields a row, numbers
// that parse whole. Points by plot and series, in file order.
std::map<std::string, std::map<std::string, std::vector<Point>>> ReadBack(const std::string& csv) {
    std::map<std::string, std::map<std::string, std::vector<Point>>> plots;
    std::istringstream in(csv);
    std::string line;
    // EXPECT and ADD_FAILURE are used here because the ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "plot,series,x,y");
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        // A malformed row fails the test but is skipped, so fields[2] and fields[3] exist below
        // and the remaining rows are still read.
        if (fields.size() != 4) {
            ADD_FAILURE() << line;
            continue;
        }
        Point p;
        for (const auto& [text, value] : {std::pair{fields[2], &p.x}, std::pair{fields[3], &p.y}}) {
            // from_chars ignores the locale and takes no leading blank or plus sign; comparing end
            // with the end of the text also rejects trailing characters.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), *value);
            EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << line;
        }
        plots[fields[0]][fields[1]].push_back(p);
    }
    return plots;
}

TEST(TuningCsv, TheNumbersBehindThePlotsReadBackExactly) {
    const DesignState design = Calculated();
    const TuningCurves c = CurvesFor(design);
    const std::string csv = TuningCsv(c);
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n');
    auto plots = ReadBack(csv);
    ASSERT_EQ(plots.size(), 3u);

    auto& lengths = plots["length_mm_vs_speed_rpm"];
    for (const LengthCurve& curve : c.lengthCurves) {
        char name[64];
        // This name serves only the failure message; 17 significant digits identify any double.
        std::snprintf(name, sizeof name, "T=%.17g K", curve.temperature);
        // The shortest form of the temperature reads back as the same double.
        std::string found;
        for (const auto& [series, points] : lengths) {
            // The prefix test passes over the "crossing T=" series, and stod stops at the blank
            // before the K.
            if (series.rfind("T=", 0) == 0 && std::stod(series.substr(2)) == curve.temperature) {
                found = series;
            }
        }
        ASSERT_FALSE(found.empty()) << name;
        const auto& points = lengths[found];
        ASSERT_EQ(points.size(), kSpeedPoints);
        for (std::size_t i = 0; i < kSpeedPoints; ++i) {
            EXPECT_EQ(points[i].x, c.speeds[i]);
            EXPECT_EQ(points[i].y, curve.length[i]);
        }
        // Each within the speeds plotted crosses this pipe's length.
        ASSERT_EQ(lengths["crossing " + found].size(), 1u);
        // The speed at which this pipe is tuned at the curve's temperature, 185 being the design's
        // Qep. At 805.9704 K the wave speed is about 569.07 m/s, which with Lt 1169.7519 mm gives
        // about 7500 rpm.
        const double crossing =
            1000 * std::sqrt(287 * curve.temperature * 1.4) * 185 / (12 * design.Lt);
        EXPECT_NEAR(lengths["crossing " + found][0].x, crossing, 1e-9 * crossing);
        EXPECT_EQ(lengths["crossing " + found][0].y, design.Lt);
    }
    ASSERT_EQ(lengths["design point"].size(), 1u);
    EXPECT_EQ(lengths["design point"][0].x, 7500);
    EXPECT_EQ(lengths["design point"][0].y, 1169.7519);
    EXPECT_EQ(lengths["this pipe Lt"].size(), 2u);
    // Five temperature curves, their five crossings, the design point and this pipe's Lt. An
    // unexpected extra series would show up here.
    EXPECT_EQ(lengths.size(), 5u + 5u + 2u);

    auto& speeds = plots["speed_rpm_vs_temperature_K"];
    ASSERT_EQ(speeds["this pipe"].size(), kTemperaturePoints);
    EXPECT_EQ(speeds["this pipe"].front().x, 500);
    EXPECT_EQ(speeds["this pipe"].back().x, 1200);
    // Temperatures run in steps of 5 K from 500, so index 61 is 805 K.
    EXPECT_EQ(speeds["this pipe"][61].y, c.speedByTemperature[61]);
    ASSERT_EQ(speeds["design Tk"].size(), 1u);
    EXPECT_EQ(speeds["design Tk"][0].x, 805.9704);

    auto& timing = plots["speed_rpm_vs_crank_angle_deg"];
    // Both ports are open symmetrically about 180 degrees: Qep 185 gives 180 -/+ 92.5 for EO and
    // EC, and Qt 130 gives 180 -/+ 65 for TO and TC.
    const std::map<std::string, double> events{
        {"EO", 87.5}, {"TO", 115}, {"BDC", 180}, {"TC", 245}, {"EC", 272.5}};
    for (const auto& [event, angle] : events) {
        ASSERT_EQ(timing[event].size(), 1u) << event;
        EXPECT_EQ(timing[event][0].x, angle);
        EXPECT_EQ(timing[event][0].y, 7500);
    }
    ASSERT_EQ(timing["plugging wave"].size(), 2u);
    EXPECT_NEAR(timing["plugging wave"][1].x, 272.5, 1e-4);
    ASSERT_EQ(timing["working band low"].size(), 1u);
    EXPECT_EQ(timing["working band low"][0].y, c.band.low);
    EXPECT_EQ(timing["working band high"][0].y, c.band.high);
}

TEST(TuningCsv, SameCurvesSameBytesAndCurvesWithoutATemperatureLeftOut) {
    DesignState design = Calculated();
    EXPECT_EQ(TuningCsv(CurvesFor(design)), TuningCsv(CurvesFor(design)));
    // A typed gas temperature is at least 250 K; the design's Tk, as edit mode takes it, is not.
    design.Tk = 100;
    auto plots = ReadBack(TuningCsv(CurvesFor(design)));
    int curves = 0;
    for (const auto& [series, points] : plots["length_mm_vs_speed_rpm"]) {
        if (series.rfind("T=", 0) == 0) {
            ++curves;
            EXPECT_GT(std::stod(series.substr(2)), 0) << series;
        }
    }
    // The curves stand 75 K apart around Tk: -50, 25, 100, 175 and 250 K, and the first is left
    // out.
    EXPECT_EQ(curves, 4);
}

}  // namespace
}  // namespace ostivo
