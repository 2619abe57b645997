/*
 * Writes simulation results as CSV text, one table for a sweep and one for the pressures over a
 * cycle. Both build a single string row by row and send their floating-point figures through
 * AppendNumber, while integers go through std::to_string.
 */
#include "SimulationCsv.h"

#include <array>
#include <charconv>

namespace ostivo::simulation {

namespace {

// std::to_chars ignores the locale, so a decimal comma can't break the columns. The shortest form
// of a double takes at most 24 characters, so the 32 of the buffer suffice and the error code
// needs no check.
void AppendNumber(std::string& out, double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

std::string SweepCsv(const std::vector<SpeedResult>& sweep) {
    // The names here and the appends below must keep the same order; nothing ties them together
    // but position.
    std::string csv =
        "rpm,plugging_bar,suction_bar,cycles,delivery_ratio,pipe_mean_K,imep_bar,bmep_bar,"
        "power_kW,power_hp,torque_Nm,trapping_efficiency,charging_efficiency,eo_bar\n";
    for (const SpeedResult& r : sweep) {
        AppendNumber(csv, r.rpm);
        csv += ',';
        AppendNumber(csv, r.plugging);
        csv += ',';
        AppendNumber(csv, r.suction);
        csv += ',';
        csv += std::to_string(r.cycles);
        csv += ',';
        AppendNumber(csv, r.deliveryRatio);
        csv += ',';
        AppendNumber(csv, r.pipeMeanTemperature);
        for (const double figure : {r.imep, r.bmep, r.brakePower, r.brakePowerHp, r.torque,
                                    r.trappingEfficiency, r.chargingEfficiency, r.eoPressure}) {
            csv += ',';
            AppendNumber(csv, figure);
        }
        csv += '\n';
    }
    return csv;
}

std::string TraceCsv(const SpeedResult& run) {
    std::string csv = "crank_deg,port_bar,cylinder_bar,crankcase_bar\n";
    // The port's trace sets the number of rows, so the cylinder's and the crankcase's must be at
    // least as long.
    for (std::size_t degree = 0; degree < run.portPressure.size(); ++degree) {
        csv += std::to_string(degree);
        csv += ',';
        AppendNumber(csv, run.portPressure[degree]);
        csv += ',';
        AppendNumber(csv, run.cylinderPressure[degree]);
        csv += ',';
        AppendNumber(csv, run.crankcasePressure[degree]);
        csv += '\n';
    }
    return csv;
}

}  // namespace ostivo::simulation
