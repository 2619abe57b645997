/*
 * Advances the cylinder's gas over crank steps and keeps account of its work and heat. Fill must
 * give it contents before the first Step. Step then moves the volume half way, adds the ports'
 * exchange, the burn and the wall loss in that order, and moves the volume the rest. The burn's
 * state lasts from step to step, and the tally adds up until it is cleared.
 */
#include "Cylinder.h"

#include <algorithm>
#include <cmath>

namespace ostivo::simulation {

namespace {

// Sutherland's viscosity of air (Pa s), which Annand's correlation takes for the cylinder gas.
double Viscosity(double T) {
    return 1.458e-6 * T * std::sqrt(T) / (T + 110.4);
}

constexpr double kPrandtl = 0.7;
constexpr double kAnnandExponent = 0.7;

}  // namespace

double WiebeFraction(const EngineCycleSettings& s, double angle) {
    if (angle < s.wiebeStart) {
        return 0.0;
    }
    // Tested after the start, so a burn of no duration jumps from 0 to 1 there and the division
    // below never sees a zero.
    if (!(s.wiebeDuration > 0.0)) {
        return 1.0;
    }
    const double z = (angle - s.wiebeStart) / s.wiebeDuration;
    if (z >= 1.0) {
        return 1.0;
    }
    const double a = s.wiebeEfficiency;
    // Dividing by the value at z = 1 makes the curve end at exactly 1. Half way through with a =
    // 6.9 and m = 2 it gives (1 - exp(-0.8625)) / (1 - exp(-6.9)), about 0.578.
    return -std::expm1(-a * std::pow(z, s.wiebeShape + 1.0)) / -std::expm1(-a);
}

Cylinder::Cylinder(const CrankGeometry& geometry, const EngineCycleSettings& settings,
                   const Gas& gas, double rpm)
    : geometry_(geometry), settings_(settings), gas_(gas), rpm_(rpm) {}

// Drops a burn in progress but leaves the tally as it is.
void Cylinder::Fill(double theta, double p, double T, double Y) {
    contents_.volume = geometry_.Volume(theta);
    contents_.Fill(p, T, Y, gas_);
    burning_ = false;
}

bool Cylinder::Step(double theta0, double theta1, double dt, const PortExchange& ports) {
    const double middle = 0.5 * (theta0 + theta1);
    tally_.work += ChangeVolume(contents_, geometry_.Volume(middle), gas_);
    contents_.mass += ports.mass;
    contents_.energy += ports.enthalpy;
    contents_.fresh += ports.fresh;
    tally_.enthalpyIn += ports.enthalpy;
    // Comes after the ports' exchange, so fresh gas that enters in the step of ignition counts
    // towards the fuel.
    const double released = Burn(theta0, theta1);
    contents_.energy += released;
    tally_.released += released;
    const double wall = WallHeat(middle, dt);
    contents_.energy -= wall;
    tally_.wallHeat += wall;
    tally_.work += ChangeVolume(contents_, geometry_.Volume(theta1), gas_);
    return contents_.Physical() && std::isfinite(tally_.work);
}

double Cylinder::Burn(double theta0, double theta1) {
    // Folds the angle to within 180 degrees of top dead centre, so 350 becomes -10 and can be
    // compared with a start before it. The step's end is built from its length instead of being
    // folded too, which keeps it after the beginning.
    const double angle0 = std::remainder(theta0, 360.0);
    const double angle1 = angle0 + (theta1 - theta0);
    const double start = settings_.wiebeStart;
    // A burn begins only in the step that crosses the start. A cylinder filled after that angle
    // waits for the next cycle.
    if (!burning_ && angle0 < start && angle1 >= start) {
        burning_ = true;
        burnFresh_ = std::max(contents_.fresh, 0.0);
        burnEnergy_ = burnFresh_ / settings_.airFuelRatio * settings_.heatingValue * 1e6 *
                      settings_.combustionEfficiency;
    }
    if (!burning_) {
        return 0.0;
    }
    const double x0 = WiebeFraction(settings_, angle0);
    const double x1 = WiebeFraction(settings_, angle1);
    // The shares refer to the charge fixed at ignition, so gas arriving later adds no fuel to this
    // burn.
    contents_.fresh = std::max(contents_.fresh - burnFresh_ * (x1 - x0), 0.0);
    burning_ = x1 < 1.0;
    return burnEnergy_ * (x1 - x0);
}

// The heat leaving the gas in J, negative when the wall is the hotter. Gas that is not physical
// gives 0 here and leaves the failure to the check at the end of Step.
double Cylinder::WallHeat(double theta, double dt) const {
    const double a = settings_.annandCoefficient;
    if (!(a > 0.0) || !(dt > 0.0) || !contents_.Physical()) {
        return 0.0;
    }
    // Annand: h = a k / B Re^0.7, Re = rho Up B / mu, k = cp mu / Pr.
    const double T = contents_.Temperature(gas_);
    const double mu = Viscosity(T);
    const double cv = gas_.R / (gas_.gamma - 1.0);
    const double conductivity = gas_.gamma * cv * mu / kPrandtl;
    const double bore = geometry_.bore;
    const double density = contents_.mass / contents_.volume;
    const double reynolds = density * geometry_.MeanPistonSpeed(rpm_) * bore / mu;
    const double h = a * conductivity / bore * std::pow(reynolds, kAnnandExponent);
    // The gas relaxes towards the wall exactly over the step, so a long step cannot overshoot.
    const double capacity = contents_.mass * cv;
    const double share = -std::expm1(-h * geometry_.WallArea(theta) * dt / capacity);
    return capacity * (T - settings_.wallTemperature) * share;
}

}  // namespace ostivo::simulation
