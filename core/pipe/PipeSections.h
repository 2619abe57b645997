#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DesignState.h"

namespace ostivo {

// What a section of the pipe is: the builder may change its figures, never its part.
enum class SectionKind { Header, Cone, Belly, BaffleCone, Stinger };

// One section of the pipe as built, port end first. Its length runs along the centreline, so a
// bend in it changes nothing here. `origin` is the calculated section it comes from ("L12"); a
// section split in two keeps it in both parts, and the parts are named from it (see NameOf).
struct Section {
    SectionKind kind = SectionKind::Cone;
    std::string origin;
    double length = 0;  // mm
    double d1 = 0;      // mm, at the port end
    double d2 = 0;      // mm, at the outlet end

    // The diameter at `at` mm from the section's start, on its straight taper.
    double DiameterAt(double at) const { return d1 + (d2 - d1) * (at / length); }

    friend bool operator==(const Section&, const Section&) = default;
};

// The pipe from port to outlet.
using PipeSections = std::vector<Section>;

// The seven calculated sections, header to stinger, with the design's figures unrounded: the
// header L01 at D1, the cones L12 (D1 to D2), L23 (D2 to D3) and L34 (D3 to D4), the belly L45 at
// D4, the baffle cone L56 (D4 to D5) and the stinger L67 at D5.
PipeSections SectionsOf(const DesignState& design);

// The name a section is shown and written by: its origin, with a letter after it ("L12a",
// "L12b") when its calculated section is split into more than one.
std::string NameOf(const PipeSections& sections, std::size_t index);

// The index of the section named `name`, or nothing.
std::optional<std::size_t> FindSection(const PipeSections& sections, std::string_view name);

// Length of the whole pipe along its centreline, mm.
double TotalLength(const PipeSections& sections);

// Where each section starts along the centreline from the port, mm, and the total at the end:
// one more entry than sections.
std::vector<double> SectionStarts(const PipeSections& sections);

// Why the sections cannot make a pipe (none at all, a length or a diameter of zero or less or
// not finite, naming the section and the figure), or nothing when they can.
std::optional<std::string> Validate(const PipeSections& sections);

// The edits of the sections table. Each gives the reason in words when it cannot be done and
// then leaves the sections as they were.
enum class SectionEnd { Start, End };

// A new length along the centreline; the section keeps its end diameters.
std::optional<std::string> SetLength(PipeSections& sections, std::size_t index, double length);

// A new diameter at one end of a section. The pipe stays one piece: where the end is a joint,
// the neighbouring section's end there changes with it.
std::optional<std::string> SetDiameter(PipeSections& sections, std::size_t index, SectionEnd end,
                                       double diameter);

// Splits a section `at` mm from its start into two of the same taper and kind.
std::optional<std::string> Split(PipeSections& sections, std::size_t index, double at);

// Joins a section with the next one, both parts of one calculated section, into one from the
// first's start diameter to the second's end diameter.
std::optional<std::string> JoinWithNext(PipeSections& sections, std::size_t index);

}  // namespace ostivo
