#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "DesignState.h"
#include "Drawing.h"

namespace ostivo {

// A point as the picture's drawing surface takes it: single precision.
struct PlanPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const PlanPoint&, const PlanPoint&) = default;
};

// An end of a section: its x, the y of the outline's top edge there and the diameter, in mm.
struct Station {
    double x = 0;
    double top = 0;
    double diameter = 0;

    double bottom() const { return top + diameter; }
};

// Stations 0 to 7, from the piston end of the header to the end of the stinger: L01 runs from
// station 0 to 1, ..., L67 from 6 to 7. The header's bottom edge lies at y = `yc`; the top edge
// rises by half of each diameter increase and falls by half of each decrease.
std::array<Station, 8> ChamberStations(const DesignState& state, double yc);

// A text with its top-left corner at `at`.
struct PlanText {
    std::string text;
    PlanPoint at;
};

// The side outline of the chamber in millimetres, with its texts: the stations, the 28 lines
// that run round the outline and cross it at every joint, and the seven lengths under it, the
// five diameters over it and the total length. Worked out in double precision and handed over in
// single precision.
struct ChamberGeometry {
    float yc = 0;
    std::array<Station, 8> stations{};
    PlanPoint start;                  // the current point before the first line
    std::array<PlanPoint, 28> lines;  // each line runs from the end of the one before
    std::array<PlanText, 13> texts;   // seven lengths, five diameters, the total length
};

// The geometry around the middle line `yc`, or nothing when a point lies beyond the single
// range.
std::optional<ChamberGeometry> PlanGeometry(const DesignState& state, float yc,
                                            std::string_view decimalSeparator);

// The geometry as the picture box draws it: the 28 lines as hairlines from the current point,
// the texts in the device's own font with their top-left corners at their points.
Drawing PictureDrawing(const ChamberGeometry& geometry);

}  // namespace ostivo
