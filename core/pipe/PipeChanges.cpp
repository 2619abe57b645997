/*
 * Keeps a builder's edits apart from the calculated pipe and lays them over it, so the edits can
 * be applied again to newly calculated sections. BuildSections makes the pipe from both; the
 * editing functions take an index into that built pipe, and Locate leads it back to a calculated
 * section and a part of it. An edit is first tried on a built copy and is written to the changes
 * only when that raises no objection, so a refused edit leaves them as they were. Joining and
 * resetting end with Tidy, which drops entries that no longer say anything.
 */
#include "PipeChanges.h"

#include <algorithm>
#include <cmath>

namespace ostivo {

namespace {

// Refuses NaN and infinities as well as zero and negative numbers.
bool Usable(double value) {
    return std::isfinite(value) && value > 0;
}

// The parts of the calculated section `origin`: the builder's, or the whole section.
std::vector<PartChange> PartsOf(const PipeChanges& changes, const std::string& origin) {
    for (const SectionChange& section : changes.sections) {
        if (section.origin == origin) {
            return section.parts;
        }
    }
    // An unchanged section counts as one part with nothing typed, so callers need no separate case
    // for it.
    return {PartChange{}};
}

// Where a built section comes from: a calculated section and its part.
struct Place {
    std::size_t section = 0;
    std::size_t part = 0;
};

// Walks the calculated sections, counting the parts each one is built as. With 1, 2 and 1 parts,
// built index 2 is part 1 of section 1, and index 3 is part 0 of section 2. An index past the last
// part gives nothing.
std::optional<Place> Locate(const PipeSections& calculated, const PipeChanges& changes,
                            std::size_t index) {
    std::size_t first = 0;
    for (std::size_t k = 0; k < calculated.size(); ++k) {
        const std::size_t parts = PartsOf(changes, calculated[k].origin).size();
        if (index < first + parts) {
            return Place{k, index - first};
        }
        first += parts;
    }
    return std::nullopt;
}

// The builder's parts of calculated section `k`, made from the whole section when it has none,
// in the calculated order.
std::vector<PartChange>& PartsToChange(const PipeSections& calculated, PipeChanges& changes,
                                       std::size_t k) {
    auto& sections = changes.sections;
    auto at = sections.begin();
    for (; at != sections.end(); ++at) {
        if (at->origin == calculated[k].origin) {
            return at->parts;
        }
        // The first entry that belongs to a later calculated section marks where the new one goes.
        // If entries exist for sections 0 and 3, one for section 2 is put between them.
        const auto later =
            std::find_if(calculated.begin() + static_cast<std::ptrdiff_t>(k) + 1, calculated.end(),
                         [&](const Section& s) { return s.origin == at->origin; });
        if (later != calculated.end()) {
            break;
        }
    }
    // The reference points into the changes, so it holds only until an entry is added to or
    // removed from them.
    return sections.insert(at, SectionChange{calculated[k].origin, {PartChange{}}})->parts;
}

// A section back in one piece with nothing typed is no change.
void Tidy(PipeChanges& changes) {
    // Shares summed by joins can miss 1 by rounding; a lone part is the whole section, so its
    // share is set exactly. A section still in several parts is kept below even with nothing
    // typed, because the split itself is a change.
    for (SectionChange& section : changes.sections) {
        if (section.parts.size() == 1) {
            section.parts.front().share = 1;
        }
    }
    std::erase_if(changes.sections, [](const SectionChange& section) {
        return section.parts.size() == 1 && !section.parts.front().length &&
               !section.parts.front().endDiameter;
    });
}

}  // namespace

const std::vector<std::string>& CalculatedSectionNames() {
    // Taken once from a default design, which lets Validate check names without being given the
    // calculated sections.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> origins;
        for (const Section& section : SectionsOf(DesignState{})) {
            origins.push_back(section.origin);
        }
        return origins;
    }();
    return names;
}

PipeSections BuildSections(const PipeSections& calculated, const PipeChanges& changes) {
    PipeSections built;
    if (calculated.empty()) {
        return built;
    }
    // Carried from section to section as the diameter at the joint. Only the first section's own
    // d1 is ever read; each later one starts at the diameter where the one before it ended, so a
    // typed end diameter moves both sides of the joint.
    double start = changes.portDiameter.value_or(calculated.front().d1);
    for (const Section& whole : calculated) {
        const std::vector<PartChange> parts = PartsOf(changes, whole.origin);
        const std::size_t n = parts.size();
        double shares = 0;
        for (const PartChange& part : parts) {
            shares += part.share;
        }
        // The joints' places along the section and their diameters, port end first.
        std::vector<double> place(n + 1, 0.0);
        std::vector<std::optional<double>> diameter(n + 1);
        for (std::size_t j = 0; j < n; ++j) {
            // A typed length stands as it is and does not shrink the other parts. For 1000 mm in
            // shares of 0.25 and 0.75 with the first typed as 300, the joints lie at 0, 300 and
            // 1050, and the section grows to 1050 mm.
            place[j + 1] =
                place[j] + parts[j].length.value_or(whole.length * parts[j].share / shares);
            diameter[j + 1] = parts[j].endDiameter;
        }
        diameter[0] = start;
        if (!diameter[n]) {
            diameter[n] = whole.d2;
        }
        // Inner joints without a typed diameter lie on the straight line between their nearest
        // known neighbours. With joints at 0, 300 and 1050 mm and ends of 40 and 61 mm, the middle
        // one gets 40 + 21 * 300 / 1050 = 46 mm.
        for (std::size_t j = 1; j < n; ++j) {
            if (diameter[j]) {
                continue;
            }
            const std::size_t low = j - 1;  // filled before
            std::size_t high = j + 1;
            // Stops at n at the latest, since the last joint was given a diameter above.
            while (!diameter[high]) {
                ++high;
            }
            // Zero when the parts between have no length; the lower diameter is then taken instead
            // of dividing by it.
            const double span = place[high] - place[low];
            diameter[j] = span > 0 ? *diameter[low] + (*diameter[high] - *diameter[low]) *
                                                          (place[j] - place[low]) / span
                                   : *diameter[low];
        }
        for (std::size_t j = 0; j < n; ++j) {
            built.push_back({whole.kind, whole.origin, place[j + 1] - place[j], *diameter[j],
                             *diameter[j + 1]});
        }
        start = *diameter[n];
    }
    return built;
}

std::optional<std::string> Validate(const PipeChanges& changes) {
    if (changes.portDiameter && !Usable(*changes.portDiameter)) {
        return "The port diameter must be a positive number of mm.";
    }
    const auto& names = CalculatedSectionNames();
    for (std::size_t s = 0; s < changes.sections.size(); ++s) {
        const SectionChange& section = changes.sections[s];
        if (std::find(names.begin(), names.end(), section.origin) == names.end()) {
            return "There is no section " + section.origin + ".";
        }
        // PartsOf stops at the first entry for a section, so a second one would have no effect.
        for (std::size_t t = 0; t < s; ++t) {
            if (changes.sections[t].origin == section.origin) {
                return section.origin + " is changed twice.";
            }
        }
        if (section.parts.empty() || section.parts.size() > 1000) {
            return section.origin + " must have from 1 to 1000 parts.";
        }
        double shares = 0;
        for (const PartChange& part : section.parts) {
            if (!Usable(part.share) || part.share > 1) {
                return "The shares of " + section.origin + " must be above 0 and at most 1.";
            }
            if (part.length && !Usable(*part.length)) {
                return "The lengths of " + section.origin + " must be positive numbers of mm.";
            }
            if (part.endDiameter && !Usable(*part.endDiameter)) {
                return "The diameters of " + section.origin + " must be positive numbers of mm.";
            }
            shares += part.share;
        }
        // The tolerance allows for the rounding that repeated splits and joins leave in the sum.
        if (std::fabs(shares - 1) > 1e-9) {
            return "The shares of " + section.origin + " must add up to 1.";
        }
    }
    return std::nullopt;
}

// True when the length of the built section was typed; false when it follows from its share, or
// when the index is past the end.
bool LengthChanged(const PipeSections& calculated, const PipeChanges& changes, std::size_t index) {
    const auto place = Locate(calculated, changes, index);
    return place && PartsOf(changes, calculated[place->section].origin)[place->part].length;
}

bool DiameterChanged(const PipeSections& calculated, const PipeChanges& changes, std::size_t index,
                     SectionEnd end) {
    // A section's start is the end of the one before it, so only the port needs a figure of its
    // own.
    if (end == SectionEnd::Start) {
        return index == 0 ? changes.portDiameter.has_value()
                          : DiameterChanged(calculated, changes, index - 1, SectionEnd::End);
    }
    const auto place = Locate(calculated, changes, index);
    return place && PartsOf(changes, calculated[place->section].origin)[place->part].endDiameter;
}

std::optional<std::string> ChangeLength(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index, double length) {
    PipeSections built = BuildSections(calculated, changes);
    if (auto why = SetLength(built, index, length)) {
        return why;
    }
    // Locate is dereferenced without a check, so the index must be that of a built section by this
    // point.
    const Place place = *Locate(calculated, changes, index);
    PartsToChange(calculated, changes, place.section)[place.part].length = length;
    return std::nullopt;
}

std::optional<std::string> ChangeDiameter(const PipeSections& calculated, PipeChanges& changes,
                                          std::size_t index, SectionEnd end, double diameter) {
    PipeSections built = BuildSections(calculated, changes);
    if (auto why = SetDiameter(built, index, end, diameter)) {
        return why;
    }
    if (end == SectionEnd::Start) {
        if (index == 0) {
            changes.portDiameter = diameter;
            return std::nullopt;
        }
        // Stored as the end of the section before, so a joint has one typed diameter whichever
        // side it was edited from. The call tries the edit again from that side before writing it.
        return ChangeDiameter(calculated, changes, index - 1, SectionEnd::End, diameter);
    }
    const Place place = *Locate(calculated, changes, index);
    PartsToChange(calculated, changes, place.section)[place.part].endDiameter = diameter;
    return std::nullopt;
}

std::optional<std::string> SplitSection(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index, double at) {
    PipeSections built = BuildSections(calculated, changes);
    // Kept because the trial split alters `built`, while the length before the split is needed
    // below.
    const PipeSections before = built;
    if (auto why = Split(built, index, at)) {
        return why;
    }
    const Place place = *Locate(calculated, changes, index);
    auto& parts = PartsToChange(calculated, changes, place.section);
    const PartChange whole = parts[place.part];
    const double length = before[index].length;
    // The share is divided in proportion to length: a whole section of 400 mm split at 100 gives
    // 0.25 and 0.75. Taking the second by subtraction keeps their sum at the old share.
    PartChange first{whole.share * (at / length), std::nullopt, std::nullopt};
    // The typed end diameter goes with the outlet half. The new joint has none, so BuildSections
    // places it on the slope.
    PartChange second{whole.share - first.share, std::nullopt, whole.endDiameter};
    // A typed length is divided into two typed ones, here 100 and 300; otherwise both halves go on
    // following the calculated length.
    if (whole.length) {
        first.length = at;
        second.length = length - at;
    }
    parts[place.part] = first;
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(place.part) + 1, second);
    return std::nullopt;
}

std::optional<std::string> JoinSections(const PipeSections& calculated, PipeChanges& changes,
                                        std::size_t index) {
    PipeSections built = BuildSections(calculated, changes);
    const PipeSections before = built;
    if (auto why = JoinWithNext(built, index)) {
        return why;
    }
    const Place place = *Locate(calculated, changes, index);
    auto& parts = PartsToChange(calculated, changes, place.section);
    const PartChange first = parts[place.part];
    // Read without a check, so both built sections must be parts of the same calculated section.
    const PartChange second = parts[place.part + 1];
    PartChange joined{first.share + second.share, std::nullopt, second.endDiameter};
    // One typed length is enough to fix the joined one, at the sum of the lengths as built: 300
    // typed and 750 from its share become 1050 typed. The diameter typed at the joint between them
    // is dropped.
    if (first.length || second.length) {
        joined.length = before[index].length + before[index + 1].length;
    }
    parts[place.part] = joined;
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(place.part) + 1);
    // Comes last, as it may remove the entry that `parts` refers to.
    Tidy(changes);
    return std::nullopt;
}

void ResetLength(const PipeSections& calculated, PipeChanges& changes, std::size_t index) {
    if (const auto place = Locate(calculated, changes, index)) {
        // May add an empty entry for a section that had none; Tidy takes it out again. The part
        // then goes back to its share of the calculated length.
        PartsToChange(calculated, changes, place->section)[place->part].length.reset();
        Tidy(changes);
    }
}

void ResetDiameter(const PipeSections& calculated, PipeChanges& changes, std::size_t index,
                   SectionEnd end) {
    if (end == SectionEnd::Start) {
        if (index == 0) {
            // The port returns to the first calculated section's d1.
            changes.portDiameter.reset();
        } else {
            ResetDiameter(calculated, changes, index - 1, SectionEnd::End);
        }
        return;
    }
    if (const auto place = Locate(calculated, changes, index)) {
        // An inner joint goes back to the slope between its neighbours, and the last joint of a
        // calculated section to that section's d2.
        PartsToChange(calculated, changes, place->section)[place->part].endDiameter.reset();
        Tidy(changes);
    }
}

}  // namespace ostivo
