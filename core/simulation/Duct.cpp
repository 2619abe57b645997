/*
 * Holds the gas of a pipe of varying area in equal lengths and advances it in time by the fluxes
 * through the cells' faces. Density, momentum, energy and fresh mass per volume are the state;
 * speed, pressure and fresh fraction are derived from it. A step runs in two halves: Prepare
 * predicts the face states and the inner fluxes, the caller works out the two end fluxes from
 * LeftFace and RightFace, and Finish applies them all. StableTimeStep relies on the highest speed
 * that the last change of state left behind.
 */
#include "Duct.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "DuctSources.h"

namespace ostivo::simulation {
namespace {

// The pipe's shape as a function of the distance from its left end. It refers to the caller's
// sections without copying them, so it must not outlive them; the constructor uses it and lets it
// go.
struct Profile {
    const std::vector<DuctSection>& sections;

    // The diameter at x, taking the section that starts at or before x.
    double Diameter(double x) const {
        double start = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const DuctSection& s = sections[i];
            const bool last = i + 1 == sections.size();
            // A point on a joint belongs to the section that ends there, so where the diameter
            // jumps the left one's end diameter counts. The last section also takes a point that
            // rounding has put just past the pipe's end, and the clamp holds it to the end
            // diameter.
            if (x <= start + s.length || last) {
                const double t = s.length > 0 ? std::clamp((x - start) / s.length, 0.0, 1.0) : 0;
                return s.dIn + (s.dOut - s.dIn) * t;
            }
            start += s.length;
        }
        return 0;
    }
    double Area(double x) const {
        const double d = Diameter(x);
        return std::numbers::pi * d * d / 4.0;
    }
    // The volume between a and b: the area is quadratic within a section, so Simpson's rule on
    // each piece between joints is exact.
    double Volume(double a, double b) const {
        double volume = 0;
        double start = 0;
        for (const DuctSection& s : sections) {
            const double lo = std::max(a, start);
            const double hi = std::min(b, start + s.length);
            // Passes over sections outside the interval and those of no length, so the division by
            // the length below is never by zero.
            if (hi > lo) {
                const auto area = [&](double x) {
                    const double t = (x - start) / s.length;
                    const double d = s.dIn + (s.dOut - s.dIn) * t;
                    return std::numbers::pi * d * d / 4.0;
                };
                // For a cone whose diameter doubles from 2 to 4, the squares 4, 9 and 16 give (4 +
                // 36 + 16) / 6 = 9.33, the true mean square.
                volume += (hi - lo) / 6.0 * (area(lo) + 4.0 * area(0.5 * (lo + hi)) + area(hi));
            }
            start += s.length;
        }
        return volume;
    }
};

}  // namespace

// Needs at least one cell and a total length above zero, since both are divided by. The arrays get
// their sizes here and the gas starts as zeros, so Fill, SetCell or Restore must give it a state
// before the first step.
Duct::Duct(const std::vector<DuctSection>& sections, int cells, const Gas& gas)
    : cells_(cells), gas_(gas) {
    for (const DuctSection& s : sections) {
        length_ += s.length;
    }
    dx_ = length_ / cells_;
    const Profile profile{sections};
    const auto n = static_cast<std::size_t>(cells_);
    ShapeVectors& s = shape_;
    s.faceArea.resize(n + 1);
    for (std::size_t f = 0; f <= n; ++f) {
        s.faceArea[f] = profile.Area(static_cast<double>(f) * dx_);
    }
    s.volume.resize(n);
    s.invVolume.resize(n);
    s.areaChange.resize(n);
    s.diameter.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Integrated over the true shape instead of taken from the end areas, so a joint inside a
        // cell still counts with its exact volume.
        s.volume[i] =
            profile.Volume(static_cast<double>(i) * dx_, static_cast<double>(i + 1) * dx_);
        s.invVolume[i] = 1.0 / s.volume[i];
        s.areaChange[i] = (s.faceArea[i + 1] - s.faceArea[i]) * s.invVolume[i];
        // The diameter of a plain cylinder with the cell's length and volume.
        s.diameter[i] = std::sqrt(4.0 * s.volume[i] / (std::numbers::pi * dx_));
    }
    for (auto* v : {&q_.rho, &q_.momentum, &q_.energy, &q_.fresh, &speed_}) {
        v->assign(n, 0.0);
    }
    for (PrimitiveVectors* v : {&cell_, &left_, &right_}) {
        for (auto* a : {&v->rho, &v->u, &v->p, &v->y}) {
            a->assign(n, 0.0);
        }
    }
    for (auto* v : {&flux_.mass, &flux_.momentum, &flux_.energy, &flux_.tracer}) {
        v->assign(n + 1, 0.0);
    }
}

// Gathers plain pointers into the vectors for the kernels. Resizing a vector would leave them
// dangling, so a view is taken afresh where it is needed and not kept.
DuctFields Duct::Fields() {
    DuctFields f;
    f.cells = static_cast<std::size_t>(cells_);
    f.shape = ArraysOf(shape_);
    f.q = {q_.rho.data(), q_.momentum.data(), q_.energy.data(), q_.fresh.data()};
    f.cell = ArraysOf(cell_);
    f.left = ArraysOf(left_);
    f.right = ArraysOf(right_);
    f.flux = ArraysOf(flux_);
    f.speed = speed_.data();
    f.walls = walls_;
    return f;
}

void Duct::SetLosses(const PipeLossSettings& losses) {
    const double cp = gas_.gamma * gas_.R / (gas_.gamma - 1.0);
    walls_.on = losses.friction || losses.heatTransfer;
    // Friction and heat have a multiplier each while sharing one factor and one switch. With
    // friction off and heat on, the multiplier of 0 removes the drag and the factor still serves
    // the heat.
    walls_.friction = losses.friction ? 1.0 : 0.0;
    // The Reynolds-Colburn analogy: the wall's heat transfer follows from the friction factor,
    // with cp and the Prandtl number to the power -2/3.
    walls_.heat = losses.heatTransfer ? cp * std::pow(losses::kPrandtl, -2.0 / 3.0) : 0.0;
    walls_.factor = losses.frictionFactor;
    walls_.wallTemperature = losses.wallTemperature;
    walls_.gasConstant = gas_.R;
}

// Derives the whole duct again after changing one cell, so Fill is the cheaper way to set them
// all.
void Duct::SetCell(int cell, const State& s) {
    const auto i = static_cast<std::size_t>(cell);
    q_.rho[i] = s.rho;
    q_.momentum[i] = s.rho * s.u;
    // Internal plus kinetic energy per volume: 100000 Pa at gamma 1.4 gives 250000 J/m^3, and 1.2
    // kg/m^3 moving at 100 m/s adds 6000.
    q_.energy[i] = s.p / (gas_.gamma - 1.0) + 0.5 * s.rho * s.u * s.u;
    q_.fresh[i] = s.rho * s.Y;
    UpdatePrimitives();
}

void Duct::Fill(const State& s) {
    for (int i = 0; i < cells_; ++i) {
        const auto c = static_cast<std::size_t>(i);
        q_.rho[c] = s.rho;
        q_.momentum[c] = s.rho * s.u;
        q_.energy[c] = s.p / (gas_.gamma - 1.0) + 0.5 * s.rho * s.u * s.u;
        q_.fresh[c] = s.rho * s.Y;
    }
    UpdatePrimitives();
}

State Duct::Cell(int cell) const {
    const auto i = static_cast<std::size_t>(cell);
    return {cell_.rho[i], cell_.u[i], cell_.p[i], cell_.y[i]};
}

bool Duct::Restore(const DuctState& state) {
    const auto n = static_cast<std::size_t>(cells_);
    // Checked before anything is assigned, so a state from a duct with another number of cells
    // leaves this one as it was. The test for finite speed comes after the assignment: when that
    // one fails, the duct already holds the new state.
    if (state.rho.size() != n || state.momentum.size() != n || state.energy.size() != n ||
        state.fresh.size() != n) {
        return false;
    }
    q_ = state;
    UpdatePrimitives();
    return std::isfinite(maxSpeed_);
}

// Must follow any direct write to the conserved arrays, or Cell, MeanTemperature and
// StableTimeStep would answer for the old gas.
void Duct::UpdatePrimitives() {
    maxSpeed_ = PrimitivesOf(Fields(), gas_.gamma);
}

double Duct::TotalMass() const {
    double sum = 0;
    for (std::size_t i = 0; i < shape_.volume.size(); ++i) {
        sum += q_.rho[i] * shape_.volume[i];
    }
    return sum;
}

double Duct::TotalEnergy() const {
    double sum = 0;
    for (std::size_t i = 0; i < shape_.volume.size(); ++i) {
        sum += q_.energy[i] * shape_.volume[i];
    }
    return sum;
}

double Duct::MeanTemperature() const {
    double sum = 0;
    double volume = 0;
    const std::vector<double>& cellVolume = shape_.volume;
    for (std::size_t i = 0; i < cellVolume.size(); ++i) {
        const double rho = cell_.rho[i];
        // Weighted by volume, not by mass: equal volumes at 600 and 900 K give 750 K, where at
        // equal pressure the mass would give 720. A density that is not positive is replaced by 1
        // to keep the division defined.
        sum += cell_.p[i] / (gas_.R * (rho > 0.0 ? rho : 1.0)) * cellVolume[i];
        volume += cellVolume[i];
    }
    return sum / volume;
}

double Duct::StableTimeStep(double cfl) const {
    // The time the fastest signal takes to cross a cell, times the Courant number: 5 mm at 1000
    // m/s and 0.8 gives 4 microseconds. A result of 0 means that there is no usable speed, not a
    // step to take.
    return maxSpeed_ > 0.0 ? cfl * dx_ / maxSpeed_ : 0.0;
}

// The first half of a step. Finish must follow with the same dt, as the predicted states and
// fluxes hold for that step alone.
void Duct::Prepare(double dt) {
    const std::size_t n = static_cast<std::size_t>(cells_);
    // The end cells are first order: their outer neighbour is a boundary, not a cell.
    for (std::size_t i : {std::size_t{0}, n - 1}) {
        left_.rho[i] = right_.rho[i] = cell_.rho[i];
        left_.u[i] = right_.u[i] = cell_.u[i];
        left_.p[i] = right_.p[i] = cell_.p[i];
        left_.y[i] = right_.y[i] = cell_.y[i];
    }
    // They take no slopes, but the walls' half step all the same, so that the walls' terms are
    // centred in time at the ends as they are within.
    if (walls_.on) {
        for (std::size_t i : {std::size_t{0}, n - 1}) {
            const HalfStepSources s =
                HalfStepSourcesOf<true>(0.5 * dt, cell_.rho[i], cell_.u[i], cell_.p[i], 0.0,
                                        shape_.diameter[i], gas_.gamma, walls_);
            // Density and fresh fraction stay as they are, since the walls change the gas's speed
            // and pressure but take no mass.
            left_.u[i] = right_.u[i] = cell_.u[i] - s.u;
            left_.p[i] = right_.p[i] = cell_.p[i] - s.p;
        }
    }
    const DuctFields fields = Fields();
    PredictFaces(fields, dt, dx_, gas_.gamma);
    InteriorFluxes(fields, gas_.gamma);
}

// The gas just inside the left end, as the last Prepare predicted it; the caller's boundary flux
// is to be built from this and not from the cell's mean.
State Duct::LeftFace() const {
    return {left_.rho[0], left_.u[0], left_.p[0], left_.y[0]};
}

State Duct::RightFace() const {
    const std::size_t i = static_cast<std::size_t>(cells_) - 1;
    return {right_.rho[i], right_.u[i], right_.p[i], right_.y[i]};
}

bool Duct::Finish(double dt, const Flux& left, const Flux& right) {
    const std::size_t n = static_cast<std::size_t>(cells_);
    // The end fluxes come per unit of area and are multiplied by the face's own area here. Both
    // count positive from left to right, so a positive one fills the duct at the left end and
    // empties it at the right.
    for (const auto& [face, flux] : {std::pair{std::size_t{0}, left}, std::pair{n, right}}) {
        const double area = shape_.faceArea[face];
        flux_.mass[face] = area * flux.mass;
        flux_.momentum[face] = area * flux.momentum;
        flux_.energy[face] = area * flux.energy;
        flux_.tracer[face] = area * flux.tracer;
    }
    const DuctFields fields = Fields();
    UpdateCells(fields, dt, gas_.gamma);
    maxSpeed_ = Fastest(fields);
    // A non-finite highest speed marks a failed step. The cells have been overwritten by then, so
    // going on needs a Fill or a Restore.
    return std::isfinite(maxSpeed_);
}

Flux LeftWallFlux(const Duct& duct) {
    // The wall's flux is written for a right-hand end. The left state is reflected to look like
    // one, and the flux is reflected back into the duct's own direction.
    return Mirror(WallFlux(Mirror(duct.LeftFace()), duct.GasConstants().gamma));
}
Flux RightWallFlux(const Duct& duct) {
    return WallFlux(duct.RightFace(), duct.GasConstants().gamma);
}
Flux LeftOpenFlux(const Duct& duct, const Reservoir& outside) {
    // Reflected in and out as at the left wall, so one open-end rule serves both ends.
    return Mirror(OpenEndFlux(Mirror(duct.LeftFace()), outside, duct.GasConstants()));
}
Flux RightOpenFlux(const Duct& duct, const Reservoir& outside) {
    return OpenEndFlux(duct.RightFace(), outside, duct.GasConstants());
}

}  // namespace ostivo::simulation
