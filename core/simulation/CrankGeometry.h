#pragma once

// The crank train of one cylinder: the piston's travel by the slider-crank, the cylinder's and
// the crankcase's volumes over the crank angle, and the walls the cylinder gas touches.
// Angles are in degrees after top dead centre.

#include "CycleSettings.h"
#include "EngineModel.h"

namespace ostivo::simulation {

struct CrankGeometry {
    double bore = 0;       // m
    double stroke = 0;     // m
    double rod = 0;        // m, centre to centre
    double clearance = 0;  // m^3, the cylinder's volume at top dead centre

    double PistonArea() const;
    double Swept() const { return PistonArea() * stroke; }
    // The piston's distance from top dead centre.
    double Travel(double theta) const;
    double Volume(double theta) const { return clearance + PistonArea() * Travel(theta); }
    // The head and the crown (both flat, of the piston's area) and the liner above the crown.
    double WallArea(double theta) const;
    double MeanPistonSpeed(double rpm) const { return 2.0 * stroke * rpm / 60.0; }
    // The volume at `theta` over the clearance: the trapped compression ratio at the exhaust's
    // closing.
    double RatioAt(double theta) const { return Volume(theta) / clearance; }
};

// The geometry of a swept volume (m^3) with the settings' bore-stroke and rod ratios, its
// clearance from the geometric compression ratio (the whole stroke's: V_max / V_min), as the
// cylinder's volume swept * CR / (CR - 1) at bottom dead centre.
CrankGeometry GeometricGeometry(double swept, double compressionRatio,
                                const EngineCycleSettings& settings);
// The same with the clearance from the trapped compression ratio, V(EC) / V_min, the exhaust
// closing at `exhaustClosing` degrees.
CrankGeometry TrappedGeometry(double swept, double trappedRatio, double exhaustClosing,
                              const EngineCycleSettings& settings);

// A volume of gas brought to `volume` without heat or flow: the energy follows the isentrope
// exactly, E V^(gamma - 1) held. Returns the work the gas does on the piston (J).
double ChangeVolume(GasVolume& gas, double volume, const Gas& constants);

}  // namespace ostivo::simulation
