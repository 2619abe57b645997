#pragma once

#include <cstdint>
#include <optional>

namespace ostivo {

// The input window's fields Text1 to Text7.
enum class InputField { Text1 = 1, Text2, Text3, Text4, Text5, Text6, Text7 };

// The results window's fields Text1 to Text21 (not the input window's fields of the same names).
enum class ResultField {
    Text1 = 1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Text10,
    Text11,
    Text12,
    Text13,
    Text14,
    Text15,
    Text16,
    Text17,
    Text18,
    Text19,
    Text20,
    Text21
};

// Values of ActiveField. The numbering follows the groups of the results window (estimated
// data, factors, then EXD and Lt), not the field names: Text11 is 8 and Text16 is 9.
namespace field_index {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t BMEP = 1;
inline constexpr std::int16_t Tk = 2;
inline constexpr std::int16_t a0 = 3;
inline constexpr std::int16_t K0 = 4;
inline constexpr std::int16_t K1 = 5;
inline constexpr std::int16_t K2 = 6;
inline constexpr std::int16_t Kh = 7;
inline constexpr std::int16_t EXD = 8;
inline constexpr std::int16_t Lt = 9;
}  // namespace field_index

// The results field that shows the quantity with field index `index` (1 to 9).
constexpr std::optional<ResultField> EditableField(std::int16_t index) {
    switch (index) {
        case field_index::BMEP:
            return ResultField::Text8;
        case field_index::Tk:
            return ResultField::Text9;
        case field_index::a0:
            return ResultField::Text10;
        case field_index::K0:
            return ResultField::Text12;
        case field_index::K1:
            return ResultField::Text13;
        case field_index::K2:
            return ResultField::Text14;
        case field_index::Kh:
            return ResultField::Text15;
        case field_index::EXD:
            return ResultField::Text11;
        case field_index::Lt:
            return ResultField::Text16;
        default:
            return std::nullopt;
    }
}

// The field index of an editable results field, or 0 for the twelve length and diameter fields.
constexpr std::int16_t FieldIndexOf(ResultField field) {
    for (std::int16_t i = 1; i <= 9; ++i) {
        if (EditableField(i) == field) {
            return i;
        }
    }
    return field_index::None;
}

}  // namespace ostivo
