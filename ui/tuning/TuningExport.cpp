#include "TuningExport.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <string>

#include "TuningCsv.h"
#include "TuningPlots.h"

namespace ostivo {

namespace {

// Paints the plot on a vector device as QCustomPlot's own PDF export does: no cached pixmaps,
// lines exactly as drawn, the whole plot mapped onto the device's page.
void PaintVector(QCustomPlot& plot, QPaintDevice& device) {
    QCPPainter painter(&device);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setWindow(0, 0, kTuningExportWidth, kTuningExportHeight);
    plot.toPainter(&painter, kTuningExportWidth, kTuningExportHeight);
}

}  // namespace

std::optional<TuningExportFormat> TuningExportFormatOf(const QString& path) {
    for (const TuningExportFormat format : {TuningExportFormat::Png, TuningExportFormat::Pdf,
                                            TuningExportFormat::Svg, TuningExportFormat::Csv}) {
        if (path.endsWith(QLatin1Char('.') + TuningExportSuffix(format), Qt::CaseInsensitive)) {
            return format;
        }
    }
    return std::nullopt;
}

QString TuningExportSuffix(TuningExportFormat format) {
    switch (format) {
        case TuningExportFormat::Png:
            return QStringLiteral("png");
        case TuningExportFormat::Pdf:
            return QStringLiteral("pdf");
        case TuningExportFormat::Svg:
            return QStringLiteral("svg");
        case TuningExportFormat::Csv:
            return QStringLiteral("csv");
    }
    return {};
}

QByteArray TuningExportBytes(const TuningCurves& curves, TuningExportFormat format,
                             std::string_view decimalSeparator) {
    if (format == TuningExportFormat::Csv) {
        const std::string csv = TuningCsv(curves);
        return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
    }
    QCustomPlot plot;
    plot.resize(kTuningExportWidth, kTuningExportHeight);
    TuningPlots plots(plot, std::string(decimalSeparator));
    plots.Show(curves);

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
            writer.setTitle(QStringLiteral("Ostivo tuning"));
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
            generator.setTitle(QStringLiteral("Ostivo tuning"));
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

std::variant<QByteArray, QString> TuningExportBytes(const DesignState& design,
                                                    const TuningSettings& settings,
                                                    TuningExportFormat format,
                                                    std::string_view decimalSeparator,
                                                    std::optional<double> chosenSpeed) {
    const auto pipe = ReadTuningPipe(design, settings, decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&pipe)) {
        return QString::fromStdString(problem->reason);
    }
    const auto curves = ComputeTuningCurves(std::get<TuningPipe>(pipe), chosenSpeed);
    if (const auto* fault = std::get_if<TuningFault>(&curves)) {
        return QString::fromStdString(fault->reason);
    }
    return TuningExportBytes(std::get<TuningCurves>(curves), format, decimalSeparator);
}

}  // namespace ostivo
