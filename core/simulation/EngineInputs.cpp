// What the simulation takes: the checks of its inputs, the pipe as sections and the port timing.
#include "EngineSimulation.h"

#include <array>
#include <charconv>
#include <cmath>

#include "EngineModel.h"

namespace ostivo::simulation {

namespace {

// The shortest text that reads back as `value`: the bounds below as they are written.
std::string Shortest(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

}  // namespace

const std::vector<SettingRange>& SettingRanges() {
    using S = SimulationSettings;
    // What a two-stroke's pipe, cylinder and crankcase hold, with room around the usual figures
    // to study a change; beyond them the model would run gases and engines that do not exist
    // (a gas constant of 1e-300 gives sound at a crawl and the same rows at every speed).
    static const std::vector<SettingRange> ranges = {
        // Air is 287, burnt mixtures of petrol, methanol or nitromethane with air 270 to 310.
        {"The gas constant R", "J/(kg K)", 200, 400, &S::gasConstant},
        // Hot burnt gas is about 1.3, cold air 1.4; no gas has more than 5/3 (a monatomic one).
        {"The ratio of specific heats", "", 1.1, 1.67, &S::gamma},
        // Two-strokes are built with 5 (old industrial, counted from the exhaust's closing) to
        // 20 (compression ignition); 2 and 30 bound any cylinder.
        {"The compression ratio", "", 2, 30, &S::compressionRatio},
        // About 1.5 bar at a closed throttle, 4 to 8 at full load, 15 for a supercharged racer.
        {"The cylinder pressure at EO", "bar", 1, 20, &S::exhaustPressure},
        // Burnt gas at the exhaust's opening is 1,000 to 1,800 K.
        {"The cylinder temperature at EO", "K", 600, 2500, &S::exhaustTemperature},
        // Ports pass 0.6 to 0.9 of their area; 1 is an ideal nozzle.
        {"The exhaust port discharge coefficient", "", 0.3, 1, &S::exhaustDischarge},
        // The transfers open 0.8 to 2 times the exhaust port's area.
        {"The transfer area", "of the exhaust port's", 0.3, 4, &S::transferAreaFactor},
        {"The transfer discharge coefficient", "", 0.3, 1, &S::transferDischarge},
        // 1.3 to 4 swept volumes: primary compression ratios of 1.25 to 1.8.
        {"The crankcase volume", "swept volumes", 1, 10, &S::crankcaseVolumeFactor},
        // 1.2 to 1.6 bar in a crankcase-scavenged engine; more takes a blower.
        {"The crankcase pressure at TO", "bar", 0.5, 4, &S::crankcasePressure},
        // From cold air drawn in to a crankcase heated by the engine.
        {"The crankcase temperature at TO", "K", 250, 600, &S::crankcaseTemperature},
        // 0.5 bar is some 5,500 m up; the highest weather at sea level is about 1.085.
        {"The ambient pressure", "bar", 0.5, 1.2, &S::ambientPressure},
        // The coldest and the hottest air an engine runs in: -53 to +57 degrees Celsius.
        {"The ambient temperature", "K", 220, 330, &S::ambientTemperature},
    };
    return ranges;
}

const std::vector<LossRange>& LossRanges() {
    using L = PipeLossSettings;
    static const std::vector<LossRange> ranges = {
        // A smooth tube runs 0.003 to 0.008 in the turbulent flow of a pipe (Re 1e4 to 1e6);
        // weld beads, a cast header or rust may double it. 0.05 is beyond the roughest pipe's.
        {{"The pipe's Fanning friction factor", "(0 takes it from the Reynolds number)", 0, 0.05,
          nullptr},
         &L::frictionFactor},
        // From a cold pipe in winter air to a header glowing red.
        {{"The pipe's wall temperature", "K", 250, 1500, nullptr}, &L::wallTemperature},
    };
    return ranges;
}

std::string SettingRange::Reason() const {
    std::string reason = name;
    reason += " must be from ";
    reason += Shortest(low);
    reason += " to ";
    reason += Shortest(high);
    if (*unit != '\0') {
        reason += ' ';
        reason += unit;
    }
    reason += '.';
    return reason;
}

std::optional<std::string> Validate(const SimulationSettings& s) {
    if (s.cells < 50 || s.cells > 2000) {
        return "The number of cells must be from 50 to 2000.";
    }
    if (!(s.cfl > 0.0 && s.cfl <= 1.0)) {
        return "The Courant number must be above 0 and at most 1.";
    }
    for (const SettingRange& range : SettingRanges()) {
        const double value = s.*range.member;
        if (!(value >= range.low && value <= range.high)) {
            return range.Reason();
        }
    }
    for (const LossRange& loss : LossRanges()) {
        const double value = s.losses.*loss.member;
        if (!(value >= loss.range.low && value <= loss.range.high)) {
            return loss.range.Reason();
        }
    }
    if (!(s.convergence > 0.0 && s.convergence < 1.0) || s.convergedCycles < 1 || s.maxCycles < 1 ||
        s.maxCycles > 1000 || s.convergedCycles >= s.maxCycles) {
        return "The convergence test needs a tolerance between 0 and 1 and fewer converged "
               "cycles than the cycle cap (at most 1000).";
    }
    if (s.sweepChunk < 1) {
        return "A sweep chunk holds at least one speed.";
    }
    if (auto reason = Validate(s.cycle)) {
        return reason;
    }
    if (auto reason = Validate(s.scavenging)) {
        return reason;
    }
    return std::nullopt;
}

std::optional<std::string> Validate(const PipeSections& pipe, const EngineData& engine,
                                    const SimulationSettings& settings) {
    if (auto reason = Validate(settings)) {
        return reason;
    }
    double total = 0;
    for (const Section& section : pipe) {
        if (!(section.length >= 0.0 && section.length < 1e5)) {
            return "Every section length must be from 0 to 100 m.";
        }
        total += section.length;
    }
    if (!(total > 0.0)) {
        return "The pipe has no length.";
    }
    for (const Section& section : pipe) {
        for (const double d : {section.d1, section.d2}) {
            if (!(d > 0.0 && d < 1e4)) {
                return "Every diameter must be positive and below 10 m.";
            }
        }
    }
    if (!Positive(engine.sweptVolume)) {
        return "The swept volume must be positive.";
    }
    if (!(engine.exhaustDuration > 0.0 && engine.exhaustDuration < 360.0)) {
        return "The exhaust duration must be above 0 and below 360 degrees.";
    }
    if (!(engine.transferDuration > 0.0 && engine.transferDuration <= engine.exhaustDuration)) {
        return "The transfer duration must be above 0 and at most the exhaust duration.";
    }
    if (!Positive(engine.exhaustPortArea)) {
        return "The exhaust port area must be positive.";
    }
    if (!Positive(engine.pipeTemperature)) {
        return "The pipe temperature must be positive.";
    }
    return std::nullopt;
}

std::vector<DuctSection> DuctSectionsOf(const PipeSections& pipe) {
    const double m = 1e-3;
    std::vector<DuctSection> duct;
    duct.reserve(pipe.size());
    for (const Section& section : pipe) {
        duct.push_back({section.length * m, section.d1 * m, section.d2 * m});
    }
    return duct;
}

// Both ports are symmetrical about bottom dead centre at 180 degrees: a duration of 130 gives 115
// and 245. The values follow the member order of PortTiming, with the exhaust pair first.
PortTiming Timing(const EngineData& e) {
    return {180.0 - e.exhaustDuration / 2.0, 180.0 + e.exhaustDuration / 2.0,
            180.0 - e.transferDuration / 2.0, 180.0 + e.transferDuration / 2.0};
}

}  // namespace ostivo::simulation
