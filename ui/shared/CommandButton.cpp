/*
 * Draws a push button in one of two ways: a caption that fits on one line is left to the style,
 * and a wider one is drawn as wrapped text over an empty button. Measuring and drawing share
 * kWrapFlags and kPadding, so both break the lines alike.
 */
#include "CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <limits>

namespace ostivo {

namespace {

constexpr int kWrapFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

int CommandButton::WrappedCaptionHeight(int width) const {
    return fontMetrics()
        .boundingRect(QRect(0, 0, width - 2 * kPadding, std::numeric_limits<int>::max() / 2),
                      kWrapFlags, text())
        .height();
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (fontMetrics().horizontalAdvance(text()) + 2 * kPadding <= width()) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    // Taken out before the style draws the button, or the caption would appear twice.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = rect().adjusted(kPadding, 0, -kPadding, 0);
    painter.drawItemText(area, kWrapFlags, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}

}  // namespace ostivo
