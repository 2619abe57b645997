#pragma once

// The bookkeeping of a run's cycles: the port pressure sampled once a crank degree, the test that
// the cycles repeat, and the figures of the last one. Not for callers of the simulation.

#include <array>

#include "Duct.h"
#include "EngineSimulation.h"

namespace ostivo::simulation {

// The port pressure at every whole crank degree, interpolated between the steps' midpoints, and
// the sum of the pipe's mean temperature at the same degrees.
class PortTrace {
  public:
    // A step whose midpoint is at `mid` degrees of cycle `cycle` (from 0), with the port pressure
    // there in Pa.
    void Sample(int cycle, double mid, double pressure, const Duct& duct);
    // Degrees after the cycle's last step midpoint (a long step at a high speed on a coarse grid)
    // hold its value: each is of this cycle, none left to the next.
    void EndCycle(int cycle, const Duct& duct);
    // Starts the temperature sum of a cycle.
    void StartCycle() { temperatureSum_ = 0; }

    const std::array<double, 360>& Bar() const { return trace_; }  // of the last cycle
    double MeanTemperature() const { return temperatureSum_ / 360.0; }

  private:
    std::array<double, 360> trace_{};
    double previousMid_ = 0;  // absolute crank angle of the last sample
    double previousPressure_ = 0;
    bool havePrevious_ = false;
    double temperatureSum_ = 0;
};

// A pressure at every whole crank degree of a cycle, interpolated along each step.
class DegreeTrace {
  public:
    // A step from theta0 to theta1 (degrees of the cycle) with the pressures (Pa) at its ends:
    // the degrees from theta0 up to before theta1.
    void Sample(double theta0, double p0, double theta1, double p1);
    const std::array<double, 360>& Bar() const { return trace_; }

  private:
    std::array<double, 360> trace_{};
};

// Cycle after cycle: whether the trace has repeated within the tolerance for enough cycles.
class Convergence {
  public:
    // After each cycle, with its trace; true once it has settled.
    bool Settled(int cycle, const std::array<double, 360>& trace, const SimulationSettings& s);
    bool Reached(const SimulationSettings& s) const {
        return withinTolerance_ >= s.convergedCycles;
    }

  private:
    std::array<double, 360> previous_{};
    int withinTolerance_ = 0;
};

// Plugging and suction of the trace, into `result`.
void SetPortFigures(const std::array<double, 360>& trace, const PortTiming& timing,
                    SpeedResult& result);

}  // namespace ostivo::simulation
