#include "JsonKeys.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace ostivo {

namespace {

// An object or an array still open, and for an object the keys it has had.
struct Open {
    bool object = false;
    bool keyNext = false;  // in an object, the next string is a key
    QString name;          // the key that holds it, as it stands
    QSet<QString> keys;    // decoded
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The string whose opening quote is at `at`: its text as it stands, its text decoded, and the
// place after its closing quote. The text is valid JSON, so every escape is whole.
struct JsonString {
    QByteArray raw;
    QString decoded;
    qsizetype end = 0;
};

JsonString ReadString(const QByteArray& json, qsizetype at) {
    JsonString s;
    QByteArray utf8;
    QString decoded;
    qsizetype i = at + 1;
    while (i < json.size() && json[i] != '"') {
        if (json[i] != '\\' || i + 1 >= json.size()) {
            utf8 += json[i++];
            continue;
        }
        decoded += QString::fromUtf8(utf8);
        utf8.clear();
        const char kind = json[i + 1];
        i += 2;
        switch (kind) {
            case 'b':
                decoded += QLatin1Char('\b');
                break;
            case 'f':
                decoded += QLatin1Char('\f');
                break;
            case 'n':
                decoded += QLatin1Char('\n');
                break;
            case 'r':
                decoded += QLatin1Char('\r');
                break;
            case 't':
                decoded += QLatin1Char('\t');
                break;
            case 'u': {
                char16_t unit = 0;
                for (int k = 0; k < 4 && i < json.size(); ++k, ++i) {
                    unit = static_cast<char16_t>(unit * 16 + std::max(0, HexDigit(json[i])));
                }
                decoded += QChar(unit);  // halves of a pair follow one another as in QString
                break;
            }
            default:  // " \ /
                decoded += QLatin1Char(kind);
        }
    }
    decoded += QString::fromUtf8(utf8);
    s.raw = json.mid(at + 1, i - at - 1);
    s.decoded = decoded;
    s.end = i + 1;
    return s;
}

}  // namespace

std::optional<RepeatedKey> FirstRepeatedKey(const QByteArray& json) {
    std::vector<Open> open;
    QString lastKey;  // as it stands: the name of a container that follows it
    for (qsizetype i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            JsonString s = ReadString(json, i);
            i = s.end;
            if (!open.empty() && open.back().object && open.back().keyNext) {
                Open& object = open.back();
                object.keyNext = false;
                lastKey = QString::fromUtf8(s.raw);
                if (object.keys.contains(s.decoded)) {
                    return RepeatedKey{lastKey, object.name};
                }
                object.keys.insert(s.decoded);
            }
            continue;
        }
        if (c == '{' || c == '[') {
            // A container in an array takes the name of the array's own key.
            Open next;
            next.object = c == '{';
            next.keyNext = next.object;
            next.name = !open.empty() && !open.back().object ? open.back().name : lastKey;
            open.push_back(std::move(next));
        } else if (c == '}' || c == ']') {
            if (!open.empty()) {
                open.pop_back();
            }
        } else if (c == ',' && !open.empty() && open.back().object) {
            open.back().keyNext = true;
        }
        ++i;
    }
    return std::nullopt;
}

}  // namespace ostivo
