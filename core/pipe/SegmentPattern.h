#pragma once

#include <array>
#include <vector>

#include "PipeModel.h"
#include "Space.h"

namespace ostivo {

// A point of a flat pattern, mm: x round the circumference from the seam, y along the pipe
// towards the outlet. Drawn with y upwards, the pattern is seen from the outside of the pipe.
struct FlatPoint {
    double x = 0;
    double y = 0;
};

// A point of a cut edge: its angle round the segment's axis (radians in the segment's frame),
// its place on the flat pattern and in space.
struct EdgePoint {
    double phi = 0;
    FlatPoint flat;
    Vec3 space;
};

struct PatternOptions {
    double grow = 0;          // mm added to the design's diameters: the sheet's mean diameter
    double seam = 0;          // degrees round the axis where the pattern is opened
    double tolerance = 0.01;  // mm, how far the edges' polylines may stray from the curves
};

// The flat pattern of one segment. Each edge is the development of a cut: on a cone of half
// angle alpha a point at phi round the axis and s from the apex lies on the flat at radius s
// and angle phi sin(alpha) about the apex's place; on a cylinder at phi r along and its axial
// place up, so that a tilted cut becomes a sine curve. The edges run from the seam once round;
// the two seam lines join their ends. The marks at 0, 90, 180 and 270 degrees stand on both
// edges where the neighbouring segment's marks meet them.
struct SegmentPattern {
    std::vector<EdgePoint> startEdge;
    std::vector<EdgePoint> endEdge;
    std::array<EdgePoint, 4> startMarks;  // at 0, 90, 180, 270 degrees
    std::array<EdgePoint, 4> endMarks;
    bool tube = false;
    double halfAngle = 0;  // radians, positive where the segment opens
    FlatPoint apex;        // where a cone's apex lies on the flat
    // Checking figures on the surface developed, mm and mm^2.
    double edgeStart = 0;
    double edgeEnd = 0;
    double generatorMin = 0;
    double generatorMax = 0;
    double area = 0;

    // The seam lines, from the start edge to the end edge, where the pattern opens and closes.
    std::array<FlatPoint, 2> SeamOpen() const {
        return {startEdge.front().flat, endEdge.front().flat};
    }
    std::array<FlatPoint, 2> SeamClose() const {
        return {startEdge.back().flat, endEdge.back().flat};
    }
};

// The pattern of a segment of a usable model.
SegmentPattern DevelopSegment(const Segment& segment, const PatternOptions& options = {});

}  // namespace ostivo
