#include "PlotStyle.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace ostivo {

namespace {

// Paints the plot on a vector device as QCustomPlot's own PDF export does: no cached pixmaps,
// lines exactly as drawn, the whole plot mapped onto the device's page.
void PaintVector(QCustomPlot& plot, QPaintDevice& device) {
    // The painter ends when this function returns, which completes the document in the caller's
    // buffer before its bytes are handed on.
    QCPPainter painter(&device);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // Each axis is stretched by itself, so the plot keeps its proportions only as far as the
    // export size matches the page's.
    painter.setWindow(0, 0, kTuningExportWidth, kTuningExportHeight);
    plot.toPainter(&painter, kTuningExportWidth, kTuningExportHeight);
}

}  // namespace

QByteArray PlotBytes(QCustomPlot& plot, TuningExportFormat format, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
        case TuningExportFormat::Png: {
            const QImage image =
                plot.toPixmap(kTuningExportWidth, kTuningExportHeight, 2.0).toImage();
            image.save(&buffer, "PNG");
            break;
        }
        case TuningExportFormat::Pdf: {
            QPdfWriter writer(&buffer);
            // Title, resolution and layout have to be set before PaintVector, since painting
            // starts the document.
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Ostivo"));
            writer.setResolution(96);  // the plot's own pixels, so that its fonts keep their size
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            PaintVector(plot, writer);
            break;
        }
        case TuningExportFormat::Svg: {
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setTitle(title);
            generator.setSize(QSize(kTuningExportWidth, kTuningExportHeight));
            // A view box equal to the size makes one drawing unit one pixel of the plot.
            generator.setViewBox(QRect(0, 0, kTuningExportWidth, kTuningExportHeight));
            generator.setResolution(96);
            PaintVector(plot, generator);
            break;
        }
        // CSV is no picture, so the result stays empty; SimulationExportBytes writes its CSV
        // before it would come here.
        case TuningExportFormat::Csv:
            break;
    }
    return bytes;
}

}  // namespace ostivo
