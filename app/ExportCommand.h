#pragma once

#include <QString>
#include <cstdio>
#include <optional>
#include <variant>

#include "ExportOutputs.h"
#include "ExportRequest.h"

namespace ostivo {

// The exit statuses of ostivo export.
enum ExportStatus {
    kExportDone = 0,
    kCalculationFaults = 1,
    kUsageError = 2,
    kDesignUnreadable = 3,
    kOutputNotWritten = 4,
};

// Whether making the request's outputs draws with widgets (the tuning's plots as PNG, PDF or
// SVG): then it needs a QApplication, else a QGuiApplication is enough.
bool NeedsWidgets(const ExportRequest& request);

// Why a design cannot be made ready: the exit status and the one-line message.
struct DesignFailure {
    int status = kUsageError;
    QString message;
};

// The request's design read, calculated as the windows do it and with the command line's
// options taken, as every output is made from it; or why not. Writes nothing.
std::variant<ExportDesign, DesignFailure> PrepareDesign(const ExportRequest& request);

// Writes the bytes whole to the file at `path`, or to `out` for "-"; the system's reason when
// it could not.
std::optional<QString> WriteOutput(const QString& path, const QByteArray& bytes, std::FILE* out);

// Tells `message` on `errors` as one line.
void Tell(std::FILE* errors, const QString& message);

// Runs the request: reads and calculates the design, makes every output, then writes each one
// whole. Messages go to `errors`, one line each; values asked for on standard output go to
// `out`. Needs a QGuiApplication (fonts, painting) and nothing of a display; a QApplication
// when NeedsWidgets.
int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace ostivo
