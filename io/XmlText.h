#pragma once

#include <string>
#include <string_view>

namespace ostivo {

// `text` with the characters XML and HTML give a meaning escaped, for element text and
// attribute values alike.
inline std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace ostivo
