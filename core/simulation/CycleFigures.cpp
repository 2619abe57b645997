/*
 * Friction is taken off the indicated mean pressure once, and brake work, brake power and torque
 * all follow from the difference, so the brake figures agree with each other.
 */
#include "CycleFigures.h"

#include <numbers>

namespace ostivo::simulation {

double FrictionMep(const EngineCycleSettings& s, double up) {
    return s.fmepConstant + s.fmepLinear * up + s.fmepQuadratic * up * up;
}

CycleFigures FiguresOf(const EngineCycleSettings& settings, double indicatedWork, double swept,
                       double stroke, double rpm) {
    const double bar = 1e5;
    const double cyclesPerSecond = rpm / 60.0;
    CycleFigures f;
    f.meanPistonSpeed = 2.0 * stroke * cyclesPerSecond;
    f.imep = indicatedWork / swept / bar;
    f.fmep = FrictionMep(settings, f.meanPistonSpeed);
    f.bmep = f.imep - f.fmep;
    // Below zero when friction exceeds the gas work; brake power and torque then come out
    // negative, with nothing clamped.
    const double brakeWork = f.bmep * bar * swept;  // J a cycle, a revolution
    f.indicatedPower = indicatedWork * cyclesPerSecond / 1e3;
    f.brakePower = brakeWork * cyclesPerSecond / 1e3;
    f.brakePowerHp = f.brakePower * 1e3 / kWattsPerHorsepower;
    f.torque = brakeWork / (2.0 * std::numbers::pi);
    return f;
}

}  // namespace ostivo::simulation
