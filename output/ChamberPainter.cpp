/*
 * Draws a plan's outline and texts into the image it refers to, both placed through ToPixels;
 * Clear has to come first, as it wipes whatever is there.
 */
#include "ChamberPainter.h"

#include <QPainter>

namespace ostivo {

namespace {

const QColor kForeground(Qt::black);
const QColor kBackground(Qt::white);

}  // namespace

// Each axis has its own scale: at scaleWidth 1300 on an image 650 pixels wide, x 100 lands at 50.
QPointF ChamberPainter::ToPixels(PlanPoint point) const {
    return QPointF(static_cast<double>(point.x) * image_.width() / plan_.scaleWidth,
                   static_cast<double>(point.y) * image_.height() / plan_.scaleHeight);
}

void ChamberPainter::Clear() {
    image_.fill(kBackground);
}

void ChamberPainter::DrawOutline() {
    QPainter painter(&image_);
    QPen pen(kForeground);
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    QPointF current = ToPixels(plan_.start);
    for (const PlanPoint& to : plan_.lines) {
        const QPointF next = ToPixels(to);
        painter.drawLine(current, next);
        current = next;
    }
}

void ChamberPainter::DrawTexts() {
    QPainter painter(&image_);
    painter.setPen(kForeground);
    for (const PlanText& text : plan_.texts) {
        const QPointF at = ToPixels(text.at);
        // The rectangle only anchors the text's top-left corner; TextDontClip lets it run past the
        // edges.
        painter.drawText(QRectF(at, QSizeF(image_.width(), image_.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         QString::fromStdString(text.text));
    }
}

}  // namespace ostivo
