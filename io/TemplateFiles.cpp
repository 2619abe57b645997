/*
 * Gathers what the templates window and the export need to turn chosen sections into a file: the
 * heading, the page count, the sections too large to draw, and the bytes themselves. The PDF path
 * lays out dated pages on the settings' paper and ends there. The SVG and DXF paths first make
 * sure that something is drawable, then draw under a heading without its date. A failure comes
 * back as a QString, a success as a QByteArray.
 */
#include "TemplateFiles.h"

#include <algorithm>

#include "SheetFiles.h"
#include "TemplateDxf.h"
#include "TemplateSvg.h"

namespace ostivo {

SheetHeading TemplateHeading(const QString& designName, const DesignState& state,
                             std::string_view decimalSeparator, const std::string& date) {
    SheetHeading heading;
    heading.design = designName.toStdString();
    heading.engine = EngineLine(state, decimalSeparator);
    heading.date = date;
    return heading;
}

// The count uses the same list as the names and serves to choose between singular and plural
// wording.
TooLargeSections TooLargeToDrawIn(const std::vector<Development>& chosen) {
    TooLargeSections large;
    large.names = QString::fromStdString(TooLargeToDraw(chosen));
    large.count = static_cast<int>(std::count_if(
        chosen.begin(), chosen.end(), [](const auto& s) { return s.Usable() && s.tooLarge; }));
    return large;
}

int TemplatePdfPageCount(const std::vector<Development>& chosen, const TemplateSettings& settings) {
    const PaperSize size = SizeOf(settings.paper);
    return TemplatePageCount(chosen, settings.options, size.width, size.height);
}

std::variant<QByteArray, QString> TemplateFileBytes(TemplateFormat format,
                                                    const std::vector<Development>& chosen,
                                                    const TemplateSettings& settings,
                                                    const SheetHeading& heading,
                                                    std::string_view decimalSeparator) {
    const TemplateOptions& options = settings.options;
    // Handled before the check for drawable pieces, so sections too large to draw still reach the
    // PDF, whose point tables the message below refers to.
    if (format == TemplateFormat::Pdf) {
        const PaperSize size = SizeOf(settings.paper);
        return PagesPdf(
            TemplatePages(chosen, options, size.width, size.height, decimalSeparator, heading,
                          settings.stock),
            PageSizeOf(settings.paper), QPageLayout::Portrait);
    }
    // A drawing of pieces: none of them too large to draw.
    const bool anyDrawable = std::any_of(chosen.begin(), chosen.end(),
                                         [](const Development& d) { return d.Drawable(); });
    // One drawable section is enough to go on; the message is for a choice with none.
    if (!anyDrawable) {
        const TooLargeSections large = TooLargeToDrawIn(chosen);
        return (large.count > 1 ? QStringLiteral("%1 are too large to draw (pieces over 3 m); mark "
                                                 "them out from the point tables in the PDF")
                                : QStringLiteral("%1 is too large to draw (a piece over 3 m); mark "
                                                 "it out from the point table in the PDF"))
            .arg(large.names);
    }
    // A copy, so the caller's heading keeps its date.
    SheetHeading undated = heading;
    undated.date.clear();
    if (format == TemplateFormat::Svg) {
        return QByteArray::fromStdString(
            TemplateSvg(TemplateLayout(chosen, options, Pen::Fine, undated, decimalSeparator,
                                       settings.stock)));
    }
    const auto dxf = TemplateDxf(chosen, options, settings.inches, undated, settings.stock);
    // A drawable section is certain by now, so an empty result is reported as a failure in making
    // the drawing.
    if (!dxf) {
        return QStringLiteral("the drawing could not be made in the temporary folder");
    }
    return QByteArray::fromStdString(*dxf);
}

}  // namespace ostivo
