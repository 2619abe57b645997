#pragma once

// The state of a duct as one object of named arrays, and the cell loops (kernels) that take it.
// The duct keeps the arrays; DuctFields only points into them. A kernel takes the fields by
// value: the __restrict on each member then tells the compiler that no two arrays overlap, so
// that the loops vectorise (it reads restrict on the members of a parameter passed by value, not
// on local pointers nor through a reference).

#include <cstddef>
#include <vector>

namespace ostivo::simulation {

// Per cell: density, velocity, pressure and fresh-charge fraction.
struct PrimitiveVectors {
    std::vector<double> rho, u, p, y;
};
// Per face, times the face's area: mass, momentum, total energy and fresh-charge mass. Face f lies
// between cells f - 1 and f.
struct FluxVectors {
    std::vector<double> mass, momentum, energy, tracer;
};
// The duct's shape: the area of every face; the volume of every cell, its inverse and the change
// of area across it over the volume, and its mean diameter (of a round duct of its volume and
// length), the walls' scale.
struct ShapeVectors {
    std::vector<double> faceArea, volume, invVolume, areaChange, diameter;
};

struct ConservedArrays {
    double* __restrict rho;
    double* __restrict momentum;
    double* __restrict energy;
    double* __restrict fresh;
};
struct PrimitiveArrays {
    double* __restrict rho;
    double* __restrict u;
    double* __restrict p;
    double* __restrict y;
};
struct FluxArrays {
    double* __restrict mass;
    double* __restrict momentum;
    double* __restrict energy;
    double* __restrict tracer;
};
struct ShapeArrays {
    const double* __restrict faceArea;
    const double* __restrict invVolume;
    const double* __restrict areaChange;
    const double* __restrict diameter;
};

// The pipe's walls as the cell loops take them (PipeLosses.h). With `on` false the loops leave the
// walls out altogether, and give the bits of a duct without them.
struct WallLosses {
    bool on = false;             // friction or heat transfer
    double friction = 0;         // 1 with wall friction, 0 without
    double heat = 0;             // cp Pr^(-2/3) with heat transfer (J/(kg K)), 0 without
    double factor = 0;           // the set Fanning factor, 0 for a smooth pipe's from Re
    double wallTemperature = 0;  // K
    double gasConstant = 287.0;  // J/(kg K)
};

struct DuctFields {
    std::size_t cells = 0;
    ShapeArrays shape;
    ConservedArrays q;            // amounts per unit volume, what a run keeps
    PrimitiveArrays cell;         // the primitives of q
    PrimitiveArrays left, right;  // each cell's two face states at the half step
    FluxArrays flux;              // through the faces over the step, cells + 1 of them
    double* __restrict speed;     // the fastest wave of each cell after the update
    WallLosses walls;
};

PrimitiveArrays ArraysOf(PrimitiveVectors& v);
FluxArrays ArraysOf(FluxVectors& v);
ShapeArrays ArraysOf(const ShapeVectors& v);

// The kernels of one step, in their order. The end cells are first order and left to the caller,
// as are the fluxes through the two end faces.
//
// Reconstruction and predictor: the limited slopes of the interior cells, their half step (the
// area's source terms included) and their face states, first order in a cell whose faces would
// not stay positive.
void PredictFaces(DuctFields f, double dt, double dx, double gamma);
// HLLC at the interior faces: the right face state of cell f - 1 meets the left one of cell f.
void InteriorFluxes(DuctFields f, double gamma);
// The update of every cell by its faces' fluxes and its sources (DuctSources.h), its new
// primitives and its fastest wave (NaN when it lost positivity).
void UpdateCells(DuctFields f, double dt, double gamma);

// The primitives of q; the fastest wave, NaN when a cell is not physical.
double PrimitivesOf(DuctFields f, double gamma);
// The largest wave speed after UpdateCells, NaN when one is NaN.
double Fastest(const DuctFields& f);

}  // namespace ostivo::simulation
