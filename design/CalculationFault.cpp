/*
 * Puts a calculation fault into words: which quantity failed, why, and which input fields to
 * check. FaultMessage joins the headline to the hint from InputsBehind, while EditFaultMessage
 * gives the headline alone. Both the wording and the hint depend on whether the quantity is an
 * input, which IsInput tells from its place in the enum.
 */
#include "CalculationFault.h"

#include <initializer_list>
#include <vector>

namespace ostivo {

// The switch has no default, so a compiler can warn when a new quantity lacks a name; a value
// outside the enum gives an empty text.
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

// Relies on the enum's order: P to ExhaustDiameter come first and BMEP starts the calculated ones.
// A quantity placed on the wrong side of that border gets the wrong verb and the wrong hint.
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
            // The last name is joined with "and", earlier ones with a comma: three names give
            // "Power, Volume and Rotation", two give "Volume and Rotation". A single name stands
            // alone, and an empty list gives an empty text.
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

std::string InputsBehind(const CalculationFault& fault, bool diameterOption) {
    // These groups repeat the wording of QuantityName, so a field renamed there must be renamed
    // here too.
    const std::vector<std::string> engine = {"Power", "Volume", "Rotation"};
    const std::vector<std::string> duration = {"Exhaust duration"};
    const std::vector<std::string> port =
        diameterOption ? std::vector<std::string>{"Exhaust diameter"}
                       : std::vector<std::string>{"Exhaust width", "Exhaust height"};
    // Joins the groups in the order given, which is also the order of the names in the message.
    // The groups are passed by pointer so that the vectors are not copied into the list.
    auto all = [](std::initializer_list<const std::vector<std::string>*> groups) {
        std::vector<std::string> names;
        for (const auto* group : groups) {
            names.insert(names.end(), group->begin(), group->end());
        }
        return JoinNames(names);
    };
    // An input follows from nothing but itself, so its own name is the hint. Leaving here also
    // keeps inputs out of the default case below, which would name the engine and duration fields.
    if (IsInput(fault.quantity)) {
        return QuantityName(fault.quantity);
    }
    // A division by zero in the first steps has one plain cause.
    if (fault.kind == FaultKind::DivisionByZero && fault.quantity == Quantity::BMEP) {
        return "Volume and Rotation";
    }
    // The tuned length is divided by the engine speed, so only Rotation is named, not the whole
    // engine group and the duration.
    if (fault.kind == FaultKind::DivisionByZero && fault.quantity == Quantity::Lt) {
        return "Rotation";
    }
    // Other faults name every field in the groups listed for the quantity, whatever the kind. For
    // D1 without the diameter option that is "Power, Volume, Rotation, Exhaust width and Exhaust
    // height".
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
            return all({&engine, &duration});  // Lt and the lengths
    }
}

// A division by zero in BMEP reads "BMEP could not be calculated: division by zero. Check Volume
// and Rotation."
std::string FaultMessage(const CalculationFault& fault, bool diameterOption) {
    return Headline(fault) + " Check " + InputsBehind(fault, diameterOption) + ".";
}

// Names no input fields, and so needs no diameter option.
std::string EditFaultMessage(const CalculationFault& fault) {
    return Headline(fault);
}

}  // namespace ostivo
