#pragma once

#include <QString>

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

}  // namespace ostivo
