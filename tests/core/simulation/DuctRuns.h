#pragma once

// Small drivers for the duct in tests: run to a time with given end fluxes.

#include <algorithm>
#include <functional>

#include "Duct.h"

namespace ostivo::simulation::test {

using EndFlux = std::function<Flux(const Duct&)>;

// Advances to tEnd at the CFL number, the last step shortened to land on it. `each` sees the
// duct and the time after every step, with the step's left-end flux. False when a step failed.
inline bool RunTo(Duct& duct, double tEnd, const EndFlux& left, const EndFlux& right,
                  double cfl = 0.8,
                  const std::function<void(const Duct&, double, const Flux&)>& each = {}) {
    double t = 0;
    while (t < tEnd) {
        const double stable = duct.StableTimeStep(cfl);
        if (!(stable > 0.0)) {
            return false;
        }
        const double dt = std::min(stable, tEnd - t);
        duct.Prepare(dt);
        const Flux l = left(duct);
        const Flux r = right(duct);
        if (!duct.Finish(dt, l, r)) {
            return false;
        }
        t = dt == tEnd - t ? tEnd : t + dt;
        if (each) {
            each(duct, t, l);
        }
    }
    return true;
}

inline Flux LeftWall(const Duct& d) {
    return LeftWallFlux(d);
}
inline Flux RightWall(const Duct& d) {
    return RightWallFlux(d);
}

}  // namespace ostivo::simulation::test
