#pragma once

// The pipe's walls: the shear of the gas on them and the heat the gas gives them.
//
// The wall shear is tau = f rho u|u| / 2 with the Fanning factor f, over the wall's perimeter
// pi D: per unit volume of a round duct a force -4 tau / D along the flow. Friction in a still
// duct does no work on the gas as a whole (the wall does not move), so the total energy gains
// nothing from it: the kinetic energy it takes stays in the gas as heat.
//
// For a smooth pipe f follows the Reynolds number Re = rho |u| D / mu: 16 / Re in laminar flow
// (Hagen-Poiseuille) below Re = 2300, Blasius' 0.0791 Re^(-1/4) above (his 0.3164 Re^(-1/4) for
// the Darcy factor, over four). The viscosity is Sutherland's law for air,
// mu = 1.458e-6 T^1.5 / (T + 110.4) Pa s.
//
// The heat goes by the Reynolds-Colburn analogy: the Stanton number St = (f / 2) Pr^(-2/3), with
// Pr = 0.7, gives the wall's coefficient h = St rho cp |u| and per unit volume of a round duct a
// loss h (4 / D) (T - T_wall). In laminar flow f rho |u| = 16 mu / D stays finite as the gas
// comes to rest, so both terms go smoothly to their still-gas values (no shear; the conduction
// the analogy gives).

namespace ostivo::simulation {

// The pipe's walls: friction and heat transfer, each with its switch.
struct PipeLossSettings {
    bool friction = true;
    double frictionFactor = 0;  // Fanning; 0 takes it from the Reynolds number of a smooth pipe
    bool heatTransfer = true;
    double wallTemperature = 600.0;  // K, of the pipe's wall

    bool operator==(const PipeLossSettings&) const = default;
};

namespace losses {

// Sutherland's law for air: mu = kSutherlandC T^1.5 / (T + kSutherlandS).
inline constexpr double kSutherlandC = 1.458e-6;  // kg / (m s K^0.5)
inline constexpr double kSutherlandS = 110.4;     // K
inline constexpr double kLaminarLimit = 2300.0;   // Re
inline constexpr double kBlasius = 0.0791;        // Fanning f Re^(1/4)
inline constexpr double kPrandtl = 0.7;

}  // namespace losses

}  // namespace ostivo::simulation
