#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ConeTemplate.h"
#include "DesignState.h"
#include "Quantities.h"
#include "TuningSettings.h"

namespace ostivo {

// The exit statuses of ostivo export.
enum ExportStatus {
    kExportDone = 0,
    kCalculationFaults = 1,
    kUsageError = 2,
    kDesignUnreadable = 3,
    kOutputNotWritten = 4,
};

// What every output is made from: the calculated design, as the windows hold it after opening
// the design file, and the templates' options with the command line's changes.
struct ExportDesign {
    DesignState state;
    bool diameterOption = true;
    std::string decimalSeparator = ".";
    TemplateSettings templates;
    std::vector<std::string> sections;  // the sections chosen by name; empty for all
    std::string date;                   // the printed page's date, ISO 8601
    std::string name = "Untitled";      // the design file's name, as the sheets are labelled
    TuningSettings tuning;              // the design file's, with the command line's changes
    unsigned threads = 0;               // the sweep's workers; 0: one per hardware thread
    // Where a long run tells how far it has got: standard error when it is a terminal, else none.
    std::FILE* progress = nullptr;
    // Where an output made says something beside its bytes (a run that hit the cycle cap); the
    // command tells it on standard error once the output is written.
    std::vector<QString>* notes = nullptr;
};

// An output's bytes, or why it cannot be made, in words that follow the output's name.
using MadeOutput = std::variant<QByteArray, QString>;

// One kind of output: its option, the suffixes that choose its format (lower case, with the
// dot; none: any name) and how its bytes are made. A new output is one more row of the table.
struct OutputKind {
    QString option;  // "--picture"
    QStringList suffixes;
    bool standardOutput = false;  // "-" writes it to standard output
    MadeOutput (*make)(const ExportDesign& design, const QString& suffix) = nullptr;
};
const std::vector<OutputKind>& OutputKinds();

struct OutputRequest {
    const OutputKind* kind = nullptr;
    QString path;    // "-" for standard output
    QString suffix;  // the one of kind->suffixes the path ends in; empty for a kind with none
};

// The command line of ostivo export, checked: every value is one the program takes.
struct ExportRequest {
    QString design;  // a design file's path, or "-" for standard input
    std::vector<std::pair<Quantity, std::string>> inputs;  // --set, in order
    std::vector<OutputRequest> outputs;
    bool help = false;
    // The templates' options given; the rest come from the design file.
    std::optional<std::vector<std::string>> sections;  // empty: all
    std::optional<int> pieces;
    std::optional<double> thickness;
    std::optional<DiameterBasis> basis;
    std::optional<double> lap;
    std::optional<bool> guides;
    std::optional<Paper> paper;
    std::optional<bool> inches;
    // The tuning's and the simulation's inputs given, as numbers; the rest come from the file.
    std::optional<double> transferDuration;
    std::optional<double> gasTemperature;
    std::vector<std::pair<int, double>> simulation;  // an index of SimulationOptions(), a value
    std::optional<unsigned> threads;
};

// A simulation setting as the command line takes it: "--cells" and where it goes.
struct SimulationOption {
    QString option;
    bool whole = false;  // a count
    double& (*number)(SimulationInputs&) = nullptr;
    int& (*count)(SimulationInputs&) = nullptr;
};
const std::vector<SimulationOption>& SimulationOptions();

// Whether making the request's outputs draws with widgets (the tuning's plots as PNG, PDF or
// SVG): then it needs a QApplication, else a QGuiApplication is enough.
bool NeedsWidgets(const ExportRequest& request);

// The arguments after "export": the request, or the one-line message of a usage error, which
// names the argument at fault.
std::variant<ExportRequest, QString> ParseExport(const QStringList& arguments);

// A number as the command line writes it: optional sign, digits with at most one point, an
// optional exponent; finite. Locale-neutral.
std::optional<double> CommandLineNumber(const QString& text);

// Runs the request: reads and calculates the design, makes every output, then writes each one
// whole. Messages go to `errors`, one line each; values asked for on standard output go to
// `out`. Needs a QGuiApplication (fonts, painting) and nothing of a display; a QApplication
// when NeedsWidgets.
int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace ostivo
