/*
 * Gathers finished results into the view the plots draw, and turns such a view into the bytes of a
 * picture or of a CSV text. A picture is drawn on a plot that is never shown and lives only for
 * the call.
 */
#include "SimulationExport.h"

#include <qcustomplot.h>

#include <string>

#include "PlotStyle.h"
#include "SimulationCsv.h"

namespace ostivo {

namespace {

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SimulationView ViewOf(const SimulationCase& run, std::optional<simulation::SpeedResult> trace,
                      std::vector<simulation::SpeedResult> sweep) {
    SimulationView view;
    view.timing = simulation::Timing(run.engine);
    view.trace = std::move(trace);
    view.sweep = std::move(sweep);
    view.tk = run.acoustic.Tk;
    // The bands are worked out for a sweep only; the one at the pipe's temperature also needs a
    // plugging peak.
    if (!view.sweep.empty()) {
        view.bandAtTk = BandAt(run, view.tk);
        if (const auto peak = PluggingPeak(view.sweep)) {
            view.pipeTemperature = peak->pipeMeanTemperature;
            view.bandAtPipe = BandAt(run, view.pipeTemperature);
        }
    }
    return view;
}

QByteArray SimulationExportBytes(const SimulationView& view, TuningExportFormat format,
                                 std::string_view decimalSeparator, SimulationCsvKind csv) {
    if (format == TuningExportFormat::Csv) {
        if (csv == SimulationCsvKind::Trace) {
            return view.trace ? Bytes(simulation::TraceCsv(*view.trace)) : QByteArray();
        }
        return view.sweep.empty() ? QByteArray() : Bytes(simulation::SweepCsv(view.sweep));
    }
    QCustomPlot plot;
    // No layout or window sizes this plot, so its size is set before anything is drawn.
    plot.resize(kTuningExportWidth, kTuningExportHeight);
    SimulationPlots plots(plot, std::string(decimalSeparator));
    plots.Show(view);

    return PlotBytes(plot, format, QStringLiteral("Ostivo simulation"));
}

}  // namespace ostivo
