#pragma once

// The volume of a segment's sheet, worked out in closed form for the tests: the solid cone
// between two planes is the difference of the cones from its apex to each plane. A plane through
// the axis at h from the apex, tilted by beta, cuts the cone r = k z in an ellipse; projected on
// the plane square to the axis it is (1 - e^2)(x - x0)^2 + y^2 <= k^2 h^2 / (1 - e^2) with
// e = k tan(beta), so the ellipse's area is pi k^2 h^2 / (1 - e^2)^1.5 sqrt(1 + tan^2 beta), and
// the cone up to it, a third of that area times the apex's distance h / sqrt(1 + tan^2 beta), holds
// pi k^2 h^3 / (3 (1 - e^2)^1.5). A cylinder between two planes through its axis holds
// pi r^2 times the distance of their axis points.
#include <cmath>
#include <numbers>

#include "PipeModel.h"

namespace ostivo {

// The solid of the segment's surface grown by `grow` mm of diameter, between its cuts, mm^3.
inline double SolidBetweenCuts(const Segment& s, double grow) {
    const double pi = std::numbers::pi;
    const double r0 = (s.d1 + grow) / 2;
    const double r1 = (s.d2 + grow) / 2;
    const double length = s.end - s.start;
    if (r0 == r1) {
        return pi * r0 * r0 * length;
    }
    const double k = (r1 - r0) / length;
    auto fromApex = [&](double r, double tilt) {
        const double h = r / k;
        const double e = k * std::tan(tilt);
        return pi * k * k * h * h * h / (3 * std::pow(1 - e * e, 1.5));
    };
    return fromApex(r1, s.last.tilt) - fromApex(r0, s.first.tilt);
}

// The sheet between the inside and outside surfaces, mm^3.
inline double SheetVolume(const Segment& s, double insideGrow, double outsideGrow) {
    return SolidBetweenCuts(s, outsideGrow) - SolidBetweenCuts(s, insideGrow);
}

}  // namespace ostivo
