#pragma once

#include <QByteArray>
#include <QString>

#include "PlotBasics.h"
#include "TuningExport.h"

class QCustomPlot;

namespace ostivo {

// `plot` as a PNG (at twice its size), a PDF page (A4 across) or an SVG drawing, each
// kTuningExportWidth by kTuningExportHeight, with `title` in the file's properties.
QByteArray PlotBytes(QCustomPlot& plot, TuningExportFormat format, const QString& title);

}  // namespace ostivo
