/*
 * Walks the sections' start positions along the centreline and turns diameters into half-heights
 * on either side of y = 0. Both functions take their x from SectionStarts, so each joint stands on
 * corners of the outline.
 */
#include "PipeOutline.h"

namespace ostivo {

Path PipeOutline(const PipeSections& pipe) {
    Path outline;
    outline.closed = !pipe.empty();
    const std::vector<double> starts = SectionStarts(pipe);
    for (std::size_t i = 0; i < pipe.size(); ++i) {
        outline.points.push_back({starts[i], -pipe[i].d1 / 2});
        outline.points.push_back({starts[i + 1], -pipe[i].d2 / 2});
    }
    // Testing before the decrement lets the unsigned index reach 0 and stop there, and skips the
    // loop for an empty pipe.
    for (std::size_t i = pipe.size(); i-- > 0;) {
        outline.points.push_back({starts[i + 1], pipe[i].d2 / 2});
        outline.points.push_back({starts[i], pipe[i].d1 / 2});
    }
    return outline;
}

std::vector<Path> PipeJoints(const PipeSections& pipe) {
    std::vector<Path> joints;
    const std::vector<double> starts = SectionStarts(pipe);
    for (std::size_t i = 1; i < pipe.size(); ++i) {
        const double half = pipe[i].d1 / 2;
        joints.push_back(Path{.points = {{starts[i], -half}, {starts[i], half}}, .pen = Pen::Thin});
    }
    return joints;
}

}  // namespace ostivo
