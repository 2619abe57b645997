#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PipeModel.h"
#include "Space.h"

namespace ostivo {

// The sheet's two surfaces, as millimetres added to the design's diameters: for diameters
// taken inside, 0 and twice the thickness; outside, minus twice the thickness and 0; on the
// mean, minus and plus the thickness.
struct Wall {
    double inside = 0;
    double outside = 2;
};

struct MeshOptions {
    Wall wall;
    double tolerance = 0.05;  // mm, how far the facets may stray from the surfaces
};

// One segment as a closed shell of the sheet: its outside and inside surfaces between the two
// cuts, and the two cut faces as rings. Its triangles turn counter-clockwise seen from outside
// the sheet, and every edge belongs to exactly two of them.
struct SegmentMesh {
    std::string name;
    std::vector<Vec3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

struct PipeMesh {
    std::string problem;  // why there is no mesh; empty when there is one
    int round = 0;        // points round each surface
    std::vector<SegmentMesh> segments;
};

// The pipe's segments as shells. Round the axis the points are equally spaced, as many on every
// segment (a multiple of four), and every other segment's are turned by half a step, so that
// two segments touching at a cut or joint share no point and each shell stays closed on its
// own. A cone's straight lines from cut to cut are its edges along the pipe, so the facets lie
// in the surfaces' polygons exactly.
PipeMesh MeshOf(const PipeModel& model, const MeshOptions& options = {});

}  // namespace ostivo
