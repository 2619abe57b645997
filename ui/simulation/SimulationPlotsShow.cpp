// The Simulation tab's plots showing a view: the trace with the port events, the sweep with the
// acoustic bands, and the power and torque, each on its own figures' ranges.
#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "PlotBasics.h"
#include "SimulationPlots.h"

namespace ostivo {

using namespace plot_axes;

// Every call sets all three plots anew from the view alone, so a trace, sweep or band that is gone
// from it also goes from the screen. Nothing is drawn here; the caller replots afterwards.
void SimulationPlots::Show(const SimulationView& view) {
    // The trace.
    const simulation::PortTiming& t = view.timing;
    // The order matters: entry i drives eventLines_[i] and eventLabels_[i], and the label code
    // below knows the bottom dead centre by its index 2.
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
        // The item is an endless straight line through two points, so the same angle at two
        // different heights makes it vertical.
        eventLines_[i]->point1->setCoords(at, 0);
        eventLines_[i]->point2->setCoords(at, 1);
        // The transfers' events one row below the exhaust's, so that close events stay apart.
        const bool transfer = name == QStringLiteral("TO") || name == QStringLiteral("TC");
        eventLabels_[i]->position->setCoords(at, transfer ? 0.09 : 0.01);
        // The bottom dead centre is at 180 for any engine, so its label leaves the angle out; the
        // others read like "EO 82.5°".
        eventLabels_[i]->setText(i == 2 ? name
                                        : QStringLiteral("%1 %2\u00b0").arg(name, Figure(at, 1)));
    }
    if (haveTrace) {
        const simulation::SpeedResult& r = *view.trace;
        QVector<double> angles;
        QVector<double> pressures;
        for (std::size_t k = 0; k < r.portPressure.size(); ++k) {
            // A sample's index is its angle in degrees, so sample 180 falls on the BDC line. The
            // crankcase and cylinder curves reuse these angles and must be sampled in the same
            // way.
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
        // The extra 0.18 is a share of the padded span: a range of 0.5 to 2.5 gets a top of 2.5 +
        // 0.18 * 2 = 2.86.
        Left(traceRect_)->setRange(range.lower, range.upper + 0.18 * (range.upper - range.lower));
        const double cylinderHigh =
            *std::max_element(r.cylinderPressure.begin(), r.cylinderPressure.end());
        // The cylinder's axis starts at zero and gets its headroom from the peak itself, so a peak
        // of 50 gives a top of 59. With no positive pressure the fixed 2.0 keeps the axis from
        // collapsing to zero width.
        Right(traceRect_)->setRange(0, cylinderHigh > 0 ? 1.18 * cylinderHigh : 2.0);
        // The four texts go in with one arg call, which fills all the places in a single pass, so
        // nothing inside one text can be taken for a place of the next.
        traceTitle_->setText(
            QStringLiteral("%1 at %2 rpm: %3 cycles%4")
                .arg(kTraceTitle, Figure(r.rpm, 0), QString::number(r.cycles),
                     r.capHit ? QStringLiteral(", the cycle cap was hit before it settled")
                              : QStringLiteral(", settled")));
    } else {
        // Only the curves are emptied; the axes keep the ranges of the last trace.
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
    // Without a running sweep this loops over an empty list, and the block below fills the lists
    // from the results instead.
    for (const double rpm : sweeping ? view.sweepSpeeds : std::vector<double>{}) {
        // The results must stand in the order of sweepSpeeds, as `next` moves on only at a match.
        // With speeds 6000, 7000, 8000 and results for 6000 and 8000, the speed 7000 finds 8000
        // waiting, becomes a gap and leaves `next` at 1, so 8000 still matches. The exact
        // comparison needs each result to carry its speed unchanged.
        const bool arrived = next < view.sweep.size() && view.sweep[next].rpm == rpm;
        speeds.push_back(rpm);
        // A graph's line breaks at a NaN, which leaves the gap; a zero would be drawn as a real
        // value.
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
    // The `true` promises ascending speeds and skips the sort. The speed axes' ranges below rely
    // on the same order when they take the first and last speed.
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
        // The bars stand in two rows: the first from 0.03 to 0.08 with its name centred at 0.055,
        // the second from 0.11 to 0.16 with its name at 0.135.
        const double top = 0.03 + 0.08 * static_cast<double>(i);
        bands_[i]->topLeft->setCoords((*band)->low, top);
        bands_[i]->bottomRight->setCoords((*band)->high, top + 0.05);
        // The name goes beside the bar once the plot is laid out, in PlaceBandLabels.
        bandLow_[i] = (*band)->low;
        // The edges are kept in members because the names are placed after the layout, when the
        // view is no longer at hand.
        bandHigh_[i] = (*band)->high;
        bandRow_[i] = top + 0.025;
        bandLabels_[i]->position->setCoords((*band)->high, bandRow_[i]);
        bandLabels_[i]->setText(QStringLiteral("%1: %2-%3 rpm")
                                    .arg(text, Figure((*band)->low, 0), Figure((*band)->high, 0)));
    }
    if (haveSweep) {
        // Plugging and suction share one axis, so one range covers both. It is taken from the
        // results, not from the lists above, whose NaN gaps would spoil the comparisons.
        double low = view.sweep.front().plugging;
        double high = low;
        for (const simulation::SpeedResult& r : view.sweep) {
            low = std::min({low, r.plugging, r.suction});
            high = std::max({high, r.plugging, r.suction});
        }
        // The 0.3 added above makes a strip of 0.3 / 1.3, about 23 % of the height, while the
        // lower bar ends at 16 %, so the curves stay below both.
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
        // The lower end is never above zero, so powers of 4 to 18 are padded from 0 to 18, while a
        // negative power of -2 takes the axis down to it.
        const QCPRange powerRange =
            Padded(std::min(0.0, powerLow->brakePower), powerHigh->brakePower, 0.05);
        const QCPRange torqueRange =
            Padded(std::min(0.0, torqueLow->torque), torqueHigh->torque, 0.05);
        Left(powerRect_)->setRange(powerRange);
        Right(powerRect_)->setRange(torqueRange);
    }
    // While a sweep runs, these are all its planned speeds, so the axes span the full sweep from
    // the start and do not grow with each result.
    if (!speeds.isEmpty()) {
        Bottom(sweepRect_)->setRange(speeds.front(), speeds.back());
        Bottom(powerRect_)->setRange(speeds.front(), speeds.back());
    }
    // This case comes first because a running sweep may already have results, which would also
    // satisfy the next one; it reads like "3 of 12 speeds".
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
