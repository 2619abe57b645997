#pragma once

#include <cstdio>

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

// Runs the request: reads and calculates the design, makes every output, then writes each one
// whole. Messages go to `errors`, one line each; values asked for on standard output go to
// `out`. Needs a QGuiApplication (fonts, painting) and nothing of a display; a QApplication
// when NeedsWidgets.
int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace ostivo
