/*
 * Keeps the picture in off-screen images and paints the widget from them inside a bevelled border.
 * A resize, or a request for the surfaces, first fits the images to the area within the border; a
 * caller then draws into the images it is handed. Painting copies out the sharp image if there is
 * one, else the plain one, and draws the border round it.
 */
#include "PictureBox.h"

#include <QPainter>

namespace ostivo {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to cover it all: the image inside, the
    // two bevels on the border.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::DrawingArea() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    SyncImageToArea();
    QWidget::resizeEvent(event);
}

namespace {

// `image` at `size` device pixels and `ratio` of them to the point; what was drawn stays.
void Resize(QImage& image, QSize size, qreal ratio) {
    if (image.size() == size && image.devicePixelRatio() == ratio) {
        return;
    }
    QImage resized(size, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(Qt::white);
    if (!image.isNull()) {
        QPainter painter(&resized);
        // A larger area stays white beyond the old image; a smaller one cuts it off.
        painter.drawImage(0, 0, image);
    }
    image = std::move(resized);
}

}  // namespace

void PictureBox::SyncImageToArea() {
    // A QImage without width or height is null and cannot be painted on, hence at least 1 by 1.
    const QSize size = DrawingArea().size().expandedTo(QSize(1, 1));
    Resize(image_, size, 1);
    const qreal ratio = devicePixelRatioF();
    if (ratio > 1) {
        Resize(sharp_, (QSizeF(size) * ratio).toSize(), ratio);
    } else {
        sharp_ = QImage();
    }
}

std::vector<QImage*> PictureBox::Surfaces() {
    SyncImageToArea();
    std::vector<QImage*> surfaces{&image_};
    if (!sharp_.isNull()) {
        surfaces.push_back(&sharp_);
    }
    return surfaces;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(DrawingArea().topLeft(), sharp_.isNull() ? image_ : sharp_);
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
