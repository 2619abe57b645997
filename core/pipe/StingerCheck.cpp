/*
 * Compares the narrowest stinger end with the port diameter of the first header section, and words
 * a warning when their share is outside the limits.
 */
#include "StingerCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Figures.h"

namespace ostivo {

std::optional<std::string> StingerCheck(const PipeSections& sections) {
    using pipe_text::Rounded;
    const auto header = std::find_if(sections.begin(), sections.end(), [](const Section& s) {
        return s.kind == SectionKind::Header;
    });
    double stinger = 0;
    for (const Section& s : sections) {
        if (s.kind == SectionKind::Stinger) {
            const double narrowest = std::min(s.d1, s.d2);
            // Zero means no stinger met yet; after that the smaller value is kept, so a split
            // stinger is judged by its narrowest part.
            stinger = stinger > 0 ? std::min(stinger, narrowest) : narrowest;
        }
    }
    // The end test must come first, because the others dereference header.
    if (header == sections.end() || !(header->d1 > 0) || !(stinger > 0) ||
        !std::isfinite(header->d1) || !std::isfinite(stinger)) {
        return std::nullopt;
    }
    const double share = stinger / header->d1;
    // Judged on the share as shown, so that a share shown as 55 % never warns.
    const std::string shown = Rounded(100 * share, 1);
    double percent = 0;
    // Reads the shown figure back: 24.81 mm against 40 mm is 62.025 %, which rounds to 62.0 and
    // passes.
    std::from_chars(shown.data(), shown.data() + shown.size(), percent);
    if (percent >= kNarrowestStinger && percent <= kWidestStinger) {
        return std::nullopt;
    }
    return "The stinger's diameter is " + shown + " % of the header's (" +
           Rounded(stinger, 1) + " mm against " + Rounded(header->d1, 1) +
           " mm); builders keep it between 55 and 62 %.";
}

}  // namespace ostivo
