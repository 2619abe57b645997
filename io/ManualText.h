#pragma once

// The manual's text: its name, synopsis and parts, which --help, the man page and Help > Manual
// each lay out in their own way.
#include <string_view>
#include <vector>

namespace ostivo::manual {

// One entry of a list: an option or a status, and what it means.
struct Item {
    std::string_view term;
    std::string_view text;
};

// A part of the manual: paragraphs, then a list, then lines shown as typed.
struct Part {
    std::string_view title;
    std::vector<std::string_view> paragraphs;
    std::vector<Item> items = {};
    std::vector<std::string_view> lines = {};
    bool inHelp = true;       // --help prints it too
    bool windowOnly = false;  // ostivo export --help leaves it out
};

inline constexpr std::string_view kName =
    "ostivo - expansion chamber designer for two-stroke engines";
const std::vector<std::string_view>& Synopsis();
const std::vector<Part>& Parts();

}  // namespace ostivo::manual
