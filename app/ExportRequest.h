#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ConeTemplate.h"
#include "ExportOutputs.h"
#include "Quantities.h"
#include "StudyFigures.h"
#include "TuningSettings.h"

namespace ostivo {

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
    QString sectionsGiven;  // "--sections L12,L99", for the message when the pipe lacks one
    std::optional<int> pieces;
    std::optional<double> thickness;
    std::optional<DiameterBasis> basis;
    std::optional<double> lap;
    std::optional<bool> guides;
    std::optional<Paper> paper;
    std::optional<bool> inches;
    std::optional<StockSheet> stock;
    // The tuning's and the simulation's inputs given, as numbers; the rest come from the file.
    std::optional<double> transferDuration;
    std::optional<double> gasTemperature;
    std::vector<std::pair<int, double>> simulation;  // an index of SimulationOptions(), a value
    std::optional<unsigned> threads;
    // --bends: a CSV of bends the pipe as built takes instead of the design file's.
    QString bends;
    // --bend-path and --bend-radius: a CSV of points the centreline passes, bent at each in arcs
    // of the radius, whose bends replace the design file's as --bends does.
    QString bendPath;
    std::optional<double> bendRadius;
    std::optional<double> bendCut;  // --bend-cut: the largest turn of one of their cuts, degrees
    // --study KEY=FROM:TO:STEP as given, its key (checked against the pipe once it is made) and
    // its values; --study-band LOW:HIGH.
    QString study;
    QString studyKey;
    std::vector<double> studyValues;
    std::optional<SpeedBand> studyBand;
};

// A simulation setting as the command line takes it: "--cells" and where it goes. A choice
// takes one of `words` and gives `choose` its index.
struct SimulationOption {
    QString option;
    bool whole = false;  // a count
    double& (*number)(SimulationInputs&) = nullptr;
    int& (*count)(SimulationInputs&) = nullptr;
    QStringList words = {};
    void (*choose)(SimulationInputs&, int) = nullptr;
    // An engine's setting: refused at once, naming the option, when out of its range.
    bool ranged = false;
};
const std::vector<SimulationOption>& SimulationOptions();
// Puts an option's parsed value into `inputs`.
void ApplySimulationOption(const SimulationOption& setting, double value, SimulationInputs& inputs);

// The arguments after "export": the request, or the one-line message of a usage error, which
// names the argument at fault.
std::variant<ExportRequest, QString> ParseExport(const QStringList& arguments);

// A number as the command line writes it: optional sign, digits with at most one point, an
// optional exponent; finite. Locale-neutral.
std::optional<double> CommandLineNumber(const QString& text);

}  // namespace ostivo
