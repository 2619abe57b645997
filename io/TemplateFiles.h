#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ConeTemplate.h"
#include "DesignState.h"
#include "TemplateSheets.h"

namespace ostivo {

// The cone templates' files, as the templates window saves them and ostivo export writes them:
// one maker, so the two give the same bytes.
enum class TemplateFormat { Pdf, Svg, Dxf };

// What the templates are labelled with: the design's name, its engine, and the date on printed
// and PDF pages (an ISO 8601 date, or empty).
SheetHeading TemplateHeading(const QString& designName, const DesignState& state,
                             std::string_view decimalSeparator, const std::string& date);

// The chosen sections that are developed but too large to draw (a piece over 3 m), as messages
// name them, "L23" or "L23, L34", and how many they are.
struct TooLargeSections {
    QString names;
    int count = 0;
};
TooLargeSections TooLargeToDrawIn(const std::vector<Development>& chosen);

// The pages a PDF of the chosen sections takes on the settings' paper.
int TemplatePdfPageCount(const std::vector<Development>& chosen, const TemplateSettings& settings);

// The chosen sections, developed with `settings.options`, as a file: PDF the pages to print on
// the settings' paper, SVG or DXF the drawable pieces laid out for a cutter (the DXF in the
// settings' units). The drawings carry no date, so their bytes stay the same from day to day.
// Or why nothing can be written, in words that follow the file's name: no chosen section is
// drawable (SVG, DXF), or the DXF could not be made.
std::variant<QByteArray, QString> TemplateFileBytes(TemplateFormat format,
                                                    const std::vector<Development>& chosen,
                                                    const TemplateSettings& settings,
                                                    const SheetHeading& heading,
                                                    std::string_view decimalSeparator);

}  // namespace ostivo
