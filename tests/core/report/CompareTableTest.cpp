#include "CompareTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ostivo {
namespace {

using Cells = std::vector<std::optional<double>>;

const CompareRow* Row(const CompareTable& table, const std::string& key) {
    for (const CompareRow& row : table.rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Three designs; each row's differences and % worked out by hand.
TEST(CompareTable, DifferencesAndPercentsAgainstTheFirstDesign) {
    const CompareTable table = BuildCompareTable(
        {"a", "b", "c"}, {{{"L01", "mm", 200.0}, {"K0", "", 0.0}, {"Lt", "mm", std::nullopt}},
                          {{"L01", "mm", 190.0}, {"K0", "", 0.5}, {"Lt", "mm", 1000.0}},
                          {{"L01", "mm", 250.0}, {"K0", "", 0.0}, {"Lt", "mm", 1100.0}}});
    EXPECT_EQ(table.designs, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(table.rows.size(), 3u);
    struct Case {
        const char* key;
        Cells values, differences, percents;
    };
    const Case cases[] = {
        {"L01", {200.0, 190.0, 250.0}, {-10.0, 50.0}, {-5.0, 25.0}},
        // The first is 0: a difference, and no %.
        {"K0", {0.0, 0.5, 0.0}, {0.5, 0.0}, {std::nullopt, std::nullopt}},
        // The first has none: nothing to compare with.
        {"Lt", {std::nullopt, 1000.0, 1100.0}, {std::nullopt, std::nullopt},
         {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const CompareRow* row = Row(table, c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->values, c.values) << c.key;
        EXPECT_EQ(row->differences, c.differences) << c.key;
        EXPECT_EQ(row->percents, c.percents) << c.key;
    }
    EXPECT_EQ(Row(table, "L01")->unit, "mm");
}

// A row one design has and another lacks: its cells are empty, and it keeps the order the
// designs give it.
TEST(CompareTable, RowsOfOneDesignOnlyHaveEmptyCells) {
    const CompareTable table = BuildCompareTable(
        {"a", "b"}, {{{"L01", "mm", 200.0}, {"L01a length", "mm", 100.0}},
                     {{"L01", "mm", 210.0}, {"L01b length", "mm", 50.0}}});
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].key, "L01");
    EXPECT_EQ(table.rows[1].key, "L01a length");
    EXPECT_EQ(table.rows[2].key, "L01b length");
    EXPECT_EQ(table.rows[1].values, (Cells{100.0, std::nullopt}));
    EXPECT_EQ(table.rows[1].differences, (Cells{std::nullopt}));
    EXPECT_EQ(table.rows[2].values, (Cells{std::nullopt, 50.0}));
    EXPECT_EQ(table.rows[2].percents, (Cells{std::nullopt}));
}

// What is not a number is no cell: never an inf or a NaN in the table.
TEST(CompareTable, NoCellIsNotFinite) {
    const double huge = 1.7e308;
    const CompareTable table = BuildCompareTable(
        {"a", "b"}, {{{"x", "", -huge}, {"y", "", 1.0}},
                     {{"x", "", huge}, {"y", "", std::numeric_limits<double>::quiet_NaN()}}});
    EXPECT_EQ(table.rows[0].differences, (Cells{std::nullopt}));
    EXPECT_EQ(table.rows[1].values, (Cells{1.0, std::nullopt}));
    EXPECT_EQ(table.rows[1].percents, (Cells{std::nullopt}));
}

// A design beside itself differs by nothing.
TEST(CompareTable, ADesignBesideItselfDiffersByNothing) {
    const std::vector<DesignFigure> figures = {{"P", "hp", 24.0}, {"K1", "", 1.2171}};
    const CompareTable table = BuildCompareTable({"a", "a"}, {figures, figures});
    for (const CompareRow& row : table.rows) {
        EXPECT_EQ(row.differences, (Cells{0.0})) << row.key;
        EXPECT_EQ(row.percents, (Cells{0.0})) << row.key;
    }
}

}  // namespace
}  // namespace ostivo
