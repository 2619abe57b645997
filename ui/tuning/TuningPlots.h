#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <string>

#include "TuningModel.h"

class QCPAxisRect;
class QCPGraph;
class QCPItemRect;
class QCPItemStraightLine;
class QCPItemText;
class QCPLegend;
class QCPTextElement;
class QCustomPlot;

namespace ostivo {

// The tuning's three plots on one QCustomPlot, so that the window shows them and an export
// writes them as one picture: tuned length against speed for five gas temperatures with this
// pipe's length across them, this pipe's tuned speed against gas temperature, and the waves'
// return windows on a strip of crank angles, with the working band's figures beneath.
class TuningPlots {
  public:
    // Builds the plots' layout in `plot`, which keeps them; they are empty until Show.
    TuningPlots(QCustomPlot& plot, std::string decimalSeparator);
    ~TuningPlots();
    TuningPlots(const TuningPlots&) = delete;
    TuningPlots& operator=(const TuningPlots&) = delete;

    // Sets every curve, mark, label and axis range from `curves`; replot() shows them.
    void Show(const TuningCurves& curves);

    QCustomPlot& plot() const { return plot_; }

    // The plots' names, as their titles show them.
    static const QString kSpeedTitle;
    static const QString kTemperatureTitle;
    static const QString kTimingTitle;

  private:
    void BuildLengthPlot();
    void BuildTemperaturePlot();
    void BuildTimingPlot();
    // Puts each crossing's label where it covers no curve, mark, legend or other label, in the
    // pixels of the layout just made: beside its crossing when there is room, above all curves
    // at the top edge or below them at the bottom edge otherwise.
    void PlaceCrossingLabels();
    QString Figure(double value, int decimals) const;
    QString Temperature(double kelvin) const;

    QCustomPlot& plot_;
    std::string separator_;

    QMetaObject::Connection afterLayout_;

    QCPAxisRect* lengthRect_ = nullptr;
    QCPLegend* lengthLegend_ = nullptr;
    std::array<QCPGraph*, 5> lengthGraphs_{};
    QCPGraph* pipeLine_ = nullptr;
    QCPGraph* crossings_ = nullptr;
    std::array<QCPItemText*, 5> crossingLabels_{};
    std::array<QPointF, 5> crossingAt_{};  // speed and length of each label's crossing
    std::array<bool, 5> crossingShown_{};  // the crossing lies in the plot: its label is wanted
    QCPGraph* designPoint_ = nullptr;

    QCPAxisRect* temperatureRect_ = nullptr;
    QCPGraph* speedGraph_ = nullptr;
    QCPGraph* tkMark_ = nullptr;
    QCPGraph* gasMark_ = nullptr;

    QCPAxisRect* timingRect_ = nullptr;
    QCPTextElement* timingTitle_ = nullptr;
    QCPItemRect* suctionBand_ = nullptr;
    QCPItemRect* pluggingBand_ = nullptr;
    std::array<QCPItemStraightLine*, 5> eventLines_{};
    std::array<QCPItemText*, 5> eventLabels_{};
    QCPTextElement* bandText_ = nullptr;
};

}  // namespace ostivo
