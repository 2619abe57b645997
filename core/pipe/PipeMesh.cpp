#include "PipeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Figures.h"
#include "SegmentShape.h"

namespace ostivo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFewest = 8;
constexpr int kMost = 1 << 14;

using segment_shape::EndCurve;
using segment_shape::Shape;

// The farthest a surface's cut curve lies from the axis.
double Farthest(const Shape& shape) {
    double largest = 0;
    for (const EndCurve* curve : {&shape.start, &shape.end}) {
        largest = std::max({largest, curve->Rho(curve->psi), curve->Rho(curve->psi + kPi)});
    }
    return largest;
}

// Points round a circle of radius `r` whose chords stray at most `tolerance` from it, a
// multiple of four within the limits.
int RoundFor(double r, double tolerance) {
    if (!(tolerance > 0) || !(r > tolerance)) {
        return kFewest;
    }
    const double wanted = kPi / std::acos(1 - tolerance / r);
    if (!(wanted < kMost)) {
        return kMost;
    }
    return std::max(kFewest, 4 * static_cast<int>(std::ceil(wanted / 4)));
}

}  // namespace

PipeMesh MeshOf(const PipeModel& model, const MeshOptions& options) {
    using pipe_text::Rounded;
    PipeMesh mesh;
    if (!model.Usable()) {
        mesh.problem = model.problem;
        return mesh;
    }
    const Wall& wall = options.wall;
    if (!std::isfinite(wall.inside) || !std::isfinite(wall.outside) ||
        !(wall.outside > wall.inside)) {
        mesh.problem = "The sheet needs a thickness above 0 mm.";
        return mesh;
    }
    double largest = 0;
    for (const Segment& s : model.segments) {
        if (!(std::min(s.d1, s.d2) + wall.inside > 0)) {
            mesh.problem = "The sheet is too thick for segment " + s.name + ": its inside " +
                           "diameter would be " + Rounded(std::min(s.d1, s.d2) + wall.inside, 2) +
                           " mm.";
            return mesh;
        }
        largest = std::max(largest, Farthest(segment_shape::ShapeOf(s, wall.outside)));
    }
    const int n = RoundFor(largest, options.tolerance);
    mesh.round = n;

    for (std::size_t k = 0; k < model.segments.size(); ++k) {
        const Segment& s = model.segments[k];
        const Shape outside = segment_shape::ShapeOf(s, wall.outside);
        const Shape inside = segment_shape::ShapeOf(s, wall.inside);
        SegmentMesh part;
        part.name = s.name;
        // Per step round: outside at the start and the end, inside at the start and the end.
        part.points.reserve(4 * static_cast<std::size_t>(n));
        const double offset = k % 2 == 0 ? 0.0 : 0.5;
        for (int i = 0; i < n; ++i) {
            const double phi = 2 * kPi * (i + offset) / n;
            for (const Shape* shape : {&outside, &inside}) {
                for (const EndCurve* curve : {&shape->start, &shape->end}) {
                    part.points.push_back(
                        segment_shape::SpacePoint(s, curve->Z(phi), curve->Rho(phi), phi));
                }
            }
        }
        part.triangles.reserve(8 * static_cast<std::size_t>(n));
        const auto u = [](int i, int which) { return static_cast<std::uint32_t>(4 * i + which); };
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const std::uint32_t os = u(i, 0), oe = u(i, 1), is = u(i, 2), ie = u(i, 3);
            const std::uint32_t os2 = u(j, 0), oe2 = u(j, 1), is2 = u(j, 2), ie2 = u(j, 3);
            // Outside, facing away from the axis; inside, facing it.
            part.triangles.push_back({os, os2, oe2});
            part.triangles.push_back({os, oe2, oe});
            part.triangles.push_back({is, ie2, is2});
            part.triangles.push_back({is, ie, ie2});
            // The start ring, facing the port; the end ring, facing the outlet.
            part.triangles.push_back({os, is, is2});
            part.triangles.push_back({os, is2, os2});
            part.triangles.push_back({oe, ie2, ie});
            part.triangles.push_back({oe, oe2, ie2});
        }
        mesh.segments.push_back(std::move(part));
    }
    return mesh;
}

}  // namespace ostivo
