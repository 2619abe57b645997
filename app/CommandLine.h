#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ostivo {

// What the command line asks for: a design file to open at start, or an answer to print and an
// exit status (--help and --version: 0; an unknown option or a second file: the usage on
// standard error and 2).
struct CommandLine {
    std::optional<QString> designFile;
    std::optional<int> exitStatus;
    QString output;
    bool toStandardError = false;
};

CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace ostivo
