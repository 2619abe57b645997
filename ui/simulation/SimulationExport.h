#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

#include "SimulationCase.h"
#include "SimulationPlots.h"
#include "TuningExport.h"

namespace ostivo {

// What a CSV export of the simulation holds: the sweep or the single run's trace.
enum class SimulationCsvKind { Sweep, Trace };

// The view of finished results for `run`: the port events of its engine, the design's Tk and the
// working bands beside the sweep (at Tk, and at the pipe's simulated mean temperature at the
// plugging peak).
SimulationView ViewOf(const SimulationCase& run, std::optional<simulation::SpeedResult> trace,
                      std::vector<simulation::SpeedResult> sweep);

// The bytes of an export of the simulation tab: both plots as PNG (at twice the size), a
// one-page PDF or an SVG drawing, as the tuning's plots are exported; or, for CSV, the sweep's
// or the trace's numbers (SweepCsv, TraceCsv), empty when `view` has none of them. The pictures
// need a QApplication.
QByteArray SimulationExportBytes(const SimulationView& view, TuningExportFormat format,
                                 std::string_view decimalSeparator,
                                 SimulationCsvKind csv = SimulationCsvKind::Sweep);

}  // namespace ostivo
