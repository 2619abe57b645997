#pragma once

// The annular sector of a cone's pattern, in the coordinates the development and the pieces
// share.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ConeTemplate.h"
#include "Pi.h"

namespace ostivo::cone_sector {

inline constexpr double kDegree = kPi / 180;

// A cone's pattern is worked in coordinates whose origin is the middle of the inner arc, so that
// a piece of a huge radius keeps its millimetres: the apex stands at (0, -Ri), the piece's axis
// points down from it, and a point at radius Ri + `along` and angle a from the axis is
// (r sin a, along - 2 r sin^2(a / 2)).
inline PatternPoint Polar(double inner, double along, double a) {
    const double r = inner + along;
    const double half = std::sin(a / 2);
    return {r * std::sin(a), along - 2 * r * half * half};
}

// The raw corners and arc extremes of a cone's piece: its bounding box without the polylines.
struct Box {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
    void Add(const PatternPoint& p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
};

inline Box SectorBox(double inner, double slant, double half, double lap) {
    Box box;
    for (const double along : {0.0, slant}) {
        box.Add(Polar(inner, along, -half));
        box.Add(Polar(inner, along, half));
        // Where x or y of an arc is extreme inside the sector.
        for (const double a : {0.0, kPi / 2, -kPi / 2, kPi}) {
            if (std::fabs(a) <= half) {
                box.Add(Polar(inner, along, a));
                box.Add(Polar(inner, along, -a));
            }
        }
    }
    if (lap > 0) {
        const PatternPoint normal{std::cos(half), -std::sin(half)};
        for (const double along : {0.0, slant}) {
            const PatternPoint edge = Polar(inner, along, half);
            box.Add({edge.x + lap * normal.x, edge.y + lap * normal.y});
        }
    }
    return box;
}

}  // namespace ostivo::cone_sector
