#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Bends.h"
#include "PipeSections.h"

namespace ostivo {

// One part of a calculated section as the builder has it: the share of the calculated length it
// takes, and the figures the builder typed. A figure not typed follows the calculation.
struct PartChange {
    double share = 1;                   // of the calculated section's length; a section's add to 1
    std::optional<double> length;       // mm along the centreline
    std::optional<double> endDiameter;  // mm at its outlet end, which is the next part's start

    friend bool operator==(const PartChange&, const PartChange&) = default;
};

// The builder's changes to one calculated section ("L12"): its parts, port end first; one part
// when it is not split.
struct SectionChange {
    std::string origin;
    std::vector<PartChange> parts;

    friend bool operator==(const SectionChange&, const SectionChange&) = default;
};

// The builder's changes to the calculated pipe: only what was changed is kept, so that a new
// calculation moves every figure the builder left alone. The pipe stays one piece, so a
// diameter belongs to a joint: the port's, or a part's outlet end.
struct PipeChanges {
    std::optional<double> portDiameter;   // mm
    std::vector<SectionChange> sections;  // in the calculated order, only those changed

    bool Empty() const { return !portDiameter && sections.empty(); }
    friend bool operator==(const PipeChanges&, const PipeChanges&) = default;
};

// The least distance the design checks want between the outsides of two parts of the pipe that
// are not welded together, unless the builder sets another, and the most they may set.
inline constexpr double kClearance = 5;           // mm
inline constexpr double kWidestClearance = 100;  // mm

// The pipe as the builder builds it: the changes to the calculated sections, the bends and the
// clearance its checks want.
struct BuiltPipe {
    PipeChanges changes;
    std::vector<Bend> bends;
    double clearance = kClearance;  // mm

    friend bool operator==(const BuiltPipe&, const BuiltPipe&) = default;
};

// The names of the calculated sections, port end first ("L01" to "L67").
const std::vector<std::string>& CalculatedSectionNames();

// The sections as built from the calculated ones. A part's length not typed is its share of
// the calculated length. A diameter not typed is the calculated one at a calculated section's
// end; within a section split in parts it lies on the straight taper, by place along the
// centreline, between the nearest diameters on either side that are typed or at the section's
// ends. Changes of a section the calculation does not have are passed over.
PipeSections BuildSections(const PipeSections& calculated, const PipeChanges& changes);

// Why the changes cannot be applied to any pipe (a share, length or diameter not a positive
// number, shares not adding to 1, a section named twice or unknown), naming it; or nothing.
std::optional<std::string> Validate(const PipeChanges& changes);

// Whether the builder typed the length of the built section at `index`, or the diameter at one
// of its ends: the table marks those.
bool LengthChanged(const PipeSections& calculated, const PipeChanges& changes, std::size_t index);
bool DiameterChanged(const PipeSections& calculated, const PipeChanges& changes, std::size_t index,
                     SectionEnd end);

// The sections table's edits, on the built section at `index`, kept as changes. Each gives the
// reason in words when it cannot be done and then leaves the changes as they were.
std::optional<std::string> ChangeLength(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index, double length);
std::optional<std::string> ChangeDiameter(const PipeSections& calculated, PipeChanges& changes,
                                          std::size_t index, SectionEnd end, double diameter);
// Splits the section `at` mm from its start into two of the same taper. Parts that followed
// the calculation still do; a typed length is shared as typed.
std::optional<std::string> SplitSection(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index, double at);
// Joins the section with the next, both parts of one calculated section.
std::optional<std::string> JoinSections(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index);

// The value back to the calculation's.
void ResetLength(const PipeSections& calculated, PipeChanges& changes, std::size_t index);
void ResetDiameter(const PipeSections& calculated, PipeChanges& changes, std::size_t index,
                   SectionEnd end);

}  // namespace ostivo
