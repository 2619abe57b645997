#pragma once

// A duct of varying area filled with an ideal gas: the quasi-one-dimensional Euler equations on
// finite volumes, second order by MUSCL-Hancock (MC limiter on primitive variables, first order in
// a cell whose reconstruction would not stay positive) with HLLC fluxes. The area's pressure force
// uses the half step's face pressures of each cell times the difference of its face areas, in the
// predictor as in the update, so gas at rest stays at rest whatever the area does. The walls'
// friction and heat (PipeLosses.h) are source terms of the same steps, left out until they are
// set.
//
// The cells' and faces' arrays are named in DuctFields.h, where the cell loops that take them are
// declared; the source terms are worked out a cell at a time in DuctSources.h.

#include <cstddef>
#include <vector>

#include "DuctFields.h"
#include "GasDynamics.h"
#include "PipeLosses.h"

namespace ostivo::simulation {

// One section of the duct; the diameter varies linearly from dIn to dOut (metres).
struct DuctSection {
    double length = 0;
    double dIn = 0;
    double dOut = 0;
};

// The conserved amounts per unit volume of every cell, enough to resume a run.
struct DuctState {
    std::vector<double> rho, momentum, energy, fresh;
};

class Duct {
  public:
    Duct(const std::vector<DuctSection>& sections, int cells, const Gas& gas);

    int Cells() const { return cells_; }
    double Length() const { return length_; }
    double Dx() const { return dx_; }
    double FaceArea(int face) const { return shape_.faceArea[static_cast<std::size_t>(face)]; }
    double CellVolume(int cell) const { return shape_.volume[static_cast<std::size_t>(cell)]; }
    double CellCentre(int cell) const { return (cell + 0.5) * dx_; }
    const Gas& GasConstants() const { return gas_; }
    // The walls' friction and heat transfer; a new duct has neither.
    void SetLosses(const PipeLossSettings& losses);
    // The cell's mean diameter, the walls' scale: of a round duct of its volume and length.
    double CellDiameter(int cell) const { return shape_.diameter[static_cast<std::size_t>(cell)]; }

    void SetCell(int cell, const State& state);
    void Fill(const State& state);
    State Cell(int cell) const;

    const DuctState& Conserved() const { return q_; }
    // False when the state does not fit this duct or is not physical.
    bool Restore(const DuctState& state);

    double TotalMass() const;
    double TotalEnergy() const;
    double MeanTemperature() const;  // by volume
    double MaxWaveSpeed() const { return maxSpeed_; }
    double StableTimeStep(double cfl) const;

    // One step in two halves: Prepare reconstructs, predicts the half step and computes the
    // interior fluxes; the caller then works out the two end fluxes from LeftFace and RightFace
    // (per unit area, positive along x); Finish updates the cells and returns false when a cell
    // lost positivity or became non-finite.
    void Prepare(double dt);
    State LeftFace() const;
    State RightFace() const;
    bool Finish(double dt, const Flux& left, const Flux& right);

  private:
    // The arrays below by name, for the kernels.
    DuctFields Fields();
    void UpdatePrimitives();

    int cells_;
    double length_ = 0;
    double dx_ = 0;
    Gas gas_;
    WallLosses walls_;
    ShapeVectors shape_;
    DuctState q_;
    PrimitiveVectors cell_, left_, right_;
    FluxVectors flux_;
    std::vector<double> speed_;
    double maxSpeed_ = 0;
};

// The closed-end and open-end fluxes for a left end (interior on the right) and a right end.
Flux LeftWallFlux(const Duct& duct);
Flux RightWallFlux(const Duct& duct);
Flux LeftOpenFlux(const Duct& duct, const Reservoir& outside);
Flux RightOpenFlux(const Duct& duct, const Reservoir& outside);

}  // namespace ostivo::simulation
