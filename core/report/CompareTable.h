#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostivo {

// One figure of a design as its values file gives it: its key ("L01", "EO", "L01a length"), its
// unit and its value; no value where the design has none or it is not finite.
struct DesignFigure {
    std::string key;
    std::string unit;
    std::optional<double> value;
};

// One line of the designs side by side: a value a design, and for each design after the first
// its difference from the first in the unit and in % of the first's. A cell is empty where a
// design lacks the figure, and a % where the first's value is 0.
struct CompareRow {
    std::string key;
    std::string unit;
    std::vector<std::optional<double>> values;       // one a design
    std::vector<std::optional<double>> differences;  // one a design after the first
    std::vector<std::optional<double>> percents;     // one a design after the first
};

struct CompareTable {
    std::vector<std::string> designs;  // the designs' names, in the order compared
    std::vector<CompareRow> rows;
};

// The designs side by side: the first design's figures in its order, then those only later
// designs have, in the order they first come. `names` and `figures` go together, a design each.
CompareTable BuildCompareTable(const std::vector<std::string>& names,
                               const std::vector<std::vector<DesignFigure>>& figures);

}  // namespace ostivo
