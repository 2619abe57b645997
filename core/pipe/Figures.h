#pragma once

// Figures written into messages and files: the shortest text that reads back to the same
// double, with "." in every locale.
#include <array>
#include <charconv>
#include <string>

namespace ostivo::pipe_text {

inline void Append(std::string& out, double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

inline std::string Figure(double value) {
    std::string text;
    Append(text, value);
    return text;
}

// A figure rounded to `decimals` places for a message a person reads.
inline std::string Rounded(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

}  // namespace ostivo::pipe_text
