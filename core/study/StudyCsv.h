#pragma once

// A study's results: each step's value, its sweep and figures, or why it has none; and the files
// that hold them, written the same to the byte on every run.

#include <optional>
#include <string>
#include <vector>

#include "DimensionKey.h"
#include "EngineSimulation.h"
#include "StudyFigures.h"

namespace ostivo {

enum class StepStatus { Done, Failed, Cancelled };

struct StudyStep {
    double value = 0;
    std::string variant;  // "L01=290"
    StepStatus status = StepStatus::Done;
    std::string problem;  // why a failed step has no sweep, or the speed that stopped it
    std::vector<simulation::SpeedResult> sweep;
    StepFigures figures;
};

struct StudyResult {
    DimensionKey key;
    std::vector<StudyStep> steps;
    // The band whose edges the figures give the power at: the user's, or the design's acoustic
    // working band at the pipe's simulated temperature; none when neither was had.
    std::optional<SpeedBand> band;
};

// A step's name: the key, "=", the value to 9 significant digits with a point: "L01=290".
std::string VariantLabel(const DimensionKey& key, double value);

// Every finished step's sweep one after another, each row of the sweep's CSV (SweepCsv) after
// a first column "variant" holding the step's name.
std::string StudySweepCsv(const StudyResult& study);

// One row a step: the variant, its value, the speed and power of its peak, the band's edges and
// the power there, the plugging collapse's speed; empty cells where a figure is none, and the
// problem of a step that has no sweep.
std::string StudyTableCsv(const StudyResult& study);
// The same as a JSON object: {"key", "unit", "band", "steps": [...]}, null where none.
std::string StudyTableJson(const StudyResult& study);

}  // namespace ostivo
