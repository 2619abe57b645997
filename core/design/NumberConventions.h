#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DesignState.h"

namespace ostivo {

// Replaces the first comma of state.ScratchText by a point, so that a number typed with a
// comma as decimal separator reads the same as one typed with a point. Later commas stay. Where
// the user's decimal separator is neither "." nor ",", its first occurrence is replaced by a
// point as well, so every text the program writes reads back.
void NormalizeDecimal(DesignState& state, std::string_view userSeparator = ".");

// Reads the number at the start of a field's text. The text is copied into ScratchText and
// normalized first. Blanks are ignored wherever they stand; reading stops at the first character
// that cannot continue the number, and text without a digit reads as 0. The only result that is
// not a number is std::nullopt: the text names a magnitude beyond the range of a double.
std::optional<double> ReadNumber(DesignState& state, std::string_view text,
                                 std::string_view userSeparator = ".");

// Whether ReadNumber finds a number at the start of `text`, rather than reading it as 0 for
// want of a digit ("", "e", "-", "abc").
bool HoldsNumber(std::string_view text, std::string_view userSeparator = ".");

// floor(10^n * x + 0.5) / 10^n, evaluated in exactly that order, so halves always go up.
double RoundTo(double x, int n);

// The text a results field shows: at most 15 significant digits for a double, 7 for a single,
// shortest form, the user's decimal separator, exponent form ("1E+15", "1E-05") only for
// magnitudes no design reaches.
std::string NumberToText(double x, std::string_view decimalSeparator);
std::string SingleToText(float x, std::string_view decimalSeparator);

}  // namespace ostivo
