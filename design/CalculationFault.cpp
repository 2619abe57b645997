#include "CalculationFault.h"

#include <vector>

namespace ostivo {

std::string QuantityName(Quantity quantity) {
    switch (quantity) {
        case Quantity::P:
            return "Power";
        case Quantity::V:
            return "Volume";
        case Quantity::r:
            return "Rotation";
        case Quantity::Qep:
            return "Exhaust duration";
        case Quantity::ExhaustWidth:
            return "Exhaust width";
        case Quantity::ExhaustHeight:
            return "Exhaust height";
        case Quantity::ExhaustDiameter:
            return "Exhaust diameter";
        case Quantity::BMEP:
            return "BMEP";
        case Quantity::Tk:
            return "Tk";
        case Quantity::a0:
            return "a0";
        case Quantity::Lt:
            return "Lt";
        case Quantity::EXD:
            return "EXD";
        case Quantity::K0:
            return "K0";
        case Quantity::K1:
            return "K1";
        case Quantity::K2:
            return "K2";
        case Quantity::Kh:
            return "Kh";
        case Quantity::L01:
            return "L01";
        case Quantity::L12:
            return "L12";
        case Quantity::L23:
            return "L23";
        case Quantity::L34:
            return "L34";
        case Quantity::L45:
            return "L45";
        case Quantity::L56:
            return "L56";
        case Quantity::L67:
            return "L67";
        case Quantity::D1:
            return "D1";
        case Quantity::D2:
            return "D2";
        case Quantity::D3:
            return "D3";
        case Quantity::D4:
            return "D4";
        case Quantity::D5:
            return "D5";
    }
    return {};
}

std::string FaultKindText(FaultKind kind) {
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "division by zero";
        case FaultKind::NegativeSquareRoot:
            return "square root of a negative number";
        case FaultKind::NonPositiveLogarithm:
            return "logarithm of a number that is not positive";
        case FaultKind::NegativePowerBase:
            return "power of a negative number";
        case FaultKind::Overflow:
            return "the number is too large";
    }
    return {};
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

std::string InputsBehind(Quantity quantity, bool diameterOption) {
    const std::vector<std::string> engine = {"Power", "Volume", "Rotation"};
    const std::vector<std::string> port =
        diameterOption ? std::vector<std::string>{"Exhaust diameter"}
                       : std::vector<std::string>{"Exhaust width", "Exhaust height"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (quantity) {
        case Quantity::P:
        case Quantity::V:
        case Quantity::r:
        case Quantity::Qep:
        case Quantity::ExhaustWidth:
        case Quantity::ExhaustHeight:
        case Quantity::ExhaustDiameter:
            return QuantityName(quantity);
        case Quantity::BMEP:
        case Quantity::Tk:
        case Quantity::a0:
        case Quantity::K0:
        case Quantity::K1:
        case Quantity::K2:
        case Quantity::Kh:
            return JoinNames(engine);
        case Quantity::EXD:
            return JoinNames(port);
        case Quantity::Lt:
        case Quantity::L01:
        case Quantity::L12:
        case Quantity::L23:
        case Quantity::L34:
        case Quantity::L45:
        case Quantity::L56:
        case Quantity::L67:
            return JoinNames(join(engine, {"Exhaust duration"}));
        case Quantity::D1:
        case Quantity::D4:
        case Quantity::D5:
            return JoinNames(join(engine, port));
        case Quantity::D2:
        case Quantity::D3:
            return JoinNames(join(join(engine, {"Exhaust duration"}), port));
    }
    return {};
}

}  // namespace ostivo
