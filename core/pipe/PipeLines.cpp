/*
 * Walks the segments in order and traces each one's start cut, end cut and seam, so segment i owns
 * cuts 2i and 2i + 1 and seam i.
 */
#include "PipeLines.h"

#include <algorithm>
#include <numbers>

#include "SegmentShape.h"

namespace ostivo {

PipeLines LinesOf(const PipeModel& model, double grow, int round, double seam) {
    PipeLines lines;
    if (!model.Usable()) {
        return lines;
    }
    // Also keeps the divisor below from being zero.
    const int n = std::max(8, round);
    for (const Segment& s : model.segments) {
        const segment_shape::Shape shape = segment_shape::ShapeOf(s, grow);
        for (const segment_shape::EndCurve* curve : {&shape.start, &shape.end}) {
            std::vector<Vec3> loop;
            loop.reserve(static_cast<std::size_t>(n) + 1);
            for (int i = 0; i <= n; ++i) {
                // At i = n the remainder is 0, so the last point is computed from the same angle
                // as the first and equals it exactly.
                const double phi = seam + 2 * std::numbers::pi * (i % n) / n;
                loop.push_back(segment_shape::SpacePoint(s, curve->Z(phi), curve->Rho(phi), phi));
            }
            lines.cuts.push_back(std::move(loop));
        }
        lines.seams.push_back(
            {segment_shape::SpacePoint(s, shape.start.Z(seam), shape.start.Rho(seam), seam),
             segment_shape::SpacePoint(s, shape.end.Z(seam), shape.end.Rho(seam), seam)});
    }
    return lines;
}

}  // namespace ostivo
