#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>

#include "DesignState.h"
#include "TuningModel.h"
#include "TuningSettings.h"

namespace ostivo {

// What an export of the tuning writes: the three plots as a picture, or their numbers.
enum class TuningExportFormat { Png, Pdf, Svg, Csv };

// The format a file name asks for by its suffix (any case); none for another suffix.
std::optional<TuningExportFormat> TuningExportFormatOf(const QString& path);
// The suffix a format's files end with, without the point.
QString TuningExportSuffix(TuningExportFormat format);

// The size the plots are exported at, in pixels of 1/96 inch: an A4 page across.
inline constexpr int kTuningExportWidth = 1123;
inline constexpr int kTuningExportHeight = 794;

// The bytes of an export of `curves`: PNG (at twice the size, for print), a one-page PDF, an
// SVG drawing or the CSV of TuningCsv. The pictures need a QApplication (the plots are drawn by
// a widget that is never shown).
QByteArray TuningExportBytes(const TuningCurves& curves, TuningExportFormat format,
                             std::string_view decimalSeparator);

// The same for a design, its pipe as built and the tuning's inputs, the wave timing at
// `chosenSpeed` (the design's r when none): the bytes, or the reason in one line why there are
// none.
std::variant<QByteArray, QString> TuningExportBytes(
    const DesignState& design, const PipeSections& built, const TuningSettings& settings,
    TuningExportFormat format, std::string_view decimalSeparator,
    std::optional<double> chosenSpeed = std::nullopt);

}  // namespace ostivo
