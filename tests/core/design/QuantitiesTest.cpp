/*
 * Pins the table of quantities to the enum that indexes it, and checks the lookups between result
 * fields and their one-based field indices in both directions, so a reordered row or group fails
 * here.
 */
#include "Quantities.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ostivo {
namespace {

TEST(Quantities, EveryQuantityHasOneRowInTheOrderARunSettlesThem) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kQuantities[i].quantity), i);
        EXPECT_EQ(&About(kQuantities[i].quantity), &kQuantities[i]);
        EXPECT_TRUE(names.insert(kQuantities[i].name).second) << kQuantities[i].name;
        // An input has its input field, every other quantity its results field.
        EXPECT_NE(kQuantities[i].input.has_value(), kQuantities[i].field.has_value());
    }
    // The rows hold the values 0, 1, 2 and so on, so D5 must be the value of the last row.
    EXPECT_EQ(static_cast<std::size_t>(Quantity::D5) + 1, kQuantities.size());
}

TEST(Quantities, TheFieldIndicesFollowTheGroupsNotTheFieldNames) {
    const ResultField byIndex[] = {ResultField::Text8,  ResultField::Text9,  ResultField::Text10,
                                   ResultField::Text12, ResultField::Text13, ResultField::Text14,
                                   ResultField::Text15, ResultField::Text11, ResultField::Text16};
    // Index 1 reads byIndex[0]. Text11 comes eighth, after Text15, so arithmetic on the names
    // would fail.
    for (std::int16_t index = 1; index <= 9; ++index) {
        EXPECT_EQ(EditableField(index), byIndex[index - 1]) << index;
        EXPECT_EQ(FieldIndexOf(byIndex[index - 1]), index);
    }
    EXPECT_EQ(EditableField(0), std::nullopt);
    EXPECT_EQ(EditableField(10), std::nullopt);
    EXPECT_EQ(FieldIndexOf(ResultField::Text1), 0);
    EXPECT_EQ(FieldIndexOf(ResultField::Text21), 0);
    // A field index of 0 does not mean there is no quantity behind the field.
    EXPECT_EQ(QuantityOf(ResultField::Text21)->quantity, Quantity::D5);
    static_assert(About(Quantity::Lt).fieldIndex == 9);
}

}  // namespace
}  // namespace ostivo
