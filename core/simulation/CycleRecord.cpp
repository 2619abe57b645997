// The bookkeeping of a run's cycles: the trace, the convergence test and the port's figures.
#include "CycleRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "EngineModel.h"

namespace ostivo::simulation {

void PortTrace::Sample(int cycle, double mid, double pressure, const Duct& duct) {
    const double absoluteMid = 360.0 * cycle + mid;
    if (!havePrevious_) {
        // The first sample has nothing before it, so a previous one of equal pressure is placed
        // just below degree 0. The loop then starts at degree 0 itself: a first midpoint at 0.4
        // still fills it.
        previousMid_ = std::min(absoluteMid, 0.0) - 1e-9;
        previousPressure_ = pressure;
        havePrevious_ = true;
    }
    // Takes the whole degrees after the previous midpoint up to and including this one. From 10.6
    // to 12.2 these are 11 (w = 0.25) and 12 (w = 0.875), and the next call goes on at 13.
    for (double degree = std::floor(previousMid_) + 1.0; degree <= absoluteMid; degree += 1.0) {
        const double w = (degree - previousMid_) / (absoluteMid - previousMid_);
        const double p = previousPressure_ + w * (pressure - previousPressure_);
        const double inCycle = std::clamp(degree - 360.0 * cycle, 0.0, 359.0);
        trace_[static_cast<std::size_t>(inCycle)] = p / kPascalsPerBar;
        temperatureSum_ += duct.MeanTemperature();
    }
    previousMid_ = absoluteMid;
    previousPressure_ = pressure;
}

void PortTrace::EndCycle(int cycle, const Duct& duct) {
    const double cycleEnd = 360.0 * (cycle + 1);
    for (double degree = std::floor(previousMid_) + 1.0; degree < cycleEnd; degree += 1.0) {
        trace_[static_cast<std::size_t>(degree - 360.0 * cycle)] =
            previousPressure_ / kPascalsPerBar;
        temperatureSum_ += duct.MeanTemperature();
    }
    // Moves the mark to the last degree filled, so that the next cycle's first sample starts at
    // its own degree 0.
    previousMid_ = std::max(previousMid_, cycleEnd - 1.0);
}

void DegreeTrace::Sample(double theta0, double p0, double theta1, double p1) {
    // The end is left out so that a degree on the joint of two steps is written once, by the later
    // step. A step of no length runs no pass and so never divides by zero.
    for (double degree = std::ceil(theta0); degree < theta1 && degree < 360.0; degree += 1.0) {
        const double w = (degree - theta0) / (theta1 - theta0);
        trace_[static_cast<std::size_t>(degree)] = (p0 + w * (p1 - p0)) / kPascalsPerBar;
    }
}

bool Convergence::Settled(int cycle, const std::array<double, 360>& trace,
                          const SimulationSettings& s) {
    if (cycle > 0) {
        double change = 0;
        const auto [lo, hi] = std::minmax_element(trace.begin(), trace.end());
        for (std::size_t k = 0; k < trace.size(); ++k) {
            change = std::max(change, std::abs(trace[k] - previous_[k]));
        }
        // The tolerance is a share of the trace's own swing: 0.01 of a 2 bar swing allows 0.02 bar
        // at the worst degree. One cycle outside it sets the count back to zero.
        const bool within = change <= s.convergence * (*hi - *lo);
        withinTolerance_ = within ? withinTolerance_ + 1 : 0;
    }
    previous_ = trace;
    return Reached(s);
}

void SetPortFigures(const std::array<double, 360>& trace, const PortTiming& timing,
                    SpeedResult& result) {
    // Rounded inwards to whole degrees: EO 81.5 and TC 245.5 give 82 and 245. TC must not lie
    // before the peak found below, or the range searched for the suction would be reversed.
    const auto first = static_cast<std::size_t>(std::ceil(timing.EO));
    const auto peakEnd = std::size_t{180};
    const auto tc = static_cast<std::size_t>(std::floor(timing.TC));
    std::size_t peak = first;
    for (std::size_t k = first; k <= peakEnd; ++k) {
        if (trace[k] > trace[peak]) {
            peak = k;
        }
    }
    result.suction = *std::min_element(trace.begin() + static_cast<std::ptrdiff_t>(peak),
                                       trace.begin() + static_cast<std::ptrdiff_t>(tc) + 1);
    double sum = 0;
    int count = 0;
    for (auto k = static_cast<std::size_t>(std::ceil(timing.TC));
         k <= static_cast<std::size_t>(std::floor(timing.EC)) && k < 360; ++k) {
        sum += trace[k];
        ++count;
    }
    // With no whole degree between TC and EC there is nothing to average, and the degree just
    // before TC stands in.
    result.plugging = count > 0 ? sum / count : trace[tc];
}

}  // namespace ostivo::simulation
