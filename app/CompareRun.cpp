// ostivo compare: each design made ready as ostivo export makes it, its --values figures side by
// side with the first design's.
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "ArgumentKind.h"
#include "CompareCommand.h"
#include "CompareTable.h"
#include "ExportCommand.h"
#include "ValuesExport.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

// A path as messages and the table's column names show it.
QString Shown(const QString& path) {
    return path == QStringLiteral("-") ? QStringLiteral("standard input")
                                       : QDir::toNativeSeparators(path);
}

bool EndsIn(const QString& path, const char* suffix) {
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

// Reads the arguments in one pass, then checks what depends on all of them, because designs and
// --values may come in any order. The first mistake found is the one returned.
std::variant<CompareRequest, QString> ParseCompare(const QStringList& arguments) {
    CompareRequest request;
    bool optionsEnded = false;
    bool valuesGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const ArgumentKind kind = KindOf(argument, optionsEnded);
        if (kind == ArgumentKind::Design) {
            request.designs << argument;
            continue;
        }
        if (kind == ArgumentKind::EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (kind == ArgumentKind::Help) {
            // Returns at once, so neither missing designs nor later mistakes hide the help.
            request.help = true;
            return request;
        }
        // The part before the first "=", so "--values=a.csv" and "--values a.csv" both give
        // --values here.
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option != QStringLiteral("--values")) {
            return QStringLiteral("%1: unknown option (ostivo compare --help lists them)")
                .arg(argument);
        }
        if (valuesGiven) {
            return QStringLiteral("%1: the table goes to one file").arg(argument);
        }
        // May move i on to the value, which the loop then steps over. A missing value and an empty
        // one ("--values=") both end as the empty string and get the same message.
        const QString value = OptionValue(arguments, i).value_or(QString());
        if (value.isEmpty()) {
            return QStringLiteral("--values: expected a file name");
        }
        // Case does not matter: T.CSV passes here and sets csv below.
        if (value != QStringLiteral("-") && !EndsIn(value, ".json") && !EndsIn(value, ".csv")) {
            return QStringLiteral("--values %1: expected a name ending in .json, .csv, or -")
                .arg(value);
        }
        request.values = value;
        request.csv = EndsIn(value, ".csv");
        valuesGiven = true;
    }
    if (request.designs.size() < 2) {
        return QStringLiteral("ostivo compare: expected two designs or more, got %1")
            .arg(request.designs.size());
    }
    // Standard input can be read through only once; a file's path may be repeated.
    if (request.designs.count(QStringLiteral("-")) > 1) {
        return QStringLiteral("-: standard input gives one design only");
    }
    if (!valuesGiven) {
        return QStringLiteral("ostivo compare: expected --values FILE");
    }
    // The table would otherwise replace one of the designs it compares. A "-" on either side is a
    // stream, not a file, and is left out of the check.
    if (request.values != QStringLiteral("-")) {
        for (const QString& design : request.designs) {
            if (design != QStringLiteral("-") &&
                QFileInfo(design).absoluteFilePath() ==
                    QFileInfo(request.values).absoluteFilePath()) {
                return QStringLiteral("--values %1: the same file as the design %1")
                    .arg(request.values);
            }
        }
    }
    return request;
}

// Expects a request that ParseCompare returned with help unset. Nothing goes to the output until
// every design has been prepared, so a failure in the last one leaves no partial table.
int RunCompare(const CompareRequest& request, std::FILE* out, std::FILE* errors) {
    std::vector<std::string> names;
    std::vector<std::vector<DesignFigure>> figures;
    for (const QString& path : request.designs) {
        // Only the design is set; the other export options keep their defaults, so every design is
        // calculated as its file has it.
        ExportRequest one;
        one.design = path;
        auto prepared = PrepareDesign(one);
        if (const auto* failure = std::get_if<DesignFailure>(&prepared)) {
            // The message of an unreadable design names it already.
            Tell(errors, failure->status == kDesignUnreadable
                             ? failure->message
                             : Shown(path) + QStringLiteral(": ") + failure->message);
            return failure->status;
        }
        // Names and figures grow together: entry i of both belongs to design i, the first being
        // the one the others are set against.
        names.push_back(Shown(path).toStdString());
        figures.push_back(DesignFigures(std::get<ExportDesign>(prepared)));
    }
    const CompareTable table = BuildCompareTable(names, figures);
    const QByteArray bytes =
        QByteArray::fromStdString(request.csv ? CompareCsv(table) : CompareJson(table));
    if (const auto failure = WriteOutput(request.values, bytes, out)) {
        Tell(errors, SaveFailure({}, QStringLiteral("--values ") +
                                         QDir::toNativeSeparators(request.values),
                                 *failure));
        return kOutputNotWritten;
    }
    return kExportDone;
}

}  // namespace ostivo
