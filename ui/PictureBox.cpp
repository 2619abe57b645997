/*
 * Shows a persistent image inside a sunken border: whatever is drawn on the image survives
 * repaints, since painting only copies it to the screen. Each resize goes through SyncImageToArea,
 * which fits the image to the area inside the border and carries the old pixels over.
 */
#include "PictureBox.h"

#include <QPainter>

namespace ostivo {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::DrawingArea() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    SyncImageToArea();
    QWidget::resizeEvent(event);
}

void PictureBox::SyncImageToArea() {
    // At least 1 by 1, so that a box smaller than its own border still has an image to paint on.
    const QSize size = DrawingArea().size().expandedTo(QSize(1, 1));
    if (image_.size() != size) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter painter(&resized);
            // Anchored at the top left: growing adds white at the right and the bottom, shrinking
            // crops there.
            painter.drawImage(0, 0, image_);
        }
        image_ = std::move(resized);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(DrawingArea().topLeft(), image_);
    // The sunken border: shadow above and to the left, light below and to the right.
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const QPalette& colours = palette();
    auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(outer, colours.color(QPalette::Mid), colours.color(QPalette::Light));
    bevel(inner, colours.color(QPalette::Shadow), colours.color(QPalette::Midlight));
}

}  // namespace ostivo
