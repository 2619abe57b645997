#pragma once

#include <vector>

#include "PipeModel.h"
#include "Space.h"

namespace ostivo {

// The lines a builder marks on the pipe, as polylines in space: each segment's two cut curves
// (closed: the last point repeats the first) and its seam, the straight line on the surface from
// one cut to the other where the flat pattern is opened.
struct PipeLines {
    std::vector<std::vector<Vec3>> cuts;
    std::vector<std::vector<Vec3>> seams;
};

// The lines on the surface of the design's diameters grown by `grow` mm, `round` points round
// each cut (at least 8), the seam at `seam` radians round the axis. Nothing for an unusable
// model.
PipeLines LinesOf(const PipeModel& model, double grow, int round, double seam = 0);

}  // namespace ostivo
