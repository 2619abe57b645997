#include "PictureBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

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
    const QSize size = DrawingArea().size().expandedTo(QSize(1, 1));
    if (image_.size() != size) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image_);
        }
        image_ = std::move(resized);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(DrawingArea().topLeft(), image_);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = kBorder;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

}  // namespace ostivo
