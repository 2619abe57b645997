// What the windows show belongs to the inputs on screen, or they say it does not: the results
// window's line, greyed outputs with the reason in every view, a note over a picture that no
// longer matches; undo brings back the results seen with each document; undo and redo reach the
// design from every field once its own edit is complete; a text that is no number is marked.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "Program.h"
#include "SectionTableModel.h"
#include "SimulationPanel.h"
#include "TuningWindow.h"

namespace ostivo {

class ResultsMatchTheInputsTest : public QObject {
    Q_OBJECT

  private:
    struct Views {
        Form3* picture;
        ConeTemplatesWindow* templates;
        TuningWindow* tuning;
    };
    // The picture, the templates and the tuning window of the design on screen.
    static Views Open(Program& program) {
        program.Click(program.In(&program.results(), "Command3"));
        Form3* picture = program.module->PictureWindow();
        program.Click(program.In(picture, "Command5"));
        program.module->OpenTuning();
        return {picture, program.module->TemplatesWindow(), program.module->TuningView()};
    }
    static QLabel* Line(Program& program) {
        return program.In<QLabel>(&program.results(), "FaultLine");
    }
    static QString Cell(ConeTemplatesWindow* window, int row, int column) {
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        return table->model()->index(row, column).data().toString();
    }
    static void Undo(Program& program) {
        program.In<QAction>(&program.input(), "mnuUndo")->trigger();
    }
    static void Redo(Program& program) {
        program.In<QAction>(&program.input(), "mnuRedo")->trigger();
    }
    // Every output that derives from the results, enabled or greyed with the stale reason.
    static void ExpectOutputs(Program& program, const Views& views, bool enabled) {
        const QString reason = QStringLiteral("Inputs changed: press Calculate");
        for (const char* name : {"Print", "SavePdf", "SaveSvg", "SaveDxf"}) {
            auto* button = program.In<QPushButton>(views.templates, name);
            QCOMPARE(button->isEnabled(), enabled);
            QCOMPARE(button->toolTip() == reason, !enabled);
        }
        QCOMPARE(program.In<QPushButton>(views.tuning, "Export")->isEnabled(), enabled);
        QCOMPARE(views.tuning->Reason() == reason, !enabled);
        QCOMPARE(Line(program)->isVisible(), !enabled);
        if (!enabled) {
            QCOMPARE(Line(program)->text(), reason);
        }
    }

  private slots:
    void UndoAfterARecalculationShowsTheResultsOfTheInputsOnScreen() {
        Program program;
        program.Calculate();
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        emit program.InputField("Text3")->editingFinished();
        program.Calculate();
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("94.2"));
        const Views views = Open(program);
        QCOMPARE(views.tuning->Curves()->pipe.r, 9000.0);

        Undo(program);
        // The input reads 7500, and so does everything drawn, printed or saved from it.
        QCOMPARE(program.InputField("Text3")->text(), QStringLiteral("7500"));
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("117"));
        QCOMPARE(program.module->State().r, 7500.0);
        QCOMPARE(views.tuning->Curves()->pipe.r, 7500.0);
        QCOMPARE(Cell(views.templates, 1, SectionTableModel::Length), QStringLiteral("321.7"));
        ExpectOutputs(program, views, true);
        // The picture is of 9,000 rpm: greyed, and it says so over itself.
        QVERIFY(!program.In<QPushButton>(views.picture, "Command3")->isEnabled());
        QVERIFY(program.In<QLabel>(views.picture, "StaleNote")->isVisible());

        // Redo: the 9,000 rpm pipe that was calculated, and the picture drawn of it, again.
        Redo(program);
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("94.2"));
        QCOMPARE(views.tuning->Curves()->pipe.r, 9000.0);
        for (const char* name : {"Command3", "Command4", "Command5"}) {
            QVERIFY(program.In<QPushButton>(views.picture, name)->isEnabled());
        }
        QVERIFY(!program.In<QLabel>(views.picture, "StaleNote")->isVisible());
        ExpectOutputs(program, views, true);
    }

    void TypedInputsMakeEveryViewSaySoUntilCalculate() {
        Program program;
        program.Calculate();
        const Views views = Open(program);
        ExpectOutputs(program, views, true);
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        ExpectOutputs(program, views, false);
        QVERIFY(!program.In<QPushButton>(views.picture, "Command4")->isEnabled());
        QVERIFY(program.In<QLabel>(views.picture, "StaleNote")->isVisible());
        // Drawing again would draw the same stale results: the note asks for Calculate.
        QCOMPARE(program.In<QLabel>(views.picture, "StaleNote")->text(),
                 QStringLiteral("Inputs changed: press Calculate"));
        // The results shown stay those of 7,500 rpm, and say so.
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("117"));

        // Typed back to what was calculated, the results belong to the inputs again.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("7500.0"));
        ExpectOutputs(program, views, true);
        QVERIFY(program.In<QPushButton>(views.picture, "Command3")->isEnabled());

        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();
        ExpectOutputs(program, views, true);
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("94.2"));
        // The picture still shows 7,500 rpm until it is drawn again.
        QVERIFY(program.In<QLabel>(views.picture, "StaleNote")->isVisible());
        QVERIFY(program.In<QLabel>(views.picture, "StaleNote")->text().contains(
            QStringLiteral("press \"Show me the pipe\" again")));
        program.Click(program.In(&program.results(), "Command3"));
        QVERIFY(!program.In<QLabel>(views.picture, "StaleNote")->isVisible());
        QVERIFY(program.In<QPushButton>(views.picture, "Command3")->isEnabled());
    }

    void TheSimulationsRunAndSweepAreGreyedWhileTheResultsAreStale() {
        Program program;
        program.Calculate();
        program.module->OpenTuning();
        SimulationPanel* panel = program.module->TuningView()->Simulation();
        auto* run = program.In<QPushButton>(panel, "Run");
        auto* sweep = program.In<QPushButton>(panel, "Sweep");
        const QString runTip = run->toolTip();
        const QString sweepTip = sweep->toolTip();
        const QString reason = QStringLiteral("Inputs changed: press Calculate");
        const auto expect = [&](bool enabled) {
            QCOMPARE(run->isEnabled(), enabled);
            QCOMPARE(sweep->isEnabled(), enabled);
            QCOMPARE(run->toolTip(), enabled ? runTip : reason);
            QCOMPARE(sweep->toolTip(), enabled ? sweepTip : reason);
            QCOMPARE(panel->Reason(), enabled ? QString() : reason);
        };
        expect(true);
        // Typed, undone, typed again and calculated: greyed exactly while the inputs on screen
        // are not those of the results.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        expect(false);
        Undo(program);
        expect(true);
        Redo(program);
        expect(false);
        program.Calculate();
        expect(true);
        QCOMPARE(program.module->TuningView()->Curves()->pipe.r, 9000.0);
    }

    // The builder's pipe is a change of the document, not of the results: the templates and
    // the tuning take it at once, without a recalculation, and undo takes it back.
    void TheBuildersPipeReachesTheViewsWithoutARecalculation() {
        Program program;
        program.Calculate();
        const Views views = Open(program);
        auto* table = views.templates->findChild<QTableView*>(QStringLiteral("Sections"));
        QCOMPARE(table->model()->rowCount(), 7);
        const double lt = views.tuning->Curves()->pipe.Lt;
        const double header = program.module->State().L01;

        BuiltPipe pipe;
        pipe.changes.sections = {
            {"L01", {{1, header + 10, std::nullopt}}},
            {"L23", {{0.5, std::nullopt, std::nullopt}, {0.5, std::nullopt, std::nullopt}}},
        };
        program.module->Session().SetPipe(pipe, QStringLiteral("Pipe change"));
        QCOMPARE(table->model()->rowCount(), 8);
        QCOMPARE(Cell(views.templates, 3, 0), QStringLiteral("L23b"));
        QCOMPARE(views.tuning->Curves()->pipe.Lt, lt + 10);
        ExpectOutputs(program, views, true);

        Undo(program);
        QCOMPARE(table->model()->rowCount(), 7);
        QCOMPARE(views.tuning->Curves()->pipe.Lt, lt);
    }

    void UndoKeysReachTheDesignFromEveryFieldOnceItsEditIsComplete() {
        Program program;
        program.Calculate();
        program.TypeOver(program.InputField("Text1"), QStringLiteral("30"));
        emit program.InputField("Text1")->editingFinished();
        program.Calculate();
        QUndoStack& stack = program.module->Session().UndoStack();
        const int steps = stack.index();
        // A length field of the results window: typing there changes nothing, undo is the
        // design's.
        Form2& results = program.results();
        results.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&results));
        QLineEdit* header = program.ResultField("Text1");
        header->setFocus();
        QTest::keyClick(header, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack.index(), steps - 1);
        QCOMPARE(program.InputField("Text1")->text(), QStringLiteral("24"));
        QTest::keyClick(header, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stack.index(), steps);
        QTest::keyClick(header, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stack.index(), steps);  // nothing more to redo
        QTest::keyClick(header, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(header, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(program.InputField("Text1")->text(), QStringLiteral("30"));

        // A tuning field, once its edit is complete.
        program.module->OpenTuning();
        TuningWindow* tuning = program.module->TuningView();
        tuning->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tuning));
        auto* temperature = program.In<QLineEdit>(tuning, "GasTemperature");
        temperature->setFocus();
        const int before = stack.index();
        QTest::keyClicks(temperature, QStringLiteral("800"));
        emit temperature->editingFinished();
        QCOMPARE(stack.index(), before + 1);
        QTest::keyClick(temperature, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack.index(), before);
        QCOMPARE(temperature->text(), QString());
        QTest::keyClick(temperature, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(temperature->text(), QStringLiteral("800"));
        QCOMPARE(program.module->Session().TuningSettingsInUse().gasTemperature,
                 std::string("800"));

        // A simulation field: while a typed number is not yet confirmed, undo is the box's
        // own; once it is, undo is the design's.
        auto* tabs = tuning->findChild<QTabWidget*>();
        tabs->setCurrentWidget(tuning->findChild<QWidget*>(QStringLiteral("SimulationPanel")));
        auto* count = program.In<QDoubleSpinBox>(tuning, "SweepCount");
        QVERIFY(count->isVisible());
        count->setFocus();
        count->selectAll();
        const int atCount = stack.index();
        QTest::keyClicks(count, QStringLiteral("30"));
        QTest::keyClick(count, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack.index(), atCount);
        QTest::keyClick(count, Qt::Key_Return);
        QTest::keyClick(count, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack.index(), atCount - 1);
        QCOMPARE(temperature->text(), QString());
    }

    void UndoInAFieldBeingEditedTakesItsStepBackAndKeepsTheRedo() {
        Program program;
        Form2& results = program.StartEditMode();
        results.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&results));
        QUndoStack& stack = program.module->Session().UndoStack();
        QLineEdit* bmep = program.ResultField("Text8");
        program.Click(bmep);
        program.TypeOver(bmep, QStringLiteral("11"));
        const int steps = stack.count();
        QCOMPARE(stack.undoText(), QStringLiteral("BMEP change"));
        // Its edit still open: Ctrl+Z takes the field's keystrokes back as one step, which
        // redo brings back; nothing new is pushed over it.
        QTest::keyClick(bmep, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bmep->text(), QStringLiteral("8.4618"));
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("117"));
        QCOMPARE(stack.count(), steps);
        QCOMPARE(stack.redoText(), QStringLiteral("BMEP change"));
        QTest::keyClick(bmep, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(bmep->text(), QStringLiteral("11"));
        QCOMPARE(program.module->State().BMEP, 11.0);
        QCOMPARE(stack.count(), steps);
        QVERIFY(!stack.canRedo());
    }

    void ATextThatIsNoNumberIsMarkedAndCounted() {
        Program program;
        program.StartEditMode();
        QLineEdit* bmep = program.ResultField("Text8");
        const QString tip = bmep->toolTip();
        program.Click(bmep);
        program.TypeOver(bmep, QStringLiteral("e"));
        // Read as 0, as every field reads it: Tk = 534.67 e^0.
        QCOMPARE(program.module->State().BMEP, 0.0);
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("534.67"));
        QCOMPARE(bmep->toolTip(), QStringLiteral("Not a number: read as 0"));
        QVERIFY(!bmep->styleSheet().isEmpty());
        auto* warnings = program.In<QLabel>(&program.results(), "DesignWarnings");
        QVERIFY(warnings->isVisible());
        QVERIFY(warnings->toolTip().contains(QStringLiteral("BMEP is not a number: read as 0.")));
        QVERIFY(warnings->toolTip().contains(QStringLiteral("do not grow")));
        const int count = static_cast<int>(warnings->toolTip().count(QLatin1Char('\n'))) + 1;
        QCOMPARE(warnings->text(),
                 QStringLiteral("Design check: %1 warnings (see their tool tip).").arg(count));

        program.TypeOver(bmep, QStringLiteral("8.5"));
        QCOMPARE(bmep->toolTip(), tip);
        QVERIFY(bmep->styleSheet().isEmpty());
        QVERIFY(!warnings->toolTip().contains(QStringLiteral("not a number")));
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::ResultsMatchTheInputsTest)
#include "ResultsMatchTheInputsTest.moc"
