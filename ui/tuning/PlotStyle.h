#pragma once

#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QString>
#include <string>

#include "TuningExport.h"

class QCustomPlot;

namespace ostivo {

// The plots' numbers with the user's decimal separator where a locale has it ("," or "."),
// always in Latin digits as every other window writes them, and without group separators.
QLocale PlotLocale(const std::string& separator);

// The application's font at `points`.
QFont Sized(double points, bool bold = false);

// `plot` as a PNG (at twice its size), a PDF page (A4 across) or an SVG drawing, each
// kTuningExportWidth by kTuningExportHeight, with `title` in the file's properties.
QByteArray PlotBytes(QCustomPlot& plot, TuningExportFormat format, const QString& title);

}  // namespace ostivo
