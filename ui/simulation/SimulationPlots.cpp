#include "SimulationPlots.h"

#include <qcustomplot.h>

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "NumberConventions.h"
#include "PlotStyle.h"
#include "SweepFigures.h"

namespace ostivo {

const QString SimulationPlots::kTraceTitle = QStringLiteral("Port pressure over one cycle");
const QString SimulationPlots::kSweepTitle = QStringLiteral("Plugging and suction against speed");
const QString SimulationPlots::kPowerTitle = QStringLiteral("Brake power and torque against speed");

namespace {

const QColor kTraceColour(20, 20, 20);
const QColor kPluggingColour(200, 90, 20);
const QColor kSuctionColour(40, 100, 190);
const QColor kCylinderColour(190, 30, 30);
const QColor kCrankcaseColour(40, 140, 60);
const QColor kPowerColour(170, 30, 120);
const QColor kTorqueColour(30, 120, 140);
const std::array<QColor, 2> kBandColours{QColor(120, 120, 120, 110), QColor(0, 140, 70, 120)};

QCPAxis* Bottom(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atBottom);
}
QCPAxis* Left(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atLeft);
}
QCPAxis* Right(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atRight);
}

// A legend in one row below a plot of `cell`: inside it would cover the curves.
QCPLegend* LegendBelow(QCPLayoutGrid* cell, int row) {
    auto* legend = new QCPLegend;
    cell->addElement(row, 0, legend);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setMargins(QMargins(4, 0, 4, 0));
    legend->setBorderPen(Qt::NoPen);
    cell->setRowStretchFactor(row, 0.001);
    legend->setLayer(QStringLiteral("legend"));
    legend->setFont(Sized(8));
    legend->setRowSpacing(-2);
    legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    return legend;
}

QCPGraph* Curve(QCustomPlot& plot, QCPAxis* x, QCPAxis* y, const QColor& colour, bool dots,
                const QString& name, QCPLegend* legend) {
    QCPGraph* graph = plot.addGraph(x, y);
    graph->setPen(QPen(colour, dots ? 1.8 : 1.4));
    if (dots) {
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    }
    graph->setName(name);
    graph->addToLegend(legend);
    return graph;
}

void Anchor(QCPAbstractItem* item, QCPItemPosition* position, QCPAxisRect* rect) {
    item->setClipToAxisRect(true);
    item->setClipAxisRect(rect);
    position->setAxisRect(rect);
    position->setAxes(Bottom(rect), Left(rect));
}

// x in the plot's numbers, y as a share of the rect's height from its top.
void AlongTop(QCPItemPosition* position) {
    position->setTypeX(QCPItemPosition::ptPlotCoords);
    position->setTypeY(QCPItemPosition::ptAxisRectRatio);
}

QCPRange Padded(double low, double high, double share) {
    double margin = (high - low) * share;
    if (!(margin > 0)) {
        margin = std::max(std::fabs(high) * share, 0.05);
    }
    return QCPRange(low - margin, high + margin);
}

}  // namespace

std::optional<simulation::SpeedResult> PluggingPeak(
    const std::vector<simulation::SpeedResult>& sweep) {
    if (sweep.empty()) {
        return std::nullopt;
    }
    std::size_t peak = 0;
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        if (sweep[i].plugging > sweep[peak].plugging) {
            peak = i;
        }
    }
    return sweep[peak];
}

QString CollapseSentence(const SimulationCase& run,
                         const std::vector<simulation::SpeedResult>& sweep,
                         const std::string& decimalSeparator) {
    const auto peak = PluggingPeak(sweep);
    if (!peak) {
        return {};
    }
    // The plots' locale, grouping thousands: "8,410" beside a decimal point, "8.410" beside a
    // decimal comma.
    QLocale locale = PlotLocale(decimalSeparator);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const auto rounded = [&](double value, double step) {
        return locale.toString(static_cast<qlonglong>(RoundTo(value / step, 0) * step));
    };
    const auto collapse = simulation::PluggingCollapse(sweep);
    const double temperature = collapse ? collapse->pipeMeanTemperature : peak->pipeMeanTemperature;
    const auto band = BandAt(run, temperature);
    const QString edge =
        band ? QStringLiteral("the acoustic band ends at %1 rpm at the simulated %2 K")
                   .arg(rounded(band->high, 10), rounded(temperature, 1))
             : QStringLiteral("the simulated pipe is at %1 K").arg(rounded(temperature, 1));
    if (collapse) {
        return QStringLiteral("Plugging collapses at %1 rpm; %2.")
            .arg(rounded(collapse->rpm, 10), edge);
    }
    return QStringLiteral("Plugging does not collapse within the sweep; at its highest, %1.")
        .arg(edge);
}

QString PeakPowerSentence(const std::vector<simulation::SpeedResult>& sweep,
                          const std::string& decimalSeparator) {
    const auto peak =
        std::max_element(sweep.begin(), sweep.end(),
                         [](const auto& a, const auto& b) { return a.brakePower < b.brakePower; });
    if (peak == sweep.end() || !(peak->brakePower > 0)) {
        return {};
    }
    QLocale locale = PlotLocale(decimalSeparator);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return QStringLiteral("Peak power %1 kW (%2 hp) at %3 rpm.")
        .arg(locale.toString(peak->brakePower, 'f', 1), locale.toString(peak->brakePowerHp, 'f', 1),
             locale.toString(static_cast<qlonglong>(RoundTo(peak->rpm, 0))));
}

SimulationPlots::SimulationPlots(QCustomPlot& plot, std::string decimalSeparator)
    : plot_(plot), separator_(std::move(decimalSeparator)) {
    plot_.setLocale(PlotLocale(separator_));
    plot_.setAutoAddPlottableToLegend(false);
    plot_.plotLayout()->clear();
    plot_.plotLayout()->setRowSpacing(4);
    BuildTracePlot();
    BuildSweepPlot();
    BuildPowerPlot();
    // The three plots' sides line up, so that the two against speed share their speeds' places.
    auto* sides = new QCPMarginGroup(&plot_);
    for (QCPAxisRect* rect : {traceRect_, sweepRect_, powerRect_}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    }
    afterLayout_ =
        QObject::connect(&plot_, &QCustomPlot::afterLayout, [this] { PlaceBandLabels(); });
}

void SimulationPlots::BuildTracePlot() {
    auto* cell = new QCPLayoutGrid;
    plot_.plotLayout()->addElement(0, 0, cell);
    traceTitle_ = new QCPTextElement(&plot_, kTraceTitle, Sized(10, true));
    cell->addElement(0, 0, traceTitle_);
    traceRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, traceRect_);
    QCPAxis* angle = Bottom(traceRect_);
    angle->setLabel(QStringLiteral("Crank angle (degrees after top dead centre)"));
    angle->setRange(0, 360);
    QSharedPointer<QCPAxisTickerFixed> every30(new QCPAxisTickerFixed);
    every30->setTickStep(30);
    every30->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    angle->setTicker(every30);
    Left(traceRect_)->setLabel(QStringLiteral("Port and crankcase pressure (bar)"));
    Left(traceRect_)->setRange(0, 2);
    // The cylinder's pressure reaches tens of bar: on an axis of its own.
    Right(traceRect_)->setVisible(true);
    Right(traceRect_)->setLabel(QStringLiteral("Cylinder pressure (bar)"));
    Right(traceRect_)->setRange(0, 2);
    QCPLegend* legend = LegendBelow(cell, 2);
    trace_ =
        Curve(plot_, angle, Left(traceRect_), kTraceColour, false, QStringLiteral("port"), legend);
    trace_->setPen(QPen(kTraceColour, 1.6));
    crankcase_ = Curve(plot_, angle, Left(traceRect_), kCrankcaseColour, false,
                       QStringLiteral("crankcase"), legend);
    cylinder_ = Curve(plot_, angle, Right(traceRect_), kCylinderColour, false,
                      QStringLiteral("cylinder (right axis)"), legend);
    for (std::size_t i = 0; i < eventLines_.size(); ++i) {
        auto* line = new QCPItemStraightLine(&plot_);
        Anchor(line, line->point1, traceRect_);
        Anchor(line, line->point2, traceRect_);
        line->setPen(QPen(QColor(90, 90, 90), 1.0, i == 2 ? Qt::DashLine : Qt::SolidLine));
        eventLines_[i] = line;
        auto* label = new QCPItemText(&plot_);
        Anchor(label, label->position, traceRect_);
        AlongTop(label->position);
        label->setFont(Sized(8));
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setBrush(QBrush(QColor(255, 255, 255, 230)));
        label->setPadding(QMargins(2, 1, 2, 1));
        eventLabels_[i] = label;
    }
}

void SimulationPlots::BuildPowerPlot() {
    auto* cell = new QCPLayoutGrid;
    plot_.plotLayout()->addElement(2, 0, cell);
    powerTitle_ = new QCPTextElement(&plot_, kPowerTitle, Sized(10, true));
    cell->addElement(0, 0, powerTitle_);
    powerRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, powerRect_);
    Bottom(powerRect_)->setLabel(QStringLiteral("Engine speed (rpm)"));
    Left(powerRect_)->setLabel(QStringLiteral("Brake power (kW)"));
    Right(powerRect_)->setVisible(true);
    Right(powerRect_)->setLabel(QStringLiteral("Torque (N m)"));
    Bottom(powerRect_)->setRange(0, 1);
    Left(powerRect_)->setRange(0, 1);
    Right(powerRect_)->setRange(0, 1);
    QCPLegend* legend = LegendBelow(cell, 2);
    power_ = Curve(plot_, Bottom(powerRect_), Left(powerRect_), kPowerColour, true,
                   QStringLiteral("brake power"), legend);
    torque_ = Curve(plot_, Bottom(powerRect_), Right(powerRect_), kTorqueColour, true,
                    QStringLiteral("torque (right axis)"), legend);
}

void SimulationPlots::BuildSweepPlot() {
    auto* cell = new QCPLayoutGrid;
    plot_.plotLayout()->addElement(1, 0, cell);
    sweepTitle_ = new QCPTextElement(&plot_, kSweepTitle, Sized(10, true));
    cell->addElement(0, 0, sweepTitle_);
    sweepRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, sweepRect_);
    Bottom(sweepRect_)->setLabel(QStringLiteral("Engine speed (rpm)"));
    Left(sweepRect_)->setLabel(QStringLiteral("Port pressure (bar)"));
    Bottom(sweepRect_)->setRange(0, 1);
    Left(sweepRect_)->setRange(0, 2);
    // Below the plot, in one row: inside it the legend would cover the curves at some speeds.
    QCPLegend* legend = LegendBelow(cell, 2);

    plugging_ = plot_.addGraph(Bottom(sweepRect_), Left(sweepRect_));
    plugging_->setPen(QPen(kPluggingColour, 1.8));
    plugging_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    plugging_->setName(QStringLiteral("plugging: mean from TC to EC"));
    plugging_->addToLegend(legend);
    suction_ = plot_.addGraph(Bottom(sweepRect_), Left(sweepRect_));
    suction_->setPen(QPen(kSuctionColour, 1.8));
    suction_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
    suction_->setName(QStringLiteral("suction: lowest from the blowdown peak to TC"));
    suction_->addToLegend(legend);
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        auto* rect = new QCPItemRect(&plot_);
        Anchor(rect, rect->topLeft, sweepRect_);
        Anchor(rect, rect->bottomRight, sweepRect_);
        AlongTop(rect->topLeft);
        AlongTop(rect->bottomRight);
        rect->setPen(QPen(kBandColours[i].darker(160)));
        rect->setBrush(QBrush(kBandColours[i]));
        bands_[i] = rect;
        auto* label = new QCPItemText(&plot_);
        Anchor(label, label->position, sweepRect_);
        AlongTop(label->position);
        label->setFont(Sized(8));
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setPadding(QMargins(4, 0, 0, 0));
        bandLabels_[i] = label;
    }
}

SimulationPlots::~SimulationPlots() {
    QObject::disconnect(afterLayout_);
}

void SimulationPlots::PlaceBandLabels() {
    QCPAxis* x = Bottom(sweepRect_);
    const double leftEdge = sweepRect_->left();
    const double rightEdge = sweepRect_->right();
    for (std::size_t i = 0; i < bandLabels_.size(); ++i) {
        QCPItemText* label = bandLabels_[i];
        if (!label->visible()) {
            continue;
        }
        const QFontMetricsF metrics(label->font());
        const double width = metrics.horizontalAdvance(label->text()) + 6.0;
        const double roomLeft = x->coordToPixel(bandLow_[i]) - leftEdge;
        const double roomRight = rightEdge - x->coordToPixel(bandHigh_[i]);
        // The side with more room, unless only the other one holds the name.
        bool right = roomRight >= roomLeft;
        if ((right ? roomRight : roomLeft) < width && (right ? roomLeft : roomRight) >= width) {
            right = !right;
        }
        const bool fits = (right ? roomRight : roomLeft) >= width;
        double at = right ? bandHigh_[i] : bandLow_[i];
        if (!fits) {
            at = x->pixelToCoord(right ? rightEdge - width : leftEdge + width);
        }
        label->setPositionAlignment((right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        label->setPadding(right ? QMargins(4, 0, 0, 0) : QMargins(0, 0, 4, 0));
        label->position->setCoords(at, bandRow_[i]);
        // Over the bar, on a light ground that keeps it legible.
        label->setBrush(fits ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 255, 255, 220)));
    }
}

QString SimulationPlots::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

void SimulationPlots::Show(const SimulationView& view) {
    // The trace.
    const simulation::PortTiming& t = view.timing;
    const std::array<std::pair<QString, double>, 5> events{{{QStringLiteral("EO"), t.EO},
                                                            {QStringLiteral("TO"), t.TO},
                                                            {QStringLiteral("BDC"), 180},
                                                            {QStringLiteral("TC"), t.TC},
                                                            {QStringLiteral("EC"), t.EC}}};
    const bool haveTrace = view.trace.has_value();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& [name, at] = events[i];
        eventLines_[i]->setVisible(haveTrace);
        eventLabels_[i]->setVisible(haveTrace);
        eventLines_[i]->point1->setCoords(at, 0);
        eventLines_[i]->point2->setCoords(at, 1);
        // The transfers' events one row below the exhaust's, so that close events stay apart.
        const bool transfer = name == QStringLiteral("TO") || name == QStringLiteral("TC");
        eventLabels_[i]->position->setCoords(at, transfer ? 0.09 : 0.01);
        eventLabels_[i]->setText(i == 2 ? name
                                        : QStringLiteral("%1 %2\u00b0").arg(name, Figure(at, 1)));
    }
    if (haveTrace) {
        const simulation::SpeedResult& r = *view.trace;
        QVector<double> angles;
        QVector<double> pressures;
        for (std::size_t k = 0; k < r.portPressure.size(); ++k) {
            angles.push_back(static_cast<double>(k));
            pressures.push_back(r.portPressure[k]);
        }
        trace_->setData(angles, pressures, true);
        QVector<double> crankcase(r.crankcasePressure.begin(), r.crankcasePressure.end());
        QVector<double> cylinder(r.cylinderPressure.begin(), r.cylinderPressure.end());
        crankcase_->setData(angles, crankcase, true);
        cylinder_->setData(angles, cylinder, true);
        const auto [low, high] = std::minmax_element(r.portPressure.begin(), r.portPressure.end());
        const auto [caseLow, caseHigh] =
            std::minmax_element(r.crankcasePressure.begin(), r.crankcasePressure.end());
        // A crankcase the run left unfilled (all zero) does not stretch the port's axis.
        const bool haveCase = *caseHigh > 0;
        // Room above the curve for the events' names.
        const QCPRange range = Padded(haveCase ? std::min(*low, *caseLow) : *low,
                                      haveCase ? std::max(*high, *caseHigh) : *high, 0.05);
        Left(traceRect_)->setRange(range.lower, range.upper + 0.18 * (range.upper - range.lower));
        const double cylinderHigh =
            *std::max_element(r.cylinderPressure.begin(), r.cylinderPressure.end());
        Right(traceRect_)->setRange(0, cylinderHigh > 0 ? 1.18 * cylinderHigh : 2.0);
        traceTitle_->setText(
            QStringLiteral("%1 at %2 rpm: %3 cycles%4")
                .arg(kTraceTitle, Figure(r.rpm, 0), QString::number(r.cycles),
                     r.capHit ? QStringLiteral(", the cycle cap was hit before it settled")
                              : QStringLiteral(", settled")));
    } else {
        trace_->data()->clear();
        crankcase_->data()->clear();
        cylinder_->data()->clear();
        traceTitle_->setText(kTraceTitle + QStringLiteral(": press Run"));
    }

    // The sweep; while it goes, the speeds still to come are gaps in its lines.
    QVector<double> speeds;
    QVector<double> plugging;
    QVector<double> suction;
    QVector<double> power;
    QVector<double> torque;
    const bool sweeping = !view.sweepSpeeds.empty();
    std::size_t next = 0;
    for (const double rpm : sweeping ? view.sweepSpeeds : std::vector<double>{}) {
        const bool arrived = next < view.sweep.size() && view.sweep[next].rpm == rpm;
        speeds.push_back(rpm);
        plugging.push_back(arrived ? view.sweep[next].plugging : qQNaN());
        suction.push_back(arrived ? view.sweep[next].suction : qQNaN());
        power.push_back(arrived ? view.sweep[next].brakePower : qQNaN());
        torque.push_back(arrived ? view.sweep[next].torque : qQNaN());
        next += arrived ? 1 : 0;
    }
    if (!sweeping) {
        for (const simulation::SpeedResult& r : view.sweep) {
            speeds.push_back(r.rpm);
            plugging.push_back(r.plugging);
            suction.push_back(r.suction);
            power.push_back(r.brakePower);
            torque.push_back(r.torque);
        }
    }
    plugging_->setData(speeds, plugging, true);
    suction_->setData(speeds, suction, true);
    power_->setData(speeds, power, true);
    torque_->setData(speeds, torque, true);
    const bool haveSweep = !view.sweep.empty();
    const std::array<std::pair<const std::optional<WorkingBand>*, QString>, 2> bands{
        {{&view.bandAtTk, QStringLiteral("acoustic band at Tk %1 K").arg(Figure(view.tk, 0))},
         {&view.bandAtPipe, QStringLiteral("acoustic band at the simulated pipe's %1 K")
                                .arg(Figure(view.pipeTemperature, 0))}}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto& [band, text] = bands[i];
        const bool shown = haveSweep && band->has_value();
        bands_[i]->setVisible(shown);
        bandLabels_[i]->setVisible(shown);
        if (!shown) {
            continue;
        }
        const double top = 0.03 + 0.08 * static_cast<double>(i);
        bands_[i]->topLeft->setCoords((*band)->low, top);
        bands_[i]->bottomRight->setCoords((*band)->high, top + 0.05);
        // The name goes beside the bar once the plot is laid out, in PlaceBandLabels.
        bandLow_[i] = (*band)->low;
        bandHigh_[i] = (*band)->high;
        bandRow_[i] = top + 0.025;
        bandLabels_[i]->position->setCoords((*band)->high, bandRow_[i]);
        bandLabels_[i]->setText(QStringLiteral("%1: %2-%3 rpm")
                                    .arg(text, Figure((*band)->low, 0), Figure((*band)->high, 0)));
    }
    if (haveSweep) {
        double low = view.sweep.front().plugging;
        double high = low;
        for (const simulation::SpeedResult& r : view.sweep) {
            low = std::min({low, r.plugging, r.suction});
            high = std::max({high, r.plugging, r.suction});
        }
        const QCPRange range = Padded(low, high, 0.05);
        // The bands' bars take the top fifth.
        Left(sweepRect_)->setRange(range.lower, range.upper + 0.3 * (range.upper - range.lower));
    }
    if (haveSweep) {
        const auto [powerLow, powerHigh] = std::minmax_element(
            view.sweep.begin(), view.sweep.end(),
            [](const auto& a, const auto& b) { return a.brakePower < b.brakePower; });
        const auto [torqueLow, torqueHigh] =
            std::minmax_element(view.sweep.begin(), view.sweep.end(),
                                [](const auto& a, const auto& b) { return a.torque < b.torque; });
        const QCPRange powerRange =
            Padded(std::min(0.0, powerLow->brakePower), powerHigh->brakePower, 0.05);
        const QCPRange torqueRange =
            Padded(std::min(0.0, torqueLow->torque), torqueHigh->torque, 0.05);
        Left(powerRect_)->setRange(powerRange);
        Right(powerRect_)->setRange(torqueRange);
    }
    if (!speeds.isEmpty()) {
        Bottom(sweepRect_)->setRange(speeds.front(), speeds.back());
        Bottom(powerRect_)->setRange(speeds.front(), speeds.back());
    }
    if (sweeping) {
        sweepTitle_->setText(QStringLiteral("%1, %2 of %3 speeds")
                                 .arg(kSweepTitle)
                                 .arg(view.sweep.size())
                                 .arg(speeds.size()));
    } else if (haveSweep) {
        sweepTitle_->setText(QStringLiteral("%1, %2 speeds").arg(kSweepTitle).arg(speeds.size()));
    } else {
        sweepTitle_->setText(kSweepTitle + QStringLiteral(": press Sweep"));
    }
    powerTitle_->setText(haveSweep || sweeping ? kPowerTitle
                                               : kPowerTitle + QStringLiteral(": press Sweep"));
}

}  // namespace ostivo
