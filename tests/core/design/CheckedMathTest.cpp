/*
 * Tries each CheckedMath operation at the edge of its domain and range, then the behaviour after a
 * fault and the plain results. An instance carries its first fault along, so a chain of operations
 * can be checked once at its end.
 */
#include "CheckedMath.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace ostivo {
namespace {

// Underflow is no fault: exp(-1000) is too small for a double and simply gives 0. 1 / 1e-320 does
// overflow, as 1e320 is above the limit of about 1.8e308. A negative base is accepted with a whole
// exponent only.
TEST(CheckedMath, RecordsTheFaultOfEachOperation) {
    const double huge = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::function<void(CheckedMath&)> operation;
        std::optional<FaultKind> fault;
    } cases[] = {
        {"1 / 0", [](CheckedMath& m) { m.Div(1, 0); }, FaultKind::DivisionByZero},
        {"0 / 0", [](CheckedMath& m) { m.Div(0, 0); }, FaultKind::DivisionByZero},
        {"sqrt(-1)", [](CheckedMath& m) { m.Sqrt(-1); }, FaultKind::NegativeSquareRoot},
        {"sqrt(0)", [](CheckedMath& m) { m.Sqrt(0); }, std::nullopt},
        {"ln(0)", [](CheckedMath& m) { m.Ln(0); }, FaultKind::NonPositiveLogarithm},
        {"ln(-2)", [](CheckedMath& m) { m.Ln(-2); }, FaultKind::NonPositiveLogarithm},
        {"(-2) ^ 0.5", [](CheckedMath& m) { m.Pow(-2, 0.5); }, FaultKind::NegativePowerBase},
        {"(-2) ^ 3", [](CheckedMath& m) { m.Pow(-2, 3); }, std::nullopt},
        {"0 ^ -1", [](CheckedMath& m) { m.Pow(0, -1); }, FaultKind::DivisionByZero},
        {"10 ^ 400", [](CheckedMath& m) { m.Pow(10, 400); }, FaultKind::Overflow},
        {"exp(1000)", [](CheckedMath& m) { m.Exp(1000); }, FaultKind::Overflow},
        {"exp(-1000)", [](CheckedMath& m) { m.Exp(-1000); }, std::nullopt},
        {"max * 2", [huge](CheckedMath& m) { m.Mul(huge, 2); }, FaultKind::Overflow},
        {"max + max", [huge](CheckedMath& m) { m.Add(huge, huge); }, FaultKind::Overflow},
        {"1 / tiny", [](CheckedMath& m) { m.Div(1, 1e-320); }, FaultKind::Overflow},
        {"round(max, 4)", [huge](CheckedMath& m) { m.Round(huge, 4); }, FaultKind::Overflow},
        {"single(1e39)", [](CheckedMath& m) { m.ToSingle(1e39); }, FaultKind::Overflow},
        {"single(-1e39)", [](CheckedMath& m) { m.ToSingle(-1e39); }, FaultKind::Overflow},
        {"single(max float)", [](CheckedMath& m) { m.ToSingle(std::numeric_limits<float>::max()); },
         std::nullopt},
    };
    for (const auto& c : cases) {
        // A new instance for each case, since a recorded fault would stay and hide the next one.
        CheckedMath m;
        c.operation(m);
        EXPECT_EQ(m.fault(), c.fault) << c.name;
    }
}

TEST(CheckedMath, ComputesNothingAfterAFault) {
    CheckedMath m;
    EXPECT_EQ(m.Div(1, 0), 0);
    // Even a valid sum gives 0 now, so a result means nothing until fault() has been checked.
    EXPECT_EQ(m.Add(1, 2), 0);
    EXPECT_EQ(m.Sqrt(-4), 0);
    EXPECT_EQ(m.ToSingle(1e39), 0.0f);
    EXPECT_EQ(m.fault(), FaultKind::DivisionByZero);  // the first fault is the one kept
}

TEST(CheckedMath, GivesPlainResultsWithoutAFault) {
    CheckedMath m;
    // The quotient is 8.46179..., which rounding to four decimals turns into the 8.4618 used
    // below.
    EXPECT_EQ(m.Div(m.Mul(m.Mul(600000, 24), 0.736), m.Mul(167, 7500)), 10598400.0 / 1252500.0);
    EXPECT_EQ(m.Pow(2.7182818285, 2), std::pow(2.7182818285, 2));
    EXPECT_EQ(m.Round(8.4617964071856, 4), 8.4618);
    EXPECT_FALSE(m.fault());
}

}  // namespace
}  // namespace ostivo
