/*
 * Turns the program's arguments into one CommandLine value that the caller acts on. The first
 * argument picks a route: export, compare and retarget hand what follows to their own parsers, and
 * anything else is read here as options and at most one design file. A parser's message becomes an
 * answer with status 2 on standard error, a help request one with status 0, and a good request is
 * moved into its own field. Reading stops at the first argument that settles the answer.
 */
#include "CommandLine.h"

#include "ManualPage.h"

namespace ostivo {

namespace {

QString Help(bool exportOnly) {
    return QString::fromStdString(HelpText(OSTIVO_VERSION, exportOnly));
}

// A set exitStatus marks the line as an answer to print; the requests and the design file stay
// empty.
CommandLine Answer(int status, const QString& text, bool toStandardError) {
    CommandLine line;
    line.exitStatus = status;
    line.output = text;
    line.toStandardError = toStandardError;
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    // Drops the program's own name.
    const QStringList rest = arguments.mid(1);
    // A command counts only as the first argument, so "ostivo -- export" opens a design named
    // export.
    if (!rest.isEmpty() && rest.front() == QStringLiteral("export")) {
        auto parsed = ParseExport(rest.mid(1));
        if (const auto* usage = std::get_if<QString>(&parsed)) {
            return Answer(2, *usage + QLatin1Char('\n'), true);
        }
        auto& request = std::get<ExportRequest>(parsed);
        // Help is looked at before the request is used, since a parser returns at --help with its
        // other checks undone.
        if (request.help) {
            return Answer(0, Help(true), false);
        }
        CommandLine line;
        line.exportRequest = std::move(request);
        return line;
    }
    if (!rest.isEmpty() && rest.front() == QStringLiteral("compare")) {
        auto parsed = ParseCompare(rest.mid(1));
        if (const auto* usage = std::get_if<QString>(&parsed)) {
            return Answer(2, *usage + QLatin1Char('\n'), true);
        }
        auto& request = std::get<CompareRequest>(parsed);
        if (request.help) {
            return Answer(0, Help(false), false);
        }
        CommandLine line;
        line.compareRequest = std::move(request);
        return line;
    }
    if (!rest.isEmpty() && rest.front() == QStringLiteral("retarget")) {
        auto parsed = ParseRetarget(rest.mid(1));
        if (const auto* usage = std::get_if<QString>(&parsed)) {
            return Answer(2, *usage + QLatin1Char('\n'), true);
        }
        auto& request = std::get<RetargetRequest>(parsed);
        if (request.help) {
            return Answer(0, Help(false), false);
        }
        CommandLine line;
        line.retargetRequest = std::move(request);
        return line;
    }
    CommandLine line;
    bool optionsEnded = false;
    for (const QString& argument : rest) {
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != "-") {
            if (argument == QStringLiteral("--")) {
                optionsEnded = true;
                continue;
            }
            if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
                return Answer(0, Help(false), false);
            }
            if (argument == QStringLiteral("--version") || argument == QStringLiteral("-v")) {
                return Answer(0, QStringLiteral("Ostivo " OSTIVO_VERSION "\n"), false);
            }
            return Answer(2, QStringLiteral("Unknown option '%1'.\n\n").arg(argument) + Help(false),
                          true);
        }
        if (line.designFile) {
            return Answer(2, QStringLiteral("Ostivo opens one design at a time.\n\n") + Help(false),
                          true);
        }
        line.designFile = argument;
    }
    // With no arguments at all every optional is still empty.
    return line;
}

}  // namespace ostivo
