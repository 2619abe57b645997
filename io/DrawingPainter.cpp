#include "DrawingPainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace ostivo {

namespace {

QColor Colour(Ink ink) {
    switch (ink) {
        case Ink::Dimension:
            return QColor(0x00, 0x4c, 0xa3);
        case Ink::Cut:
            return QColor(0xd0, 0x00, 0x00);
        case Ink::Black:
            break;
    }
    return QColor(Qt::black);
}

QPen PenFor(const Path& path) {
    QPen pen(Colour(path.ink));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (path.pen) {
        case Pen::Hairline:
            pen.setWidth(1);
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::BevelJoin);
            break;
        case Pen::Outline:
            pen.setWidthF(0.35);
            break;
        case Pen::Cut:
            pen.setWidthF(0.25);
            break;
        case Pen::Thin:
            pen.setWidthF(0.18);
            break;
        case Pen::Fine:
            pen.setWidthF(0.1);
            break;
    }
    if (const auto dashes = DashPattern(path); !dashes.empty()) {
        // Qt measures dashes in pen widths; the pattern is in millimetres whatever the width.
        const double width = pen.widthF() > 0 ? pen.widthF() : 1;
        QList<qreal> pattern;
        for (const double dash : dashes) {
            pattern << dash / width;
        }
        pen.setDashPattern(pattern);
    }
    return pen;
}

QPointF At(Point p) {
    return QPointF(p.x, p.y);
}

// The application's font at an em of `size` units of the painter's coordinates: a font's point
// size is taken at the device's resolution in those coordinates, and the painter's transform
// scales it with everything else.
QFont FontOfSize(const QPainter& painter, double size, bool bold) {
    QFont font = QGuiApplication::font();
    font.setBold(bold);
    // No ligatures: a PDF's "fi" would be one glyph, and "figures" not found by a search.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(size * 72.0 / painter.device()->logicalDpiY());
    return font;
}

}  // namespace

void PaintPaths(QPainter& painter, const Drawing& drawing) {
    painter.save();
    if (drawing.clip) {
        painter.setClipRect(
            QRectF(At(drawing.clip->topLeft), QSizeF(drawing.clip->width, drawing.clip->height)));
    }
    for (const Path& path : drawing.paths) {
        if (path.points.size() < 2) {
            continue;
        }
        painter.setClipping(drawing.clip.has_value() && path.clipped);
        painter.setPen(PenFor(path));
        painter.setBrush(Qt::NoBrush);
        if (path.pen == Pen::Hairline && !path.closed) {
            // One line after another from the current point, as the picture box draws them.
            for (std::size_t i = 1; i < path.points.size(); ++i) {
                painter.drawLine(At(path.points[i - 1]), At(path.points[i]));
            }
            continue;
        }
        if (path.closed) {
            // A polygon is closed by definition in every format, an SVG's too.
            QPolygonF polygon;
            for (const Point& p : path.points) {
                polygon << At(p);
            }
            painter.drawPolygon(polygon);
            continue;
        }
        QPainterPath outline(At(path.points.front()));
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            outline.lineTo(At(path.points[i]));
        }
        painter.drawPath(outline);
    }
    painter.setClipping(false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colour(Ink::Black));
    for (const Bar& bar : drawing.bars) {
        painter.drawRect(QRectF(At(bar.topLeft), QSizeF(bar.width, bar.height)));
    }
    painter.restore();
}

void PaintTexts(QPainter& painter, const Drawing& drawing) {
    painter.save();
    for (const Text& text : drawing.texts) {
        const QString shown = QString::fromStdString(text.text);
        painter.setPen(Colour(text.ink));
        if (text.size <= 0) {
            // The device's own font, unscaled: only the anchor follows the transform.
            const QPointF at = painter.transform().map(At(text.at));
            painter.save();
            painter.resetTransform();
            painter.drawText(
                QRectF(at, QSizeF(painter.device()->width(), painter.device()->height())),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, shown);
            painter.restore();
            continue;
        }
        const QFont font = FontOfSize(painter, text.size, text.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const double width = metrics.horizontalAdvance(shown);
        double x = text.at.x;
        if (text.across == Across::Centre) {
            x -= width / 2;
        } else if (text.across == Across::Right) {
            x -= width;
        }
        double baseline = text.at.y + metrics.ascent();
        if (text.down == Down::Middle) {
            baseline -= metrics.height() / 2;
        } else if (text.down == Down::Bottom) {
            baseline -= metrics.height();
        }
        painter.drawText(QPointF(x, baseline), shown);
    }
    painter.restore();
}

void PaintDrawing(QPainter& painter, const Drawing& drawing) {
    PaintPaths(painter, drawing);
    PaintTexts(painter, drawing);
}

}  // namespace ostivo
