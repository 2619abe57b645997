/*
 * Computes the wave acoustics of a pipe from closed formulas and gathers them as arrays and
 * figures to plot. ComputeTuningCurves refuses unusable inputs first, then fills the length
 * curves, the speed by temperature, and the wave windows with the working band. PartEndsOf
 * supplies the distances and PortTimingFor the angles that ReturnAngle joins for the windows.
 * Figures pass through one FiniteFigures object, whose verdict is read once at the end.
 */
#include "TuningModel.h"

#include <algorithm>
#include <cmath>

namespace ostivo {

namespace {

// Collects whether every figure computed stayed finite; the inputs are checked before, so a
// non-finite figure can only come from a magnitude beyond the range of a double.
class FiniteFigures {
  public:
    // Returns the value unchanged so that it can wrap an expression in place. One non-finite value
    // leaves finite_ false for good.
    double operator()(double value) {
        finite_ = finite_ && std::isfinite(value);
        return value;
    }
    bool finite() const { return finite_; }

  private:
    bool finite_ = true;
};

bool Usable(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

double WaveSpeed(double temperature) {
    return std::sqrt(287 * temperature * 1.4);
}

// The crank turns 6 r degrees a second and the wave covers the length twice, hence 12; 1000 turns
// metres into millimetres. For 500 m/s, 180 degrees and 9000 rpm the length is 833.3 mm.
double TunedLength(double waveSpeed, double exhaustDuration, double speed) {
    return 1000 * waveSpeed * exhaustDuration / (12 * speed);
}

double TunedSpeed(double waveSpeed, double exhaustDuration, double tunedLength) {
    return 1000 * waveSpeed * exhaustDuration / (12 * tunedLength);
}

// Durations of 190 and 130 degrees give EO 85, TO 115, TC 245 and EC 275.
PortTiming PortTimingFor(double exhaustDuration, double transferDuration) {
    PortTiming timing;
    timing.EO = 180 - exhaustDuration / 2;
    timing.EC = 180 + exhaustDuration / 2;
    timing.TO = 180 - transferDuration / 2;
    timing.TC = 180 + transferDuration / 2;
    return timing;
}

// At the tuned speed, a distance equal to the tuned length returns exactly at EC, since the added
// angle is then the exhaust duration.
double ReturnAngle(const PortTiming& timing, double distance, double speed, double waveSpeed) {
    return timing.EO + 12 * speed * distance / (1000 * waveSpeed);
}

PartEnds PartEndsOf(const PipeSections& sections) {
    PartEnds ends;
    double at = 0;
    bool pastHeader = false;
    for (const Section& section : sections) {
        at += section.length;
        // Once another kind of section has been met, a later header section no longer moves the
        // header's end.
        pastHeader = pastHeader || section.kind != SectionKind::Header;
        if (!pastHeader) {
            ends.header = at;
        }
        if (section.kind == SectionKind::Cone) {
            ends.diffusor = at;
        } else if (section.kind == SectionKind::Belly) {
            ends.belly = at;
        } else if (section.kind == SectionKind::BaffleCone) {
            ends.baffle = at;
            ends.baffleLength += section.length;
        }
    }
    // The order matters: each end is raised to the one before it, already raised itself. A header
    // of 100 mm followed directly by a 200 mm baffle cone gives diffusor and belly ends of 100 and
    // a baffle end of 300.
    ends.diffusor = std::max(ends.diffusor, ends.header);
    ends.belly = std::max(ends.belly, ends.diffusor);
    ends.baffle = std::max(ends.baffle, ends.belly);
    return ends;
}

std::variant<TuningCurves, TuningFault> ComputeTuningCurves(const TuningPipe& pipe,
                                                            std::optional<double> chosenSpeed) {
    const double speed = chosenSpeed.value_or(pipe.r);
    if (!Usable(speed)) {
        return TuningFault{"The speed for the wave timing must be a number above 0 rpm."};
    }
    bool usable = Usable(pipe.r) && Usable(pipe.Qep) && Usable(pipe.Tk) && Usable(pipe.designLt) &&
                  Usable(pipe.gasTemperature) && Usable(pipe.Qt) && Usable(pipe.Lt);
    usable = usable && !pipe.sections.empty();
    for (const Section& section : pipe.sections) {
        usable = usable && Usable(section.length);
    }
    if (!usable) {
        return TuningFault{"The pipe's figures must all be numbers above 0."};
    }

    FiniteFigures f;
    TuningCurves c;
    c.pipe = pipe;
    c.a = f(WaveSpeed(pipe.gasTemperature));
    c.tunedSpeed = f(TunedSpeed(c.a, pipe.Qep, pipe.Lt));

    const double lowSpeed = f(0.6 * pipe.r);
    const double highSpeed = f(1.4 * pipe.r);
    const double speedSpan = f(highSpeed - lowSpeed);
    c.speeds.resize(kSpeedPoints);
    for (std::size_t i = 0; i < kSpeedPoints; ++i) {
        c.speeds[i] = f(lowSpeed +
                        speedSpan * static_cast<double>(i) / static_cast<double>(kSpeedPoints - 1));
    }
    // Set outright so that rounding in the interpolation cannot move the last point off the limit
    // that crossingInRange is tested against.
    c.speeds.back() = highSpeed;
    for (std::size_t k = 0; k < kTemperatureOffsets.size(); ++k) {
        LengthCurve& curve = c.lengthCurves[k];
        curve.temperature = f(pipe.gasTemperature + kTemperatureOffsets[k]);
        // A gas at 140 K has no curve for the -150 offset. Taking the root of -10 K would give NaN
        // and turn the whole result into a fault. The skipped curve's length stays empty, so check
        // present before indexing it.
        curve.present = curve.temperature > 0;
        if (!curve.present) {
            continue;
        }
        const double a = f(WaveSpeed(curve.temperature));
        curve.length.resize(kSpeedPoints);
        for (std::size_t i = 0; i < kSpeedPoints; ++i) {
            curve.length[i] = f(TunedLength(a, pipe.Qep, c.speeds[i]));
        }
        curve.crossing = f(TunedSpeed(a, pipe.Qep, pipe.Lt));
        curve.crossingInRange = curve.crossing >= lowSpeed && curve.crossing <= highSpeed;
    }
    c.designSpeed = pipe.r;
    c.designLength = pipe.designLt;

    c.temperatures.resize(kTemperaturePoints);
    c.speedByTemperature.resize(kTemperaturePoints);
    for (std::size_t i = 0; i < kTemperaturePoints; ++i) {
        // Multiplying by the index, rather than adding steps up, ends on 1200 K at i = 140.
        const double temperature = kLowestTemperature + kTemperatureStep * static_cast<double>(i);
        c.temperatures[i] = temperature;
        c.speedByTemperature[i] = f(TunedSpeed(WaveSpeed(temperature), pipe.Qep, pipe.Lt));
    }
    c.speedAtTk = f(TunedSpeed(f(WaveSpeed(pipe.Tk)), pipe.Qep, pipe.Lt));

    const PartEnds ends = PartEndsOf(pipe.sections);
    const double header = f(ends.header);
    const double diffusorEnd = f(ends.diffusor);
    const double bellyEnd = f(ends.belly);
    c.chosenSpeed = speed;
    c.timing = PortTimingFor(pipe.Qep, pipe.Qt);
    c.suction = {f(ReturnAngle(c.timing, header, speed, c.a)),
                 f(ReturnAngle(c.timing, diffusorEnd, speed, c.a))};
    // The window closes at Lt, not at ends.baffle, because the pipe's tuned length can differ from
    // the sum of its rounded sections.
    c.plugging = {f(ReturnAngle(c.timing, bellyEnd, speed, c.a)),
                  f(ReturnAngle(c.timing, pipe.Lt, speed, c.a))};

    c.band.xm = f(bellyEnd + ends.baffleLength / 2);
    // This is ReturnAngle solved for speed. With EO 85, TC 245, EC 275, a = 500 and xm = 800, the
    // band runs from about 8333 to 9896 rpm.
    c.band.low = f((c.timing.TC - c.timing.EO) * 1000 * c.a / (12 * c.band.xm));
    c.band.high = f((c.timing.EC - c.timing.EO) * 1000 * c.a / (12 * c.band.xm));

    if (!f.finite()) {
        return TuningFault{"The pipe's figures lead beyond the range of numbers."};
    }
    return c;
}

}  // namespace ostivo
