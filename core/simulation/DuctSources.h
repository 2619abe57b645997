#pragma once

// The source terms of the duct, one cell at a time: what a cell gains over a step besides what
// its faces carry. Today that is the area's pressure force, in the half step as in the update; a
// further term (wall friction, heat to the wall) is one more member of these and one more line
// in the function that computes them, and the kernels add it where they add these.

#include <cstddef>

#include "DuctFields.h"

namespace ostivo::simulation {

// In the half step of the primitive equations over h = dt / 2: what the area's change takes from
// the density and from the pressure of a cell of velocity u whose area changes by dA over its
// volume.
struct HalfStepSources {
    double rho = 0;
    double p = 0;
};
inline HalfStepSources HalfStepSourcesOf(double h, double rho, double u, double p, double dA,
                                         double gamma) {
    const double area = h * u * dA;
    return {area * rho, area * gamma * p};
}

// In the update of cell i: the area's pressure force, the half step's mean face pressure of the
// cell times each face's area. It is taken out of each face's momentum flux rather than added as
// the difference of the areas, so that gas at rest stays at rest whatever the area does.
struct CellSources {
    double leftForce = 0;   // on the cell's left face
    double rightForce = 0;  // on its right face
};
inline CellSources CellSourcesOf(const DuctFields& f, std::size_t i) {
    const double pressure = 0.5 * (f.left.p[i] + f.right.p[i]);
    return {f.shape.faceArea[i] * pressure, f.shape.faceArea[i + 1] * pressure};
}

}  // namespace ostivo::simulation
