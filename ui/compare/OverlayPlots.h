#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <string>
#include <vector>

class QCPAxisRect;
class QCPGraph;
class QCustomPlot;

namespace ostivo {

// Plots of several designs laid over one another on one QCustomPlot: a titled axis rect a
// figure, in a grid, and each design's curves in its own colour.
class OverlayPlots {
  public:
    struct Panel {
        QString title;
        QString x;  // the axes' labels
        QString y;
    };

    // Builds the panels in `plot`, `columns` to a row; numbers with the user's separator.
    OverlayPlots(QCustomPlot& plot, const std::vector<Panel>& panels, int columns,
                 const std::string& decimalSeparator);

    // Takes every curve away.
    void Clear();
    // A curve of `x` and `y` in `panel`.
    QCPGraph* AddCurve(std::size_t panel, const QVector<double>& x, const QVector<double>& y,
                       const QColor& colour, double width = 1.5,
                       Qt::PenStyle style = Qt::SolidLine);
    // Each panel's axes around its curves.
    void Fit();

    QCPAxisRect* Rect(std::size_t panel) const { return rects_[panel]; }
    QCustomPlot& Plot() const { return plot_; }

  private:
    QCustomPlot& plot_;
    std::vector<QCPAxisRect*> rects_;
};

}  // namespace ostivo
