/*
 * Sizes a cylinder from its swept volume and ratios, and gives piston travel, wall area and
 * isentropic volume changes. Both builders call Bored first, because the clearance is worked out
 * from the dimensions it sets. The compression ratios must be above 1 for a finite, positive
 * clearance.
 */
#include "CrankGeometry.h"

#include <cmath>
#include <numbers>

namespace ostivo::simulation {

namespace {

CrankGeometry Bored(double swept, const EngineCycleSettings& settings) {
    // swept = pi/4 (k S)^2 S for a bore k times the stroke S.
    const double k = settings.boreStrokeRatio;
    CrankGeometry g;
    g.stroke = std::cbrt(4.0 * swept / (std::numbers::pi * k * k));
    g.bore = k * g.stroke;
    g.rod = settings.conRodRatio * g.stroke / 2.0;
    return g;
}

}  // namespace

double CrankGeometry::PistonArea() const {
    return std::numbers::pi / 4.0 * bore * bore;
}

double CrankGeometry::Travel(double theta) const {
    const double r = stroke / 2.0;
    const double angle = theta * std::numbers::pi / 180.0;
    const double s = r * std::sin(angle);
    // Runs from 0 at 0 degrees to the full stroke at 180, unevenly because the rod slants: a
    // stroke of 50 and a rod of 100 give 28.2 at 90 degrees, not 25.
    return r * (1.0 - std::cos(angle)) + rod - std::sqrt(rod * rod - s * s);
}

double CrankGeometry::WallArea(double theta) const {
    const double liner = clearance / PistonArea() + Travel(theta);
    return 2.0 * PistonArea() + std::numbers::pi * bore * liner;
}

CrankGeometry GeometricGeometry(double swept, double compressionRatio,
                                const EngineCycleSettings& settings) {
    CrankGeometry g = Bored(swept, settings);
    g.clearance = g.Swept() / (compressionRatio - 1.0);
    return g;
}

CrankGeometry TrappedGeometry(double swept, double trappedRatio, double exhaustClosing,
                              const EngineCycleSettings& settings) {
    CrankGeometry g = Bored(swept, settings);
    // Solves (clearance + A x) / clearance = ratio: with 300 cm^3 left to sweep at the closing, a
    // ratio of 7 gives 50 cm^3, and 350 / 50 = 7.
    g.clearance = g.PistonArea() * g.Travel(exhaustClosing) / (trappedRatio - 1.0);
    return g;
}

double ChangeVolume(GasVolume& gas, double volume, const Gas& constants) {
    const double before = gas.energy;
    // Needs the old volume, so that is replaced only afterwards. Halving the volume at gamma 1.4
    // multiplies the energy by about 1.32, and the returned work is negative.
    gas.energy *= std::pow(gas.volume / volume, constants.gamma - 1.0);
    gas.volume = volume;
    return before - gas.energy;
}

}  // namespace ostivo::simulation
