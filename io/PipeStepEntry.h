#pragma once

// The one entry of the STEP writer module (libostivo_step.so), which alone links OpenCASCADE:
// the program loads it only when a STEP file is asked for, so that OpenCASCADE's libraries cost
// nothing at every start. Plain data both ways, so that nothing of C++ crosses the boundary.
#include <stddef.h>

extern "C" {

// One segment of the pipe as built, as PipeModel's Segment holds it.
struct OstivoStepSegment {
    const char* name;  // "L12-2", UTF-8, ended by a zero
    double start;      // mm along the centreline from the port
    double end;
    double d1;  // mm, the design's diameters at start and end
    double d2;
    double firstTilt;  // radians, signed, and radians round the axis from up towards right
    double firstDirection;
    double lastTilt;
    double lastDirection;
    double origin[3];  // mm, the centreline at the start
    double axis[3];    // the segment's frame
    double up[3];
    double right[3];
};

// The templates' sheet.
struct OstivoStepSheet {
    double thickness;  // mm
    int basis;         // the diameters' basis: 0 inside, 1 outside, 2 mean
};

// Called once: with the file's bytes when `written` is not 0, else with why there is none
// (UTF-8). The data live only for the call.
typedef void (*OstivoStepAnswer)(void* context, int written, const char* data, size_t size);

typedef void (*OstivoPipeStepEntry)(const OstivoStepSegment* segments, size_t count,
                                    const OstivoStepSheet* sheet, OstivoStepAnswer answer,
                                    void* context);
}

// The entry's name; a new one for each change of the data above, so that a module of another
// build is refused rather than misread.
#define OSTIVO_PIPE_STEP_ENTRY "ostivo_pipe_step_1"
