/*
 * Compares whole fault messages, so the wording, the reason for each fault kind and the list of
 * inputs to check are all fixed word for word.
 */
#include "CalculationFault.h"

#include <gtest/gtest.h>

namespace ostivo {
namespace {

// The inputs listed are those the quantity depends on: L12 leaves out the exhaust size, while D2
// includes it. An overflow of P is worded as "read", because power is typed and not calculated.
TEST(FaultMessage, NamesTheQuantityTheReasonAndTheInputsToCheck) {
    const struct {
        CalculationFault fault;
        // Decides whether the message names the exhaust diameter or the exhaust width and height.
        bool diameterOption;
        const char* message;
    } cases[] = {
        {{Quantity::BMEP, FaultKind::DivisionByZero},
         true,
         "BMEP could not be calculated: division by zero. Check Volume and Rotation."},
        {{Quantity::EXD, FaultKind::NegativeSquareRoot},
         false,
         "EXD could not be calculated: square root of a negative number. Check Exhaust width "
         "and Exhaust height."},
        {{Quantity::P, FaultKind::Overflow},
         true,
         "Power could not be read: the number is too large. Check Power."},
        {{Quantity::Tk, FaultKind::Overflow},
         true,
         "Tk could not be calculated: the number is too large. Check Power, Volume and "
         "Rotation."},
        {{Quantity::D2, FaultKind::DivisionByZero},
         true,
         "D2 could not be calculated: division by zero. Check Power, Volume, Rotation, Exhaust "
         "duration and Exhaust diameter."},
        {{Quantity::L12, FaultKind::Overflow},
         true,
         "L12 could not be calculated: the number is too large. Check Power, Volume, Rotation "
         "and Exhaust duration."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaultMessage(c.fault, c.diameterOption), c.message);
    }
    // The message for an edit takes no diameter option and ends without a list of inputs.
    EXPECT_EQ(EditFaultMessage({Quantity::D2, FaultKind::NonPositiveLogarithm}),
              "D2 could not be calculated: logarithm of a number that is not positive.");
}

}  // namespace
}  // namespace ostivo
