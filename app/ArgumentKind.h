#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ostivo {

// What one argument of a command (export, compare, retarget) is, as they all read it: a design's
// name ("-" is standard input, and everything after "--" is a name), the "--" that ends the
// options, a request for help, or an option for the command to read.
enum class ArgumentKind { Design, EndOfOptions, Help, Option };

inline ArgumentKind KindOf(const QString& argument, bool optionsEnded) {
    if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("-")) {
        return ArgumentKind::Design;
    }
    if (argument == QStringLiteral("--")) {
        return ArgumentKind::EndOfOptions;
    }
    if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
        return ArgumentKind::Help;
    }
    return ArgumentKind::Option;
}

// The value of the option at arguments[i]: what follows its "=", or else the next argument, which
// is then taken (i moves on to it); none when there is neither.
inline std::optional<QString> OptionValue(const QStringList& arguments, qsizetype& i) {
    const QString& argument = arguments[i];
    if (argument.contains(QLatin1Char('='))) {
        return argument.section(QLatin1Char('='), 1);
    }
    if (i + 1 < arguments.size()) {
        return arguments[++i];
    }
    return std::nullopt;
}

}  // namespace ostivo
