#include "NumberConventions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ostivo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest prefix of `text` that is a number: sign, digits with at most one point, and an
// exponent only when at least one exponent digit follows its letter.
struct NumberPrefix {
    std::string_view text;     // the accepted characters, sign included
    bool hasDigit = false;     // at least one mantissa digit was read
    bool mantissaZero = true;  // every mantissa digit is 0
    long long magnitude = 0;   // decimal exponent of the leading non-zero digit, roughly
};

NumberPrefix ScanNumber(std::string_view text) {
    NumberPrefix result;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    bool seenPoint = false;
    long long digitsBeforePoint = 0;  // significant digits before the point
    long long zerosAfterPoint = 0;    // zeros after the point before the first significant digit
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (IsDigit(c)) {
            result.hasDigit = true;
            if (c != '0') {
                result.mantissaZero = false;
            }
            if (!seenPoint && !result.mantissaZero) {
                ++digitsBeforePoint;
            } else if (seenPoint && result.mantissaZero) {
                ++zerosAfterPoint;
            }
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (result.hasDigit && pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t expPos = pos + 1;
        bool negative = false;
        if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-')) {
            negative = text[expPos] == '-';
            ++expPos;
        }
        if (expPos < text.size() && IsDigit(text[expPos])) {
            // Saturate: any exponent this large is far outside the range of a double anyway.
            constexpr long long kSaturation = 1'000'000'000;
            for (; expPos < text.size() && IsDigit(text[expPos]); ++expPos) {
                exponent = std::min(kSaturation, exponent * 10 + (text[expPos] - '0'));
            }
            if (negative) {
                exponent = -exponent;
            }
            pos = expPos;
        }
    }
    result.text = text.substr(0, pos);
    result.magnitude =
        exponent + (digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -(zerosAfterPoint + 1));
    return result;
}

// The decimal digits of a number, without leading or trailing zeros, and the decimal exponent
// of the first of them: 1169.7519 is "11697519" with exponent 3.
struct DecimalDigits {
    bool negative = false;
    std::string_view digits;
    int exponent = 0;
};

// Splits to_chars' scientific form ("-1.1697519e+03") into its parts; the buffer keeps the
// digits, with the point taken out.
DecimalDigits SplitScientific(char* first, char* last) {
    DecimalDigits result;
    if (*first == '-') {
        result.negative = true;
        ++first;
    }
    char* e = std::find(first, last, 'e');
    std::from_chars(e + (e[1] == '+' ? 2 : 1), last, result.exponent);
    char* end = first + 1;
    for (char* c = first + 1; c != e; ++c) {
        if (*c != '.') {
            *end++ = *c;
        }
    }
    while (end - first > 1 && end[-1] == '0') {
        --end;
    }
    result.digits = std::string_view(first, static_cast<std::size_t>(end - first));
    return result;
}

// Writes x with at most `precision` significant digits, rounded to nearest, exactly as printf's
// %.<precision>g would, but with "E" as the exponent letter and the user's decimal separator.
// The shortest form that reads back as x is tried first: when it has no more digits than allowed,
// rounding to `precision` digits gives the same digits, and it is much the cheaper conversion.
template <typename Number>
std::string FormatSignificant(Number x, int precision, std::string_view decimalSeparator) {
    if (x == 0) {
        return "0";  // a negative zero too
    }
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* last = std::to_chars(first, first + buffer.size(), x, std::chars_format::scientific).ptr;
    DecimalDigits number = SplitScientific(first, last);
    if (number.digits.size() > static_cast<std::size_t>(precision)) {
        last = std::to_chars(first, first + buffer.size(), x, std::chars_format::scientific,
                             precision - 1)
                   .ptr;
        number = SplitScientific(first, last);
    }

    const std::string_view digits = number.digits;
    const int exponent = number.exponent;
    const auto count = static_cast<int>(digits.size());
    std::string text;
    if (number.negative) {
        text += '-';
    }
    if (exponent < -4 || exponent >= precision) {
        text += digits.front();
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            text += '0';
        }
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        const int whole = exponent + 1;
        if (count <= whole) {
            text += digits;
            text.append(static_cast<std::size_t>(whole - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(whole));
            text += decimalSeparator;
            text += digits.substr(static_cast<std::size_t>(whole));
        }
    }
    return text;
}

}  // namespace

void NormalizeDecimal(DesignState& state) {
    const auto comma = state.ScratchText.find(',');
    if (comma != std::string::npos) {
        state.ScratchText[comma] = '.';
    }
}

std::optional<double> ReadNumber(DesignState& state, std::string_view text) {
    state.ScratchText.assign(text);
    NormalizeDecimal(state);

    std::string compact;
    compact.reserve(state.ScratchText.size());
    for (const char c : state.ScratchText) {
        if (!IsBlank(c)) {
            compact += c;
        }
    }

    const NumberPrefix number = ScanNumber(compact);
    if (!number.hasDigit) {
        return 0.0;
    }
    std::string_view digits = number.text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);  // from_chars takes no "+"; the sign is applied below
    }
    if (number.mantissaZero) {
        return negative ? -0.0 : 0.0;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (number.magnitude > 0) {
            return std::nullopt;  // beyond the largest double
        }
        value = 0;  // below the smallest double: as good as zero
    } else if (error != std::errc{} || end != digits.data() + digits.size()) {
        return 0.0;  // cannot happen: the scanner accepted only what from_chars reads
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double RoundTo(double x, int n) {
    double p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return std::floor(p * x + 0.5) / p;
}

std::string NumberToText(double x, std::string_view decimalSeparator) {
    return FormatSignificant(x, 15, decimalSeparator);
}

std::string SingleToText(float x, std::string_view decimalSeparator) {
    return FormatSignificant(x, 7, decimalSeparator);
}

}  // namespace ostivo
