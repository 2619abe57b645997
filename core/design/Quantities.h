#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "CalculationFault.h"
#include "Fields.h"

namespace ostivo {

// Everything that names one design quantity, in one place: its name in DesignState (and in a
// design file), the input or results field that shows it, its field index when it is one of the
// nine editable values, the name a person knows it by (in messages), what it is (the report's
// and the results window's captions start with it) and its unit as the report and the values
// files write it (crank degrees as "deg"; the input window shows them by its own sign, "¤").
struct QuantityInfo {
    Quantity quantity;
    std::string_view name;
    std::optional<InputField> input;
    std::optional<ResultField> field;
    std::int16_t fieldIndex;  // ActiveField's value for it, 0 for none
    std::string_view label;
    std::string_view description;
    std::string_view unit;
};

// In the order a calculation run settles them.
inline constexpr std::array<QuantityInfo, 28> kQuantities = {{
    {Quantity::P, "P", InputField::Text1, {}, 0, "Power", "Power", "hp"},
    {Quantity::V, "V", InputField::Text2, {}, 0, "Volume", "Volume", "cm^3"},
    {Quantity::r, "r", InputField::Text3, {}, 0, "Rotation", "Rotation", "rpm"},
    {Quantity::Qep, "Qep", InputField::Text4, {}, 0, "Exhaust duration", "Exhaust duration", "deg"},
    {Quantity::ExhaustWidth,
     "ExhaustWidth",
     InputField::Text5,
     {},
     0,
     "Exhaust width",
     "Exhaust width",
     "mm"},
    {Quantity::ExhaustHeight,
     "ExhaustHeight",
     InputField::Text6,
     {},
     0,
     "Exhaust height",
     "Exhaust height",
     "mm"},
    {Quantity::ExhaustDiameter,
     "ExhaustDiameter",
     InputField::Text7,
     {},
     0,
     "Exhaust diameter",
     "Exhaust diameter",
     "mm"},
    {Quantity::BMEP,
     "BMEP",
     {},
     ResultField::Text8,
     1,
     "BMEP",
     "Brake Mean Effective Pressure",
     "Bar"},
    {Quantity::Tk, "Tk", {}, ResultField::Text9, 2, "Tk", "Average Exhaust Temperature", "K"},
    {Quantity::a0, "a0", {}, ResultField::Text10, 3, "a0", "Pressure Wave Velocity", "m/s"},
    {Quantity::Lt, "Lt", {}, ResultField::Text16, 9, "Lt", "Tuned length", "mm"},
    {Quantity::EXD, "EXD", {}, ResultField::Text11, 8, "EXD", "Effective exhaust diameter", "mm"},
    {Quantity::K0, "K0", {}, ResultField::Text12, 4, "K0", "Stinger factor", ""},
    {Quantity::K1, "K1", {}, ResultField::Text13, 5, "K1", "Port factor", ""},
    {Quantity::K2, "K2", {}, ResultField::Text14, 6, "K2", "Belly factor", ""},
    {Quantity::Kh, "Kh", {}, ResultField::Text15, 7, "Kh", "Horn factor", ""},
    {Quantity::L01, "L01", {}, ResultField::Text1, 0, "L01", "Header", "mm"},
    {Quantity::L12, "L12", {}, ResultField::Text2, 0, "L12", "Diffusor", "mm"},
    {Quantity::L23, "L23", {}, ResultField::Text3, 0, "L23", "Diffusor", "mm"},
    {Quantity::L34, "L34", {}, ResultField::Text4, 0, "L34", "Diffusor", "mm"},
    {Quantity::L45, "L45", {}, ResultField::Text5, 0, "L45", "Belly", "mm"},
    {Quantity::L56, "L56", {}, ResultField::Text6, 0, "L56", "Divergent", "mm"},
    {Quantity::L67, "L67", {}, ResultField::Text7, 0, "L67", "Stinger", "mm"},
    {Quantity::D1, "D1", {}, ResultField::Text17, 0, "D1", "Header", "mm"},
    {Quantity::D4, "D4", {}, ResultField::Text20, 0, "D4", "Belly", "mm"},
    {Quantity::D2, "D2", {}, ResultField::Text18, 0, "D2", "Diffusor", "mm"},
    {Quantity::D3, "D3", {}, ResultField::Text19, 0, "D3", "Diffusor", "mm"},
    {Quantity::D5, "D5", {}, ResultField::Text21, 0, "D5", "Stinger", "mm"},
}};

// The table holds the quantities in the order of their enumeration, so a quantity is its row's
// index (checked below and by a test), and the calculation looks it up for nothing.
// The seven inputs, in the order of the input window's fields Text1 to Text7.
inline constexpr std::array<Quantity, 7> kInputQuantities = {Quantity::P,
                                                             Quantity::V,
                                                             Quantity::r,
                                                             Quantity::Qep,
                                                             Quantity::ExhaustWidth,
                                                             Quantity::ExhaustHeight,
                                                             Quantity::ExhaustDiameter};

constexpr const QuantityInfo& About(Quantity quantity) {
    return kQuantities[static_cast<std::size_t>(quantity)];
}
static_assert(About(Quantity::BMEP).quantity == Quantity::BMEP);
static_assert(About(Quantity::D5).quantity == Quantity::D5);

// The editable quantity with field index `index` (1 to 9).
constexpr const QuantityInfo* EditableQuantity(std::int16_t index) {
    for (const QuantityInfo& info : kQuantities) {
        if (index != 0 && info.fieldIndex == index) {
            return &info;
        }
    }
    return nullptr;
}

// The quantity a results field shows.
constexpr const QuantityInfo* QuantityOf(ResultField field) {
    for (const QuantityInfo& info : kQuantities) {
        if (info.field == field) {
            return &info;
        }
    }
    return nullptr;
}

// The results field that shows the quantity with field index `index` (1 to 9).
constexpr std::optional<ResultField> EditableField(std::int16_t index) {
    const QuantityInfo* info = EditableQuantity(index);
    return info ? info->field : std::nullopt;
}

// The field index of an editable results field, or 0 for the twelve length and diameter fields.
constexpr std::int16_t FieldIndexOf(ResultField field) {
    const QuantityInfo* info = QuantityOf(field);
    return info ? info->fieldIndex : std::int16_t{0};
}

}  // namespace ostivo
