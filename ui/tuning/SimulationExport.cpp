/*
 * Gathers the results of a simulation into a view and turns that view into the bytes of a file.
 * ViewOf adds the timing and the temperature bands to the raw results; SimulationExportBytes
 * writes them as CSV text or draws them on a plot of its own that is never shown. The caller gets
 * bytes, and nothing here writes to disk.
 */
#include "SimulationExport.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <string>

#include "SimulationCsv.h"

namespace ostivo {

namespace {

// Each setMode call switches on one flag and keeps the others, so both hold. The window stretches
// the plot's size over the whole device. The painter ends as it goes out of scope, which completes
// the drawing before the bytes are read.
void PaintVector(QCustomPlot& plot, QPaintDevice& device) {
    QCPPainter painter(&device);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setWindow(0, 0, kTuningExportWidth, kTuningExportHeight);
    plot.toPainter(&painter, kTuningExportWidth, kTuningExportHeight);
}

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
    // The bands are worked out only with a sweep; without one, or without a peak in it, the fields
    // keep their defaults.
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
        // CSV needs no plot and leaves here; a missing result gives an empty array.
        if (csv == SimulationCsvKind::Trace) {
            return view.trace ? Bytes(simulation::TraceCsv(*view.trace)) : QByteArray();
        }
        return view.sweep.empty() ? QByteArray() : Bytes(simulation::SweepCsv(view.sweep));
    }
    // A widget even off screen, so this belongs in the GUI thread. `plots` is declared after it
    // and so is destroyed first.
    QCustomPlot plot;
    plot.resize(kTuningExportWidth, kTuningExportHeight);
    SimulationPlots plots(plot, std::string(decimalSeparator));
    plots.Show(view);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
        case TuningExportFormat::Png: {
            // The factor 2.0 doubles the pixels each way and keeps the layout.
            const QImage image =
                plot.toPixmap(kTuningExportWidth, kTuningExportHeight, 2.0).toImage();
            image.save(&buffer, "PNG");
            break;
        }
        case TuningExportFormat::Pdf: {
            QPdfWriter writer(&buffer);
            writer.setTitle(QStringLiteral("Ostivo simulation"));
            writer.setCreator(QStringLiteral("Ostivo"));
            // At 96 dots per inch, A4 across is about 1123 by 794 units.
            writer.setResolution(96);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            PaintVector(plot, writer);
            break;
        }
        case TuningExportFormat::Svg: {
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setTitle(QStringLiteral("Ostivo simulation"));
            generator.setSize(QSize(kTuningExportWidth, kTuningExportHeight));
            generator.setViewBox(QRect(0, 0, kTuningExportWidth, kTuningExportHeight));
            generator.setResolution(96);
            PaintVector(plot, generator);
            break;
        }
        case TuningExportFormat::Csv:
            break;
    }
    return bytes;
}

}  // namespace ostivo
