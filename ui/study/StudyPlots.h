#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "StudyCsv.h"

class QCPAxisRect;
class QCPGraph;
class QCPItemStraightLine;
class QCPItemText;
class QCPLegend;
class QCustomPlot;

namespace ostivo {

// The colour of a study's step `index` in its plots and table: apart from its neighbours, the
// same for the same step every time.
QColor StepColour(std::size_t index);

// A study's curves on one QCustomPlot: the brake power of every step against engine speed above,
// its plugging below, each step in its colour, one legend of the steps below both, and the band's
// edges as dashed lines.
class StudyPlots {
  public:
    StudyPlots(QCustomPlot& plot, std::string decimalSeparator);
    StudyPlots(const StudyPlots&) = delete;
    StudyPlots& operator=(const StudyPlots&) = delete;
    ~StudyPlots();

    // Every finished step's curves; replot() shows them.
    void Show(const StudyResult& study);
    void Clear();

    static const QString kPowerTitle;
    static const QString kPluggingTitle;

    // For tests: the graphs of the steps shown, power then plugging, and the legend.
    const std::vector<QCPGraph*>& PowerGraphs() const { return power_; }
    const std::vector<QCPGraph*>& PluggingGraphs() const { return plugging_; }
    QCPLegend* Legend() const { return legend_; }

  private:
    // The legend takes its row only while there are steps to name (see the source for why).
    void PlaceLegend(bool wanted);

    QCustomPlot& plot_;
    std::string separator_;
    QCPAxisRect* powerRect_ = nullptr;
    QCPAxisRect* pluggingRect_ = nullptr;
    QCPLegend* legend_ = nullptr;
    std::vector<QCPGraph*> power_;
    std::vector<QCPGraph*> plugging_;
    std::vector<QCPItemStraightLine*> edges_;
    std::vector<QCPItemText*> texts_;
};

}  // namespace ostivo
