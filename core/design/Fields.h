#pragma once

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

}  // namespace ostivo
