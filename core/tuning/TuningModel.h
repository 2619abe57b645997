#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "PipeSections.h"

namespace ostivo {

// The acoustics of the chamber with the calculation's own constants, so that the design point
// comes back exactly: a pressure wave leaves the port when the exhaust opens, runs to a section
// of the pipe and back, and returns after 2x / a seconds, i.e. 12 r x / (1000 a) crank degrees.

// Speed of a pressure wave in the exhaust gas at `temperature` K, m/s: sqrt(287 T 1.4).
double WaveSpeed(double temperature);
// Tuned length in mm for a wave speed (m/s), an exhaust duration (degrees) and an engine speed
// (rpm): 1000 a Qep / (12 r).
double TunedLength(double waveSpeed, double exhaustDuration, double speed);
// The engine speed in rpm at which a pipe of `tunedLength` mm is tuned: 1000 a Qep / (12 Lt).
double TunedSpeed(double waveSpeed, double exhaustDuration, double tunedLength);

// Port events in degrees after top dead centre, symmetric about bottom dead centre.
struct PortTiming {
    double EO = 0;  // exhaust opens
    double EC = 0;  // exhaust closes
    double TO = 0;  // transfers open
    double TC = 0;  // transfers close
};
PortTiming PortTimingFor(double exhaustDuration, double transferDuration);

// The crank angle at which a wave reflected `distance` mm from the piston is back at the port:
// EO + 12 r x / (1000 a).
double ReturnAngle(const PortTiming& timing, double distance, double speed, double waveSpeed);

// A stretch of crank angles, from the first return to the last.
struct AngleWindow {
    double from = 0;
    double to = 0;
};

// The speeds at which the middle of the divergent cone (xm, mm from the piston) returns its
// wave between the transfers' and the exhaust's closing: an acoustic estimate.
struct WorkingBand {
    double xm = 0;    // mm
    double low = 0;   // rpm: returns at TC
    double high = 0;  // rpm: returns at EC
};

// The pipe the tuning works from, every figure checked finite and above zero.
struct TuningPipe {
    double r = 0;               // rpm, the design's tuned speed
    double Qep = 0;             // degrees, exhaust duration
    double Tk = 0;              // K, the design's exhaust gas temperature
    double designLt = 0;        // mm, the design's tuned length
    double gasTemperature = 0;  // K, the temperature the pipe is judged at
    double Qt = 0;              // degrees, transfer duration, below Qep
    PipeSections sections;      // the pipe as built, or the calculated one with measured lengths
    double Lt = 0;  // mm, this pipe's tuned length: piston to the end of the baffle cone
};

inline constexpr std::size_t kSpeedPoints = 201;        // 0.6 r to 1.4 r
inline constexpr std::size_t kTemperaturePoints = 141;  // 500 K to 1200 K, every 5 K
inline constexpr double kLowestTemperature = 500;
inline constexpr double kHighestTemperature = 1200;
inline constexpr double kTemperatureStep = 5;
// Plot 1's curves: the gas temperature and 75 K and 150 K either side.
inline constexpr std::array<double, 5> kTemperatureOffsets{-150, -75, 0, 75, 150};

// Tuned length against engine speed at one gas temperature, and where this pipe's length
// meets it. A temperature at or below 0 K has no curve.
struct LengthCurve {
    double temperature = 0;  // K
    bool present = false;
    std::vector<double> length;    // mm, one for each of TuningCurves::speeds
    double crossing = 0;           // rpm at which this pipe is tuned at this temperature
    bool crossingInRange = false;  // the crossing lies within the plotted speeds
};

// Everything the tuning window plots, as plain arrays.
struct TuningCurves {
    TuningPipe pipe;
    double a = 0;           // m/s at the gas temperature
    double tunedSpeed = 0;  // rpm, this pipe at the gas temperature

    // Tuned length against engine speed.
    std::vector<double> speeds;  // rpm, 0.6 r to 1.4 r
    std::array<LengthCurve, 5> lengthCurves;
    double designSpeed = 0;   // the design point: r
    double designLength = 0;  //                    and the design's Lt

    // This pipe's tuned speed against gas temperature.
    std::vector<double> temperatures;  // K, 500 to 1200
    std::vector<double> speedByTemperature;
    double speedAtTk = 0;  // the design's Tk marked

    // Wave timing for the chosen speed.
    double chosenSpeed = 0;
    PortTiming timing;
    AngleWindow suction;   // reflected along the diffusor: the header's end to the last cone's
    AngleWindow plugging;  // reflected along the baffle cone: the belly's end to Lt
    WorkingBand band;
};

// Why figures could not be had; a line a person reads.
struct TuningFault {
    std::string reason;
};

// Where the parts of a pipe end along its centreline from the port, mm: the header (all the
// header sections from the port), the diffusor (the last cone), the belly (the last belly
// section) and the baffle cone (the last one). A part the pipe lacks ends where the one before
// it does. With them the baffle cone's whole length, summed over its sections.
struct PartEnds {
    double header = 0;
    double diffusor = 0;
    double belly = 0;
    double baffle = 0;
    double baffleLength = 0;
};
PartEnds PartEndsOf(const PipeSections& sections);

// The curves for `pipe`, the wave timing at `chosenSpeed` (the design's r when none). A chosen
// speed that is not above zero, or figures beyond the range of a double, give a fault.
std::variant<TuningCurves, TuningFault> ComputeTuningCurves(
    const TuningPipe& pipe, std::optional<double> chosenSpeed = std::nullopt);

}  // namespace ostivo
