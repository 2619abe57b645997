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

// The input window's fields a value follows from, for the hint in a fault message:
// "Power, Volume and Rotation". With the diameter option the port is the entered diameter,
// otherwise its width and height.
std::string InputsBehind(Quantity quantity, bool diameterOption);

}  // namespace ostivo
