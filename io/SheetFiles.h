#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <string>
#include <vector>

#include "ChamberSheet.h"
#include "ConeTemplate.h"

class QPainter;

namespace ostivo {

// Text widths in the application's font, for laying out sheets.
TextWidth ApplicationTextWidth();

// The paper a sheet goes on where the user has not chosen one: Letter where the system measures
// in US units, A4 elsewhere.
QPageSize::PageSizeId DefaultPaper();

// The cone templates' options where the user has not chosen any: on the default paper, and the
// DXF in inches where that paper is Letter.
TemplateSettings DefaultTemplateSettings();

// The page size Qt knows for the templates' paper.
QPageSize::PageSizeId PageSizeOf(Paper paper);

// The width and height in millimetres of a landscape page of `paper`.
QSizeF LandscapeSize(QPageSize::PageSizeId paper);

// Paints drawings in millimetres on a device `pixelsPerMm` device pixels to the millimetre, one
// to a page; `nextPage` starts the next one.
void PaintPages(QPainter& painter, const std::vector<Drawing>& pages, double pixelsPerMm,
                const std::function<bool()>& nextPage);

// The sheet as one landscape PDF page of `paper`, in vector graphics.
QByteArray SheetPdf(const Sheet& sheet, QPageSize::PageSizeId paper);

// Drawings as PDF pages of `paper` in the orientation given.
QByteArray PagesPdf(const std::vector<Drawing>& pages, QPageSize::PageSizeId paper,
                    QPageLayout::Orientation orientation);

// The picture window's printed page of the design as a PDF of the default paper, and its side
// view at full size as SVG: what its Export writes, and ostivo export.
QByteArray PrintedPagePdf(const SheetDesign& design, const std::string& date);
QByteArray FullSizeSvg(const SheetDesign& design);

// The drawing as an SVG document, one user unit to a millimetre, its width and height given in
// millimetres.
QByteArray DrawingSvg(const Drawing& drawing);
inline QByteArray DrawingSvg(const Sheet& sheet) {
    return DrawingSvg(sheet.drawing);
}

}  // namespace ostivo
