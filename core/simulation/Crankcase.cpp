/*
 * Steps the crankcase's gas through time together with the air column in its intake. Step moves
 * the piston half way, adds the transfers' exchange, lets ColumnFlow find the intake flow at that
 * middle volume, then finishes the piston's move. ColumnFlow chooses between a shut throat, a
 * plain nozzle and the column's implicit solves, ColumnIn and ColumnOut, which share
 * SolveIncreasing. The flow and the end pressure drop carry over from step to step, so Fill must
 * set the state before the first Step.
 */
#include "Crankcase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostivo::simulation {

namespace {

struct ValueSlope {
    double value = 0;
    double slope = 0;
};

// The root of an increasing f on [lo, hi], f(lo) <= 0 <= f(hi), to within `tolerance`: Newton
// from `guess` (the last step's answer, a step or two away), bisection whenever Newton would
// leave the bracket.
template <class F>
double SolveIncreasing(F&& f, double lo, double hi, double guess, double tolerance) {
    // The strict bounds keep out a guess of 0, where both residuals below have a zero slope; the
    // midpoint is tried instead.
    double x = guess > lo && guess < hi ? guess : 0.5 * (lo + hi);
    for (int i = 0; i < 100; ++i) {
        const ValueSlope v = f(x);
        if (v.value == 0.0) {
            return x;
        }
        (v.value < 0.0 ? lo : hi) = x;
        const double step = v.value / v.slope;
        if (std::abs(step) <= tolerance) {
            return x - step;
        }
        // A zero slope makes the step infinite, which fails this test and bisects.
        x = x - step > lo && x - step < hi ? x - step : 0.5 * (lo + hi);
        if (hi - lo <= tolerance) {
            return x;
        }
    }
    return x;
}

// The slopes of NozzleMassFlow in its upstream stagnation pressure and its downstream pressure.
struct Slopes {
    double upstream = 0;
    double downstream = 0;
};
Slopes NozzleSlopes(double cdA, double p0, double T0, double pDown, const Gas& gas) {
    const double g = gas.gamma;
    const double c = cdA / std::sqrt(gas.R * T0);
    const double k = 2.0 * g / (g - 1.0);
    const double critical = std::pow(2.0 / (g + 1.0), g / (g - 1.0));
    const double r = pDown / p0;
    const auto psi = [&](double x) {
        return k * (std::pow(x, 2.0 / g) - std::pow(x, (g + 1.0) / g));
    };
    // Choked: the flow grows in proportion to p0 and no longer feels pDown. At gamma 1.4 this
    // holds up to a ratio of about 0.528.
    if (r <= critical) {
        return {c * std::sqrt(psi(critical)), 0.0};
    }
    // psi falls to 0 at r = 1, so the floor keeps the divisions by root finite.
    const double root = std::sqrt(std::max(psi(r), 1e-300));
    const double dpsi =
        k * (2.0 / g * std::pow(r, 2.0 / g - 1.0) - (g + 1.0) / g * std::pow(r, 1.0 / g));
    return {c * (root - r * dpsi / (2.0 * root)), c * dpsi / (2.0 * root)};
}

double CriticalRatio(const Gas& gas) {
    return std::pow(2.0 / (gas.gamma + 1.0), gas.gamma / (gas.gamma - 1.0));
}

}  // namespace

double Intake::ThroatArea(double theta) const {
    if (kind == IntakeKind::ReedValve) {
        return throat;
    }
    const double half = duration / 2.0;
    // The remainder folds the angle to its distance from the nearest top dead centre: 350 degrees
    // is 10 away. With a duration of 140 the area there is 1 - 10 / 70, about 0.86 of the throat.
    // A duration of 0 fails the test below, so nothing is divided by 0.
    const double away = std::abs(std::remainder(theta, 360.0));
    return away < half ? throat * (1.0 - away / half) : 0.0;
}

double EffectiveLength(double length, double area) {
    if (!(length > 0.0)) {
        return 0.0;
    }
    const double radius = std::sqrt(area / std::numbers::pi);
    return length + (kOpenEndCorrection + kFlangedEndCorrection) * radius;
}

Intake IntakeOf(const EngineCycleSettings& s, double exhaustPortArea) {
    Intake intake;
    intake.kind = s.intakeKind;
    intake.area = s.intakeAreaFactor * exhaustPortArea;
    intake.throat = s.intakeDischarge * intake.area;
    // The length setting is in mm. A length of 0 gives an inertance of 0, which sends ColumnFlow
    // to its plain nozzle.
    intake.inertance = EffectiveLength(s.intakeLength * 1e-3, intake.area) / intake.area;
    intake.duration = s.intakeDuration;
    return intake;
}

PortExchange Opposite(const PortExchange& e) {
    return {-e.mass, -e.enthalpy, -e.fresh};
}

Crankcase::Crankcase(const CrankGeometry& geometry, double volumeFactor, const Intake& intake,
                     const Gas& gas)
    : geometry_(geometry), volumeFactor_(volumeFactor), intake_(intake), gas_(gas) {}

double Crankcase::Volume(double theta) const {
    const double swept = geometry_.Swept();
    return volumeFactor_ * swept +
           geometry_.PistonArea() * (geometry_.stroke - geometry_.Travel(theta));
}

// The tally is left as it is; ClearTally resets it separately.
void Crankcase::Fill(double theta, double p, double T, double Y) {
    contents_.volume = Volume(theta);
    contents_.Fill(p, T, Y, gas_);
    flow_ = 0.0;
    endDrop_ = 0.0;
}

bool Crankcase::Step(double theta0, double theta1, double dt, const PortExchange& transfers,
                     const Reservoir& air) {
    const double middle = 0.5 * (theta0 + theta1);
    tally_.work += ChangeVolume(contents_, Volume(middle), gas_);
    contents_.mass += transfers.mass;
    contents_.energy += transfers.enthalpy;
    contents_.fresh += transfers.fresh;
    // The solves take the root of the pressure and divide by it, so gas that is already
    // non-physical skips them.
    flow_ = contents_.Physical() ? ColumnFlow(middle, dt, air) : 0.0;
    const double mass = flow_ * dt;
    const bool in = flow_ >= 0.0;
    const double cp = gas_.gamma * gas_.R / (gas_.gamma - 1.0);
    // Temperature and fresh fraction are read before the mass changes below, so outflow carries
    // the gas as it was before the loss.
    const double T = in ? air.T : Temperature();
    const double fresh = mass * (in ? air.Y : contents_.FreshFraction());
    contents_.mass += mass;
    contents_.energy += mass * cp * T;
    contents_.fresh += fresh;
    tally_.drawn += mass;
    tally_.drawnFresh += fresh;
    tally_.work += ChangeVolume(contents_, Volume(theta1), gas_);
    return contents_.Physical() && std::isfinite(flow_) && std::isfinite(tally_.work);
}

double Crankcase::ColumnFlow(double theta, double dt, const Reservoir& air) {
    const double throat = intake_.ThroatArea(theta);
    const double p = Pressure();
    const bool reed = intake_.kind == IntakeKind::ReedValve;
    // A closed throat stops the column at once. Clearing the drop makes the next solve start from
    // the middle of its bracket.
    if (!(throat > 0.0)) {
        endDrop_ = 0.0;
        return 0.0;
    }
    // Without inertia the flow follows the present pressures alone, and a reed lets nothing out.
    if (!(intake_.inertance > 0.0)) {
        if (air.p > p) {
            return NozzleMassFlow(throat, air.p, air.T, p, gas_);
        }
        return reed ? 0.0 : -NozzleMassFlow(throat, p, Temperature(), air.p, gas_);
    }
    // With no time passing the flow keeps its value, and g, a divisor in ColumnIn, is never 0.
    if (!(dt > 0.0)) {
        return flow_;
    }
    // Implicit in the flow: inertance (m1 - m0) = dt (p_air - p_end(m1)). The column keeps
    // flowing in while that holds for some p_end above the crankcase pressure.
    const double g = dt / intake_.inertance;
    // This is ColumnIn's residual at s = 0; below 0 it means a root with inflow exists. With flow_
    // = 0.01, g = 1e-6 and the crankcase 5000 Pa above the air it is -0.01 + 0.005, so the
    // column's momentum still carries air in.
    if (-flow_ - g * (air.p - p) < 0.0) {
        return ColumnIn(throat, g, air);
    }
    if (reed) {
        endDrop_ = 0.0;
        return 0.0;  // the reed shuts on the column
    }
    return ColumnOut(throat, g, air);
}

// The throat's flow grows as the square root of the pressure drop across it, so both solves
// below take that root, s, as their unknown: the residual is then smooth where the flow stops.

double Crankcase::ColumnIn(double throat, double g, const Reservoir& air) {
    // p_end = p + s^2 is the throat's upstream stagnation pressure.
    const double p = Pressure();
    const auto residual = [&](double s) {
        const double p0 = p + s * s;
        const double flow = NozzleMassFlow(throat, p0, air.T, p, gas_);
        const double slope = NozzleSlopes(throat, p0, air.T, p, gas_).upstream;
        // The slope in s is the slope in p0 times dp0/ds = 2 s.
        return ValueSlope{flow - flow_ - g * (air.p - p0), 2.0 * s * (slope + g)};
    };
    // At this end pressure the nozzle's flow is at least 0 and g (hi - air.p) covers flow_, so the
    // residual isn't negative and the root lies in the bracket.
    const double hi = std::max(air.p, p) + std::max(flow_, 0.0) / g;
    const double s = SolveIncreasing(residual, 0.0, std::sqrt(hi - p),
                                     std::sqrt(std::max(endDrop_, 0.0)), 1e-10 * std::sqrt(p));
    endDrop_ = s * s;
    return NozzleMassFlow(throat, p + endDrop_, air.T, p, gas_);
}

double Crankcase::ColumnOut(double throat, double g, const Reservoir& air) {
    // Out of a piston port: p_end = p - s^2 is the pressure the crankcase's nozzle flow leaves
    // into, at most choked.
    const double p = Pressure();
    const double T = Temperature();
    const double choked = CriticalRatio(gas_) * p;
    const double most = NozzleMassFlow(throat, p, T, choked, gas_);
    // If the residual below is still not positive at the choked pressure, a lower end pressure
    // would add no flow, so the outflow stays at its maximum. Otherwise the choked pressure bounds
    // the root from above, while ColumnFlow's test has already shown that the residual at s = 0
    // isn't positive.
    if (-most - flow_ - g * (air.p - choked) >= 0.0) {
        endDrop_ = choked - p;
        return -most;
    }
    const auto residual = [&](double s) {
        const double pd = p - s * s;
        const double flow = NozzleMassFlow(throat, p, T, pd, gas_);
        const double slope = NozzleSlopes(throat, p, T, pd, gas_).downstream;
        return ValueSlope{flow + flow_ + g * (air.p - pd), 2.0 * s * (g - slope)};
    };
    const double s = SolveIncreasing(residual, 0.0, std::sqrt(p - choked),
                                     std::sqrt(std::max(-endDrop_, 0.0)), 1e-10 * std::sqrt(p));
    // A negative drop marks outflow. ColumnIn clamps it to 0, as ColumnOut does a positive one, so
    // after a reversal the solve starts from its midpoint.
    endDrop_ = -s * s;
    return -NozzleMassFlow(throat, p, T, p + endDrop_, gas_);
}

PortExchange TransferExchange(const GasVolume& crankcase, const GasVolume& cylinder, double cdA,
                              const Gas& gas, double dt) {
    const double cp = gas.gamma * gas.R / (gas.gamma - 1.0);
    const double pc = crankcase.Pressure(gas);
    const double pz = cylinder.Pressure(gas);
    const bool forward = pc >= pz;
    const GasVolume& from = forward ? crankcase : cylinder;
    const double sign = forward ? 1.0 : -1.0;
    const double mass =
        sign * dt *
        NozzleMassFlow(cdA, forward ? pc : pz, from.Temperature(gas), forward ? pz : pc, gas);
    // The mass already has its sign, so enthalpy and fresh gas follow it: all three are negative
    // when the cylinder blows back. The crankcase takes the Opposite of this same exchange, so
    // what one volume loses the other gains.
    return {mass, mass * cp * from.Temperature(gas), mass * from.FreshFraction()};
}

}  // namespace ostivo::simulation
