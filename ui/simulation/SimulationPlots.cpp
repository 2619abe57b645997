/*
 * Builds three plots, one above the other, in a single QCustomPlot: pressure over the crank angle,
 * plugging and suction against speed, and power and torque against speed. The constructor clears
 * the plot's own layout, builds each plot in a grid cell of title, axes and legend, and lines up
 * their sides. The curves, lines and labels are made once and kept as members. Band names are
 * placed again after each layout, since their room is known only in pixels. Free functions turn a
 * sweep's results into the sentences about its collapse and its peak power.
 */
#include "SimulationPlots.h"

#include <qcustomplot.h>

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "NumberConventions.h"
#include "PlotBasics.h"
#include "PlotStyle.h"
#include "SweepFigures.h"

namespace ostivo {

const QString SimulationPlots::kTraceTitle = QStringLiteral("Port pressure over one cycle");
const QString SimulationPlots::kSweepTitle = QStringLiteral("Plugging and suction against speed");
const QString SimulationPlots::kPowerTitle = QStringLiteral("Brake power and torque against speed");

using namespace plot_axes;

namespace {

const QColor kTraceColour(20, 20, 20);
const QColor kPluggingColour(200, 90, 20);
const QColor kSuctionColour(40, 100, 190);
const QColor kCylinderColour(190, 30, 30);
const QColor kCrankcaseColour(40, 140, 60);
const QColor kPowerColour(170, 30, 120);
const QColor kTorqueColour(30, 120, 140);
// The fourth number is the opacity out of 255, so what lies under a band still shows through.
const std::array<QColor, 2> kBandColours{QColor(120, 120, 120, 110), QColor(0, 140, 70, 120)};

// A legend in one row below a plot of `cell`: inside it would cover the curves.
QCPLegend* LegendBelow(QCPLayoutGrid* cell, int row) {
    auto* legend = new QCPLegend;
    cell->addElement(row, 0, legend);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setMargins(QMargins(4, 0, 4, 0));
    legend->setBorderPen(Qt::NoPen);
    // Rows share spare height by this factor, which must be above zero; 0.001 against the usual 1
    // leaves nearly all of it to the axes.
    cell->setRowStretchFactor(row, 0.001);
    // A layer is looked up by name in the parent plot, which the legend gets from the cell. The
    // cell must therefore be in the plot's layout before this function is called, and the legend
    // in the cell before this line.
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
    // The constructor turns automatic legend entries off, so each curve has to be put in its own
    // plot's legend by hand.
    graph->addToLegend(legend);
    return graph;
}

// Ties an item and one of its positions to the given rect. A new item otherwise follows the plot's
// default rect and axes, and would be drawn or clipped in the wrong plot. An item with two
// positions needs a call for each.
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

}  // namespace

// Returns a copy of the result with the highest plugging, or nothing for an empty sweep. The
// comparison is strict, so the earliest of equals wins: 1.2, 1.5, 1.5 gives the second.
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
        // Rounds to a multiple of step: 8413 with step 10 becomes 841.3, then 841, then 8410.
        return locale.toString(static_cast<qlonglong>(RoundTo(value / step, 0) * step));
    };
    const auto collapse = simulation::PluggingCollapse(sweep);
    // The temperature comes from the collapse if there is one, and otherwise from the speed of
    // highest plugging, so the sentence has a figure in both cases.
    const double temperature = collapse ? collapse->pipeMeanTemperature : peak->pipeMeanTemperature;
    const auto band = BandAt(run, temperature);
    // BandAt may give no band; the sentence then tells the temperature alone.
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
    // The end test comes first, because an empty sweep has no peak to read. Writing the power test
    // as a negation also turns away a NaN, along with zero and negative power.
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
    // Has to come before the first curve is added, as the plot would otherwise enter each one in
    // its own legend, which the next line deletes.
    plot_.setAutoAddPlottableToLegend(false);
    // Deletes the default axis rect together with its axes and legend, so the plot's xAxis, yAxis
    // and legend members must not be used from here on.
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
    // The signal comes once sizes are settled and before drawing, so the labels appear in their
    // new places in the same replot. The connection is kept for the destructor.
    afterLayout_ =
        QObject::connect(&plot_, &QCustomPlot::afterLayout, [this] { PlaceBandLabels(); });
}

void SimulationPlots::BuildTracePlot() {
    auto* cell = new QCPLayoutGrid;
    // The cell joins the plot's layout before anything is put in it, so that its elements, the
    // legend above all, find their parent plot.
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
    // Keeps the step at exactly 30 degrees whatever the range, which gives 13 ticks from 0 to 360.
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
    // Replaces the 1.4 wide pen that Curve gives a line without dots, so the port's pressure
    // stands out from the other two.
    trace_->setPen(QPen(kTraceColour, 1.6));
    crankcase_ = Curve(plot_, angle, Left(traceRect_), kCrankcaseColour, false,
                       QStringLiteral("crankcase"), legend);
    cylinder_ = Curve(plot_, angle, Right(traceRect_), kCylinderColour, false,
                      QStringLiteral("cylinder (right axis)"), legend);
    for (std::size_t i = 0; i < eventLines_.size(); ++i) {
        auto* line = new QCPItemStraightLine(&plot_);
        // A straight line is set by two points, and both must be in this rect or the line would
        // run between different axes.
        Anchor(line, line->point1, traceRect_);
        Anchor(line, line->point2, traceRect_);
        // The third event line is dashed to tell it from the others, so the order in which events
        // are given to eventLines_ matters.
        line->setPen(QPen(QColor(90, 90, 90), 1.0, i == 2 ? Qt::DashLine : Qt::SolidLine));
        eventLines_[i] = line;
        auto* label = new QCPItemText(&plot_);
        Anchor(label, label->position, traceRect_);
        // With its height set as a share of the rect, a label follows its event's angle but stays
        // put when the pressure range changes.
        AlongTop(label->position);
        label->setFont(Sized(8));
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setBrush(QBrush(QColor(255, 255, 255, 230)));
        label->setPadding(QMargins(2, 1, 2, 1));
        eventLabels_[i] = label;
    }
}

// Takes the third row, below the sweep. Power reads on the left axis and torque on the right, each
// with a range of its own, over one speed axis.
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
    // Dots mark the speeds that were simulated; the line between them only joins them.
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
    // Starting ranges, so that the empty axes have something to show before there is a sweep.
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
        // Both corners take their speed from the axis and their height as a share of the rect, so
        // a band keeps its place and thickness whatever the pressures are.
        AlongTop(rect->topLeft);
        AlongTop(rect->bottomRight);
        rect->setPen(QPen(kBandColours[i].darker(160)));
        rect->setBrush(QBrush(kBandColours[i]));
        bands_[i] = rect;
        auto* label = new QCPItemText(&plot_);
        Anchor(label, label->position, sweepRect_);
        AlongTop(label->position);
        label->setFont(Sized(8));
        // Only a starting side: PlaceBandLabels sets the alignment and the padding again at each
        // layout.
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setPadding(QMargins(4, 0, 0, 0));
        bandLabels_[i] = label;
    }
}

SimulationPlots::~SimulationPlots() {
    // The connected lambda holds this and has no context object to end it, so a plot that outlives
    // this object would call into freed memory at its next layout.
    QObject::disconnect(afterLayout_);
}

// Puts each visible band's name beside its bar, on the side with more room, or over the bar
// against that edge of the plot when the name does not fit. Room is measured in pixels, while the
// position is set in speeds, hence the conversions both ways.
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
        // The 6 pixels cover the 4 of padding set below and leave 2 to spare.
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
            // Starts the name one width in from the edge so that it ends there. With a right edge
            // at 500 and a width of 100, a name on the right runs from 400 to 500 and covers part
            // of the bar if the bar ends at 420.
            at = x->pixelToCoord(right ? rightEdge - width : leftEdge + width);
        }
        // The alignment says which end of the text sits at the position: on the right side the
        // text starts there, on the left it ends there. The padding goes on that same end, as a
        // gap to the bar.
        label->setPositionAlignment((right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        label->setPadding(right ? QMargins(4, 0, 0, 0) : QMargins(0, 0, 4, 0));
        label->position->setCoords(at, bandRow_[i]);
        // Over the bar, on a light ground that keeps it legible.
        label->setBrush(fits ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 255, 255, 220)));
    }
}

// The value is rounded first because NumberToText is not told how many decimals are wanted; the
// separator is the one given to the constructor.
QString SimulationPlots::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

}  // namespace ostivo
