#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "CompareCommand.h"
#include "ExportCommand.h"
#include "RetargetCommand.h"

namespace ostivo {

// What the command line asks for, read before any window system is touched: a design file to
// open at start, an export or a comparison to run without windows, or an answer to print and an exit status
// (--help and --version: 0; a mistake: the message on standard error and 2).
struct CommandLine {
    std::optional<QString> designFile;
    std::optional<ExportRequest> exportRequest;
    std::optional<CompareRequest> compareRequest;
    std::optional<RetargetRequest> retargetRequest;
    std::optional<int> exitStatus;
    QString output;
    bool toStandardError = false;
};

CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace ostivo
