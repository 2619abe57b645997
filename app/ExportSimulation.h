#pragma once

#include <QString>

#include "ExportOutputs.h"

namespace ostivo {

// The simulated outputs of ostivo export, as the simulation tab's Export writes them: the sweep
// over engine speed, and the port pressure through one settled cycle at one speed. A run that
// stops is the output's problem; one that hit the cycle cap is written, with a note.
MadeOutput MakeSimulation(const ExportDesign& design, const QString& suffix);
MadeOutput MakeTrace(const ExportDesign& design, const QString& suffix);

}  // namespace ostivo
