// Where the crossing-speed labels of the length plot go: each in the free place nearest its
// crossing, clear of the curves, the marks, the legend and the labels placed before it.
#include <qcustomplot.h>

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "PlotStyle.h"
#include "TuningPlots.h"

namespace ostivo {

void TuningPlots::PlaceCrossingLabels() {
    const QRectF area = QRectF(lengthRect_->rect()).adjusted(2, 2, -2, -2);
    // What a label must leave clear: the lines as drawn (with their pens' width), the marks and
    // the legend; each label placed joins them.
    std::vector<QLineF> lines;
    std::vector<QRectF> taken;
    const auto pixel = [this](double speed, double length) {
        return QPointF(lengthRect_->axis(QCPAxis::atBottom)->coordToPixel(speed),
                       lengthRect_->axis(QCPAxis::atLeft)->coordToPixel(length));
    };
    const auto lineOf = [&](const QCPGraph* graph) {
        const auto data = graph->data();
        for (auto it = data->constBegin(); it != data->constEnd() && it + 1 != data->constEnd();
             ++it) {
            lines.emplace_back(pixel(it->key, it->value), pixel((it + 1)->key, (it + 1)->value));
        }
    };
    const auto marksOf = [&](const QCPGraph* graph) {
        const double half = graph->scatterStyle().size() / 2 + 1;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
            const QPointF at = pixel(it->key, it->value);
            taken.emplace_back(at - QPointF(half, half), at + QPointF(half, half));
        }
    };
    for (const QCPGraph* graph : lengthGraphs_) {
        lineOf(graph);
    }
    lineOf(pipeLine_);
    marksOf(crossings_);
    marksOf(designPoint_);
    taken.push_back(QRectF(lengthLegend_->outerRect()));
    constexpr double kPen = 2;  // half the widest pen, and a little air

    // The heights a column from x0 to x1 has free of everything, top to bottom.
    const auto freeIn = [&](double x0, double x1) {
        std::vector<std::pair<double, double>> blocked;
        for (const QLineF& line : lines) {
            const double left = std::min(line.x1(), line.x2());
            const double right = std::max(line.x1(), line.x2());
            if (right < x0 - kPen || left > x1 + kPen) {
                continue;
            }
            double y0 = line.y1();
            double y1 = line.y2();
            if (right - left > 1e-9) {
                // The part of the segment over the column.
                const auto yAt = [&line](double x) {
                    return line.y1() + (line.y2() - line.y1()) * (x - line.x1()) / line.dx();
                };
                const double from = std::clamp(x0 - kPen, left, right);
                const double to = std::clamp(x1 + kPen, left, right);
                y0 = yAt(from);
                y1 = yAt(to);
            }
            blocked.emplace_back(std::min(y0, y1) - kPen, std::max(y0, y1) + kPen);
        }
        for (const QRectF& box : taken) {
            if (box.right() >= x0 && box.left() <= x1) {
                blocked.emplace_back(box.top(), box.bottom());
            }
        }
        std::sort(blocked.begin(), blocked.end());
        std::vector<std::pair<double, double>> free;
        double from = area.top();
        for (const auto& [top, bottom] : blocked) {
            if (top > from) {
                free.emplace_back(from, std::min(top, area.bottom()));
            }
            from = std::max(from, bottom);
        }
        if (from < area.bottom()) {
            free.emplace_back(from, area.bottom());
        }
        return free;
    };

    for (std::size_t k = 0; k < crossingLabels_.size(); ++k) {
        QCPItemText* label = crossingLabels_[k];
        if (!crossingShown_[k]) {
            continue;
        }
        // The text's box as QCPItemText draws it, upright: its width is the text's height.
        const QRect text =
            QFontMetrics(label->font())
                .boundingRect(0, 0, 0, 0, Qt::TextDontClip | label->textAlignment(), label->text());
        const QMargins pad = label->padding();
        const double wide = text.height() + pad.top() + pad.bottom() + 1;
        const double tall = text.width() + pad.left() + pad.right() + 1;
        const QPointF crossing = pixel(crossingAt_[k].x(), crossingAt_[k].y());
        // The free place nearest the crossing: above or below it when there is room, else in
        // a column beside it.
        std::optional<QRectF> best;
        double nearest = std::numeric_limits<double>::infinity();
        const double step = wide / 2;
        for (int j = 0; std::abs(j) * step <= area.width(); j = j > 0 ? -j : 1 - j) {
            const double x = crossing.x() + j * step;
            if (x - wide / 2 < area.left() || x + wide / 2 > area.right()) {
                continue;
            }
            if (std::abs(x - crossing.x()) > nearest) {
                break;  // no column further out comes nearer
            }
            for (const auto& [top, bottom] : freeIn(x - wide / 2, x + wide / 2)) {
                if (bottom - top < tall) {
                    continue;
                }
                const double y = std::clamp(crossing.y() - tall / 2, top, bottom - tall);
                const QRectF box(x - wide / 2, y, wide, tall);
                const double distance = QLineF(box.center(), crossing).length();
                if (distance < nearest) {
                    nearest = distance;
                    best = box;
                }
            }
        }
        // Nowhere free (a plot too small for its legend): left out rather than drawn over a
        // curve; its crossing keeps its mark.
        label->setVisible(best.has_value());
        if (!best) {
            continue;
        }
        const QRectF box = *best;
        taken.push_back(box);
        const QPointF foot(box.center().x(), box.bottom() - 0.5);
        label->position->setCoords(lengthRect_->axis(QCPAxis::atBottom)->pixelToCoord(foot.x()),
                                   lengthRect_->axis(QCPAxis::atLeft)->pixelToCoord(foot.y()));
    }
}

}  // namespace ostivo
