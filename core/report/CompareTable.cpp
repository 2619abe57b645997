/*
 * Merges the figures of several designs into rows matched by key, with one value slot a design,
 * then compares the later designs with the first. The comparison waits until the merge is done,
 * because a row's slots fill up design by design. Values and results that aren't finite end as
 * empty cells.
 */
#include "CompareTable.h"

#include <cmath>
#include <map>

namespace ostivo {

namespace {

std::optional<double> Finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

CompareTable BuildCompareTable(const std::vector<std::string>& names,
                               const std::vector<std::vector<DesignFigure>>& figures) {
    CompareTable table;
    table.designs = names;
    const std::size_t count = figures.size();
    std::map<std::string, std::size_t> rowOf;
    for (std::size_t d = 0; d < count; ++d) {
        for (const DesignFigure& figure : figures[d]) {
            // The index is the row count before the push below, so a new key maps to the row about
            // to be appended.
            auto [at, added] = rowOf.try_emplace(figure.key, table.rows.size());
            if (added) {
                CompareRow row;
                row.key = figure.key;
                row.unit = figure.unit;
                row.values.resize(count);
                table.rows.push_back(std::move(row));
            }
            // A key given twice by one design keeps its first value.
            std::optional<double>& cell = table.rows[at->second].values[d];
            if (!cell && figure.value) {
                cell = Finite(*figure.value);
            }
        }
    }
    for (CompareRow& row : table.rows) {
        const std::optional<double>& first = row.values.empty() ? std::nullopt : row.values[0];
        for (std::size_t d = 1; d < count; ++d) {
            std::optional<double> difference, percent;
            if (first && row.values[d]) {
                difference = Finite(*row.values[d] - *first);
                // Against 200, a value of 210 gives a difference of 10 and 5 %. Against 0 the
                // difference stays and only the percent is empty.
                if (difference && *first != 0) {
                    percent = Finite(*difference / *first * 100);
                }
            }
            row.differences.push_back(difference);
            row.percents.push_back(percent);
        }
    }
    return table;
}

}  // namespace ostivo
