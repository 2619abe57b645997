/*
 * Draws a side view of the chamber in code and packs it into an icon at 32 and 16 pixels, each
 * drawn at its own size so that the small one is not a blurred copy of the large.
 */
#include "ChamberIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ostivo {

namespace {

// Header, diffusor, belly, divergent cone and stinger, on a 32-unit square.
QPixmap ChamberPixmap(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    // Pen widths are scaled too: at 16 pixels a width of 2.0 comes out as one pixel.
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath outline;
    outline.moveTo(1, 14);
    outline.lineTo(6, 14);
    outline.cubicTo(10, 13, 12, 7, 16, 6);
    outline.lineTo(21, 6);
    outline.lineTo(27, 13);
    outline.lineTo(31, 13);
    outline.lineTo(31, 19);
    outline.lineTo(27, 19);
    outline.lineTo(21, 26);
    outline.lineTo(16, 26);
    outline.cubicTo(12, 25, 10, 19, 6, 18);
    outline.lineTo(1, 18);
    outline.closeSubpath();

    painter.setPen(QPen(QColor(0x00, 0x00, 0x80), size > 16 ? 1.5 : 2.0));
    painter.setBrush(QColor(0xc0, 0xc0, 0xc0));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), size > 16 ? 1.0 : 2.0));
    painter.drawLine(QPointF(16, 8), QPointF(16, 24));
    painter.drawLine(QPointF(21, 8), QPointF(21, 24));
    // Painting has to be finished before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon ChamberIcon() {
    QIcon chamber;
    chamber.addPixmap(ChamberPixmap(32));
    chamber.addPixmap(ChamberPixmap(16));
    return chamber;
}

}  // namespace ostivo
