#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace ostivo {

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Designs the tuned exhaust (expansion chamber) of a two-stroke engine."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("design"),
                                 QStringLiteral("A design file (.ostivo) to open."),
                                 QStringLiteral("[design]"));
    CommandLine line;
    // parse(), not process(): process() ends the program itself, with status 1 for a mistake.
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        line.exitStatus = 0;
        line.output = parser.helpText();
        return line;
    }
    if (parsed && parser.isSet(version)) {
        line.exitStatus = 0;
        line.output = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (!parsed || files.size() > 1) {
        line.exitStatus = 2;
        line.toStandardError = true;
        line.output =
            (parsed ? QStringLiteral("Ostivo opens one design at a time.") : parser.errorText()) +
            QStringLiteral("\n\n") + parser.helpText();
        return line;
    }
    if (!files.isEmpty()) {
        line.designFile = files.front();
    }
    return line;
}

}  // namespace ostivo
