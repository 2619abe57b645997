#include "SheetFiles.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashSeed>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

#include "DocumentDate.h"
#include "DrawingPainter.h"

namespace ostivo {

namespace {

// Fine enough that a PDF's coordinates and an SVG's stay exact to the hundredth of a millimetre.
constexpr int kPdfResolution = 1200;
constexpr int kSvgResolution = 2540;  // 100 to the millimetre

// Qt's generator writes a closed polygon as a path that returns to its first point; a cutter's
// program wants it closed, so the return becomes the path's close command.
QByteArray CloseReturningPaths(const QByteArray& svg) {
    // Matches a path of straight steps whose last point is spelled exactly like its first: M0,0
    // L10,0 L10,5 L0,0 becomes M0,0 L10,0 L10,5 Z. Open paths and curves stay as they are.
    static const QRegularExpression path(
        QStringLiteral(R"(d="M([-0-9.e+]+,[-0-9.e+]+)((?: L[-0-9.e+]+,[-0-9.e+]+)*) L\1")"));
    QString text = QString::fromUtf8(svg);
    text.replace(path, QStringLiteral(R"(d="M\1\2 Z")"));
    return text.toUtf8();
}

// QPdfWriter keeps the fonts it embeds in a QHash and writes them at the end in the hash's order,
// which Qt randomises afresh in every process: the same pages came with their fonts in another
// order from one run to the next, and from the window to ostivo export. The hashes made while a
// PDF is written take Qt's deterministic order; the random one comes back after.
class FixedHashOrder {
  public:
    FixedHashOrder() { QHashSeed::setDeterministicGlobalSeed(); }
    ~FixedHashOrder() { QHashSeed::resetRandomGlobalSeed(); }
    FixedHashOrder(const FixedHashOrder&) = delete;
    FixedHashOrder& operator=(const FixedHashOrder&) = delete;
};

}  // namespace

TextWidth ApplicationTextWidth() {
    return [](std::string_view text, double size, bool bold) {
        QFont font = QGuiApplication::font();
        font.setBold(bold);
        // A font's pixel size is a whole number, so a size such as 2.5 is measured at 1000 and
        // scaled: an advance of 2400 gives 2400 * 2.5 / 1000 = 6.
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return metrics.horizontalAdvance(shown) * size / 1000;
    };
}

QPageSize::PageSizeId DefaultPaper() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

TemplateSettings DefaultTemplateSettings() {
    TemplateSettings settings;
    if (DefaultPaper() == QPageSize::Letter) {
        settings.paper = Paper::Letter;
        settings.inches = true;
    }
    return settings;
}

QPageSize::PageSizeId PageSizeOf(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return QPageSize::Letter;
        case Paper::A3:
            return QPageSize::A3;
        case Paper::A4:
            break;
    }
    return QPageSize::A4;
}

// QPageSize gives A4 upright, 210 by 297, so the sides are swapped to 297 by 210.
QSizeF LandscapeSize(QPageSize::PageSizeId paper) {
    return QPageSize(paper).size(QPageSize::Millimeter).transposed();
}

void PaintPages(QPainter& painter, const std::vector<Drawing>& pages, double pixelsPerMm,
                const std::function<bool()>& nextPage) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Called between pages only, so twice for three pages; when it returns false the remaining
        // pages are not painted.
        if (i > 0 && !nextPage()) {
            return;
        }
        // Without the save and restore the scale would multiply from page to page.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelsPerMm, pixelsPerMm);
        PaintDrawing(painter, pages[i]);
        painter.restore();
    }
}

QByteArray PagesPdf(const std::vector<Drawing>& pages, QPageSize::PageSizeId paper,
                    QPageLayout::Orientation orientation) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        const FixedHashOrder fixed;
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Ostivo"));
        writer.setCreator(QStringLiteral("Ostivo"));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        PaintPages(painter, pages, kPdfResolution / 25.4, [&] { return writer.newPage(); });
    }
    // The clock's time, unless the reproducible-builds convention gives one.
    const SourceDate source = ReadSourceDate();
    return source.time ? WithCreationDate(bytes, *source.time) : bytes;
}

QByteArray SheetPdf(const Sheet& sheet, QPageSize::PageSizeId paper) {
    return PagesPdf({sheet.drawing}, paper, QPageLayout::Landscape);
}

QByteArray PrintedPagePdf(const SheetDesign& design, const std::string& date) {
    const QPageSize::PageSizeId paper = DefaultPaper();
    const QSizeF page = LandscapeSize(paper);
    return SheetPdf(PrintSheet(design, date, page.width(), page.height(), ApplicationTextWidth()),
                    paper);
}

QByteArray FullSizeSvg(const SheetDesign& design) {
    return DrawingSvg(FullSizeSideView(design, ApplicationTextWidth()));
}

QByteArray DrawingSvg(const Drawing& drawing) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        const double width = drawing.width;
        const double height = drawing.height;
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setTitle(QStringLiteral("Ostivo"));
        generator.setResolution(kSvgResolution);
        // A width of 297 mm gives 29700 units, which at 2540 to the inch is 297 mm again. The view
        // box below makes one drawing unit a millimetre, so the painter needs no scale.
        generator.setSize(QSize(static_cast<int>(std::lround(width * kSvgResolution / 25.4)),
                                static_cast<int>(std::lround(height * kSvgResolution / 25.4))));
        generator.setViewBox(QRectF(0, 0, width, height));
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintDrawing(painter, drawing);
    }
    return CloseReturningPaths(bytes);
}

}  // namespace ostivo
