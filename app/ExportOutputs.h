#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "CompareTable.h"
#include "ConeTemplate.h"
#include "DesignFile.h"
#include "DesignState.h"
#include "PipeChanges.h"
#include "StudyCsv.h"
#include "TuningSettings.h"

namespace ostivo {

// The study of --study: its dimension, values and band (none: the design's).
struct ExportStudyRequest {
    DimensionKey key;
    std::vector<double> values;
    std::optional<SpeedBand> band;
};

// What every output of ostivo export is made from: the calculated design, as the windows hold it
// after opening the design file, and the templates' options with the command line's changes.
struct ExportDesign {
    DesignState state;
    PipeSections pipe;  // the pipe as built: what the templates, the tuning and the simulation take
    bool diameterOption = true;
    std::string decimalSeparator = ".";
    TemplateSettings templates;
    std::vector<std::string> sections;  // the sections chosen by name; empty for all
    std::string date;                   // the printed page's date, ISO 8601
    std::string name = "Untitled";      // the design file's name, as the sheets are labelled
    TuningSettings tuning;              // the design file's, with the command line's changes
    BuiltPipe built;                    // the design file's changes, with the bends of --bends
    unsigned threads = 0;               // the sweep's workers; 0: one per hardware thread
    // Where a long run tells how far it has got: standard error when it is a terminal, else none.
    std::FILE* progress = nullptr;
    // The document as read, with --set's inputs: a study sets its dimension in it.
    DesignDocument document;
    std::optional<ExportStudyRequest> studyRequest;
    std::shared_ptr<const StudyResult> study;  // run once for every output that takes it
};

// An output made: its bytes, or why it cannot be made, in words that follow the output's name;
// and what the command tells on standard error once the bytes are written: notes (a run that
// hit the cycle cap), and what the file leaves out of what was asked for (pieces too large to
// draw), which makes the exit status kOutputNotWritten.
struct MadeOutput {
    std::variant<QByteArray, QString> result;
    std::vector<QString> notes = {};
    std::vector<QString> leftOut = {};
};

// One kind of output: its option, the suffixes that choose its format (lower case, with the
// dot; none: any name) and how its bytes are made. A new output is one more row of the table.
struct OutputKind {
    QString option;  // "--picture"
    QStringList suffixes;
    bool standardOutput = false;  // "-" writes it to standard output
    MadeOutput (*make)(const ExportDesign& design, const QString& suffix) = nullptr;
};
const std::vector<OutputKind>& OutputKinds();

// The design's figures as --values gives them, with every section of the pipe as built.
std::vector<DesignFigure> DesignFigures(const ExportDesign& design);

}  // namespace ostivo
