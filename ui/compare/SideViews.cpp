/*
 * Draws the outlines of several pipes over one another at one common scale, with a scale bar
 * below. SetDesigns() only stores the pipes and asks for a repaint; paintEvent() does the rest in
 * two passes, first measuring the valid pipes to find the scale, then drawing them with it. The
 * scale is kept for Scale(), which therefore lags behind SetDesigns() until the next paint.
 */
#include "SideViews.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "PipeOutline.h"

namespace ostivo {

namespace {

constexpr int kMargin = 24;  // pixels round the drawing

// The longest round length (1, 2 or 5 times a power of ten) that fits in `most` mm.
double RoundLength(double most) {
    // The power of ten at or below `most`, which must be above zero. For 352 it is 100: 500 is too
    // long, 200 fits and is returned.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= most) {
            return step * power;
        }
    }
    // Reached only if rounding in the logarithm puts the power just above `most`.
    return power;
}

}  // namespace

SideViews::SideViews(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SideViews"));
    // The minimum also keeps the drawing area positive once the margins are taken off in
    // paintEvent().
    setMinimumSize(400, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void SideViews::SetDesigns(std::vector<Shown> designs) {
    designs_ = std::move(designs);
    update();
}

void SideViews::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double length = 0;
    double widest = 0;
    for (const Shown& design : designs_) {
        // A result here means that the pipe has a fault; it is left out of the measuring and of
        // the drawing alike.
        if (Validate(design.pipe)) {
            continue;
        }
        length = std::max(length, TotalLength(design.pipe));
        for (const Section& s : design.pipe) {
            widest = std::max({widest, s.d1, s.d2});
        }
    }
    // Written as negations so that NaN ends here too. Without a length and a width there is no
    // scale to divide by, and 0 records that nothing was drawn.
    if (!(length > 0) || !(widest > 0)) {
        scale_ = 0;
        return;
    }
    // One scale for all, the longest and the widest fitting, the bar's room below.
    const double across = width() - 2.0 * kMargin;
    const double down = height() - 3.0 * kMargin;
    // Millimetres per pixel, so the larger value is the one at which both fit. At 400 by 200
    // pixels there are 352 across and 128 down: a pipe 1056 mm long and 128 mm wide needs 3 and 1,
    // and gets 3.
    scale_ = std::max(length / across, widest / down);
    // At a height of 200 the axis is at 88; a drawing 128 high then spans 24 to 152 and the bar
    // lies at 176.
    const double axis = (height() - kMargin) / 2.0;  // the bar below
    painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashDotLine));
    painter.drawLine(QPointF(kMargin - 8, axis), QPointF(kMargin + length / scale_ + 8, axis));
    const auto device = [&](const Point& p) {
        return QPointF(kMargin + p.x / scale_, axis + p.y / scale_);
    };
    for (const Shown& design : designs_) {
        if (Validate(design.pipe)) {
            continue;
        }
        const Path outline = PipeOutline(design.pipe);
        QPolygonF polygon;
        for (const Point& p : outline.points) {
            polygon << device(p);
        }
        painter.setPen(QPen(design.colour, 2));
        // Unfilled, so a later outline does not cover the earlier ones.
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon);
        painter.setPen(QPen(design.colour, 1, Qt::DotLine));
        for (const Path& joint : PipeJoints(design.pipe)) {
            painter.drawLine(device(joint.points.front()), device(joint.points.back()));
        }
    }
    // The scale bar, a round length at most a third of the longest pipe.
    const double bar = RoundLength(length / 3);
    const double y = height() - kMargin;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(kMargin, y), QPointF(kMargin + bar / scale_, y));
    painter.setPen(Qt::black);
    painter.drawText(
        QPointF(kMargin + bar / scale_ + 6, y + painter.fontMetrics().ascent() / 2.0 - 1),
        QStringLiteral("%1 mm").arg(bar));
}

}  // namespace ostivo
