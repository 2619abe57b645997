/*
 * Builds the ordered list of pipe sections from a design, derives their names and applies the
 * edits of the sections table. The diameter at a joint is held twice, as d2 of one section and d1
 * of the next; SectionsOf sets both alike, and the edits here keep a matching pair matched. Names
 * are worked out from origin and position on demand, so a split or a join can rename other parts
 * of the same origin. Each edit checks its input before its first write, which is how a refusal
 * leaves the list untouched.
 */
#include "PipeSections.h"

#include <cmath>

#include "Figures.h"

namespace ostivo {

namespace {

// The finiteness test is needed for infinity, which is greater than zero; NaN fails both tests.
bool Usable(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

PipeSections SectionsOf(const DesignState& s) {
    const double d5 = s.D5;  // single precision widened exactly
    return {
        {SectionKind::Header, "L01", s.L01, s.D1, s.D1},
        {SectionKind::Cone, "L12", s.L12, s.D1, s.D2},
        {SectionKind::Cone, "L23", s.L23, s.D2, s.D3},
        {SectionKind::Cone, "L34", s.L34, s.D3, s.D4},
        {SectionKind::Belly, "L45", s.L45, s.D4, s.D4},
        {SectionKind::BaffleCone, "L56", s.L56, s.D4, d5},
        {SectionKind::Stinger, "L67", s.L67, d5, d5},
    };
}

// Counts the sections that share the origin, and how many of them lie before index, which picks
// the letter: the third part of L12 has two before it and becomes "L12c". The index must be in
// range.
std::string NameOf(const PipeSections& sections, std::size_t index) {
    const std::string& origin = sections[index].origin;
    std::size_t parts = 0;
    std::size_t before = 0;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (sections[k].origin == origin) {
            before += k < index ? 1 : 0;
            ++parts;
        }
    }
    if (parts < 2) {
        return origin;
    }
    // Parts beyond the 26th letter go on as "z1", "z2", ...: no builder splits a cone that often,
    // yet a name must never repeat.
    if (before < 25) {
        return origin + static_cast<char>('a' + before);
    }
    // With 24 parts before it a part is still "y"; with 25 it becomes "z1", so a bare "z" is not
    // given out.
    return origin + 'z' + std::to_string(before - 24);
}

// Compares with the derived names, so once L12 is split "L12" finds nothing, while "L12a" and
// "L12b" do.
std::optional<std::size_t> FindSection(const PipeSections& sections, std::string_view name) {
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (NameOf(sections, k) == name) {
            return k;
        }
    }
    return std::nullopt;
}

double TotalLength(const PipeSections& sections) {
    return SectionStarts(sections).back();
}

// Running sum that begins with 0: lengths 10 and 20 give 0, 10, 30. An empty pipe still yields the
// one entry, which TotalLength relies on when it takes the last.
std::vector<double> SectionStarts(const PipeSections& sections) {
    std::vector<double> starts(1, 0.0);
    starts.reserve(sections.size() + 1);
    for (const Section& section : sections) {
        starts.push_back(starts.back() + section.length);
    }
    return starts;
}

// Stops at the first fault in pipe order, testing length before the diameters.
std::optional<std::string> Validate(const PipeSections& sections) {
    if (sections.empty()) {
        return "The pipe has no sections.";
    }
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const Section& section = sections[k];
        const std::string name = NameOf(sections, k);
        if (!Usable(section.length)) {
            return "The length of " + name + " must be a positive number of mm.";
        }
        if (!Usable(section.d1)) {
            return "The start diameter of " + name + " must be a positive number of mm.";
        }
        if (!Usable(section.d2)) {
            return "The end diameter of " + name + " must be a positive number of mm.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> SetLength(PipeSections& sections, std::size_t index, double length) {
    if (index >= sections.size()) {
        return "There is no section " + std::to_string(index + 1) + ".";
    }
    if (!Usable(length)) {
        return "The length of " + NameOf(sections, index) + " must be a positive number of mm.";
    }
    sections[index].length = length;
    return std::nullopt;
}

std::optional<std::string> SetDiameter(PipeSections& sections, std::size_t index, SectionEnd end,
                                       double diameter) {
    if (index >= sections.size()) {
        return "There is no section " + std::to_string(index + 1) + ".";
    }
    if (!Usable(diameter)) {
        return std::string("The ") + (end == SectionEnd::Start ? "start" : "end") +
               " diameter of " + NameOf(sections, index) + " must be a positive number of mm.";
    }
    // Both copies of a joint's diameter are written, so the neighbour's taper changes too. The
    // pipe's two outer ends have no neighbour to update.
    if (end == SectionEnd::Start) {
        sections[index].d1 = diameter;
        if (index > 0) {
            sections[index - 1].d2 = diameter;
        }
    } else {
        sections[index].d2 = diameter;
        if (index + 1 < sections.size()) {
            sections[index + 1].d1 = diameter;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Split(PipeSections& sections, std::size_t index, double at) {
    if (index >= sections.size()) {
        return "There is no section " + std::to_string(index + 1) + ".";
    }
    const Section whole = sections[index];
    // Written as a negated range so that NaN, which fails every comparison, is refused. Either
    // bound itself would leave a part of no length.
    if (!(at > 0 && at < whole.length)) {
        return NameOf(sections, index) + " can only be split between 0 and " +
               pipe_text::Figure(whole.length) + " mm from its start.";
    }
    Section first = whole;
    Section second = whole;
    // A 100 mm cone from 40 to 60 split at 25 has 45 here, giving 25 mm from 40 to 45 and 75 mm
    // from 45 to 60.
    const double middle = whole.DiameterAt(at);
    first.length = at;
    first.d2 = middle;
    second.length = whole.length - at;
    second.d1 = middle;
    sections[index] = first;
    sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(index) + 1, second);
    return std::nullopt;
}

std::optional<std::string> JoinWithNext(PipeSections& sections, std::size_t index) {
    // Adding to index rather than subtracting from size() keeps an empty list from wrapping round.
    if (index + 1 >= sections.size()) {
        return "There is no section after " +
               (index < sections.size() ? NameOf(sections, index)
                                        : "section " + std::to_string(index + 1)) +
               " to join it with.";
    }
    Section& first = sections[index];
    const Section& second = sections[index + 1];
    if (first.origin != second.origin || first.kind != second.kind) {
        return NameOf(sections, index) + " and " + NameOf(sections, index + 1) +
               " are parts of different sections and cannot be joined.";
    }
    // The joint's own diameter is dropped, so a step in taper there becomes one straight taper.
    // The second section must be read before the erase, which ends the reference's validity.
    first.length += second.length;
    first.d2 = second.d2;
    sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    return std::nullopt;
}

}  // namespace ostivo
