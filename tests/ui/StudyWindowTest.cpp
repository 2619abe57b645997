// The study window through the program: Tools > Study... greyed until a calculation has run; a
// study of the header run from the window shows every step's curves in its colour with a legend
// and its figures in the table, the same as the study run alone; Cancel marks the steps not
// finished; a change of the design greys the results; Move the peak predicts and confirms.
#include <qcustomplot.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include "DesignFile.h"
#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "Program.h"
#include "StudyPlots.h"
#include "StudyWindow.h"
#include "TestFiles.h"

namespace ostivo {

// Drives the study window as a person would, in a whole Program, and compares what it shows with
// figures worked out beside it. The longer tests write a small design to a temporary folder, open
// it, raise the window from the menu, press its buttons and wait for runEnded before reading
// anything. One of them then makes the same study through RunStudy and holds the window's table,
// curves and band figures against it. The speeds given to Open must be those of the design the
// expected study is built from, or the two sweeps differ.
class StudyWindowTest : public QObject {
    Q_OBJECT

    // The start-up design with few cells and speeds: quick, also under the sanitizers.
    static DesignDocument Quick(int speeds) {
        DesignDocument design;
        design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
        // The tuning is optional in the document, so it is filled with defaults before its cells
        // and speeds are set through it.
        design.tuning = TuningSettings{};
        design.tuning->simulation.settings.cells = 60;
        design.tuning->simulation.sweepCount = speeds;
        return design;
    }

    // Opens the quick design from a file and the window from the menu. A failure ends the whole
    // run through qFatal: QVERIFY returns without a value, which a function returning a pointer
    // cannot do. The folder belongs to the caller, who declares it before the Program, so it is
    // removed only after the Program is gone.
    static StudyWindow* Open(Program& program, QTemporaryDir& folder, int speeds) {
        const QString path = folder.filePath(QStringLiteral("quick.ostivo"));
        if (!Write(path, DesignFileBytes(Quick(speeds))) || !program.module->OpenDesignFile(path)) {
            qFatal("the quick design did not open");
        }
        // Calculate() is not called here: opening the file has to be enough for the menu entry to
        // work, or the check below stops the run.
        program.In<QAction>(&program.input(), "mnuStudy")->trigger();
        StudyWindow* window = program.module->StudyView();
        if (window == nullptr || !window->isVisible()) {
            qFatal("Tools > Study... opened no window");
        }
        return window;
    }

    // Picks the dimension by its key, held as the item's data, not by its caption. It goes before
    // the numbers so that these stand whatever the pick itself puts in the fields. An unknown key
    // gives index -1, which leaves no dimension selected.
    static void Range(Program& program, StudyWindow* window, const char* key, double from,
                      double to, double step) {
        auto* dimension = program.In<QComboBox>(window, "dimension");
        dimension->setCurrentIndex(dimension->findData(QLatin1String(key)));
        program.In<NumberSpinBox>(window, "from")->setValue(from);
        program.In<NumberSpinBox>(window, "to")->setValue(to);
        program.In<NumberSpinBox>(window, "step")->setValue(step);
    }

  private slots:
    void TheMenuEntryWaitsForACalculation() {
        Program program;
        QAction* entry = program.In<QAction>(&program.input(), "mnuStudy");
        QCOMPARE(entry->text(), QStringLiteral("&Study..."));
        QVERIFY(!entry->isEnabled());
        program.Calculate();
        QVERIFY(entry->isEnabled());
    }

    void AStudyShowsEveryStepAsTheStudyRunAloneGivesIt() {
        QTemporaryDir folder;
        Program program;
        StudyWindow* window = Open(program, folder, 5);
        // Before a run the plots take the window's width: no legend, empty as it is, narrows them.
        {
            auto* plot = program.In<QCustomPlot>(window, "plot");
            // The layout gets its sizes during a replot, so the width of the axes is read only
            // after one.
            plot->replot();
            QVERIFY2(plot->axisRect(0)->width() > plot->width() / 2,
                     qPrintable(QStringLiteral("%1 of %2").arg(plot->axisRect(0)->width()).arg(plot->width())));
        }
        // Prefilled around the design's header.
        auto* dimension = program.In<QComboBox>(window, "dimension");
        QCOMPARE(dimension->currentData().toString(), QStringLiteral("L01"));
        const double header = program.module->State().L01;
        const double from = program.In<NumberSpinBox>(window, "from")->value();
        const double to = program.In<NumberSpinBox>(window, "to")->value();
        // Strictly inside: a range that begins or ends at the header's own length fails.
        QVERIFY(from < header && header < to);
        QVERIFY(dimension->findData(QStringLiteral("ExhaustDiameter")) >= 0);
        QVERIFY(dimension->findData(QStringLiteral("L56 d2")) >= 0);

        // From 100 to 130 by 15 makes three steps: 100, 115 and 130, the values the study run
        // alone is given below.
        Range(program, window, "L01", 100, 130, 15);
        QSignalSpy ended(window, &StudyWindow::runEnded);
        program.Click(program.In<QPushButton>(window, "run"));
        QVERIFY(window->Running());
        // The wait needs a signal that comes after it has begun, so the one spy serves each later
        // run as well.
        QVERIFY(ended.wait(60000));
        QVERIFY(window->Study());
        const StudyResult& shown = *window->Study();

        StudyRequest request;
        // std::get throws if the calculation gave anything but a DesignCase, so a design that
        // fails cannot pass as an empty study.
        request.design = std::get<DesignCase>(CalculateDocument(Quick(5), "."));
        request.tuning = *Quick(5).tuning;
        request.key = std::get<DimensionKey>(ParseDimension("L01", request.design.pipe));
        request.values = {100, 115, 130};
        const StudyResult alone = RunStudy(request);
        // Comparing the CSV texts covers every step and figure they hold in one check; the table
        // and the plot are then checked against `alone`.
        QCOMPARE(StudyTableCsv(shown), StudyTableCsv(alone));
        QCOMPARE(StudySweepCsv(shown), StudySweepCsv(alone));

        auto* table = program.In<QTableWidget>(window, "table");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(StudyWindow::Value)->text(),
                 QStringLiteral("L01 (mm)"));
        for (int row = 0; row < 3; ++row) {
            const StepFigures& f = alone.steps[static_cast<std::size_t>(row)].figures;
            QCOMPARE(table->item(row, StudyWindow::Value)->text(), QString::number(100 + 15 * row));
            // The cell shows two decimals, so the expected power is rounded in the same way before
            // it is compared as text.
            QCOMPARE(table->item(row, StudyWindow::PeakPower)->text(),
                     QString::fromStdString(NumberToText(RoundTo(*f.peakPower, 2), ".")));
        }
        // Each step its colour, named in the legend.
        auto* plot = program.In<QCustomPlot>(window, "plot");
        // Two graphs a step, 3 x 2 = 6. Step s has its first at 2 * s, so graphs 0, 2 and 4 are
        // asked for colour and name, while the legend has one entry a step.
        QCOMPARE(plot->graphCount(), 6);
        QCPLegend* legend = nullptr;
        // The legend is looked for among the elements of the plot's layout. An empty cell gives
        // null, which qobject_cast passes on as null.
        for (int e = 0; e < plot->plotLayout()->elementCount(); ++e) {
            if (auto* found = qobject_cast<QCPLegend*>(plot->plotLayout()->elementAt(e))) {
                legend = found;
            }
        }
        QVERIFY(legend != nullptr);
        QCOMPARE(legend->itemCount(), 3);
        // A set keeps equal colours once, so a size of three means that no two steps share one.
        QSet<QRgb> colours;
        for (int s = 0; s < 3; ++s) {
            colours.insert(plot->graph(2 * s)->pen().color().rgb());
            QCOMPARE(plot->graph(2 * s)->name(), QStringLiteral("L01=%1").arg(100 + 15 * s));
        }
        QCOMPARE(colours.size(), 3);

        // The user's band: the table's edges are its own.
        program.In<NumberSpinBox>(window, "bandLow")->setValue(6000);
        program.In<NumberSpinBox>(window, "bandHigh")->setValue(7500);
        program.Click(program.In<QPushButton>(window, "run"));
        QVERIFY(ended.wait(60000));
        QCOMPARE(window->Study()->band, std::optional<SpeedBand>(SpeedBand{6000, 7500}));
        QCOMPARE(table->horizontalHeaderItem(StudyWindow::LowEdge)->text(),
                 QStringLiteral("Power at 6000 rpm (kW)"));
        // `alone` was run without a band, yet its sweep gives the expected figure: the edge is the
        // power read from the same curve at 7500 rpm.
        QCOMPARE(table->item(0, StudyWindow::HighEdge)->text(),
                 QString::fromStdString(
                     NumberToText(RoundTo(*PowerAt(alone.steps[0].sweep, 7500), 2), ".")));
        // Half a band is none.
        program.In<NumberSpinBox>(window, "bandLow")->setValue(0);
        program.Click(program.In<QPushButton>(window, "run"));
        // Refused at the click: no run starts, so there is no signal to wait for.
        QVERIFY(!window->Running());
        QVERIFY2(window->Reason().startsWith(QStringLiteral("The band must run")),
                 qPrintable(window->Reason()));

        // A variant kept beside the design changes nothing of it: the results are still its own.
        QVERIFY(!window->Stale());
        QVERIFY(!program.module->Session().KeepVariant("kept", program.module->Session().Document()));
        QVERIFY(!window->Stale());
        // A change of the design: the results stay, greyed, and say why.
        program.TypeOver(program.InputField("Text1"), QStringLiteral("25"));
        // Typing is enough; no calculation is asked for between the change and this check.
        QVERIFY(window->Stale());
        QVERIFY2(window->Reason().contains(QStringLiteral("changed")),
                 qPrintable(window->Reason()));
        QVERIFY(!table->isEnabled());
    }

    void CancelMarksTheStepsNotFinished() {
        QTemporaryDir folder;
        Program program;
        StudyWindow* window = Open(program, folder, 21);
        // From 80 to 160 by 10 is nine steps, each with 21 speeds, so that work is left when
        // Cancel is pressed straight after Run.
        Range(program, window, "L01", 80, 160, 10);
        QSignalSpy ended(window, &StudyWindow::runEnded);
        program.Click(program.In<QPushButton>(window, "run"));
        program.Click(program.In<QPushButton>(window, "cancel"));
        // A cancelled run has to report its end too; without the signal this wait times out and
        // the test fails.
        QVERIFY(ended.wait(60000));
        QVERIFY(window->Study());
        int cancelled = 0;
        for (const StudyStep& step : window->Study()->steps) {
            cancelled += step.status == StepStatus::Cancelled ? 1 : 0;
        }
        // How many steps finish first depends on the machine, so only some cancelled step is asked
        // for, not a number.
        QVERIFY(cancelled > 0);
        QVERIFY2(window->Reason().startsWith(QStringLiteral("Cancelled: ")),
                 qPrintable(window->Reason()));
        auto* table = program.In<QTableWidget>(window, "table");
        // The steps not finished keep their rows: all nine are there, and the last, row 8, carries
        // the note.
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(table->item(8, StudyWindow::Note)->text(), QStringLiteral("cancelled"));
    }

    // Works in two runs, each ending in runEnded: predict finds the change of the header, confirm
    // studies lengths around it. No range is set here.
    void MoveThePeakPredictsAndConfirms() {
        QTemporaryDir folder;
        Program program;
        StudyWindow* window = Open(program, folder, 9);
        QSignalSpy ended(window, &StudyWindow::runEnded);
        program.In<NumberSpinBox>(window, "wanted")->setValue(8300);
        program.Click(program.In<QPushButton>(window, "predict"));
        QVERIFY(ended.wait(60000));
        QVERIFY2(window->Move(), qPrintable(window->Prediction()));
        const HeaderMove& move = *window->Move();
        QCOMPARE(move.wantedRpm, 8300.0);
        QVERIFY2(window->Prediction().contains(QStringLiteral("the header L01 from")),
                 qPrintable(window->Prediction()));
        // The sentence is built from the move itself, so the test holds the window to the same
        // wording and figures without repeating them.
        QVERIFY2(window->Prediction().contains(
                     QString::fromStdString(CutStepsSentence(move.change, "."))),
                 qPrintable(window->Prediction()));
        auto* confirm = program.In<QPushButton>(window, "confirm");
        QVERIFY(confirm->isEnabled());
        program.Click(confirm);
        QVERIFY(ended.wait(60000));
        QVERIFY(window->Study());
        QCOMPARE(window->Study()->steps.size(), std::size_t(5));
        // Five lengths are run, at indexes 0 to 4; index 2 is the middle one and must be the very
        // value ConfirmingValues gives for this move.
        QCOMPARE(window->Study()->steps[2].value, ConfirmingValues(move)[2]);
        // Either opening is accepted, since the figures of the run decide which one the window
        // uses.
        QVERIFY2(window->Landing().startsWith(QStringLiteral("Confirmed: at ")) ||
                     window->Landing().startsWith(QStringLiteral("At the predicted")),
                 qPrintable(window->Landing()));
    }
};

}  // namespace ostivo

// Makes the application and runs the private slots as tests. The .moc is included below because
// the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(ostivo::StudyWindowTest)
#include "StudyWindowTest.moc"
