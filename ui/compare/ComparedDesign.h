#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "CompareTable.h"
#include "DesignCases.h"
#include "DesignFile.h"
#include "EngineSimulation.h"
#include "SimulationCase.h"
#include "TuningModel.h"

namespace ostivo {

// Where a design of the comparison comes from.
enum class DesignSource { OnScreen, Variant, File };

// One design of the comparison, calculated as opening it does, with what each overlay shows of
// it: its figures, its tuning curves and, once run, its sweep (that of its own simulation
// settings). What it lacks says why.
struct ComparedDesign {
    QString name;
    DesignSource source = DesignSource::OnScreen;
    QString path;  // the file of an added design
    DesignDocument document;
    QColor colour;

    std::optional<DesignCase> calculated;
    QString problem;  // why it could not be calculated
    std::vector<DesignFigure> figures;
    std::optional<TuningCurves> tuning;
    std::optional<SimulationCase> run;
    QString runProblem;                          // why it has no sweep to run
    std::vector<simulation::SpeedResult> sweep;  // empty until run
    std::vector<double> speeds;                  // the sweep's speeds

    bool Calculated() const { return calculated.has_value(); }
};

// `document` calculated and made ready for every overlay; its sweep is not run.
ComparedDesign CompareDesign(const QString& name, DesignSource source,
                             const DesignDocument& document, const std::string& decimalSeparator);

// The colour of the `index`th design: as far apart as eight can be, and readable on white and in
// the common kinds of colour blindness.
QColor DesignColour(std::size_t index);

}  // namespace ostivo
