/*
 * Paints a sheet on a given painter or exports it as PDF or SVG bytes, and supplies the text
 * measure and paper defaults that go with it. All three outputs end in PaintDrawing, which works
 * in millimetres: PaintSheet gets there by scaling the painter, the SVG export by its view box.
 * Both exports write to memory through a QBuffer and use an inner block, so that painter and
 * device are finished before the bytes are used.
 */
#include "SheetFiles.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

#include "DrawingPainter.h"

namespace ostivo {

namespace {

// Fine enough that a PDF's coordinates and an SVG's stay exact to the hundredth of a millimetre.
constexpr int kPdfResolution = 1200;
constexpr int kSvgResolution = 2540;  // 100 to the millimetre

// Qt's generator writes a closed polygon as a path that returns to its first point; a cutter's
// program wants it closed, so the return becomes the path's close command.
QByteArray CloseReturningPaths(const QByteArray& svg) {
    // Group 1 is the first point, group 2 the points between, and \1 before the quote demands that
    // the last point repeats the first as text. So d="M0,0 L5,0 L5,5 L0,0" becomes d="M0,0 L5,0
    // L5,5 Z"; open paths and paths with curves stay as they are.
    static const QRegularExpression path(
        QStringLiteral(R"(d="M([-0-9.e+]+,[-0-9.e+]+)((?: L[-0-9.e+]+,[-0-9.e+]+)*) L\1")"));
    QString text = QString::fromUtf8(svg);
    text.replace(path, QStringLiteral(R"(d="M\1\2 Z")"));
    return text.toUtf8();
}

}  // namespace

TextWidth ApplicationTextWidth() {
    // Pixel sizes of a QFont are whole numbers, so the text is measured at 1000 and scaled down:
    // an advance of 520 at size 4 gives 2.08, in the unit of the size. The application font is
    // read at each call, so the application object must exist by then.
    return [](std::string_view text, double size, bool bold) {
        QFont font = QGuiApplication::font();
        font.setBold(bold);
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return metrics.horizontalAdvance(shown) * size / 1000;
    };
}

QPageSize::PageSizeId DefaultPaper() {
    // Only the US system selects Letter; the UK imperial system gets A4 like the metric one.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

QSizeF LandscapeSize(QPageSize::PageSizeId paper) {
    // Qt gives paper sizes upright, so A4's 210 x 297 becomes 297 x 210.
    return QPageSize(paper).size(QPageSize::Millimeter).transposed();
}

void PaintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMm) {
    // The scale and the render hint are undone at the end, so the caller's painter comes back as
    // it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerMm, pixelsPerMm);
    PaintDrawing(painter, sheet.drawing);
    painter.restore();
}

QByteArray SheetPdf(const Sheet& sheet, QPageSize::PageSizeId paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared last and so destroyed first, ending the page before the writer
        // goes; the PDF is complete only after this block.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Ostivo"));
        writer.setCreator(QStringLiteral("Ostivo"));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter(&writer);
        PaintSheet(painter, sheet, kPdfResolution / 25.4);
    }
    return bytes;
}

QByteArray DrawingSvg(const Sheet& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        const double width = sheet.drawing.width;
        const double height = sheet.drawing.height;
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setTitle(QStringLiteral("Ostivo"));
        generator.setResolution(kSvgResolution);
        // The size counts hundredths of a millimetre, 29700 for a width of 297 mm, while the view
        // box below makes one drawing unit a millimetre. That is why PaintDrawing is called here
        // without a scale.
        generator.setSize(QSize(static_cast<int>(std::lround(width * kSvgResolution / 25.4)),
                                static_cast<int>(std::lround(height * kSvgResolution / 25.4))));
        generator.setViewBox(QRectF(0, 0, width, height));
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintDrawing(painter, sheet.drawing);
    }
    return CloseReturningPaths(bytes);
}

}  // namespace ostivo
