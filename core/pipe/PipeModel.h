#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Bends.h"
#include "PipeChanges.h"
#include "PipeSections.h"
#include "Space.h"

namespace ostivo {

// Limits of the design checks on the pipe as built.
inline constexpr double kSteepestCutTilt = 22.5;  // degrees between a cut and its segment's axis
inline constexpr double kShortestSegment = 15;    // mm along the centreline
// The most cuts a pipe's bends may make, far beyond any pipe a builder welds, so that every
// model is built in bounded time.
inline constexpr std::size_t kMostCuts = 5000;

// One end of a segment as the segment's own frame sees it. The end is a plane through the
// centreline's point there, tilted by `tilt` radians from square to the axis towards
// `direction` round the axis: the plane's normal leans from the axis towards that side, so a
// positive tilt puts the cut nearer the port on that side. Both cuts of a segment within a
// bend have their direction on the bend's inside, the start cut tilted by minus half the turn
// there and the end cut by plus half of it. A square end has a tilt of 0.
struct SegmentEnd {
    double tilt = 0;       // radians, signed
    double direction = 0;  // radians round the axis from up towards right
    bool cut = false;      // a cut of a bend, not a square joint or an end of the pipe
};

// A piece of the pipe between two cuts or joints: a straight frustum of its section's cone.
// Its axis runs from `origin` along `frame.axis` for end - start mm.
//
// Segments within one section are cut from one cone, and each is turned over (half a turn
// about its cut's normal, through the cut ellipse's centre) against the one before, so that the
// two meet on one ellipse; that turn is the half turn about the axis (`roll`) with which the
// segment lies against its run as cut. The cut ellipse's centre is off the axis on a cone, so
// the centreline steps by a little at each such cut; its runs keep their lengths.
struct Segment {
    std::size_t section = 0;  // index into the sections
    std::string sectionName;  // "L12", as NameOf names it
    std::string name;         // "L12-2", or "L12" for a section in one piece
    int number = 1;           // 1 to count within its section
    int count = 1;
    double start = 0;  // mm along the centreline from the port
    double end = 0;
    double d1 = 0;  // mm, the section's diameters at start and end
    double d2 = 0;
    SegmentEnd first;  // the cut or joint at the start
    SegmentEnd last;   // the cut or joint at the end
    double turn = 0;   // radians the centreline turns at the start against the previous segment
    double turnDirection = 0;  // radians round the previous segment's axis
    double roll = 0;  // degrees the segment is turned about its axis as it is laid: 0 or 180
    Vec3 origin;      // the centreline at the start
    Frame frame;
    // Checking figures on the design's diameters, mm: the lengths of the two cut curves and
    // the shortest and longest straight line on the surface from one cut to the other (the
    // inside and outside of a bend).
    double edgeStart = 0;
    double edgeEnd = 0;
    double generatorMin = 0;
    double generatorMax = 0;

    double Length() const { return end - start; }
    Vec3 EndPoint() const { return origin + Length() * frame.axis; }
};

// The pipe as built, in space.
struct PipeModel {
    std::string problem;  // why the pipe cannot be built; empty when it can
    std::vector<Cut> cuts;
    std::vector<Segment> segments;
    // Where the pipe is odd for a builder, in words: overlapping bends, cuts tilted more than
    // kSteepestCutTilt, segments shorter than kShortestSegment or whose cuts cross, and two
    // segments that intersect or come closer than the clearance.
    std::vector<std::string> checks;

    bool Usable() const { return problem.empty(); }
    // The centreline's length: its runs, one a segment.
    double CentrelineLength() const;
};

// Cuts the sections at every cut of the bends and at their joints, and lays the segments out in
// space from the port. A cut within 1e-6 mm of a joint is made on the joint. `clearance` is the
// least distance, mm, wanted between the outsides of two segments that are not joined closely.
PipeModel BuildPipeModel(const PipeSections& sections, const std::vector<Bend>& bends,
                         double clearance = kClearance);

}  // namespace ostivo
