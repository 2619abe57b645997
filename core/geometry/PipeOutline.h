#pragma once

// The pipe as built seen from the side, straightened along its centreline: the outline that
// designs are laid over one another by, aligned at the port.

#include "Drawing.h"
#include "PipeSections.h"

namespace ostivo {

// The outline in millimetres of the chamber: x along the centreline from the port, y across it
// (downwards), the axis at y = 0; the upper edge from the port to the outlet, then the lower edge
// back, closed. Empty for a pipe without sections.
Path PipeOutline(const PipeSections& pipe);

// The joints between sections, each a line across the pipe at its start.
std::vector<Path> PipeJoints(const PipeSections& pipe);

}  // namespace ostivo
