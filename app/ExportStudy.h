#pragma once

#include <QString>
#include <optional>

#include "ExportOutputs.h"
#include "ExportRequest.h"

// ostivo export's study: --study KEY=FROM:TO:STEP runs the design at every value, --simulation
// then holds every step's sweep after a variant column, and --study-table the figures per step.
namespace ostivo::export_study {

// The options' values taken into the request, or the usage message naming the argument.
std::optional<QString> TakeStudy(ExportRequest& request, const QString& option,
                                 const QString& value);
std::optional<QString> TakeStudyBand(ExportRequest& request, const QString& option,
                                     const QString& value);

// What the outputs asked need of the study options, checked once the command line is read.
std::optional<QString> CheckStudyOptions(const ExportRequest& request);

// The key checked against the design's pipe as built and put into `design`; the usage message
// naming --study when the pipe has no such dimension.
std::optional<QString> TakeStudyKey(const ExportRequest& request, ExportDesign& design);

// Runs the study when one is asked for, once for every output that takes it.
void RunExportStudy(ExportDesign& design);

// --simulation of a study: every finished step's sweep after its variant; a step left out is
// told, and makes the status kOutputNotWritten.
MadeOutput MakeStudySimulation(const ExportDesign& design);
// --study-table FILE.csv or FILE.json.
MadeOutput MakeStudyTable(const ExportDesign& design, const QString& suffix);

}  // namespace ostivo::export_study
