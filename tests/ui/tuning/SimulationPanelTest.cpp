// The simulation tab as a person uses it: a run and a sweep on worker threads, cancelled,
// overtaken by a recalculation, refused for bad settings; and its inputs kept in design files and
// undone one change at a time.
#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "CalculatedDesign.h"
#include "DesignFile.h"
#include "DesignSession.h"
#include "FakeDesktop.h"
#include "InMemoryFields.h"
#include "NumberSpinBox.h"
#include "SimulationPanel.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

// Few cells: quick, also under the sanitizers.
TuningSettings Quick(int speeds = 5) {
    TuningSettings settings;
    settings.simulation.settings.cells = 60;
    settings.simulation.sweepCount = speeds;
    return settings;
}

// Copies the graph's points in the container's order, which QCustomPlot keeps sorted by key, so an
// index is also a rank along the x axis. Gaps are kept as points with a NaN value: the size counts
// speeds still to come, and a caller that wants the drawn ones has to test with isfinite.
QVector<QPointF> Points(const QCPGraph* graph) {
    QVector<QPointF> points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
        points.push_back(QPointF(it->key, it->value));
    }
    return points;
}

}  // namespace

// QtTest calls each private slot as a test, once per row where a slot with the same name and _data
// exists. The tests share no members. Each builds its own desktop, declared before the panel that
// is given it so that it is destroyed after the panel, and can therefore run alone or in any
// order. Widgets are found by object name, so renaming one in the panel breaks the lookups here.
class SimulationPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void TheTabIsTheTuningWindowsSecond() {
        FakeDesktop desktop;
        TuningWindow window(desktop, ".");
        // The lookup is by type and object name together. A miss gives a null pointer, which has
        // to be caught before the tab is read.
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("Tabs"));
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Simulation"));
        // QCOMPARE takes two values of the same type, hence the cast from the panel's type up to
        // QWidget.
        QCOMPARE(tabs->widget(1), static_cast<QWidget*>(window.Simulation()));
        // The window hands on the design and its inputs.
        window.SetSettings(Quick());
        window.ShowDesign(Calculated(), true, {});
        QCOMPARE(window.Simulation()->Inputs(), Quick().simulation);
        QVERIFY(window.Simulation()->Reason().isEmpty());
    }

    void RunShowsOneCycleOfFiniteFigures() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        const DesignState design = Calculated();
        // The flag tells whether the design still belongs to the typed inputs, and the text after
        // it is the reason to show when it does not. With true and an empty text the buttons
        // depend on the settings alone.
        panel.Show(design, true, {}, Quick());
        // The spy has to exist before the click: it records only what is emitted after its
        // construction.
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.findChild<QPushButton*>(QStringLiteral("Run"))->click();
        // The event loop has not run since the click, so Busy must already be set by the click
        // itself and not by a message from the worker.
        QVERIFY(panel.Busy());
        // wait runs the event loop, through which the worker's result reaches the panel, and
        // returns at the first new signal. The 60 seconds are a ceiling for slow machines and not
        // a delay.
        QVERIFY(ended.wait(60000));
        QVERIFY(!panel.Busy());
        QVERIFY2(panel.Reason().isEmpty(), qPrintable(panel.Reason()));
        const QVector<QPointF> trace = Points(panel.Plots().TraceGraph());
        // One point per degree of crank angle, from 0 to 359, so in the loops below the index k is
        // the angle itself.
        QCOMPARE(trace.size(), 360);
        for (int k = 0; k < trace.size(); ++k) {
            QCOMPARE(trace[k].x(), double(k));
            // A NaN would show as a gap and an infinity would upset the axis, so both are ruled
            // out point by point, as is a pressure of zero or less.
            QVERIFY(std::isfinite(trace[k].y()) && trace[k].y() > 0);
        }
        QVERIFY(panel.View().trace->cycles >= 2);
        // The blowdown: the port pressure while the exhaust is open rises above the ambient's.
        const double eo = 180 - design.Qep / 2;
        // Zero is a valid start because every pressure was found positive above. The loop covers
        // the half of the open period up to 180 degrees: with a Qep of 185, eo is 87.5 and the
        // first sample read is at 88.
        double highest = 0;
        for (int k = static_cast<int>(std::ceil(eo)); k <= 180; ++k) {
            highest = std::max(highest, trace[k].y());
        }
        QVERIFY(highest > 1.013);
        QCOMPARE(panel.Progress()->value(), panel.Progress()->maximum());
    }

    // Goes through the button and then checks what one sweep leaves behind: two graphs with a
    // point per speed, a full bar, the band in numbers and the summary in words.
    void SweepFillsThePlotAndTheProgressBar() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        const DesignState design = Calculated();
        panel.Show(design, true, {}, Quick(5));
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->click();
        QVERIFY(ended.wait(60000));
        const QVector<QPointF> plugging = Points(panel.Plots().PluggingGraph());
        const QVector<QPointF> suction = Points(panel.Plots().SuctionGraph());
        QCOMPARE(plugging.size(), 5);
        QCOMPARE(suction.size(), 5);
        // 0.6 r to 1.4 r in even steps.
        for (int i = 0; i < 5; ++i) {
            // Five speeds have four intervals, hence the division by 4. For an r of 7,500 the
            // points lie at 4,500, 6,000, 7,500, 9,000 and 10,500 rpm.
            QCOMPARE(plugging[i].x(), 0.6 * design.r + 0.8 * design.r * i / 4);
            QVERIFY(std::isfinite(plugging[i].y()) && std::isfinite(suction[i].y()));
        }
        // The maximum is checked as well as the value, so a full bar of another scale does not
        // pass: after this sweep one unit is one speed.
        QCOMPARE(panel.Progress()->maximum(), 5);
        QCOMPARE(panel.Progress()->value(), 5);
        // The acoustic band at Tk, recomputed from its formula.
        const double a = std::sqrt(287 * design.Tk * 1.4);
        // The distance in mm from the start of the pipe to the middle of L56. With lengths of 117,
        // 321.7, 214.1, 107.6, 128.7 and 280.7 it is 889.1 + 140.35 = 1,029.45.
        const double xm =
            design.L01 + design.L12 + design.L23 + design.L34 + design.L45 + design.L56 / 2;
        const double eo = 180 - design.Qep / 2;
        // The two lines that read the band dereference the optional, so its presence is settled
        // first.
        QVERIFY(panel.View().bandAtTk.has_value());
        const double tc = 180 + 130 / 2.0;
        // ec and eo lie evenly about 180, so ec - eo is simply Qep. That is why the collapse test
        // below can put design.Qep straight into the formula for the high edge.
        const double ec = 180 + design.Qep / 2;
        // A pressure wave needs 2 * xm / 1000 / a seconds to xm and back, and at N rpm the crank
        // turns 6 * N degrees a second. Setting the wave's time equal to that of the given angle
        // and solving for N gives angle * 1000 * a / (12 * xm), the 12 being 2 times 6. The
        // tolerance is absolute, in rpm.
        QVERIFY(std::abs(panel.View().bandAtTk->low - (tc - eo) * 1000 * a / (12 * xm)) < 1e-6);
        QVERIFY(std::abs(panel.View().bandAtTk->high - (ec - eo) * 1000 * a / (12 * xm)) < 1e-6);
        // This band rests on the temperature the simulation finds, which the test cannot work out
        // beforehand, so only its presence is checked.
        QVERIFY(panel.View().bandAtPipe.has_value());
        // The sweep in words: where the plugging collapses, or that it does not.
        const QString summary =
            panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))->text();
        // Either outcome is accepted, since the test does not fix what so coarse a sweep finds.
        // The leading line break is part of the check: the sentence has to start its own line in
        // the label.
        QVERIFY2(summary.contains(QStringLiteral("\nPlugging collapses at ")) ||
                     summary.contains(QStringLiteral("\nPlugging does not collapse")),
                 qPrintable(summary));
    }

    // Each row pairs the decimal separator given to the code with the grouping mark expected in
    // its numbers, which is the other of the two characters.
    void TheSweepSaysWherePluggingCollapses_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("group");
        QTest::newRow("decimal point") << "."
                                       << ",";
        QTest::newRow("decimal comma") << ","
                                       << ".";
    }

    // Feeds CollapseSentence a sweep written by hand, so the interpolation can be checked to the
    // digit without running the solver.
    void TheSweepSaysWherePluggingCollapses() {
        QFETCH(QString, separator);
        QFETCH(QString, group);
        const DesignState design = Calculated();
        const auto read = ReadSimulationCase(design, TuningSettings{}, separator.toStdString());
        // std::get throws when the variant holds the other alternative. Checking first turns a
        // refused case into a plain test failure.
        QVERIFY(std::holds_alternative<SimulationCase>(read));
        // A reference into read, which therefore has to stay alive and unchanged to the end of the
        // test.
        const SimulationCase& run = std::get<SimulationCase>(read);
        // The highest plugging 1.5 bar at 7,500 rpm, the lowest beyond it 0.5 bar at 8,500: the
        // level of 1 bar is passed 0.3 / 0.8 of the way from 8,000 to 8,500 rpm, at 8,187.5 rpm
        // and 826.25 K.
        const double rpm[] = {7000, 7500, 8000, 8500, 9000};
        // The rise from 0.5 back to 0.7 at the last speed is deliberate input: the crossing has to
        // be sought between the highest value and the lowest beyond it, not at the end of the
        // sweep. The rise from 1.2 to 1.5 must not count as a crossing either.
        const double plugging[] = {1.2, 1.5, 1.3, 0.5, 0.7};
        // Falls by 10 K per speed, so the share 0.3 / 0.8 = 0.375 of the way from 830 K takes off
        // 3.75 K and gives the 826.25 K used below.
        const double kelvin[] = {850, 840, 830, 820, 810};
        // The elements are value-initialised. The loop sets the three figures this test works
        // with, and the rest keep their defaults.
        std::vector<simulation::SpeedResult> sweep(5);
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            sweep[i].rpm = rpm[i];
            sweep[i].plugging = plugging[i];
            sweep[i].pipeMeanTemperature = kelvin[i];
        }
        // Writes a number from 1,000 to 999,999 with its grouping mark. The last three digits are
        // padded with zeros: 8190 becomes 8,190, and 8050 becomes 8,050 where an unpadded
        // remainder would give 8,50.
        const auto grouped = [&](long value) {
            return QString::number(value / 1000) + group +
                   QStringLiteral("%1").arg(value % 1000, 3, 10, QLatin1Char('0'));
        };
        // The band's high edge at 826.25 K from its formula, to 10 rpm.
        const double xm =
            design.L01 + design.L12 + design.L23 + design.L34 + design.L45 + design.L56 / 2;
        // The formula of the sweep test, with Qep for the angle and the interpolated temperature.
        // For a Qep of 185 and an xm of 1,029.45 the speed of sound is about 576.2 m/s and the
        // edge about 8,628.7 rpm.
        const double high = design.Qep * 1000 * std::sqrt(287 * 1.4 * 826.25) / (12 * xm);
        // Rounds to the nearest ten by rounding a tenth of the value: 8,628.7 becomes 862.87, then
        // 863, then 8,630.
        const long edge = std::lround(high / 10) * 10;
        // The speed of 8,187.5 rpm is rounded to ten as well, giving 8,190, while 826.25 K is
        // rounded to the whole kelvin.
        QCOMPARE(CollapseSentence(run, sweep, separator.toStdString()),
                 QStringLiteral("Plugging collapses at %1 rpm; the acoustic band ends at %2 rpm "
                                "at the simulated 826 K.")
                     .arg(grouped(8190), grouped(edge)));

        // Rising to the sweep's top speed: no collapse, and the band at the highest plugging's
        // 810 K.
        sweep[3].plugging = 1.6;
        // The highest plugging is now the last point, so no lower value lies beyond it and no
        // crossing can be interpolated.
        sweep[4].plugging = 1.7;
        // The same edge with the last speed's own 810 K and no interpolation. With the example's
        // Qep and xm it comes to about 8,543 rpm, written as 8,540.
        const long edgeAtTop =
            std::lround(design.Qep * 1000 * std::sqrt(287 * 1.4 * 810) / (12 * xm) / 10) * 10;
        QCOMPARE(CollapseSentence(run, sweep, separator.toStdString()),
                 QStringLiteral("Plugging does not collapse within the sweep; at its highest, the "
                                "acoustic band ends at %1 rpm at the simulated 810 K.")
                     .arg(grouped(edgeAtTop)));
        // An empty sweep has no highest point, and the answer is an empty text rather than a
        // sentence without figures.
        QVERIFY(CollapseSentence(run, {}, separator.toStdString()).isEmpty());
    }

    void CancelStopsTheSweep() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        // Many speeds on more cells than Quick uses, so that the sweep is still at work when
        // Cancel is called right after its start.
        TuningSettings settings = Quick(41);
        settings.simulation.settings.cells = 300;
        panel.Show(Calculated(), true, {}, settings);
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(panel.Busy());
        panel.Cancel();
        // wait needs a signal emitted after it begins, so this also shows that runEnded follows
        // Cancel through the event loop. A recalculation, tested next, ends the sweep inside the
        // call to Show instead.
        QVERIFY(ended.wait(30000));
        QVERIFY(!panel.Busy());
        // Speeds that were finished before the cancel are dropped too: a cancelled sweep leaves
        // neither results nor points in the graph.
        QVERIFY(panel.View().sweep.empty());
        QVERIFY(Points(panel.Plots().PluggingGraph()).isEmpty());
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))
                    ->text()
                    .contains(QStringLiteral("cancelled")));
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
    }

    // Two things are tested: a sweep started for one design must not deliver its results to the
    // next, and finished results must outlast a Show that changes nothing.
    void ARecalculationDiscardsTheSweepUnderWay() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.Show(Calculated(), true, {}, Quick(8));
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(panel.Busy());
        auto inputs = InMemoryFields{}.inputs;
        inputs[2] = "8000";  // r
        panel.Show(Calculated(inputs), true, {}, Quick(8));
        // Dropped at once: the window can run the new design without waiting.
        QVERIFY(!panel.Busy());
        // The test has not entered the event loop since starting the sweep, so this one signal
        // came from within Show.
        QCOMPARE(ended.size(), 1);
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
        // The old sweep's results, when they come, are not shown.
        QTest::qWait(1500);
        // The wait above runs the event loop, giving late messages from the old worker the chance
        // to arrive. Without it the view would be empty merely because nothing had been delivered
        // yet.
        QVERIFY(panel.View().sweep.empty());
        QVERIFY(Points(panel.Plots().PluggingGraph()).isEmpty());
        // Results that still apply survive a recalculation of the same design.
        panel.Sweep();
        // The spy already holds the signal of the dropped sweep. wait looks for a further one, so
        // the old entry cannot satisfy it.
        QVERIFY(ended.wait(60000));
        QCOMPARE(panel.View().sweep.size(), std::size_t{8});
        // The design is calculated afresh from the same texts, so results have to be kept by
        // comparing values and not by the identity of the object.
        panel.Show(Calculated(inputs), true, {}, Quick(8));
        QCOMPARE(panel.View().sweep.size(), std::size_t{8});
        // The first speed is 4,800 rpm, which belongs to the new r of 8,000. A sweep left over
        // from the first design would begin elsewhere.
        QCOMPARE(panel.View().sweep.front().rpm, 0.6 * 8000);
    }

    void TheSettingsHoldStillDuringASweepAndAChangeElsewhereCancelsIt() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings = Quick(41);
        settings.simulation.settings.cells = 300;
        panel.Show(Calculated(), true, {}, settings);
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(panel.Busy());
        // Fields of the grid, the sweep, the engine and the single run stand for the rest: during
        // a sweep the panel's own fields are locked, so a change can come only through Show.
        for (const char* name : {"Cells", "SweepCount", "ExhaustPressure", "RunSpeed"}) {
            QVERIFY2(!panel.findChild<NumberSpinBox*>(QLatin1String(name))->isEnabled(), name);
        }
        // The tuning's transfer duration changes under it (typed in the other tab, or undone).
        settings.transferDuration = "125";
        // The design is equal to the one before and only a tuning setting differs, so the panel
        // has to compare the settings as well to notice that the sweep is out of date.
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(!panel.Busy());
        // As with a new design, the end is signalled within Show and not after the worker has
        // stopped.
        QCOMPARE(ended.size(), 1);
        // The text names the sweep and the reason, which sets it apart from the message after the
        // user's own cancel.
        QVERIFY2(panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))
                     ->text()
                     .contains(QStringLiteral("The sweep was cancelled: its inputs changed.")),
                 qPrintable(panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))->text()));
        QVERIFY(panel.findChild<NumberSpinBox*>(QStringLiteral("Cells"))->isEnabled());
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
        QVERIFY(panel.View().sweep.empty());
    }

    void TheSweepsPointsComeAsTheyArriveAndTheBarMovesWithinASpeed() {
        // Three slow speeds on one worker, one after the other: about 1,000 to 1,500 rpm, where a
        // cycle is some 5,000 steps.
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        // Has to come before the sweep starts. With several workers the three speeds would advance
        // together, and progress within the first one could not be told from the others'.
        panel.SetThreads(1);
        TuningSettings settings = Quick(3);
        settings.simulation.settings.cells = 100;
        settings.simulation.settings.maxCycles = 3;
        // For the design's 7,500 rpm the three speeds are 1,050, 1,275 and 1,500 rpm.
        settings.simulation.sweepFrom = 0.14;
        settings.simulation.sweepTo = 0.2;
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY2(panel.Reason().isEmpty(), qPrintable(panel.Reason()));
        int withinTheFirstSpeed = 0;
        int partlyDrawn = 0;
        QProgressBar* bar = panel.Progress();
        // Runs each time the bar moves and looks at the graph at that very moment. The two
        // counters thus record states that exist only during the sweep and can no longer be seen
        // once runEnded has come.
        connect(bar, &QProgressBar::valueChanged, &panel, [&](int value) {
            int drawn = 0;
            for (const QPointF& p : Points(panel.Plots().PluggingGraph())) {
                // A speed not yet simulated is held in the graph as a non-finite value, so the
                // finite ones are the speeds done so far.
                drawn += std::isfinite(p.y()) ? 1 : 0;
            }
            // Counts moves made in the first third of the bar with no point drawn yet. A bar that
            // counted whole speeds would fail: its first step of 1 out of 3 gives 3 < 3, which is
            // false.
            withinTheFirstSpeed += value > 0 && 3 * value < bar->maximum() && drawn == 0 ? 1 : 0;
            // One or two of three points drawn shows that they arrive singly and not together at
            // the end.
            partlyDrawn += drawn > 0 && drawn < 3 ? 1 : 0;
        });
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        // Read before the event loop runs, so the placeholders come from Sweep itself.
        QCOMPARE(Points(panel.Plots().PluggingGraph()).size(), 3);  // three gaps to fill
        QVERIFY(ended.wait(60000));
        QVERIFY(withinTheFirstSpeed > 0);
        QVERIFY(partlyDrawn > 0);
        QCOMPARE(panel.View().sweep.size(), std::size_t{3});
        QCOMPARE(bar->value(), bar->maximum());
    }

    void ResultsThatNoLongerBelongToTheInputsAreGreyedWithTheReason() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        const DesignState design = Calculated();
        panel.Show(design, true, {}, Quick(5));
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(ended.wait(60000));
        auto* run = panel.findChild<QPushButton*>(QStringLiteral("Run"));
        auto* sweep = panel.findChild<QPushButton*>(QStringLiteral("Sweep"));
        // Kept to show later that the button gets back its own tip and not an empty one or the
        // reason.
        const QString ownTip = run->toolTip();
        const QString why = QStringLiteral("Inputs changed: press Calculate");
        // The design is the same but no longer matches the typed inputs. Settings have not
        // changed, so the sweep's results still belong to this design and can come back.
        panel.Show(design, false, why, Quick(5));
        QCOMPARE(panel.Reason(), why);
        // While the inputs are out of date both buttons explain themselves: the reason takes the
        // place of their usual tip.
        for (QPushButton* button : {run, sweep}) {
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->toolTip(), why);
        }
        QVERIFY(panel.Stale());
        // The plot has its graphics effect in both states, and greying switches it on and off.
        // Code that removed the effect instead would leave a null pointer here and below.
        QVERIFY(panel.Plot()->graphicsEffect()->isEnabled());
        QCOMPARE(panel.View().sweep.size(), std::size_t{5});  // kept, greyed
        // Stale results can be looked at but not exported.
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("SimulationExport"))->isEnabled());
        // Back to the inputs they belong to: as they were.
        panel.Show(design, true, {}, Quick(5));
        // Passing the same design with true again is enough; no new sweep is needed to clear the
        // greying.
        QVERIFY(!panel.Stale());
        QVERIFY(!panel.Plot()->graphicsEffect()->isEnabled());
        QCOMPARE(panel.View().sweep.size(), std::size_t{5});
        QVERIFY(run->isEnabled());
        QCOMPARE(run->toolTip(), ownTip);
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("SimulationExport"))->isEnabled());

        // A run under way when the inputs go is let go, and says so.
        panel.Run();
        QVERIFY(panel.Busy());
        panel.Show(design, false, why, Quick(5));
        // Losing the inputs ends a run as changed inputs do: at once, inside Show, without waiting
        // for the worker.
        QVERIFY(!panel.Busy());
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))
                    ->text()
                    .contains(QStringLiteral("The run was cancelled: its inputs changed.")));
        QVERIFY(!run->isEnabled());
    }

    // Proves that a cancel is noticed in the middle of a cycle. If the worker looked for it only
    // between cycles, the wait below would run out.
    void CancelDoesNotWaitForTheCycleToEnd() {
        // At 100 rpm one cycle on 2,000 cells is some 700,000 steps, many seconds of work; three
        // of them are within the work a run may take.
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings;
        settings.simulation.settings.cells = 2000;
        settings.simulation.settings.maxCycles = 3;
        // The lowest speed that is accepted. A cycle takes the longest time there and so needs the
        // most steps.
        settings.simulation.rpm = 100;
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(panel.Reason().isEmpty());
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Run();
        QVERIFY(panel.Busy());
        // Gives the worker time to get into its first cycle, so that the cancel meets running work
        // and not a run that has yet to start.
        QTest::qWait(200);
        panel.Cancel();
        // The limit is part of the test: five seconds must be shorter than the rest of the cycle,
        // or a cancel that waited for its end would pass as well.
        QVERIFY(ended.wait(5000));
        QVERIFY(!panel.Busy());
        QVERIFY(!panel.View().trace.has_value());
    }

    void SpeedsTheSolverCannotTakeAreRefusedBeforeARun() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings = Quick();
        settings.simulation.sweepFrom = 0.01;  // 75 rpm for the design's 7,500
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(panel.Reason().contains(QStringLiteral("from 100 to 100000 rpm")));
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
        // The sweep's range has no bearing on a single run, so Run stays available even though
        // Reason is not empty.
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Run"))->isEnabled());
        // Called directly, past the disabled button: the method has to refuse on its own as well.
        panel.Sweep();
        QVERIFY(!panel.Busy());
        // Back in range, the sweep runs.
        settings.simulation.sweepFrom = 0.6;
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(panel.Reason().isEmpty());
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
    }

    void ASweepOfTooMuchWorkIsRefusedWithItsEstimate() {
        // 2,000 cells and 41 speeds to the cap of 60 cycles: a quarter of an hour of one core.
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings = Quick(41);
        // Quick's 60 cells are replaced here, as the estimate is to pass the limit. The other
        // settings, the cycle cap among them, keep their defaults.
        settings.simulation.settings.cells = 2000;
        panel.Show(Calculated(), true, {}, settings);
        // Only the beginning and the limit are compared. The estimated time between them is left
        // open.
        QVERIFY2(panel.Reason().startsWith(QStringLiteral("The sweep would take up to about ")),
                 qPrintable(panel.Reason()));
        QVERIFY(panel.Reason().contains(QStringLiteral("the limit is 5 minutes")));
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
        // One speed is a small part of the work of 41, so the single run stays within the limit.
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Run"))->isEnabled());
        panel.Sweep();
        QVERIFY(!panel.Busy());
        // A lower cycle cap brings it within.
        settings.simulation.settings.maxCycles = 15;
        // A cap of 15 cycles in place of 60 is a quarter of the work: a quarter of an hour falls
        // to just under four minutes, below the limit of five.
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY2(panel.Reason().isEmpty(), qPrintable(panel.Reason()));
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
    }

    void TheProgressBarForgetsResultsThatWent() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.Show(Calculated(), true, {}, Quick(5));
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(ended.wait(60000));
        QCOMPARE(panel.Progress()->value(), 5);
        // Changes the field itself and does not call Show, so the panel has to react to its own
        // input. The five results no longer fit a sweep of six speeds and are removed, where a
        // design that is out of date would leave them greyed.
        panel.findChild<NumberSpinBox*>(QStringLiteral("SweepCount"))->setValue(6);
        QVERIFY(panel.View().sweep.empty());
        QVERIFY(panel.Progress()->value() < panel.Progress()->maximum());
        // Being less than full would allow a bar stuck part of the way, so the value must be back
        // at the start of the range.
        QCOMPARE(panel.Progress()->value(), panel.Progress()->minimum());
    }

    // Both characters are typed under both separators, four rows in all, and the value expected is
    // the same in each.
    void ACommaTypedIsThePoint_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma under a point") << "."
                                             << "4,7";
        QTest::newRow("point under a point") << "."
                                             << "4.7";
        QTest::newRow("comma under a comma") << ","
                                             << "4,7";
        QTest::newRow("point under a comma") << ","
                                             << "4.7";
    }

    void ACommaTypedIsThePoint() {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        FakeDesktop desktop;
        SimulationPanel panel(desktop, separator.toStdString());
        // QWidget's show, which puts the widget on screen so that it can take focus and keys. The
        // Show on the next line, with a capital, is the panel's own and hands it the design.
        panel.show();
        panel.Show(Calculated(), true, {}, Quick());
        auto* box = panel.findChild<NumberSpinBox*>(QStringLiteral("ExhaustPressure"));
        box->setFocus();
        // Selects the old text so that the typed one replaces it and is not inserted into it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        // If the mark that is not the decimal separator were read as a grouping mark, the value
        // would be 47 and not 4.7.
        QCOMPARE(panel.Inputs().settings.exhaustPressure, 4.7);
        // Whatever was typed, the field writes the value back with the panel's separator, three
        // decimals and the unit: 4.700 bar or 4,700 bar.
        QCOMPARE(box->text(), QStringLiteral("4") + separator + QStringLiteral("700 bar"));
    }

    void AValueFromAFileBeyondItsFieldIsTakenWhenConfirmed() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.show();
        TuningSettings settings = Quick();
        settings.simulation.rpm = -5;  // a hand-edited file
        panel.Show(Calculated(), true, {}, settings);
        // The panel judges the -5 it was given and not the 0 that its field shows, so the problem
        // is reported even though the field looks fine.
        QVERIFY(!panel.Reason().isEmpty());
        auto* box = panel.findChild<NumberSpinBox*>(QStringLiteral("RunSpeed"));
        QCOMPARE(box->value(), 0.0);  // shown clamped: "r, the design's"
        box->setFocus();
        // The field already holds 0, so confirming it changes no value and a spin box emits no
        // valueChanged. The panel has to take the shown value on the confirmation itself.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(panel.Inputs().rpm, 0.0);
        QVERIFY(panel.Reason().isEmpty());
    }

    void TheBandsNamesStayInsideThePlot_data() {
        QTest::addColumn<int>("width");
        // The widths change how much room there is beside the bands, which decides where their
        // names can go.
        QTest::newRow("the window's size") << 1228;
        QTest::newRow("narrow") << 900;
        QTest::newRow("wide") << 1800;
    }

    void TheBandsNamesStayInsideThePlot() {
        QFETCH(int, width);
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.resize(width, 740);
        panel.show();
        panel.Show(Calculated(), true, {}, Quick(5));
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Sweep();
        QVERIFY(ended.wait(60000));
        QCustomPlot* plot = panel.Plot();
        // Replots at once rather than queued, so that the items' pixel positions below belong to
        // the plot as it is now sized and filled.
        plot->replot(QCustomPlot::rpImmediateRefresh);
        int labels = 0;
        for (int i = 0; i < plot->itemCount(); ++i) {
            // The plot holds items of several kinds. The cast gives null for those that are not
            // texts, and the test below passes over hidden texts and those that name something
            // else.
            auto* text = qobject_cast<QCPItemText*>(plot->item(i));
            if (text == nullptr || !text->visible() ||
                !text->text().startsWith(QStringLiteral("acoustic band"))) {
                continue;
            }
            ++labels;
            const QRect inside = text->clipAxisRect()->rect();
            // The text's own extent, as QCustomPlot lays it out.
            const double left = text->left->pixelPosition().x();
            const double right = text->right->pixelPosition().x();
            const QFontMetricsF metrics(text->font());
            // The box must be at least as wide as its text. Otherwise an empty or outdated box
            // could lie inside the plot while the words themselves ran out of it.
            QVERIFY2(right - left >= metrics.horizontalAdvance(text->text()),
                     qPrintable(text->text()));
            // QRect::right is the last pixel inside, left + width - 1, so the true edge lies one
            // further. For a left of 10 and a width of 100 it returns 109, and a text may reach
            // 110.
            QVERIFY2(left >= inside.left() && right <= inside.right() + 1,
                     qPrintable(QStringLiteral("%1: %2-%3 outside %4-%5")
                                    .arg(text->text())
                                    .arg(left)
                                    .arg(right)
                                    .arg(inside.left())
                                    .arg(inside.right())));
        }
        // One name for each of the two bands. The count also keeps the test from passing when the
        // loop finds no label at all.
        QCOMPARE(labels, 2);
    }

    // Each row gives a field's object name, a value outside the accepted range and the whole
    // sentence expected. The fields must let such values in: one that clamped them to the accepted
    // range would never bring up the reason.
    void BadSettingsAreRefusedWithTheReason_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("reason");
        // The value is written as 10.0 because a row's data must have exactly the type of its
        // column, here double.
        QTest::newRow("cells") << "Cells" << 10.0 << "The number of cells must be from 50 to 2000.";
        QTest::newRow("compression ratio")
            << "CompressionRatio" << 1.0 << "The compression ratio must be from 2 to 30.";
        QTest::newRow("exhaust pressure")
            << "ExhaustPressure" << 0.0 << "The cylinder pressure at EO must be from 1 to 20 bar.";
        QTest::newRow("gas constant")
            << "GasConstant" << 1.0 << "The gas constant R must be from 200 to 400 J/(kg K).";
        QTest::newRow("gamma") << "Gamma" << 3.0
                               << "The ratio of specific heats must be from 1.1 to 1.67.";
        QTest::newRow("ambient temperature")
            << "AmbientTemperature" << 1000.0
            << "The ambient temperature must be from 220 to 330 K.";
        QTest::newRow("transfer discharge coefficient")
            << "TransferDischarge" << 1.5
            << "The transfer discharge coefficient must be from 0.3 to 1.";
        QTest::newRow("crankcase volume")
            << "CrankcaseVolume" << 0.5
            << "The crankcase volume must be from 1 to 10 swept volumes.";
        // The speeds are spaced by the range divided by their count less one, which for a single
        // speed would be a division by zero.
        QTest::newRow("a sweep of one speed")
            << "SweepCount" << 1.0 << "The sweep needs 2 to 401 speeds.";
        QTest::newRow("connecting-rod ratio")
            << "ConRodRatio" << 1.0
            << "The connecting-rod ratio must be from 2.5 to 10 rod lengths over crank radius.";
        QTest::newRow("short-circuited share")
            << "ShortCircuit" << 0.9
            << "The short-circuited share of the delivered charge must be from 0 to 0.5.";
        QTest::newRow("pipe wall temperature")
            << "PipeWallTemperature" << 5000.0
            << "The pipe's wall temperature must be from 250 to 1500 K.";
    }

    void BadSettingsAreRefusedWithTheReason() {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, reason);
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.Show(Calculated(), true, {}, Quick());
        // Connected after Show, so it counts the edit alone.
        QSignalSpy changed(&panel, &SimulationPanel::inputsChanged);
        auto* box = panel.findChild<NumberSpinBox*>(field);
        QVERIFY(box != nullptr);
        box->setValue(value);
        // One edit gives one signal. As each signal becomes a step in the undo history, a second
        // would cost the user an extra undo.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(panel.Reason(), reason);
        // Both buttons are off in each row, also for a sweep of one speed. A sweep range that
        // reaches speeds out of bounds, tested above, leaves Run enabled.
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("Run"))->isEnabled());
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("Sweep"))->isEnabled());
        panel.Run();  // refused as the buttons are
        QVERIFY(!panel.Busy());
    }

    void EachEngineFieldReachesItsSettingInOneUndoStep() {
        using simulation::EngineKind;
        // The field, a value away from its default, where it goes, and under which engine it is
        // used (0 both, 1 the cycle, 2 a fixed blowdown).
        const struct {
            const char* field;
            double value;
            // Reads back the setting that the field should write. The lambdas in the table capture
            // nothing and so convert to this plain function pointer.
            double (*setting)(const SimulationInputs&);
            int usedUnder;
        } cases[] = {
            {"ShortCircuit", 0.1,
             [](const SimulationInputs& i) { return i.settings.scavenging.shortCircuit; }, 0},
            {"Displacement", 0.5,
             [](const SimulationInputs& i) { return i.settings.scavenging.displacement; }, 0},
            {"BoreStroke", 1.2,
             [](const SimulationInputs& i) { return i.settings.cycle.boreStrokeRatio; }, 1},
            {"ConRodRatio", 3.5,
             [](const SimulationInputs& i) { return i.settings.cycle.conRodRatio; }, 1},
            {"BurnStart", -20,
             [](const SimulationInputs& i) { return i.settings.cycle.wiebeStart; }, 1},
            {"BurnDuration", 50,
             [](const SimulationInputs& i) { return i.settings.cycle.wiebeDuration; }, 1},
            {"BurnShape", 2.5,
             [](const SimulationInputs& i) { return i.settings.cycle.wiebeShape; }, 1},
            {"BurnEfficiency", 5,
             [](const SimulationInputs& i) { return i.settings.cycle.wiebeEfficiency; }, 1},
            {"AirFuel", 13, [](const SimulationInputs& i) { return i.settings.cycle.airFuelRatio; },
             1},
            {"HeatingValue", 42,
             [](const SimulationInputs& i) { return i.settings.cycle.heatingValue; }, 1},
            {"CombustionEfficiency", 0.8,
             [](const SimulationInputs& i) { return i.settings.cycle.combustionEfficiency; }, 1},
            {"WallHeat", 0.5,
             [](const SimulationInputs& i) { return i.settings.cycle.annandCoefficient; }, 1},
            {"CylinderWallTemperature", 500,
             [](const SimulationInputs& i) { return i.settings.cycle.wallTemperature; }, 1},
            {"IntakeArea", 1.5,
             [](const SimulationInputs& i) { return i.settings.cycle.intakeAreaFactor; }, 1},
            {"IntakeLength", 100,
             [](const SimulationInputs& i) { return i.settings.cycle.intakeLength; }, 1},
            {"IntakeDischarge", 0.6,
             [](const SimulationInputs& i) { return i.settings.cycle.intakeDischarge; }, 1},
            {"FmepA", 0.4, [](const SimulationInputs& i) { return i.settings.cycle.fmepConstant; },
             1},
            {"FmepB", 0.03, [](const SimulationInputs& i) { return i.settings.cycle.fmepLinear; },
             1},
            {"FmepC", 0.002,
             [](const SimulationInputs& i) { return i.settings.cycle.fmepQuadratic; }, 1},
            {"FrictionFactor", 0.006,
             [](const SimulationInputs& i) { return i.settings.losses.frictionFactor; }, 0},
            {"PipeWallTemperature", 700,
             [](const SimulationInputs& i) { return i.settings.losses.wallTemperature; }, 0},
            {"ExhaustPressure", 4.5,
             [](const SimulationInputs& i) { return i.settings.exhaustPressure; }, 2},
            {"CrankcasePressure", 1.3,
             [](const SimulationInputs& i) { return i.settings.crankcasePressure; }, 2},
        };
        // Drawn greyed: the text in the colours of a disabled field.
        const auto greyed = [](const QWidget* w) {
            // Compares two colour groups of the widget's own palette. The field need not be
            // disabled to look greyed, so isEnabled would not answer the question.
            return w->palette().color(QPalette::Active, QPalette::Text) ==
                   w->palette().color(QPalette::Disabled, QPalette::Text);
        };
        // A new panel and session for each field, so that the undo counts start from zero and no
        // earlier field's change can hide a wrong mapping.
        for (const auto& c : cases) {
            FakeDesktop desktop;
            SimulationPanel panel(desktop, ".");
            panel.Show(Calculated(), true, {}, Quick());
            DesignSession session;
            // The way from the panel to the undo history. The way back is not connected: after an
            // undo the test itself has to pass the session's settings to Show.
            connect(&panel, &SimulationPanel::inputsChanged, &session,
                    [&session](const SimulationInputs& i) { session.SetSimulationInputs(i); });
            auto* box = panel.findChild<NumberSpinBox*>(QString::fromUtf8(c.field));
            QVERIFY2(box != nullptr, c.field);
            QVERIFY2(!box->toolTip().isEmpty(), c.field);
            // The panel starts with the cycle engine, so just the fields marked 2 are greyed.
            // Those marked 0 or 1 are in use.
            QVERIFY2(greyed(box) == (c.usedUnder == 2), c.field);  // under the cycle
            // The value has to differ from the default. Setting an equal one would emit no change,
            // and the count of one undo step below would fail.
            box->setValue(c.value);
            QCOMPARE(c.setting(panel.Inputs()), c.value);
            QCOMPARE(session.UndoStack().count(), 1);
            QCOMPARE(session.TuningSettingsInUse().simulation, panel.Inputs());
            auto* engine = panel.findChild<QComboBox*>(QStringLiteral("Engine"));
            engine->setCurrentIndex(1);
            // A combo box emits activated when a user picks an entry and not when setCurrentIndex
            // is called, so the test emits it by hand.
            emit engine->activated(1);
            QVERIFY(panel.Inputs().settings.engine == EngineKind::FixedBlowdown);
            QCOMPARE(session.UndoStack().count(), 2);
            // Now the other way round: the fields of the cycle are greyed, and those marked 0 are
            // drawn as before under both engines.
            QVERIFY2(greyed(box) == (c.usedUnder == 1), c.field);
            QCOMPARE(c.setting(panel.Inputs()), c.value);  // kept under the other engine
            // Takes back the engine only. The field's value was the step before and has to
            // survive, as the last check of the loop confirms.
            session.UndoStack().undo();
            panel.Show(Calculated(), true, {}, session.TuningSettingsInUse());
            QVERIFY(panel.Inputs().settings.engine == EngineKind::Cycle);
            QCOMPARE(c.setting(panel.Inputs()), c.value);
        }
    }

    void TheChoicesReachTheSettingsEachInOneStep() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        panel.Show(Calculated(), true, {}, Quick());
        QSignalSpy changed(&panel, &SimulationPanel::inputsChanged);
        // Picks an entry as a user would: the index alone changes the display, and activated
        // carries the choice to the panel.
        const auto choose = [&](const char* name, int index) {
            auto* combo = panel.findChild<QComboBox*>(QString::fromUtf8(name));
            QVERIFY(combo != nullptr);
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        };
        auto* preset = panel.findChild<QComboBox*>(QStringLiteral("ScavengingPreset"));
        QCOMPARE(preset->currentText(), QStringLiteral("Loop scavenging"));
        choose("ScavengingPreset", 1);  // perfect displacement: nothing short-circuits
        // The preset writes two settings but signals once, so that a single undo takes both back.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(panel.Inputs().settings.scavenging.shortCircuit, 0.0);
        QCOMPARE(panel.Inputs().settings.scavenging.displacement, 1.0);
        panel.findChild<NumberSpinBox*>(QStringLiteral("Displacement"))->setValue(0.9);
        // The preset box follows the numbers: 0 short-circuited with a displacement of 0.9 matches
        // no preset, so it shows Custom.
        QCOMPARE(preset->currentText(), QStringLiteral("Custom"));
        choose("IntakeKind", 1);
        QVERIFY(panel.Inputs().settings.cycle.intakeKind == simulation::IntakeKind::PistonPort);
        panel.findChild<QCheckBox*>(QStringLiteral("PipeFriction"))->setChecked(false);
        QVERIFY(!panel.Inputs().settings.losses.friction);
        panel.findChild<QCheckBox*>(QStringLiteral("PipeHeatTransfer"))->setChecked(false);
        QVERIFY(!panel.Inputs().settings.losses.heatTransfer);
        // The five changes are the preset, the displacement, the intake kind, the friction and the
        // heat transfer.
        QCOMPARE(changed.size(), 5);
        // Each setting shows again from inputs given from elsewhere (an undo, a file).
        TuningSettings settings = Quick();
        settings.simulation.settings.losses.friction = false;
        settings.simulation.settings.engine = simulation::EngineKind::FixedBlowdown;
        settings.simulation.settings.scavenging = simulation::PerfectMixing();
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(!panel.findChild<QCheckBox*>(QStringLiteral("PipeFriction"))->isChecked());
        QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("Engine"))->currentText(),
                 QStringLiteral("Fixed blowdown"));
        // The settings hold the scavenging numbers, and the name is found again from them, here
        // for a preset that was never picked in the box.
        QCOMPARE(preset->currentText(), QStringLiteral("Perfect mixing"));
        // Show fills the fields without signalling. If it did signal, showing the result of an
        // undo would itself be recorded as a new change.
        QCOMPARE(changed.size(), 5);
    }

    void ThePlotsShowTheRunsEngineFigures() {
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings = Quick(3);
        // The smallest number of cells that is accepted, which keeps the four simulated speeds
        // quick.
        settings.simulation.settings.cells = 50;
        panel.Show(Calculated(), true, {}, settings);
        QSignalSpy ended(&panel, &SimulationPanel::runEnded);
        panel.Run();
        QVERIFY(ended.wait(60000));
        QVERIFY(panel.View().trace.has_value());
        // Refers into the panel's view. It is read only up to the sweep below, which works on the
        // same panel.
        const simulation::SpeedResult& trace = *panel.View().trace;
        const QVector<QPointF> cylinder = Points(panel.Plots().CylinderGraph());
        const QVector<QPointF> crankcase = Points(panel.Plots().CrankcaseGraph());
        QCOMPARE(cylinder.size(), 360);
        QCOMPARE(crankcase.size(), 360);
        for (int k = 0; k < 360; ++k) {
            QCOMPARE(cylinder[k].x(), double(k));
            // The graph must hold the run's own figures, degree by degree, with nothing smoothed
            // or left out.
            QCOMPARE(cylinder[k].y(), trace.cylinderPressure[static_cast<std::size_t>(k)]);
            QCOMPARE(crankcase[k].y(), trace.crankcasePressure[static_cast<std::size_t>(k)]);
        }
        panel.Sweep();
        QVERIFY(ended.wait(60000));
        const std::vector<simulation::SpeedResult>& sweep = panel.View().sweep;
        QCOMPARE(sweep.size(), std::size_t{3});
        const QVector<QPointF> power = Points(panel.Plots().PowerGraph());
        const QVector<QPointF> torque = Points(panel.Plots().TorqueGraph());
        QCOMPARE(power.size(), 3);
        QCOMPARE(torque.size(), 3);
        // Starting from zero means that only positive brake power counts as a peak. If no speed
        // gives any, best stays 0 and the summary must have no sentence about it.
        double best = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            const int k = static_cast<int>(i);
            QCOMPARE(power[k].x(), sweep[i].rpm);
            QCOMPARE(power[k].y(), sweep[i].brakePower);
            QCOMPARE(torque[k].y(), sweep[i].torque);
            // The strict comparison keeps the first, and so the slowest, of speeds with equal
            // power.
            if (sweep[i].brakePower > best) {
                best = sweep[i].brakePower;
                at = i;
            }
        }
        // The peak in words once the run gives power, its figures as QLocale writes them.
        const QString summary =
            panel.findChild<QLabel*>(QStringLiteral("SimulationSummary"))->text();
        QLocale c(QLocale::C);
        // The C locale leaves out grouping marks by default. Clearing its options brings them
        // back, so that 7500 is written as 7,500.
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        const QString said =
            QStringLiteral("Peak power %1 kW (%2 hp) at %3 rpm.")
                .arg(c.toString(best, 'f', 1), c.toString(sweep[at].brakePowerHp, 'f', 1),
                     c.toString(qlonglong(std::llround(sweep[at].rpm))));
        // Works in both directions: the sentence must be there when there is power and absent when
        // there is none. The next line rules out a peak with other figures in the second case.
        QCOMPARE(summary.contains(said), best > 0);
        QCOMPARE(summary.contains(QStringLiteral("Peak power")), best > 0);
    }

    void TheTypedPipeIsSimulated() {
        // The tuning's own problem with its inputs stops the simulation with the same reason.
        FakeDesktop desktop;
        SimulationPanel panel(desktop, ".");
        TuningSettings settings = Quick();
        settings.mode = TuningMode::TypedLengths;
        // The texts run from L01 on, so the -1 at index 5 is L56, the one length out of range.
        settings.lengths = {"117", "321.7", "214.1", "107.6", "128.7", "-1", "280.7"};
        panel.Show(Calculated(), true, {}, settings);
        QCOMPARE(panel.Reason(), QStringLiteral("L56 must be from 1 to 5000 mm."));
        settings.lengths[5] = "280.7";
        panel.Show(Calculated(), true, {}, settings);
        QVERIFY(panel.Reason().isEmpty());
    }

    void TheInputsGoIntoDesignFilesOnlyWhenChanged() {
        DesignDocument plain{{"24", "167", "7500", "185", "35", "25", "33.4"}, true, {}, {}};
        // The tuning is present but holds the defaults throughout, which is the case where its
        // simulation part should leave no trace in the file.
        plain.tuning = TuningSettings{};
        QVERIFY(!DesignFileBytes(plain).contains("Simulation"));
        const auto back = ParseDesignFile(DesignFileBytes(plain));
        // Reading fills in what was not written, so the document comes back equal although the
        // file says nothing of the simulation.
        QCOMPARE(std::get<DesignDocument>(back), plain);

        DesignDocument changed = plain;
        changed.tuning->simulation.settings.cells = 120;
        changed.tuning->simulation.settings.exhaustPressure = 4.7;
        // Values with fractions, here and in the speed below, show that writing and reading lose
        // no digits.
        changed.tuning->simulation.settings.convergence = 0.0125;
        changed.tuning->simulation.rpm = 8123.5;
        changed.tuning->simulation.sweepCount = 17;
        const QByteArray bytes = DesignFileBytes(changed);
        QVERIFY(bytes.contains("\"Simulation\""));
        // The added part leaves the format's version number at 1.
        QVERIFY(bytes.contains("\"version\": 1"));
        const auto read = ParseDesignFile(bytes);
        QVERIFY(std::holds_alternative<DesignDocument>(read));
        QCOMPARE(std::get<DesignDocument>(read), changed);

        // A key left out keeps its default; a count that is not whole is refused by name.
        QByteArray partial = bytes;
        // The comma goes with the key, so that what is left is still valid JSON.
        partial.replace("\"Cells\": 120,", "");
        // Makes sure that the text was found and removed. A change in spacing or order in the
        // writer would otherwise go unnoticed at this point.
        QVERIFY(partial != bytes);
        QCOMPARE(
            std::get<DesignDocument>(ParseDesignFile(partial)).tuning->simulation.settings.cells,
            300);
        QByteArray bad = bytes;
        bad.replace("\"Cells\": 120", "\"Cells\": 1.5");
        // On failure the parser returns a text in place of a document. std::get would throw if the
        // file had been accepted.
        QCOMPARE(std::get<QString>(ParseDesignFile(bad)),
                 QStringLiteral("expected a whole number for \"Cells\""));
    }

    void EachChangeIsOneUndoStep() {
        DesignSession session;
        SimulationInputs inputs;
        inputs.settings.cells = 100;
        session.SetSimulationInputs(inputs);
        // The first change is kept in inputs, so this call differs from the session's state by the
        // cycle cap alone.
        inputs.settings.maxCycles = 30;
        session.SetSimulationInputs(inputs);
        QCOMPARE(session.UndoStack().count(), 2);
        QCOMPARE(session.TuningSettingsInUse().simulation, inputs);
        session.UndoStack().undo();
        // Back to the default of 60, while the 100 cells of the earlier step stay: an undo
        // restores one change and not the whole starting state.
        QCOMPARE(session.TuningSettingsInUse().simulation.settings.maxCycles, 60);
        QCOMPARE(session.TuningSettingsInUse().simulation.settings.cells, 100);
        session.SetSimulationInputs(session.TuningSettingsInUse().simulation);  // no change
        // The index is checked because the count could not tell. The undone step is still there
        // for redo, so the count is 2; a wrongly pushed step would replace it and leave the count
        // at 2 as well, but would move the index to 2.
        QCOMPARE(session.UndoStack().index(), 1);
    }
};

}  // namespace ostivo

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ostivo::SimulationPanelTest)
#include "SimulationPanelTest.moc"
