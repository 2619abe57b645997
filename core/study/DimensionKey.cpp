/*
 * Names one dimension of a design as text, reads its value and lays out the values a study steps
 * it through. ParseDimension turns text into a key after checking it against the built pipe; Text
 * and Unit describe that key, and DimensionValue looks it up in a design state or a pipe. Errors
 * come back as a message in the variant's string alternative. A key holds a section's name rather
 * than its index, so it can be looked up again in another pipe.
 */
#include "DimensionKey.h"

#include <cmath>

namespace ostivo {

namespace {

// The leading space is part of each ending, so a name that merely ends in these letters is not
// cut.
constexpr std::string_view kLength = " length";
constexpr std::string_view kStart = " d1";
constexpr std::string_view kEnd = " d2";

// Strictly longer, so that an ending alone doesn't match and leave an empty name.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

double InputOf(const DesignState& state, Quantity quantity) {
    switch (quantity) {
        case Quantity::P:
            return state.P;
        case Quantity::V:
            return state.V;
        case Quantity::r:
            return state.r;
        case Quantity::Qep:
            return state.Qep;
        case Quantity::ExhaustWidth:
            return state.ExhaustWidth;
        case Quantity::ExhaustHeight:
            return state.ExhaustHeight;
        default:
            return state.ExhaustDiameter;
    }
}

// The names ParseDimension accepts, for its error message: the inputs first, then the sections.
// The separators rely on the inputs being followed by at least one section.
std::string Known(const PipeSections& built) {
    std::string list;
    for (const Quantity input : kInputQuantities) {
        list += std::string(About(input).name) + ", ";
    }
    for (std::size_t k = 0; k < built.size(); ++k) {
        list += NameOf(built, k) + (k + 1 < built.size() ? ", " : "");
    }
    return list;
}

}  // namespace

std::string DimensionKey::Text() const {
    switch (figure) {
        case DimensionFigure::Input:
            return std::string(About(input).name);
        case DimensionFigure::Length:
            // A length is written as the bare section name, so "X length" parses to a key whose
            // text is "X".
            return section;
        case DimensionFigure::StartDiameter:
            return section + std::string(kStart);
        case DimensionFigure::EndDiameter:
            return section + std::string(kEnd);
    }
    return section;
}

std::string DimensionKey::Unit() const {
    return figure == DimensionFigure::Input ? std::string(About(input).unit) : std::string("mm");
}

// Inputs are tried before sections, so an input's name wins over a section called the same.
std::variant<DimensionKey, std::string> ParseDimension(std::string_view text,
                                                       const PipeSections& built) {
    for (const Quantity input : kInputQuantities) {
        if (text == About(input).name) {
            return DimensionKey{DimensionFigure::Input, input, {}};
        }
    }
    DimensionKey key;
    std::string_view name = text;
    for (const auto& [end, figure] :
         {std::pair{kLength, DimensionFigure::Length}, std::pair{kStart, DimensionFigure::StartDiameter},
          std::pair{kEnd, DimensionFigure::EndDiameter}}) {
        // The test is against the whole text, not the shortened name, so at most one ending is
        // taken off. A bare name leaves the figure at the key's default.
        if (EndsWith(text, end)) {
            name = text.substr(0, text.size() - end.size());
            key.figure = figure;
        }
    }
    if (!FindSection(built, name)) {
        return "unknown dimension \"" + std::string(text) + "\": the dimensions are " +
               Known(built) + ", a section's name for its length, with \" d1\" or \" d2\" after "
               "it for its diameters";
    }
    // The name is a view into the caller's text; the key takes its own copy so that it can outlive
    // it.
    key.section = std::string(name);
    return key;
}

// Nothing is returned when the pipe has no section of the key's name, which can happen if the key
// was parsed against a different pipe. An input needs no section and reads from the state alone.
std::optional<double> DimensionValue(const DimensionKey& key, const DesignState& state,
                                     const PipeSections& built) {
    if (key.figure == DimensionFigure::Input) {
        return InputOf(state, key.input);
    }
    const auto index = FindSection(built, key.section);
    if (!index) {
        return std::nullopt;
    }
    const Section& section = built[*index];
    switch (key.figure) {
        case DimensionFigure::Length:
            return section.length;
        case DimensionFigure::StartDiameter:
            return section.d1;
        default:
            return section.d2;
    }
}

std::variant<std::vector<double>, std::string> StudyValues(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) {
        return std::string("the study's range and step must be numbers");
    }
    if (!(step > 0)) {
        return std::string("the study's step must be above 0");
    }
    if (!(to >= from)) {
        return std::string("the study's range must run from the lower value to the higher");
    }
    const double span = (to - from) / step;
    // Checked before the cast below, since converting a double too large for an int is undefined.
    // It also stops a span that overflowed to infinity.
    if (!(span < kMostStudySteps)) {
        return "a study takes at most " + std::to_string(kMostStudySteps) + " steps";
    }
    // The margin keeps an end that rounding would lose: 0.3 / 0.1 comes to just under 3, which
    // floor alone would make 2 and so drop the value at 0.3.
    const int count = static_cast<int>(std::floor(span + 1e-6)) + 1;
    // The margin and the added first value can lift a span just under the limit past it, so the
    // count is checked again.
    if (count > kMostStudySteps) {
        return "a study takes at most " + std::to_string(kMostStudySteps) + " steps";
    }
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // From the start each time, so that no step carries the rounding of the ones before.
        values.push_back(from + step * i);
    }
    return values;
}

}  // namespace ostivo
