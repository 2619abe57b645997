/*
 * Lays out a grid of titled plots on one QCustomPlot, then fills and scales them. The constructor
 * builds the panels once and keeps their axis rects in panel order; that order is the panel number
 * the other methods take. Clear() and AddCurve() change only the graphs, so the grid outlives each
 * refill. After the last curve is added, call Fit() and then replot, which is left to the caller.
 */
#include "OverlayPlots.h"

#include <qcustomplot.h>

#include <cmath>

#include "PlotBasics.h"

namespace ostivo {

OverlayPlots::OverlayPlots(QCustomPlot& plot, const std::vector<Panel>& panels, int columns,
                           const std::string& decimalSeparator)
    : plot_(plot) {
    plot_.setLocale(PlotLocale(decimalSeparator));
    plot_.setAutoAddPlottableToLegend(false);
    // Removes the axis rect QCustomPlot creates by itself, so that the grid holds only the panels.
    plot_.plotLayout()->clear();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* cell = new QCPLayoutGrid;
        // Fills row by row: with two columns, panel 3 goes to row 1, column 1. `columns` must be
        // above zero.
        plot_.plotLayout()->addElement(static_cast<int>(i) / columns, static_cast<int>(i) % columns,
                                       cell);
        cell->addElement(0, 0, new QCPTextElement(&plot_, panels[i].title, Sized(10, true)));
        auto* rect = new QCPAxisRect(&plot_);
        cell->addElement(1, 0, rect);
        rect->axis(QCPAxis::atBottom)->setLabel(panels[i].x);
        rect->axis(QCPAxis::atLeft)->setLabel(panels[i].y);
        for (QCPAxis* axis : rect->axes()) {
            axis->setLabelFont(Sized(9));
            axis->setTickLabelFont(Sized(8));
            axis->ticker()->setTickCount(axis->orientation() == Qt::Horizontal ? 4 : 5);
        }
        rects_.push_back(rect);
    }
}

void OverlayPlots::Clear() {
    // Deletes the graphs, so pointers that AddCurve() returned earlier must not be used
    // afterwards.
    plot_.clearGraphs();
}

QCPGraph* OverlayPlots::AddCurve(std::size_t panel, const QVector<double>& x,
                                 const QVector<double>& y, const QColor& colour, double width,
                                 Qt::PenStyle style) {
    QCPAxisRect* rect = rects_[panel];
    QCPGraph* graph = plot_.addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
    QPen pen(colour, width, style);
    // Ends the line exactly at its last point. A square cap would lengthen the thick window bars
    // by half their width at each end.
    pen.setCapStyle(Qt::FlatCap);
    graph->setPen(pen);
    // The `true` says that `x` is already in ascending order, so QCustomPlot does not sort it;
    // callers must pass it that way.
    graph->setData(x, y, true);
    return graph;
}

void OverlayPlots::Fit() {
    for (QCPAxisRect* rect : rects_) {
        bool any = false;
        QCPRange xs, ys;
        for (QCPGraph* graph : rect->graphs()) {
            bool found = false;
            const QCPRange gx = graph->getKeyRange(found);
            // A graph without usable data has no range and must not affect the others.
            if (!found) {
                continue;
            }
            const QCPRange gy = graph->getValueRange(found);
            if (!found) {
                continue;
            }
            // The first range is taken as it is; merging it with the default 0 to 0 would pull
            // zero into every panel.
            xs = any ? QCPRange(std::min(xs.lower, gx.lower), std::max(xs.upper, gx.upper)) : gx;
            ys = any ? QCPRange(std::min(ys.lower, gy.lower), std::max(ys.upper, gy.upper)) : gy;
            any = true;
        }
        if (!any) {
            xs = ys = QCPRange(0, 1);
        }
        // A margin a twentieth of the span (or of the value) either side, so no curve runs along
        // the frame.
        double margin = (ys.upper - ys.lower) / 20;
        // A flat curve has no span, so the margin comes from its value: 10 at a height of 200, and
        // at least 0.5, which also covers a curve at zero.
        if (!(margin > 0)) {
            margin = std::max(std::fabs(ys.upper) / 20, 0.5);
        }
        // A single key would give an axis of no width: 7500 alone becomes 7499 to 7501.
        rect->axis(QCPAxis::atBottom)
            ->setRange(xs.lower == xs.upper ? QCPRange(xs.lower - 1, xs.upper + 1) : xs);
        rect->axis(QCPAxis::atLeft)->setRange(ys.lower - margin, ys.upper + margin);
    }
}

}  // namespace ostivo
