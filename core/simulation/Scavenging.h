#pragma once

// The scavenging of the cylinder while the transfers and the exhaust are open, two zones after
// Benson and Brandham (CycleSettings.h): what the exhaust port takes of the fresh charge, step by
// step, and the scavenging efficiency of a whole scavenge at a constant state.

#include "CycleSettings.h"

namespace ostivo::simulation {

// The fresh mass that leaves through the exhaust over one step, for a cylinder holding `mass`
// with `fresh` of it fresh charge at the step's start, the transfers delivering `delivered` with
// `deliveredFresh` of it fresh, and `outflow` leaving through the exhaust (all kg over the
// step). The short-circuited share of the delivery leaves first; the rest of the outflow is burnt
// gas while the cylinder's fresh fraction is below the displacement limit, and the cylinder's
// mixed gas once it has reached it. Within the step the flows are taken as steady and the zones
// integrated exactly, so the answer does not depend on how a scavenge is cut into steps. Nothing
// leaves when `outflow` is not positive (gas flowing back in carries the pipe's fraction), and a
// negative delivery (cylinder gas blown back into the crankcase) delivers nothing.
double FreshLeaving(const ScavengingSettings& settings, double mass, double fresh, double delivered,
                    double deliveredFresh, double outflow);

// The fresh fraction of the step's outflow, 0 to 1: what the exhaust port's gas carries.
double ExhaustFreshFraction(const ScavengingSettings& settings, double mass, double fresh,
                            double delivered, double deliveredFresh, double outflow);

// The scavenging efficiency (the trapped charge's fresh fraction) after delivering fresh charge
// of `scavengeRatio` times the cylinder's mass into a cylinder of burnt gas at a constant state:
// SE = x' for x' = (1 - short circuit) SR up to the displacement limit x, and
// 1 - (1 - x) exp(x - x') beyond it.
double ScavengingEfficiency(const ScavengingSettings& settings, double scavengeRatio);

}  // namespace ostivo::simulation
