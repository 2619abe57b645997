#pragma once

#include <string>

namespace ostivo {

// Every quantity a calculation run settles, in the order in which a run settles them.
enum class Quantity {
    P,
    V,
    r,
    Qep,
    ExhaustWidth,
    ExhaustHeight,
    ExhaustDiameter,
    BMEP,
    Tk,
    a0,
    Lt,
    EXD,
    K0,
    K1,
    K2,
    Kh,
    L01,
    L12,
    L23,
    L34,
    L45,
    L56,
    L67,
    D1,
    D4,
    D2,
    D3,
    D5
};

// Why a value could not be calculated.
enum class FaultKind {
    DivisionByZero,
    NegativeSquareRoot,    // square root of a negative number
    NonPositiveLogarithm,  // logarithm of zero or a negative number
    NegativePowerBase,     // a negative number raised to a power that is not whole
    Overflow,              // a result beyond the range of its type, or a number read beyond it
};

// Where a run stopped and why.
struct CalculationFault {
    Quantity quantity;
    FaultKind kind;

    friend bool operator==(const CalculationFault&, const CalculationFault&) = default;
};

// The name a person knows the quantity by: "BMEP", "L12", "Volume".
std::string QuantityName(Quantity quantity);

// What went wrong, in plain words: "division by zero".
std::string FaultKindText(FaultKind kind);

// The input window's fields a fault follows from, for the hint in a fault message:
// "Volume and Rotation". With the diameter option the port is the entered diameter, otherwise
// its width and height.
std::string InputsBehind(const CalculationFault& fault, bool diameterOption);

// The message for a run started from the input window: which quantity could not be calculated,
// why, and which inputs to check. "BMEP could not be calculated: division by zero. Check Volume
// and Rotation."
std::string FaultMessage(const CalculationFault& fault, bool diameterOption);

// The shorter note for a run started by editing a results field, where the value just typed is
// plainly what to check: "D2 could not be calculated: division by zero."
std::string EditFaultMessage(const CalculationFault& fault);

}  // namespace ostivo
