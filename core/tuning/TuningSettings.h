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

// The typed length field of section `index` (0 for L01 to 6 for L67).
constexpr TuningField LengthField(std::size_t index) {
    return static_cast<TuningField>(static_cast<int>(TuningField::L01) + static_cast<int>(index));
}

// What is wrong with the tuning's inputs: the field, and one line that names it and says why.
struct TuningProblem {
    TuningField field = TuningField::Design;
    std::string reason;

    bool operator==(const TuningProblem&) const = default;
};

// The pipe for `design` and `settings`, every number read as the program reads a typed number
// (the first comma, or the user's own separator, stands for the point). A field that is empty,
// not a number, zero, negative or beyond the range of numbers is refused, and so is a transfer
// duration not below the exhaust duration, or a design figure the tuning cannot work from.
std::variant<TuningPipe, TuningProblem> ReadTuningPipe(const DesignState& design,
                                                       const TuningSettings& settings,
                                                       std::string_view decimalSeparator = ".");

// The name a person knows a field by, as problems name it: "Transfer duration Qt", "L12", ...
std::string_view TuningFieldName(TuningField field);

}  // namespace ostivo
