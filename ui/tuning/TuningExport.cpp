/*
 * Turns tuning curves into the bytes of a picture or a CSV and leaves writing a file to the
 * caller. The overload for a design reads the pipe, computes the curves and hands them to the
 * overload for curves; the first step to fail ends the work, and its reason is returned in place
 * of bytes. Pictures are drawn by a TuningPlots on a local QCustomPlot, which the CSV does
 * without.
 */
#include "TuningExport.h"

#include <qcustomplot.h>

#include <string>

#include "PlotStyle.h"
#include "TuningCsv.h"
#include "TuningPlots.h"

namespace ostivo {

std::optional<TuningExportFormat> TuningExportFormatOf(const QString& path) {
    for (const TuningExportFormat format : {TuningExportFormat::Png, TuningExportFormat::Pdf,
                                            TuningExportFormat::Svg, TuningExportFormat::Csv}) {
        // The point is part of the match: "run.PNG" gives Png, while a name that is just "png"
        // gives none.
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
        // The separator is not passed on, so the same curves give the same CSV whichever one the
        // caller uses.
        const std::string csv = TuningCsv(curves);
        return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
    }
    QCustomPlot plot;
    plot.resize(kTuningExportWidth, kTuningExportHeight);
    // Declared after plot, so it is destroyed first, while the plot its destructor disconnects
    // from still exists.
    TuningPlots plots(plot, std::string(decimalSeparator));
    plots.Show(curves);

    return PlotBytes(plot, format, QStringLiteral("Ostivo tuning"));
}

std::variant<QByteArray, QString> TuningExportBytes(const DesignState& design,
                                                    const PipeSections& built,
                                                    const TuningSettings& settings,
                                                    TuningExportFormat format,
                                                    std::string_view decimalSeparator,
                                                    std::optional<double> chosenSpeed) {
    const auto pipe = ReadTuningPipe(design, built, settings, decimalSeparator);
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
