#include "NumberConventions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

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

// Whether the shortest text that reads back as x, when it has at most `precision` digits, is
// also x rounded to nearest at `precision` digits. The rounded text is no farther from x than
// the shortest one, which lies within half the binary spacing above x; so the two are at most
// one such spacing apart, and both lie on the grid of `precision`-digit decimals of the
// shortest text's decade (the decade below, when that text is a power of ten). Where the grid
// is coarser than the binary spacing, they are the same text. A normal double's spacing is
// always finer than its fifteenth digit; a single's is not (FLT_DIG is 6), so for a single the
// two are compared. Subnormal numbers have fewer significant bits and take the exact
// conversion.
template <typename Number>
bool ShortestIsRounded(Number x, const DecimalDigits& shortest, int precision) {
    const Number magnitude = std::fabs(x);
    if (!(magnitude >= std::numeric_limits<Number>::min())) {
        return false;
    }
    if constexpr (std::is_same_v<Number, double>) {
        static_assert(std::numeric_limits<double>::digits10 >= 15);
        return true;
    } else {
        // Spacing above x: 2^(binary exponent - 23). Grid: 10^(decimal exponent - precision + 1),
        // a decade lower when the shortest text is a power of ten that x may lie just below.
        const int binary = std::ilogb(magnitude) - (std::numeric_limits<float>::digits - 1);
        int decimal = shortest.exponent - precision + 1;
        if (shortest.digits == "1") {
            --decimal;
        }
        // 2^binary < 10^decimal; the two sides never come within 0.01 of each other over the
        // exponents of a single, so the logarithms decide it safely.
        return static_cast<double>(binary) < static_cast<double>(decimal) * 3.321928094887362;
    }
}

// Writes x with at most `precision` significant digits, rounded to nearest, exactly as printf's
// %.<precision>g would, but with "E" as the exponent letter and the user's decimal separator.
// The shortest form that reads back as x is tried first, being much the cheaper conversion, and
// kept where it provably has the rounded digits.
template <typename Number>
std::string FormatSignificant(Number x, int precision, std::string_view decimalSeparator) {
    if (x == 0) {
        return "0";  // a negative zero too
    }
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* last = std::to_chars(first, first + buffer.size(), x, std::chars_format::scientific).ptr;
    DecimalDigits number = SplitScientific(first, last);
    if (number.digits.size() > static_cast<std::size_t>(precision) ||
        !ShortestIsRounded(x, number, precision)) {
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

void NormalizeDecimal(DesignState& state, std::string_view userSeparator) {
    std::string& text = state.ScratchText;
    const auto comma = text.find(',');
    if (comma != std::string::npos) {
        text[comma] = '.';
    }
    // A separator of the user's other than these two ("٫" in Arabic and Persian) is what the
    // results fields are written with, so it must read back as the point it stands for.
    if (!userSeparator.empty() && userSeparator != "." && userSeparator != ",") {
        const auto own = text.find(userSeparator);
        if (own != std::string::npos) {
            text.replace(own, userSeparator.size(), ".");
        }
    }
}

namespace {

// The normalized text without its blanks, as the scanner reads it.
std::string Compact(const std::string& normalized) {
    std::string compact;
    compact.reserve(normalized.size());
    for (const char c : normalized) {
        if (!IsBlank(c)) {
            compact += c;
        }
    }
    return compact;
}

}  // namespace

bool HoldsNumber(std::string_view text, std::string_view userSeparator) {
    DesignState scratch;
    scratch.ScratchText.assign(text);
    NormalizeDecimal(scratch, userSeparator);
    return ScanNumber(Compact(scratch.ScratchText)).hasDigit;
}

std::optional<double> ReadNumber(DesignState& state, std::string_view text,
                                 std::string_view userSeparator) {
    state.ScratchText.assign(text);
    NormalizeDecimal(state, userSeparator);

    const std::string compact = Compact(state.ScratchText);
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
