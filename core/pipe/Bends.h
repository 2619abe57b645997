#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostivo {

// A bend of the pipe, made of mitre cuts. Its cuts are equally spaced over `length` mm of
// centreline centred on `at` (the first at at - length/2 + length/(2n)), and each turns the
// centreline by angle/n. `direction` is the side the outlet end turns towards, in degrees round
// the pipe: 0 up in the drawing, 90 to the right seen from the port, measured in the frame the
// pipe carries from the port (see Frame). One cut over a length of 0 is a single mitre at `at`.
// The number of cuts is given, or (cuts = 0) follows from the largest turn one cut may take.
struct Bend {
    double at = 0;         // mm along the centreline from the port
    double angle = 0;      // degrees, above 0 and below 180
    double direction = 0;  // degrees
    int cuts = 1;
    double length = 0;      // mm
    double largestCut = 0;  // degrees, used when cuts is 0

    friend bool operator==(const Bend&, const Bend&) = default;
};

// The number of cuts of a bend: `cuts`, or the fewest whose turn is at most `largestCut`.
int CutCount(const Bend& bend);

// Why a bend cannot be made, naming the figure, or nothing. `name` names it in the message.
std::optional<std::string> Validate(const Bend& bend, const std::string& name);

// One mitre cut of the pipe: where it lies and how it turns the centreline there.
struct Cut {
    double at = 0;         // mm along the centreline
    double turn = 0;       // radians
    double direction = 0;  // radians round the pipe, as Bend::direction
    std::size_t bend = 0;  // index of the bend it belongs to
};

// Every cut of the bends, in order along the centreline (the bends' own order where two fall
// at the same place).
std::vector<Cut> CutsOf(const std::vector<Bend>& bends);

// The bends whose stretches of centreline (their lengths about their middles) overlap, as
// messages naming them ("Bend 1 (300 to 420 mm) overlaps bend 2 (400 to 500 mm)."); bends are
// numbered from 1 in their order. Bends back to back do not overlap.
std::vector<std::string> OverlappingBends(const std::vector<Bend>& bends);

}  // namespace ostivo
