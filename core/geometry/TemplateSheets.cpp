/*
 * Builds two short texts for the template sheets: the engine's figures on one line, and the names
 * of the sections too large to draw.
 */
#include "TemplateSheets.h"

#include "NumberConventions.h"

namespace ostivo {

std::string EngineLine(const DesignState& state, std::string_view sep) {
    return NumberToText(state.P, sep) + " hp, " + NumberToText(state.V, sep) + " cm\u00b3, " +
           NumberToText(state.r, sep) + " rpm, exhaust open " + NumberToText(state.Qep, sep) +
           "\u00b0";
}

std::string TooLargeToDraw(const std::vector<Development>& sections) {
    std::string names;
    for (const Development& s : sections) {
        if (s.Usable() && s.tooLarge) {
            // The comma goes before each name except the first; no match leaves an empty string.
            names += (names.empty() ? "" : ", ") + s.name;
        }
    }
    return names;
}

}  // namespace ostivo
