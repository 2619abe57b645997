#include "CaptionLabel.h"

#include <QPainter>
#include <QStyle>

namespace ostivo {

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList CaptionLabel::Wrap(const QString& caption, const QFontMetrics& metrics, int width) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // A paragraph that fits whole is one line: every shorter piece the loop below would
        // measure fits too. One measurement instead of one per word.
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString line;
        qsizetype pos = 0;
        while (pos < paragraph.size()) {
            // The next piece: the spaces before a word, and the word.
            qsizetype wordStart = pos;
            while (wordStart < paragraph.size() && paragraph[wordStart] == QLatin1Char(' ')) {
                ++wordStart;
            }
            qsizetype wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != QLatin1Char(' ')) {
                ++wordEnd;
            }
            const QString spaces = paragraph.mid(pos, wordStart - pos);
            const QString word = paragraph.mid(wordStart, wordEnd - wordStart);
            if (metrics.horizontalAdvance(line + spaces + word) <= width) {
                line += spaces + word;
            } else if (!line.isEmpty()) {
                lines << line;  // break at the spaces: they end the line unseen
                line = word;
            } else if (!spaces.isEmpty() && !word.isEmpty()) {
                lines << spaces;  // a line of leading spaces, the word on the next
                line = word;
            } else {
                line = spaces + word;  // a word wider than the box stands alone
            }
            pos = wordEnd;
        }
        lines << line;
    }
    return lines;
}

const QStringList& CaptionLabel::LinesFor(int width) const {
    // Fitting the caption and painting it ask for the same width again and again.
    if (wrapped_.width != width || wrapped_.text != text() || wrapped_.font != font()) {
        wrapped_ = {text(), font(), width, Wrap(text(), fontMetrics(), width)};
    }
    return wrapped_.lines;
}

int CaptionLabel::heightForWidth(int width) const {
    return static_cast<int>(LinesFor(width).size()) * fontMetrics().height();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    int top = 0;
    for (const QString& line : LinesFor(width())) {
        style()->drawItemText(&painter, QRect(0, top, width(), lineHeight),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(),
                              isEnabled(), line, foregroundRole());
        top += lineHeight;
    }
}

}  // namespace ostivo
