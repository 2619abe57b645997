/*
 * Draws a study as two plots, brake power above and plugging below, with one curve per finished
 * step in each and the acoustic band's edges as dashed lines. The constructor builds the fixed
 * frame; Show first calls Clear and then makes all graphs and items afresh. What it makes is noted
 * in the member lists, which Clear uses to remove it again. The legend moves in and out of the
 * layout, and with it the duty to delete it.
 */
#include "StudyPlots.h"

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "PlotBasics.h"

namespace ostivo {

const QString StudyPlots::kPowerTitle = QStringLiteral("Brake power against speed");
const QString StudyPlots::kPluggingTitle = QStringLiteral("Plugging against speed");

namespace {

using namespace plot_axes;

// Each plot takes two layout rows, the title at 2 * row and the axes below it. Rows 0 and 1 thus
// fill layout rows 0 to 3, and row 4 is left for the legend.
QCPAxisRect* AddRect(QCustomPlot& plot, int row, const QString& title, const QString& unit) {
    plot.plotLayout()->addElement(2 * row, 0, new QCPTextElement(&plot, title, Sized(10, true)));
    auto* rect = new QCPAxisRect(&plot);
    plot.plotLayout()->addElement(2 * row + 1, 0, rect);
    Bottom(rect)->setLabel(QStringLiteral("Engine speed (rpm)"));
    Left(rect)->setLabel(unit);
    Bottom(rect)->setRange(0, 1);
    Left(rect)->setRange(0, 1);
    return rect;
}

}  // namespace

QColor StepColour(std::size_t index) {
    // Ten colours of distinct hue and lightness, as a qualitative palette gives them.
    static const std::array<QColor, 10> colours{
        QColor(31, 119, 180),  QColor(214, 39, 40),  QColor(44, 160, 44), QColor(148, 103, 189),
        QColor(255, 127, 14),  QColor(23, 190, 207), QColor(140, 86, 75), QColor(227, 119, 194),
        QColor(127, 127, 127), QColor(188, 189, 34)};
    // The colours repeat after ten, so index 10 has the colour of index 0.
    return colours[index % colours.size()];
}

StudyPlots::StudyPlots(QCustomPlot& plot, std::string decimalSeparator)
    : plot_(plot), separator_(std::move(decimalSeparator)) {
    plot_.setLocale(PlotLocale(separator_));
    // Curves enter the legend only by hand, which lets Show list a step once although it has two
    // curves.
    plot_.setAutoAddPlottableToLegend(false);
    // A new plot comes with its own axis rect, which has to go before the two rects take its
    // place.
    plot_.plotLayout()->clear();
    plot_.plotLayout()->setRowSpacing(2);
    powerRect_ = AddRect(plot_, 0, kPowerTitle, QStringLiteral("Brake power (kW)"));
    pluggingRect_ = AddRect(plot_, 1, kPluggingTitle, QStringLiteral("Plugging (bar)"));
    // The shared margins give both plots the same left and right edges, so a speed stands at the
    // same place in each.
    auto* sides = new QCPMarginGroup(&plot_);
    for (QCPAxisRect* rect : {powerRect_, pluggingRect_}) {
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    }
    legend_ = new QCPLegend;
    legend_->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    // The wrap counts entries per row here: eight steps make a row of six and a row of two.
    legend_->setWrap(6);
    legend_->setBorderPen(Qt::NoPen);
    legend_->setFont(Sized(8));
    legend_->setLayer(QStringLiteral("legend"));
}

StudyPlots::~StudyPlots() {
    if (legend_->layout() == nullptr) {
        delete legend_;  // out of the plot's layout, the plot does not delete it
    }
}

// A layout grid is at most as wide as the sum of its elements' widest: an empty legend would hold
// the plots' whole column to its margins, so it is in the layout only with steps in it.
void StudyPlots::PlaceLegend(bool wanted) {
    // The legend's own layout tells whether it is placed, so no separate flag can fall out of step
    // with it.
    const bool placed = legend_->layout() != nullptr;
    if (wanted && !placed) {
        plot_.plotLayout()->addElement(4, 0, legend_);
        // The tiny stretch leaves nearly all the height to the plots.
        plot_.plotLayout()->setRowStretchFactor(4, 0.001);
    } else if (!wanted && placed) {
        // take hands the legend back without deleting it, so it can be placed again; simplify then
        // drops the row left empty.
        plot_.plotLayout()->take(legend_);
        plot_.plotLayout()->simplify();
    }
}

void StudyPlots::Clear() {
    for (QCPGraph* graph : power_) {
        // Removing a graph or an item also deletes it, so the lists are emptied below before
        // anything can use their pointers again.
        plot_.removeGraph(graph);
    }
    for (QCPGraph* graph : plugging_) {
        plot_.removeGraph(graph);
    }
    for (QCPItemStraightLine* line : edges_) {
        plot_.removeItem(line);
    }
    for (QCPItemText* text : texts_) {
        plot_.removeItem(text);
    }
    texts_.clear();
    power_.clear();
    plugging_.clear();
    edges_.clear();
    // legend_ is not the plot's own legend, so removing the graphs does not take out its entries;
    // they would go on pointing at deleted curves.
    legend_->clearItems();
    PlaceLegend(false);
}

void StudyPlots::Show(const StudyResult& study) {
    Clear();
    // In the plot's layout before a graph is added to it: a legend out of it has no plot.
    PlaceLegend(std::any_of(study.steps.begin(), study.steps.end(),
                            [](const StudyStep& step) { return step.status == StepStatus::Done; }));
    // The infinities give way to the first value compared, so no step needs special treatment as
    // the first.
    double lowRpm = INFINITY, highRpm = -INFINITY;
    double lowPower = INFINITY, highPower = -INFINITY;
    double lowPlugging = INFINITY, highPlugging = -INFINITY;
    for (std::size_t s = 0; s < study.steps.size(); ++s) {
        const StudyStep& step = study.steps[s];
        if (step.status != StepStatus::Done) {
            continue;
        }
        QVector<double> rpm, power, plugging;
        for (const simulation::SpeedResult& r : step.sweep) {
            rpm.push_back(r.rpm);
            power.push_back(r.brakePower);
            plugging.push_back(r.plugging);
            lowRpm = std::min(lowRpm, r.rpm);
            highRpm = std::max(highRpm, r.rpm);
            lowPower = std::min(lowPower, r.brakePower);
            highPower = std::max(highPower, r.brakePower);
            lowPlugging = std::min(lowPlugging, r.plugging);
            highPlugging = std::max(highPlugging, r.plugging);
        }
        // The colour follows the step's place in the study, not the count of curves drawn: if step
        // 1 is not done, step 2 still gets the third colour.
        const QColor colour = StepColour(s);
        QCPGraph* p = plot_.addGraph(Bottom(powerRect_), Left(powerRect_));
        p->setPen(QPen(colour, 1.6));
        p->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
        p->setData(rpm, power, true);
        p->setName(QString::fromStdString(step.variant));
        // Only the power curve is listed, as the plugging curve of the same step has the same
        // colour.
        p->addToLegend(legend_);
        power_.push_back(p);
        QCPGraph* g = plot_.addGraph(Bottom(pluggingRect_), Left(pluggingRect_));
        g->setPen(QPen(colour, 1.6));
        g->setData(rpm, plugging, true);
        g->setName(QString::fromStdString(step.variant));
        plugging_.push_back(g);
    }
    // Without a finished step the limits are still infinite and must not reach the axes.
    if (power_.empty()) {
        return;
    }
    for (QCPAxisRect* rect : {powerRect_, pluggingRect_}) {
        // Both plots get the same speeds, from the lowest to the highest of all finished steps, so
        // steps swept over different ranges stay comparable.
        Bottom(rect)->setRange(lowRpm, highRpm);
    }
    Left(powerRect_)->setRange(Padded(lowPower, highPower, 0.05));
    Left(pluggingRect_)->setRange(Padded(lowPlugging, highPlugging, 0.05));
    if (study.band) {
        for (QCPAxisRect* rect : {powerRect_, pluggingRect_}) {
            // Two edges in two plots make four lines, each clipped to its own plot and measured on
            // that plot's axes.
            for (const double edge : {study.band->low, study.band->high}) {
                auto* line = new QCPItemStraightLine(&plot_);
                line->setClipAxisRect(rect);
                for (QCPItemPosition* point : {line->point1, line->point2}) {
                    point->setAxisRect(rect);
                    point->setAxes(Bottom(rect), Left(rect));
                }
                // The same speed at two heights makes the endless line vertical.
                line->point1->setCoords(edge, 0);
                line->point2->setCoords(edge, 1);
                line->setPen(QPen(QColor(110, 110, 110), 1.0, Qt::DashLine));
                edges_.push_back(line);
            }
        }
        // The band named once, between its edges at the top of the power plot.
        const QLocale locale = PlotLocale(separator_);
        auto* label = new QCPItemText(&plot_);
        label->setClipAxisRect(powerRect_);
        label->position->setAxisRect(powerRect_);
        label->position->setAxes(Bottom(powerRect_), Left(powerRect_));
        // The name follows the speed axis across but is placed by a share of the plot's height, so
        // it stays at the foot whatever the power range. A band from 7000 to 9000 puts it at 8000.
        label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // At the foot, where the curves rise to their peak above it.
        label->position->setCoords(0.5 * (study.band->low + study.band->high), 0.97);
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setFont(Sized(8));
        label->setColor(QColor(80, 80, 80));
        label->setBrush(QBrush(QColor(255, 255, 255, 220)));
        // The edges are rounded to 10 rpm for the text only: 7234 reads as 7230, while its line
        // stays at 7234.
        label->setText(QStringLiteral("band %1-%2 rpm")
                           .arg(locale.toString(10 * std::round(study.band->low / 10)),
                                locale.toString(10 * std::round(study.band->high / 10))));
        texts_.push_back(label);
    }
}

}  // namespace ostivo
