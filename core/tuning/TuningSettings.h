#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "DesignState.h"
#include "EngineSimulation.h"
#include "TuningModel.h"

namespace ostivo {

// Which pipe the tuning is about.
enum class TuningMode {
    ThisDesign,    // the design's own lengths and tuned length
    TypedLengths,  // lengths the user typed, e.g. measured on an existing pipe
};

// The simulation panel's inputs: the solver's settings, the speed of a single run and the
// sweep's range as shares of the design speed r.
struct SimulationInputs {
    simulation::SimulationSettings settings;
    double rpm = 0;  // the single run's speed; 0: the design's r
    double sweepFrom = 0.6;
    double sweepTo = 1.4;
    int sweepCount = 41;

    bool operator==(const SimulationInputs&) const = default;
};

// The tuning window's inputs, as typed. They last with the design (and go into its file).
struct TuningSettings {
    std::string transferDuration = "130";  // Qt, degrees
    std::string gasTemperature;            // K; empty: the design's Tk
    TuningMode mode = TuningMode::ThisDesign;
    std::array<std::string, 7> lengths;  // L01 to L67, mm; read only with TypedLengths
    SimulationInputs simulation;         // into design files only when not the defaults

    bool operator==(const TuningSettings&) const = default;
};

// The input a problem is about.
enum class TuningField {
    Design,  // a figure of the design itself
    TransferDuration,
    GasTemperature,
    L01,
    L12,
    L23,
    L34,
    L45,
    L56,
    L67,
};

// The typed length field of calculated section `index` (0 for L01 to 6 for L67).
constexpr TuningField LengthField(std::size_t index) {
    return static_cast<TuningField>(static_cast<int>(TuningField::L01) + static_cast<int>(index));
}

// What is wrong with the tuning's inputs: the field, and one line that names it and says why.
struct TuningProblem {
    TuningField field = TuningField::Design;
    std::string reason;

    bool operator==(const TuningProblem&) const = default;
};

// The physical range of each typed figure. The plots follow a typed value only once it lies
// within its range, so the keystrokes on the way to a figure ("4" and "40" of "400") that make no
// two-stroke move nothing.
//
// Transfers open after the exhaust, so they stay open for less than it; below 60 degrees they
// could not fill the cylinder at any speed a pipe is tuned for (engines run 110 to 140).
inline constexpr double kShortestTransferDuration = 60;  // degrees
// The pipe's gas from a cold start on a frosty day to the hottest mean a running pipe reaches
// (the burnt gas leaves the cylinder at 1,000 to 1,800 K and cools along the pipe).
inline constexpr double kColdestGas = 250;   // K
inline constexpr double kHottestGas = 1500;  // K
// A section as measured on a pipe: a millimetre is the tape's resolution, and a two-stroke's
// whole pipe is shorter than 5 m even at the lowest speeds worth tuning for.
inline constexpr double kShortestSection = 1;    // mm
inline constexpr double kLongestSection = 5000;  // mm

// The pipe for `design` and `settings`, every number read as the program reads a typed number
// (the first comma, or the user's own separator, stands for the point). A field that is empty,
// not a number, beyond the range of numbers or outside its physical range above is refused, and
// so is a transfer duration not below the exhaust duration, or a design figure the tuning cannot
// work from.
std::variant<TuningPipe, TuningProblem> ReadTuningPipe(const DesignState& design,
                                                       const TuningSettings& settings,
                                                       std::string_view decimalSeparator = ".");
// The same for the pipe as built, `built`, which "this design" judges: its tuned length is the
// design's Lt, moved by as much as `built` is longer or shorter than the calculated sections from
// the port to the end of the baffle cone. Typed lengths are the calculated sections' (one field
// each), measured on a pipe.
std::variant<TuningPipe, TuningProblem> ReadTuningPipe(const DesignState& design,
                                                       const PipeSections& built,
                                                       const TuningSettings& settings,
                                                       std::string_view decimalSeparator = ".");

// The name a person knows a field by, as problems name it: "Transfer duration Qt", "L12", ...
std::string_view TuningFieldName(TuningField field);

}  // namespace ostivo
