#pragma once

#include <cstdint>
#include <string>

namespace ostivo {

// The one record of design quantities, shared by the calculation, the report and the drawing.
// Lengths and diameters are in millimetres. Kh and D5 are held in single precision on purpose:
// the results window, the report and the drawing all show them with single-precision digits.
struct DesignState {
    std::string ScratchText;       // last text read by ReadNumber, first comma replaced
    std::int16_t ActiveField = 0;  // field index of the editable results field last clicked

    // Engine inputs, as read from the input window.
    double P = 0;                // hp, power of one cylinder
    double V = 0;                // cm^3, volume of one cylinder
    double r = 0;                // rpm, tuned engine speed
    double Qep = 0;              // degrees, exhaust duration
    double ExhaustWidth = 0;     // mm
    double ExhaustHeight = 0;    // mm
    double ExhaustDiameter = 0;  // mm, effective diameter as entered

    // Intermediate quantities, computed or (in edit mode) read from their fields.
    double BMEP = 0;  // bar
    double Tk = 0;    // K
    double a0 = 0;    // m/s
    double Lt = 0;    // mm, tuned length
    double EXD = 0;   // mm, effective exhaust diameter used by the design
    double K0 = 0;    // stinger factor
    double K1 = 0;    // port factor
    double K2 = 0;    // belly factor
    float Kh = 0;     // horn factor

    // Section lengths.
    double L01 = 0;  // header, from the piston
    double L12 = 0;  // first diffusor cone
    double L23 = 0;  // second diffusor cone
    double L34 = 0;  // third diffusor cone
    double L45 = 0;  // belly
    double L56 = 0;  // divergent cone
    double L67 = 0;  // stinger

    // Section diameters.
    double D1 = 0;  // header
    double D2 = 0;  // end of the first diffusor cone
    double D3 = 0;  // end of the second diffusor cone
    double D4 = 0;  // belly
    float D5 = 0;   // stinger
};

}  // namespace ostivo
