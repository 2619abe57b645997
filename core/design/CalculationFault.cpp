/*
 * Turns a recorded calculation fault into the sentence a person reads. FaultMessage and
 * EditFaultMessage share one headline, built from the quantity's label and the fault's phrase;
 * FaultMessage then adds the inputs that InputsBehind picks. That choice is a hand-kept map from
 * each quantity to the groups of inputs it depends on, so it has to follow any change in the
 * formulas. Nothing here keeps state.
 */
#include "CalculationFault.h"

#include <initializer_list>
#include <vector>

#include "Quantities.h"

namespace ostivo {

std::string QuantityName(Quantity quantity) {
    return std::string(About(quantity).label);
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
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new kind lacks its text.
    return {};
}

namespace {

// Relies on the enumeration's order: the inputs come first and ExhaustDiameter is the last of
// them.
bool IsInput(Quantity quantity) {
    return quantity <= Quantity::ExhaustDiameter;
}

// "BMEP could not be calculated: division by zero."
std::string Headline(const CalculationFault& fault) {
    const char* verb =
        IsInput(fault.quantity) ? " could not be read: " : " could not be calculated: ";
    return QuantityName(fault.quantity) + verb + FaultKindText(fault.kind) + ".";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // Only the last name is joined by "and": three names give "Power, Volume and
            // Rotation", one stands alone, and an empty list gives an empty text.
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

std::string InputsBehind(const CalculationFault& fault, bool diameterOption) {
    auto names = [](std::initializer_list<Quantity> quantities) {
        std::vector<std::string> result;
        for (const Quantity q : quantities) {
            result.push_back(QuantityName(q));
        }
        return result;
    };
    const std::vector<std::string> engine = names({Quantity::P, Quantity::V, Quantity::r});
    const std::vector<std::string> duration = names({Quantity::Qep});
    const std::vector<std::string> port =
        diameterOption ? names({Quantity::ExhaustDiameter})
                       : names({Quantity::ExhaustWidth, Quantity::ExhaustHeight});
    // Flattens the groups before joining, so "and" appears once: engine and duration give "Power,
    // Volume, Rotation and Exhaust duration".
    auto all = [](std::initializer_list<const std::vector<std::string>*> groups) {
        std::vector<std::string> names;
        for (const auto* group : groups) {
            names.insert(names.end(), group->begin(), group->end());
        }
        return JoinNames(names);
    };
    // An input that fails is its own cause; without this return it would fall to the default case
    // below and blame the engine inputs and the duration.
    if (IsInput(fault.quantity)) {
        return QuantityName(fault.quantity);
    }
    // A division by zero in the first steps has one plain cause.
    if (fault.kind == FaultKind::DivisionByZero && fault.quantity == Quantity::BMEP) {
        return JoinNames(names({Quantity::V, Quantity::r}));
    }
    // Must precede the switch, whose default would name four inputs for Lt instead of Rotation
    // alone.
    if (fault.kind == FaultKind::DivisionByZero && fault.quantity == Quantity::Lt) {
        return QuantityName(Quantity::r);
    }
    switch (fault.quantity) {
        case Quantity::BMEP:
        case Quantity::Tk:
        case Quantity::a0:
        case Quantity::K0:
        case Quantity::K1:
        case Quantity::K2:
        case Quantity::Kh:
            return all({&engine});
        case Quantity::EXD:
            return all({&port});
        case Quantity::D1:
        case Quantity::D4:
        case Quantity::D5:
            return all({&engine, &port});
        case Quantity::D2:
        case Quantity::D3:
            return all({&engine, &duration, &port});
        default:
            // A quantity added later also lands here unless it gets its own case.
            return all({&engine, &duration});  // Lt and the lengths
    }
}

std::string FaultMessage(const CalculationFault& fault, bool diameterOption) {
    return Headline(fault) + " Check " + InputsBehind(fault, diameterOption) + ".";
}

std::string EditFaultMessage(const CalculationFault& fault) {
    return Headline(fault);
}

}  // namespace ostivo
