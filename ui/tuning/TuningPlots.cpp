/*
 * Draws the tuning as three plots in one QCustomPlot: tuned length against speed and tuned speed
 * against temperature side by side, with the wave-timing strip below them. The constructor builds
 * the fixed parts once (axes, legends, empty graphs and items) and keeps pointers to them; Show
 * then fills these with one set of curves and can be called again for another. Show does not draw:
 * the next replot does, and its layout step triggers PlaceCrossingLabels, which needs the final
 * pixel sizes and the crossings Show left in crossingAt_ and crossingShown_.
 */
#include "TuningPlots.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "NumberConventions.h"
#include "PlotStyle.h"

namespace ostivo {

const QString TuningPlots::kSpeedTitle = QStringLiteral("Speed and temperature");
const QString TuningPlots::kTemperatureTitle = QStringLiteral("This pipe against temperature");
// Show puts the chosen speed after this title, so the text here is just its first part.
const QString TuningPlots::kTimingTitle = QStringLiteral("Wave timing");

namespace {

using namespace plot_axes;

// Used both for the figures in the legend and for the Celsius axis, so that the two agree.
constexpr double kKelvinAtZeroCelsius = 273.15;
// The wave-timing strip in crank degrees after top dead centre: at least this much, and on
// a multiple of its ticks at least kStripMargin beyond EO and EC, so that both stand inside.
constexpr double kStripStart = 90;
// The least strip, 90 to 270, has bottom dead centre (180) in its middle.
constexpr double kStripEnd = 270;
constexpr double kStripTick = 30;
constexpr double kStripMargin = 10;
// A range of one speed or length still gets this much either side of it.
constexpr double kLeastMargin = 1.0;

// Cold to hot; the gas temperature itself in black.
const std::array<QColor, 5> kCurveColours{QColor(33, 102, 172), QColor(103, 169, 207),
                                          QColor(20, 20, 20), QColor(239, 138, 98),
                                          QColor(178, 24, 43)};
const QColor kPipeColour(0, 140, 70);
// The fourth number is the alpha: the bands are translucent, so the grid beneath them still shows.
const QColor kSuctionColour(70, 130, 200, 110);
const QColor kPluggingColour(220, 120, 40, 130);

// The caller must add the element to a layout, which then owns it.
QCPTextElement* Title(QCustomPlot& plot, const QString& text) {
    return new QCPTextElement(&plot, text, Sized(10, true));
}

QCPLegend* LegendIn(QCPAxisRect* rect, Qt::Alignment where) {
    auto* legend = new QCPLegend;
    // Adding the legend to the inset layout makes that layout its owner and ties it to the plot.
    // This has to come before setLayer, which looks the layer up by name in that plot.
    rect->insetLayout()->addElement(legend, where);
    legend->setLayer(QStringLiteral("legend"));
    legend->setFont(Sized(8));
    legend->setRowSpacing(-2);
    legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    return legend;
}

// Four or five ticks an axis: the plots share the window's width, and speeds take five digits.
void FewTicks(QCPAxisRect* rect) {
    // axes() includes the top and right axes, so the Celsius axis gets the same treatment. The
    // strategy puts the number of ticks before the roundness of their step, and the count is a
    // target, not a promise.
    for (QCPAxis* axis : rect->axes()) {
        axis->ticker()->setTickStepStrategy(QCPAxisTicker::tssMeetTickCount);
        axis->ticker()->setTickCount(axis->orientation() == Qt::Horizontal ? 3 : 5);
    }
}

// Places an item's position in the rect's plot coordinates and clips the item to the rect.
void Anchor(QCPAbstractItem* item, QCPItemPosition* position, QCPAxisRect* rect) {
    // The default axes of the plot go when the constructor clears its layout, so a new item has to
    // be told its rect and axes before its coordinates mean anything. An item with two positions,
    // such as a band, needs a call for each of them.
    item->setClipToAxisRect(true);
    item->setClipAxisRect(rect);
    position->setAxisRect(rect);
    position->setAxes(Bottom(rect), Left(rect));
}

}  // namespace

// The order matters: the layout is emptied before anything is built, and BuildTemperaturePlot puts
// its cell into the grid BuildLengthPlot made. The plot is held by reference and must outlive this
// object.
TuningPlots::TuningPlots(QCustomPlot& plot, std::string decimalSeparator)
    : plot_(plot), separator_(std::move(decimalSeparator)) {
    // Tick labels take their decimal separator from this locale; the other texts take it from
    // separator_ through Figure.
    plot_.setLocale(PlotLocale(separator_));
    // Each plot has a legend of its own, so graphs are added to one by hand. The crossings are
    // left out on purpose of this: they have no row in any legend.
    plot_.setAutoAddPlottableToLegend(false);
    plot_.plotLayout()->clear();
    plot_.plotLayout()->setRowSpacing(2);
    BuildLengthPlot();
    BuildTemperaturePlot();
    BuildTimingPlot();
    // The upper row gets about three fifths of the height and the timing strip the rest.
    plot_.plotLayout()->setRowStretchFactor(0, 3);
    plot_.plotLayout()->setRowStretchFactor(1, 2);
    // Every drawing lays the plot out first, the window's and an export's alike.
    afterLayout_ =
        QObject::connect(&plot_, &QCustomPlot::afterLayout, [this] { PlaceCrossingLabels(); });
}

TuningPlots::~TuningPlots() {
    // The connection's lambda holds this and has no context object that would end it. Without the
    // disconnect, a plot that lives on would call into a destroyed object at its next layout.
    QObject::disconnect(afterLayout_);
}

void TuningPlots::BuildLengthPlot() {
    auto* top = new QCPLayoutGrid;
    plot_.plotLayout()->addElement(0, 0, top);
    auto* cell = new QCPLayoutGrid;
    top->addElement(0, 0, cell);
    cell->addElement(0, 0, Title(plot_, kSpeedTitle));
    lengthRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, lengthRect_);
    Bottom(lengthRect_)->setLabel(QStringLiteral("Engine speed (rpm)"));
    Left(lengthRect_)->setLabel(QStringLiteral("Tuned length Lt (mm)"));
    FewTicks(lengthRect_);
    QCPLegend* legend = LegendIn(lengthRect_, Qt::AlignTop | Qt::AlignRight);
    lengthLegend_ = legend;

    for (std::size_t k = 0; k < lengthGraphs_.size(); ++k) {
        QCPGraph* graph = plot_.addGraph(Bottom(lengthRect_), Left(lengthRect_));
        // The third curve is the gas temperature's, drawn thicker to go with its black in
        // kCurveColours.
        graph->setPen(QPen(kCurveColours[k], k == 2 ? 2.2 : 1.4));
        graph->addToLegend(legend);
        lengthGraphs_[k] = graph;
    }
    pipeLine_ = plot_.addGraph(Bottom(lengthRect_), Left(lengthRect_));
    pipeLine_->setPen(QPen(kPipeColour, 1.6, Qt::DashLine));
    pipeLine_->addToLegend(legend);
    // Diamonds without a line between them. PlaceCrossingLabels reads the size of this scatter
    // style to keep labels off the marks, so a new size needs no change there.
    crossings_ = plot_.addGraph(Bottom(lengthRect_), Left(lengthRect_));
    crossings_->setLineStyle(QCPGraph::lsNone);
    crossings_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssDiamond, kPipeColour, kPipeColour, 7));
    for (auto& label : crossingLabels_) {
        label = new QCPItemText(&plot_);
        Anchor(label, label->position, lengthRect_);
        label->setFont(Sized(7.5));
        label->setColor(kPipeColour.darker(130));
        // Upright, its foot at its position: a narrow strip that fits between close crossings.
        label->setRotation(-90);
        // The alignment applies to the text before it is turned, so its left edge becomes the foot
        // once it stands upright. PlaceCrossingLabels sets the position to the bottom of the free
        // box it found and relies on this.
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setPadding(QMargins(1, 0, 1, 0));
    }
    // Added last, so that its white-filled ring is drawn over the curves and the pipe's line.
    designPoint_ = plot_.addGraph(Bottom(lengthRect_), Left(lengthRect_));
    designPoint_->setLineStyle(QCPGraph::lsNone);
    designPoint_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1.5), Qt::white, 9));
    designPoint_->addToLegend(legend);
}

void TuningPlots::BuildTemperaturePlot() {
    // The cast relies on BuildLengthPlot having put a QCPLayoutGrid in this cell.
    auto* top = static_cast<QCPLayoutGrid*>(plot_.plotLayout()->element(0, 0));
    auto* cell = new QCPLayoutGrid;
    top->addElement(0, 1, cell);
    cell->addElement(0, 0, Title(plot_, kTemperatureTitle));
    temperatureRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, temperatureRect_);
    Bottom(temperatureRect_)->setLabel(QStringLiteral("Gas temperature (K)"));
    Left(temperatureRect_)->setLabel(QStringLiteral("Tuned speed (rpm)"));
    QCPAxis* celsius = temperatureRect_->axis(QCPAxis::atTop);
    celsius->setVisible(true);
    celsius->setLabel(QStringLiteral("Gas temperature (\u00b0C)"));
    FewTicks(temperatureRect_);
    // The top axis follows the bottom one, not the other way round: a lower end of 300 K puts
    // 26.85 on top. It keeps its own ticker, so its ticks fall on round Celsius values. The
    // connection must exist before Show sets the kelvin range.
    QObject::connect(Bottom(temperatureRect_), qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                     celsius, [celsius](const QCPRange& kelvin) {
                         celsius->setRange(kelvin.lower - kKelvinAtZeroCelsius,
                                           kelvin.upper - kKelvinAtZeroCelsius);
                     });
    QCPLegend* legend = LegendIn(temperatureRect_, Qt::AlignBottom | Qt::AlignRight);

    speedGraph_ = plot_.addGraph(Bottom(temperatureRect_), Left(temperatureRect_));
    speedGraph_->setPen(QPen(kPipeColour, 2));
    speedGraph_->addToLegend(legend);
    // A graph of one point without a line, rather than an item, so that the mark can have a row in
    // the legend.
    tkMark_ = plot_.addGraph(Bottom(temperatureRect_), Left(temperatureRect_));
    tkMark_->setLineStyle(QCPGraph::lsNone);
    tkMark_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1.5), Qt::white, 9));
    tkMark_->addToLegend(legend);
    gasMark_ = plot_.addGraph(Bottom(temperatureRect_), Left(temperatureRect_));
    gasMark_->setLineStyle(QCPGraph::lsNone);
    gasMark_->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCross, QPen(Qt::black, 2), Qt::NoBrush, 10));
    gasMark_->addToLegend(legend);
}

void TuningPlots::BuildTimingPlot() {
    auto* cell = new QCPLayoutGrid;
    plot_.plotLayout()->addElement(1, 0, cell);
    timingTitle_ = Title(plot_, kTimingTitle);
    cell->addElement(0, 0, timingTitle_);
    timingRect_ = new QCPAxisRect(&plot_);
    cell->addElement(1, 0, timingRect_);
    // Empty until Show fills it. It is a row of the layout, so the height of its text is taken
    // from the strip and never covers it.
    bandText_ = new QCPTextElement(&plot_, QString(), Sized(9));
    cell->addElement(2, 0, bandText_);

    QCPAxis* angle = Bottom(timingRect_);
    angle->setLabel(QStringLiteral("Crank angle (degrees after top dead centre)"));
    angle->setRange(kStripStart, kStripEnd);
    QSharedPointer<QCPAxisTickerFixed> every30(new QCPAxisTickerFixed);
    // Same step as kStripTick, which Show uses to round the ends of the strip; the two must change
    // together for the strip to start and end on a tick.
    every30->setTickStep(30);
    every30->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    angle->setTicker(every30);
    QCPAxis* rows = Left(timingRect_);
    // Three rows of height one: plugging from 0 to 1, suction from 1 to 2, and the event labels
    // from 2 to 3. The heights in Show and the names below count on this.
    rows->setRange(0, 3);
    QSharedPointer<QCPAxisTickerText> names(new QCPAxisTickerText);
    names->addTick(1.5, QStringLiteral("suction"));
    names->addTick(0.5, QStringLiteral("plugging"));
    rows->setTicker(names);
    rows->setSubTicks(false);
    rows->grid()->setVisible(false);

    // The plot owns the items made here and below; the members just point to them.
    auto band = [&](const QColor& colour) {
        auto* rect = new QCPItemRect(&plot_);
        Anchor(rect, rect->topLeft, timingRect_);
        Anchor(rect, rect->bottomRight, timingRect_);
        rect->setPen(QPen(colour.darker(160)));
        rect->setBrush(QBrush(colour));
        return rect;
    };
    suctionBand_ = band(kSuctionColour);
    pluggingBand_ = band(kPluggingColour);
    for (std::size_t i = 0; i < eventLines_.size(); ++i) {
        auto* line = new QCPItemStraightLine(&plot_);
        Anchor(line, line->point1, timingRect_);
        Anchor(line, line->point2, timingRect_);
        // Index 2 is BDC, which is dashed. The order of the lines and labels is that of the events
        // array in Show.
        line->setPen(QPen(QColor(60, 60, 60), 1.2, i == 2 ? Qt::DashLine : Qt::SolidLine));
        eventLines_[i] = line;
        auto* label = new QCPItemText(&plot_);
        Anchor(label, label->position, timingRect_);
        label->setFont(Sized(8));
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setBrush(QBrush(QColor(255, 255, 255, 230)));
        label->setPadding(QMargins(2, 1, 2, 1));
        eventLabels_[i] = label;
    }
}

QString TuningPlots::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

QString TuningPlots::Temperature(double kelvin) const {
    // Both figures are rounded from the exact kelvin value, not one from the other: 800.12 K gives
    // 800.1 and, from 526.97, 527.
    return QStringLiteral("%1 K (%2 \u00b0C)")
        .arg(Figure(kelvin, 1), Figure(kelvin - kKelvinAtZeroCelsius, 1));
}

// Everything a former call set is replaced. The speeds, the temperatures' speeds and the lengths
// of each present curve must not be empty, since their first, last or extreme values are read
// without a check.
void TuningPlots::Show(const TuningCurves& c) {
    const QVector<double> speeds(c.speeds.begin(), c.speeds.end());
    // Starting from the pipe's own length keeps its dashed line in range even when no curve is
    // present.
    double lowest = c.pipe.Lt;
    double highest = c.pipe.Lt;
    QVector<double> crossingSpeeds;
    QVector<double> crossingLengths;
    for (std::size_t k = 0; k < lengthGraphs_.size(); ++k) {
        const LengthCurve& curve = c.lengthCurves[k];
        QCPGraph* graph = lengthGraphs_[k];
        QCPItemText* label = crossingLabels_[k];
        if (!curve.present) {
            // The old data must go, or the curve of an earlier call would stay. The legend keeps a
            // row that says there is none.
            graph->data()->clear();
            graph->setName(QStringLiteral("%1 K: none").arg(Figure(curve.temperature, 0)));
            label->setVisible(false);
            crossingShown_[k] = false;
            continue;
        }
        // The true tells QCustomPlot that the keys are already in ascending order, so it skips
        // sorting; the speeds must keep to that.
        graph->setData(speeds, QVector<double>(curve.length.begin(), curve.length.end()), true);
        graph->setName(Temperature(curve.temperature));
        const auto [low, high] = std::minmax_element(curve.length.begin(), curve.length.end());
        lowest = std::min(lowest, *low);
        highest = std::max(highest, *high);
        label->setVisible(curve.crossingInRange);
        // Kept apart from the label's visibility, because PlaceCrossingLabels hides a label that
        // finds no room. With this flag it can try again at the next layout and show the label
        // once the plot is larger.
        crossingShown_[k] = curve.crossingInRange;
        if (curve.crossingInRange) {
            crossingSpeeds.push_back(curve.crossing);
            // A crossing is where a curve meets the pipe's line, so its height is always Lt.
            crossingLengths.push_back(c.pipe.Lt);
            crossingAt_[k] = QPointF(curve.crossing, c.pipe.Lt);
            label->position->setCoords(crossingAt_[k]);  // till the layout places it
            label->setText(QStringLiteral("%1 rpm").arg(Figure(curve.crossing, 0)));
        }
    }
    // Passed as sorted too, in the order of the curves, so this counts on the crossing speeds
    // rising from the first curve to the last.
    crossings_->setData(crossingSpeeds, crossingLengths, true);
    pipeLine_->setData({c.speeds.front(), c.speeds.back()}, {c.pipe.Lt, c.pipe.Lt}, true);
    pipeLine_->setName(QStringLiteral("this pipe's Lt"));
    designPoint_->setData({c.designSpeed}, {c.designLength}, true);
    designPoint_->setName(QStringLiteral("design point"));
    // The design point need not lie on a curve, so it widens the range by itself.
    lowest = std::min(lowest, c.designLength);
    highest = std::max(highest, c.designLength);
    Bottom(lengthRect_)->setRange(c.speeds.front(), c.speeds.back());
    Left(lengthRect_)->setRange(Padded(lowest, highest, 0.05, kLeastMargin));

    speedGraph_->setData(QVector<double>(c.temperatures.begin(), c.temperatures.end()),
                         QVector<double>(c.speedByTemperature.begin(), c.speedByTemperature.end()),
                         true);
    speedGraph_->setName(QStringLiteral("this pipe"));
    tkMark_->setData({c.pipe.Tk}, {c.speedAtTk}, true);
    tkMark_->setName(QStringLiteral("design Tk %1 K").arg(Figure(c.pipe.Tk, 0)));
    gasMark_->setData({c.pipe.gasTemperature}, {c.tunedSpeed}, true);
    gasMark_->setName(QStringLiteral("gas %1 K").arg(Figure(c.pipe.gasTemperature, 0)));
    // A fixed range, whatever the pipe; setting it also moves the Celsius axis through the
    // connection made in BuildTemperaturePlot.
    Bottom(temperatureRect_)->setRange(kLowestTemperature, kHighestTemperature);
    // The first and last speeds serve as the lowest and highest, which holds as long as the tuned
    // speed rises with temperature.
    Left(temperatureRect_)
        ->setRange(Padded(c.speedByTemperature.front(), c.speedByTemperature.back(), 0.06, kLeastMargin));

    timingTitle_->setText(
        QStringLiteral("%1 at %2 rpm").arg(kTimingTitle, Figure(c.chosenSpeed, 0)));
    // The vertical axis points up, so the top left corner takes the larger height. The band leaves
    // 0.2 of its row free above and below.
    suctionBand_->topLeft->setCoords(c.suction.from, 1.8);
    suctionBand_->bottomRight->setCoords(c.suction.to, 1.2);
    pluggingBand_->topLeft->setCoords(c.plugging.from, 0.8);
    pluggingBand_->bottomRight->setCoords(c.plugging.to, 0.2);
    const std::array<std::pair<QString, double>, 5> events{{{QStringLiteral("EO"), c.timing.EO},
                                                            {QStringLiteral("TO"), c.timing.TO},
                                                            {QStringLiteral("BDC"), 180},
                                                            {QStringLiteral("TC"), c.timing.TC},
                                                            {QStringLiteral("EC"), c.timing.EC}}};
    // EO and EC lie within the crank's turn, either side of BDC: the strip holds both.
    const double stripStart = std::clamp(
        std::floor((c.timing.EO - kStripMargin) / kStripTick) * kStripTick, 0.0, kStripStart);
    // With EC at 265, 275 is rounded up to 300; with EC at 255, 265 gives 270, the least end. The
    // start mirrors this: EO at 98 gives 88, rounded down to 60. The outer limits 0 and 360 keep
    // the strip within one turn.
    const double stripEnd = std::clamp(
        std::ceil((c.timing.EC + kStripMargin) / kStripTick) * kStripTick, kStripEnd, 360.0);
    Bottom(timingRect_)->setRange(stripStart, stripEnd);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& [name, at] = events[i];
        // A straight line item runs on through its two points and is clipped to the rect, so any
        // two different heights give a line over the full strip.
        eventLines_[i]->point1->setCoords(at, 0);
        eventLines_[i]->point2->setCoords(at, 1);
        // Exhaust events on the top row, the transfers' below, so that close events stay
        // readable.
        const bool transfer = name == QStringLiteral("TO") || name == QStringLiteral("TC");
        // BDC is always at 180, so its label goes without a figure.
        const QString text = i == 2 ? name : QStringLiteral("%1 %2\u00b0").arg(name, Figure(at, 1));
        // Centred on its line; one near an edge of the strip leans inwards, so that it is read
        // whole.
        Qt::Alignment side = Qt::AlignHCenter;
        // On a strip from 90, an event at 100 stays centred, as the limit is 98. On a strip from
        // 0, one at 5 starts at the left edge instead.
        double x = at;
        if (at < stripStart + 8) {
            side = Qt::AlignLeft;
            x = stripStart;
        } else if (at > stripEnd - 8) {
            side = Qt::AlignRight;
            x = stripEnd;
        }
        // Set on each call, also when centred, because the label may have leaned to a side for the
        // curves before.
        eventLabels_[i]->setPositionAlignment(side | Qt::AlignTop);
        // The labels hang from this height, since they are aligned by their top: exhaust events
        // and BDC in the upper half of the third row, transfers in the lower.
        eventLabels_[i]->position->setCoords(x, transfer ? 2.45 : 2.95);
        eventLabels_[i]->setText(text);
    }
    // The figures are filled in by a single arg call, so their order must match the markers %1 to
    // %7.
    bandText_->setText(
        QStringLiteral("Suction wave back from %1\u00b0 to %2\u00b0, plugging wave from %3\u00b0 "
                       "to %4\u00b0.\nWorking band (an acoustic estimate): %5 to %6 rpm;\n"
                       "there the middle of L56 (xm %7 mm) returns between TC and EC.")
            .arg(Figure(c.suction.from, 1), Figure(c.suction.to, 1), Figure(c.plugging.from, 1),
                 Figure(c.plugging.to, 1), Figure(c.band.low, 0), Figure(c.band.high, 0),
                 Figure(c.band.xm, 2)));
}

}  // namespace ostivo
