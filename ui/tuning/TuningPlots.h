#pragma once

#include <QString>
#include <array>
#include <string>

#include "TuningModel.h"

class QCPAxisRect;
class QCPGraph;
class QCPItemRect;
class QCPItemStraightLine;
class QCPItemText;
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
    QString Figure(double value, int decimals) const;
    QString Temperature(double kelvin) const;

    QCustomPlot& plot_;
    std::string separator_;

    QCPAxisRect* lengthRect_ = nullptr;
    std::array<QCPGraph*, 5> lengthGraphs_{};
    QCPGraph* pipeLine_ = nullptr;
    QCPGraph* crossings_ = nullptr;
    std::array<QCPItemText*, 5> crossingLabels_{};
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
