#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <variant>

namespace ostivo {

// The command line of ostivo compare, checked: two designs or more and where the table goes.
struct CompareRequest {
    QStringList designs;  // design files' paths, in the order compared
    QString values;       // a .json or .csv file, or "-" for JSON on standard output
    bool csv = false;
    bool help = false;
};

// The arguments after "compare": the request, or the one-line message of a usage error, which
// names the argument at fault.
std::variant<CompareRequest, QString> ParseCompare(const QStringList& arguments);

// Reads and calculates each design as ostivo export does, then writes the table of their figures
// side by side, whole, or nothing when a design fails (named in the message on `errors`). The
// exit statuses are those of ostivo export. Needs a QGuiApplication.
int RunCompare(const CompareRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace ostivo
