#pragma once

// The crankcase under the piston: its volume grows as the piston rises, it draws air through the
// intake and passes it to the cylinder through the transfers. Its volume at bottom dead centre is
// the run's crankcase volume factor times the swept volume, at top dead centre one swept volume
// more: a primary compression ratio of (factor + 1) / factor (1.4 for the factor's 2.5). The
// walls are adiabatic.
//
// The intake is a column of air in a short pipe (the carburettor and the reed block) with its
// throat (the reed or the piston port) at the crankcase end, lumped: incompressible,
// L_eff / A dm/dt = p_air - p_end, where p_end is the stagnation pressure before the throat that
// drives the column's flow through it as an isentropic nozzle into the crankcase (or, for flow
// out of a piston port, the pressure the crankcase's nozzle flow leaves into). The column and the
// crankcase ring as a Helmholtz resonator; the pipe's own organ-pipe modes, above a / (2 L)
// (1 kHz and more for the usual intake), are left out. L_eff is the pipe's length with the end
// corrections of its radius r: 0.6133 r at the unflanged end in the air (Levine and Schwinger)
// and 0.8488 r where it opens, flanged, into the crankcase (Rayleigh). Without a length the
// throat is a quasi-steady nozzle from the air. The column's flow is implicit in the step, so a
// port closing on a moving column stops it without instability. Gas a piston port blows back
// returns as fresh air: the column keeps no record of what flowed out.

#include "CrankGeometry.h"
#include "Cylinder.h"
#include "EngineModel.h"

namespace ostivo::simulation {

constexpr double kOpenEndCorrection = 0.6133;
constexpr double kFlangedEndCorrection = 0.8488;

struct Intake {
    IntakeKind kind = IntakeKind::ReedValve;
    double area = 0;       // m^2, the pipe's
    double throat = 0;     // m^2, the throat's effective area, fully open
    double inertance = 0;  // 1/m, L_eff / area; 0 without a column
    double duration = 0;   // degrees a piston port is open

    // The throat's effective area at `theta`: a piston port opens and closes linearly about top
    // dead centre; a reed valve's is always the full area, its check in the flow's direction.
    double ThroatArea(double theta) const;
};

// The intake of the settings for an exhaust port of `exhaustPortArea` (m^2).
Intake IntakeOf(const EngineCycleSettings& settings, double exhaustPortArea);
// The column's effective length (m) for a pipe of `length` (m) and `area` (m^2); 0 for 0.
double EffectiveLength(double length, double area);

// What the crankcase's gas has done since the tally was last cleared.
struct CrankcaseTally {
    double work = 0;        // J, on the piston's underside
    double drawn = 0;       // kg, net through the intake
    double drawnFresh = 0;  // kg
};

PortExchange Opposite(const PortExchange& exchange);

class Crankcase {
  public:
    Crankcase(const CrankGeometry& geometry, double volumeFactor, const Intake& intake,
              const Gas& gas);

    double Volume(double theta) const;
    // The crankcase at `theta` holding gas at p (Pa), T (K) with fresh fraction Y, the intake's
    // column at rest.
    void Fill(double theta, double p, double T, double Y);

    // From theta0 to theta1 >= theta0 over dt seconds (theta0 = theta1 holds the piston), with
    // the transfers' exchange into the crankcase over the step (Opposite of the cylinder's) and
    // the intake drawing from `air`. False when the gas went non-finite or non-positive.
    [[nodiscard]] bool Step(double theta0, double theta1, double dt, const PortExchange& transfers,
                            const Reservoir& air);

    const GasVolume& Contents() const { return contents_; }
    double Pressure() const { return contents_.Pressure(gas_); }
    double Temperature() const { return contents_.Temperature(gas_); }
    double IntakeFlow() const { return flow_; }  // kg/s into the crankcase, at the last step's end
    const CrankcaseTally& Tally() const { return tally_; }
    void ClearTally() { tally_ = {}; }

  private:
    double ColumnFlow(double theta, double dt, const Reservoir& air);
    double ColumnIn(double throat, double g, const Reservoir& air);
    double ColumnOut(double throat, double g, const Reservoir& air);

    CrankGeometry geometry_;
    double volumeFactor_ = 0;
    Intake intake_;
    Gas gas_;
    GasVolume contents_;
    CrankcaseTally tally_;
    double flow_ = 0;
    // The column's end pressure over the crankcase's at the last step: where the next solve
    // starts, the drop across the throat changing little from step to step.
    double endDrop_ = 0;
};

// The transfers' exchange over dt seconds into the cylinder (negative when the cylinder blows
// back into the crankcase): an isentropic nozzle of effective area cdA from the higher pressure,
// carrying the upstream gas's enthalpy and fresh fraction.
PortExchange TransferExchange(const GasVolume& crankcase, const GasVolume& cylinder, double cdA,
                              const Gas& gas, double dt);

}  // namespace ostivo::simulation
