// One design that every window follows: the views after a change, the question about unsaved
// changes, undo and redo, the title and the recent files.
#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cmath>
#include <memory>

#include "ConeTemplatesWindow.h"
#include "DesignFile.h"
#include "DesignSession.h"
#include "Form3.h"
#include "Program.h"
#include "SectionTableModel.h"
#include "TestFiles.h"
#include "TuningWindow.h"

namespace ostivo {

// Drives a whole Program through its windows, as a user would, and checks that the fields, the
// title, the undo stack, the open windows and the files on disk agree after each step. The tests
// build their own Program, so what can pass from one to the next is the temporary folder and the
// recent files list, and init renews both. Dialogs are answered from lists in program.desktop,
// which must be filled before the action that opens the dialog; the same object records the
// questions, the messages and the calls to end the program. The helpers at the top take a Program
// to a known starting point: a design tied to a file, or an open templates window.
class DesignSessionTest : public QObject {
    Q_OBJECT

  private:
    // Replaced by init before each test. Assigning the new folder destroys the old QTemporaryDir,
    // which deletes its files, so a path must not be kept from one test to another. Path()
    // dereferences this pointer and therefore works only after init.
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

    // A design file of the default engine but for its power, opened in `program`.
    QString OpenSaved(Program& program, const QString& name, const char* power = "24") {
        // The power is typed before the save so that it is in the file. Afterwards the program is
        // tied to that file with no unsaved changes, which is the state most callers start from.
        program.TypeOver(program.InputField("Text1"), QString::fromLatin1(power));
        program.desktop.saveAnswers = {Path(name)};
        program.module->SaveDesignAs();
        return Path(name);
    }
    static QAction* Action(Program& program, const char* name) {
        return program.In<QAction>(&program.input(), name);
    }
    // Returns the text as displayed, because data() without a role gives the display role. It can
    // therefore be compared directly with the text of a result field, rounding included.
    static QString Cell(ConeTemplatesWindow* window, int row, int column) {
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        return table->model()->index(row, column).data().toString();
    }
    // Takes the user's own route, and the order matters: a calculation first, then Command3 in the
    // results window, then Command5 in the picture window. PictureWindow() is asked for only after
    // the first click.
    static ConeTemplatesWindow* OpenTemplates(Program& program) {
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        return program.module->TemplatesWindow();
    }

  private slots:
    // Qt Test runs a private slot of this name before every test function, and skips that test if
    // a check in here fails.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // The list is reached here without a Program, so it would carry over between tests. The
        // tests of the recent files count on starting with an empty one.
        RecentFiles().Clear();
    }

    void TheTemplatesFollowEveryRecalculationAndGreyWithAFault() {
        Program program;
        ConeTemplatesWindow* window = OpenTemplates(program);
        QVERIFY(window != nullptr);
        // The templates window stays open and its pointer is not fetched again, so the check below
        // shows that the existing window follows the new calculation.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();
        QCOMPARE(Cell(window, 1, SectionTableModel::Length), program.ResultField("Text2")->text());
        // What it saves is the design on screen.
        program.desktop.saveAnswers = {Path(QStringLiteral("t.svg"))};
        program.Click(program.In<QPushButton>(window, "SaveSvg"));
        // Shows only that something was written, not that the drawing is right.
        QVERIFY(Contents(Path(QStringLiteral("t.svg"))).size() > 0);

        // A fault in edit mode greys the outputs, with the reason.
        program.Click(program.Check("Check1"));
        program.Click(program.Check("Check2"));
        // The click makes this the active result field. Typing reruns the calculation at once only
        // in the active field, so without it the 0 below would cause no fault.
        program.Click(program.ResultField("Text16"));
        program.TypeOver(program.ResultField("Text16"), QStringLiteral("0"));
        auto* save = program.In<QPushButton>(window, "SaveSvg");
        QVERIFY(!save->isEnabled());
        QVERIFY(save->toolTip().contains(QStringLiteral("could not be calculated")));
        // A valid value alone must bring the outputs back: nothing here presses Calculate or
        // reopens the window.
        program.TypeOver(program.ResultField("Text16"), QStringLiteral("1400"));
        QVERIFY(save->isEnabled());
        QVERIFY(save->toolTip().isEmpty());
    }

    void OpeningAFileWithTheTemplatesOpenShowsTheNewDesignWithItsOptions() {
        Program program;
        ConeTemplatesWindow* window = OpenTemplates(program);
        auto* thickness = program.In<QDoubleSpinBox>(window, "Thickness");
        // Set before the save so that 2.5 goes into the file. The 1.5 set after it makes sure that
        // the 2.5 expected at the end can only come from opening the file.
        thickness->setValue(2.5);
        const QString first = OpenSaved(program, QStringLiteral("a.ostivo"), "40");
        thickness->setValue(1.5);
        program.TypeOver(program.InputField("Text1"), QStringLiteral("24"));
        program.Calculate();
        // The length for power 24, kept to be compared after the file with power 40 is opened.
        const QString smallEngine = Cell(window, 1, SectionTableModel::Length);
        QVERIFY(program.module->OpenDesignFile(first));
        QCOMPARE(thickness->value(), 2.5);
        QCOMPARE(Cell(window, 1, SectionTableModel::Length), program.ResultField("Text2")->text());
        // The comparison with the result field would also hold if both windows still showed the
        // old design. That the length differs from the one for power 24 proves that opening the
        // file ran the calculation again.
        QVERIFY(Cell(window, 1, SectionTableModel::Length) != smallEngine);
    }

    void UnsavedChangesAreAskedAboutOnEveryPath() {
        struct Case {
            const char* path;
            SaveChangesAnswer answer;
        };
        // Exit and close would end the program, new and open would replace the design. The answers
        // differ in whether the action goes on and in what is left in the file.
        const Case cases[] = {
            {"exit", SaveChangesAnswer::Cancel}, {"exit", SaveChangesAnswer::Discard},
            {"exit", SaveChangesAnswer::Save},   {"close", SaveChangesAnswer::Cancel},
            {"new", SaveChangesAnswer::Cancel},  {"new", SaveChangesAnswer::Discard},
            {"open", SaveChangesAnswer::Cancel}, {"open", SaveChangesAnswer::Save},
        };
        // The folder is shared by all rounds, since init runs once per test function. OpenSaved
        // writes d.ostivo again with 24 each time, so the 99 left by exit with Save does not reach
        // the close case that follows, which expects 24.
        for (const Case& c : cases) {
            const QString what = QString::fromLatin1(c.path);
            Program program;
            const QString file = OpenSaved(program, QStringLiteral("d.ostivo"));
            const QString other = OpenSaved(program, QStringLiteral("other.ostivo"), "30");
            // Saving the second file tied the program to other.ostivo, so the first is opened
            // again before the change is made.
            QVERIFY(program.module->OpenDesignFile(file));
            program.TypeOver(program.InputField("Text1"), QStringLiteral("99"));
            QVERIFY(program.module->Session().Modified());
            program.desktop.saveChangesAnswers = {c.answer};
            // Matters only to the open path; the other paths show no dialog for choosing a file.
            program.desktop.openAnswers = {other};
            if (what == QLatin1String("exit")) {
                Action(program, "mnuExit")->trigger();
            } else if (what == QLatin1String("close")) {
                program.input().close();
            } else if (what == QLatin1String("new")) {
                Action(program, "mnuNew")->trigger();
            } else {
                Action(program, "mnuOpen")->trigger();
            }
            // Comparing the whole list demands exactly one question, naming the file without its
            // folder.
            QCOMPARE(program.desktop.saveChangesQuestions, std::vector<QString>{"d.ostivo"});
            const bool cancelled = c.answer == SaveChangesAnswer::Cancel;
            const bool leaving = what == QLatin1String("exit") || what == QLatin1String("close");
            // For example, exit with Discard gives 1, close with Cancel gives 0, and new with
            // Discard gives 0 because the program keeps running.
            QCOMPARE(program.desktop.endProgramCalls, leaving && !cancelled ? 1 : 0);
            if (cancelled) {  // nothing changed
                QCOMPARE(program.InputField("Text1")->text(), QStringLiteral("99"));
                QCOMPARE(program.module->DesignPath(), file);
                QVERIFY(program.input().isVisible());
            }
            // Read back from disk, not from the session: only Save may put 99 there, while Discard
            // and Cancel leave 24. std::get throws if the result holds something other than a
            // document.
            const auto saved = ReadDesignFile(file);
            QCOMPARE(std::get<DesignDocument>(saved).inputs[0],
                     std::string(c.answer == SaveChangesAnswer::Save ? "99" : "24"));
        }
    }

    // Exit lets a changed design go without a question if it has no file. New differs, as the next
    // test shows: it does ask about a changed untitled design.
    void ADesignNeverTiedToAFileExitsAtOnce() {
        Program program;
        program.TypeOver(program.InputField("Text1"), QStringLiteral("99"));
        Action(program, "mnuExit")->trigger();
        QVERIFY(program.desktop.saveChangesQuestions.empty());
        QCOMPARE(program.desktop.endProgramCalls, 1);
    }

    void NewAsksAboutAChangedUntitledDesign() {
        Program program;
        Action(program, "mnuNew")->trigger();  // unchanged: nothing asked
        QVERIFY(program.desktop.saveChangesQuestions.empty());
        program.TypeOver(program.InputField("Text1"), QStringLiteral("99"));
        // Queued only now, because the first New had nothing to ask.
        program.desktop.saveChangesAnswers = {SaveChangesAnswer::Cancel};
        Action(program, "mnuNew")->trigger();
        QCOMPARE(program.desktop.saveChangesQuestions, std::vector<QString>{"Untitled"});
        QCOMPARE(program.InputField("Text1")->text(), QStringLiteral("99"));
    }

    void TheTitleTellsTheFileAndItsChanges() {
        Program program;
        QCOMPARE(program.input().windowTitle(), QStringLiteral("Vantorel"));
        program.TypeOver(program.InputField("Text1"), QStringLiteral("30"));
        // An untitled design shows no sign of its changes in the title.
        QCOMPARE(program.input().windowTitle(), QStringLiteral("Vantorel"));
        OpenSaved(program, QStringLiteral("engine.ostivo"));
        // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it literally
        // whether or not there are changes, so the changes themselves are checked through
        // isWindowModified().
        QCOMPARE(program.input().windowTitle(), QStringLiteral("engine.ostivo[*] - Vantorel"));
        QVERIFY(!program.input().isWindowModified());
        program.TypeOver(program.InputField("Text2"), QStringLiteral("125"));
        QVERIFY(program.input().isWindowModified());
        Action(program, "mnuNew")->trigger();
        QCOMPARE(program.input().windowTitle(), QStringLiteral("Vantorel"));
    }

    void UndoAndRedoEachKindOfChange() {
        Program program;
        const QString file = OpenSaved(program, QStringLiteral("u.ostivo"));
        QAction* undo = Action(program, "mnuUndo");
        QAction* redo = Action(program, "mnuRedo");
        // OpenSaved typed the default power of 24 over itself, which leaves nothing to undo.
        QVERIFY(!undo->isEnabled());

        // A field's keystrokes are one step, named for the field.
        program.TypeOver(program.InputField("Text2"), QStringLiteral("250"));
        // Typing alone does not complete an edit, so the signal is emitted by hand. It closes the
        // step, and later typing in the field starts a new one.
        emit program.InputField("Text2")->editingFinished();
        QCOMPARE(undo->text(), QStringLiteral("&Undo Volume change"));
        // The port option.
        program.Click(program.In(&program.input(), "Option2"));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Port option change"));
        undo->trigger();
        QVERIFY(program.In<QRadioButton>(&program.input(), "Option1")->isChecked());
        // The second undo takes back all of 250 at once and returns to the default 167, with no
        // stop at 2 or 25.
        undo->trigger();
        QCOMPARE(program.InputField("Text2")->text(), QStringLiteral("167"));
        QVERIFY(!program.input().isWindowModified());  // back to the saved state
        redo->trigger();
        QCOMPARE(program.InputField("Text2")->text(), QStringLiteral("250"));
        QVERIFY(program.input().isWindowModified());
        // Leaves the volume step undone. The next step pushed drops it from the stack, as
        // QUndoStack does with anything that could still be redone.
        undo->trigger();

        // Edit mode and an edited value: undo reruns the calculation as the user had it.
        program.StartEditMode();
        const QString d1 = program.ResultField("Text17")->text();
        program.Click(program.ResultField("Text8"));
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("12"));
        emit program.ResultField("Text8")->editingFinished();
        const QString editedD1 = program.ResultField("Text17")->text();
        // Without a visible effect of the edit, the comparisons after undo and redo would prove
        // nothing.
        QVERIFY(editedD1 != d1);
        QCOMPARE(undo->text(), QStringLiteral("&Undo BMEP change"));
        undo->trigger();
        QCOMPARE(program.ResultField("Text17")->text(), d1);
        redo->trigger();
        QCOMPARE(program.ResultField("Text8")->text(), QStringLiteral("12"));
        QCOMPARE(program.ResultField("Text17")->text(), editedD1);
        // Two steps are on the stack here, the edited value above the switch to edit mode, so it
        // takes two undos to get out of edit mode.
        undo->trigger();
        undo->trigger();  // edit mode off again
        QVERIFY(!program.Check("Check2")->isChecked());

        // A template option.
        ConeTemplatesWindow* window = OpenTemplates(program);
        auto* thickness = program.In<QDoubleSpinBox>(window, "Thickness");
        const double was = thickness->value();
        thickness->setValue(was + 1);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Thickness change"));
        undo->trigger();
        QCOMPARE(thickness->value(), was);
        // Undoing changes does not untie the design from its file.
        QCOMPARE(program.module->DesignPath(), file);
    }

    void CtrlZWorksFromTheResultsWindowAndLeavesAFieldItsOwnUndo() {
        Program program;
        // Qt delivers shortcuts only to the active window, so the keys below would be lost or go
        // elsewhere without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&program.input()));
        QUndoStack& stack = program.module->Session().UndoStack();
        QLineEdit* power = program.InputField("Text1");
        program.TypeOver(power, QStringLiteral("30"));
        // While the field is being typed in, Ctrl+Z is the field's own.
        QTest::keyClick(power, Qt::Key_Z, Qt::ControlModifier);
        // Asks only that 30 is gone, not which earlier text the field's own undo went back to.
        QVERIFY(power->text() != QStringLiteral("30"));
        // The design follows the field: its step holds what the field now shows.
        QCOMPARE(QString::fromStdString(program.module->Session().Document().inputs[0]),
                 power->text());
        program.TypeOver(power, QStringLiteral("30"));
        emit power->editingFinished();
        // Once its edit is complete, Ctrl+Z undoes the design's step.
        QTest::keyClick(power, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(power->text(), QStringLiteral("24"));
        // Index 0 after a single undo shows that both rounds of typing, with the field's own undo
        // between them, made one step.
        QCOMPARE(stack.index(), 0);
        stack.redo();
        QCOMPARE(power->text(), QStringLiteral("30"));

        // And from the results window, which covers the input window.
        program.Calculate();
        Form2& results = program.results();
        results.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&results));
        QTest::keyClick(&results, Qt::Key_Z, Qt::ControlModifier);
        // Calculate adds no step of its own, so the power is still the latest step to be undone.
        QCOMPARE(power->text(), QStringLiteral("24"));
    }

    void TheTuningWindowFollowsTheDesignAndKeepsItsInputsInTheFile() {
        Program program;
        QAction* tools = Action(program, "mnuTuning");
        QVERIFY(!tools->isEnabled());  // until a calculation has run
        program.Calculate();
        QVERIFY(tools->isEnabled());
        auto* button = program.In<QPushButton>(&program.results(), "Command4");
        QVERIFY(button->isEnabled());
        program.Click(button);
        TuningWindow* window = program.module->TuningView();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tuning"));
        // The check also guards the uses of Curves() below: QVERIFY leaves the test if there are
        // none.
        QVERIFY(window->Curves().has_value());
        // The working band at the design's Tk, from the formulas: the middle of L56 returning
        // between TC and EC.
        const DesignState& s = program.module->State();
        const double a = std::sqrt(287 * s.Tk * 1.4);
        const double xm = s.L01 + s.L12 + s.L23 + s.L34 + s.L45 + s.L56 / 2;
        const double eo = 180 - s.Qep / 2;
        // The 130 is the default transfer duration, the value the last line of this test expects
        // back. With eo = 180 - Qep / 2 the angle comes to 65 + Qep / 2.
        QVERIFY(std::abs(window->Curves()->band.low -
                         (180 + 130.0 / 2 - eo) * 1000 * a / (12 * xm)) < 1e-6);

        // A recalculation is followed at once.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();
        const double a9 = std::sqrt(287 * program.module->State().Tk * 1.4);
        const DesignState& t = program.module->State();
        const double xm9 = t.L01 + t.L12 + t.L23 + t.L34 + t.L45 + t.L56 / 2;
        // The upper end puts Qep in place of the 130, so the angle comes to Qep itself. eo is
        // reused from before the recalculation, which is right only as long as the new Text3
        // leaves Qep unchanged; a9 and xm9 are worked out afresh.
        QVERIFY(std::abs(window->Curves()->band.high -
                         (180 + t.Qep / 2 - eo) * 1000 * a9 / (12 * xm9)) < 1e-6);

        // Its inputs are the design's: one undo step, and in the design file.
        TuningSettings settings = window->Settings();
        settings.transferDuration = "125";
        // Emitting the window's signal stands in for an edit by the user. Only the transfer
        // duration differs from the settings in use.
        emit window->settingsChanged(settings);
        QCOMPARE(Action(program, "mnuUndo")->text(), QStringLiteral("&Undo Tuning change"));
        program.desktop.saveAnswers = {Path(QStringLiteral("tuned.ostivo"))};
        program.module->SaveDesignAs();
        const auto saved = std::get<DesignDocument>(ReadDesignFile(Path("tuned.ostivo")));
        QVERIFY(saved.tuning.has_value());
        QCOMPARE(saved.tuning->transferDuration, std::string("125"));
        Action(program, "mnuUndo")->trigger();
        QCOMPARE(window->Settings().transferDuration, std::string("130"));
    }

    void ARecalculationNeverChangesTheTemplatesOptions() {
        Program program;
        ConeTemplatesWindow* window = OpenTemplates(program);
        auto* thickness = program.In<QDoubleSpinBox>(window, "Thickness");
        thickness->setValue(5);
        QUndoStack& stack = program.module->Session().UndoStack();
        // Counted just after the thickness was set, so that step has the index steps - 1.
        const int steps = stack.count();
        // EXD typed over on its way to 35: at "3" the diameters are too small for a 5 mm sheet.
        program.StartEditMode();
        program.Click(program.ResultField("Text11"));
        program.TypeOver(program.ResultField("Text11"), QStringLiteral("35"));
        QCOMPARE(program.module->Session().TemplateSettingsInUse().options.thickness, 5.0);
        for (int i = 0; i < stack.count(); ++i) {
            // A thickness step is allowed only among those that existed before the edit. With
            // steps = 1, it may stand at index 0 and nowhere above.
            QVERIFY(stack.text(i) != QStringLiteral("Thickness change") || i < steps);
        }
        // Undo all the way back runs the calculation again and still makes no step of its own.
        const int now = stack.count();
        // Stops at index steps - 1, where the thickness step itself has been undone as well. That
        // is why 1.0, the value before it, is expected below.
        while (stack.canUndo() && stack.index() > steps - 1) {
            stack.undo();
        }
        // Undo moves the index and leaves the count alone. A step pushed on the way would drop the
        // undone ones above it, which this comparison is there to reveal.
        QCOMPARE(stack.count(), now);
        QCOMPARE(program.module->Session().TemplateSettingsInUse().options.thickness, 1.0);
    }

    void KeystrokesThatCancelOutEndTheFieldsStep() {
        Program program;
        QUndoStack& stack = program.module->Session().UndoStack();
        QLineEdit* power = program.InputField("Text1");
        power->setFocus();
        // Puts the cursor behind the text with nothing selected, so the 5 is added to 24 and does
        // not replace it.
        power->end(false);
        QTest::keyClick(power, Qt::Key_5);
        emit power->editingFinished();  // "245", a step of its own
        QTest::keyClick(power, Qt::Key_6);
        QTest::keyClick(power, Qt::Key_Backspace);  // back to "245": that step is gone
        QTest::keyClick(power, Qt::Key_7);
        QCOMPARE(power->text(), QStringLiteral("2457"));
        // The steps are 24 to 245 and 245 to 2457. Had the 7 been merged into the first one, the
        // count would be 1 and the undo below would go back to 24.
        QCOMPARE(stack.count(), 2);
        stack.undo();
        QCOMPARE(power->text(), QStringLiteral("245"));
    }

    void OpenRecentIsOfferedAsSoonAsTheListHasAFile() {
        Program program;
        auto* recent = program.In<QMenu>(&program.input(), "mnuRecent");
        auto* file = program.In<QMenu>(&program.input(), "mnuFile");
        // Stands in for opening the File menu. The state of the submenu is looked at only after
        // this signal, here and again once a file has been saved.
        emit file->aboutToShow();
        QVERIFY(!recent->isEnabled());
        OpenSaved(program, QStringLiteral("first.ostivo"));
        emit file->aboutToShow();
        QVERIFY(recent->isEnabled());
        QVERIFY(recent->actions().first()->text().contains(QStringLiteral("first.ostivo")));
    }

    void UndoAndRedoKeepWhatTheUserTypedInAFieldThatWasNotTheActiveOne() {
        Program program;
        program.StartEditMode();
        program.Click(program.ResultField("Text8"));
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("10"));
        emit program.ResultField("Text8")->editingFinished();
        QLineEdit* kh = program.ResultField("Text15");
        kh->setFocus();  // by Tab: not the active field, so nothing reruns
        kh->selectAll();
        QTest::keyClicks(kh, QStringLiteral("0.5"));
        emit kh->editingFinished();
        QUndoStack& stack = program.module->Session().UndoStack();
        stack.undo();
        QVERIFY(kh->text() != QStringLiteral("0.5"));
        // Undo and redo run the calculation again, which could put a computed value in this field.
        // The text the user typed must win.
        stack.redo();
        QCOMPARE(kh->text(), QStringLiteral("0.5"));
    }

    void NewForgetsTheResults() {
        Program program;
        program.Calculate();
        QAction* tuning = Action(program, "mnuTuning");
        QVERIFY(tuning->isEnabled());
        Action(program, "mnuNew")->trigger();
        QVERIFY(!tuning->isEnabled());
        // The menu entry and this button both lead to the tuning window, so both must be off while
        // there is no result.
        QVERIFY(!program.In<QPushButton>(&program.results(), "Command4")->isEnabled());
        QCOMPARE(program.module->State().Lt, 0.0);
        program.Calculate();
        QVERIFY(tuning->isEnabled());
    }

    void RecentFilesKeepTheLastEightAndForgetAMissingOne() {
        Program program;
        QStringList saved;
        for (int i = 0; i < 10; ++i) {
            saved << OpenSaved(program, QStringLiteral("r%1.ostivo").arg(i));
        }
        const QStringList recent = program.module->Session().Recent().List();
        // Saving r0 to r9 puts each file at the front, so the list runs from r9 down to r2, and r0
        // and r1 have dropped out.
        QCOMPARE(recent.size(), 8);
        QCOMPARE(QFileInfo(recent.first()).fileName(), QStringLiteral("r9.ostivo"));
        QCOMPARE(QFileInfo(recent.last()).fileName(), QStringLiteral("r2.ostivo"));

        QVERIFY(QFile::remove(saved[5]));
        // recent is a copy taken before the removal, so its positions stay fixed: index 4 is r5,
        // the deleted file, and index 2 further down is r7. The missing file gives one message and
        // loses its entry, leaving 7.
        program.module->OpenRecentDesign(recent[4]);
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(program.desktop.messages[0].text.contains(QStringLiteral("r5.ostivo")));
        QCOMPARE(program.module->Session().Recent().List().size(), 7);

        program.module->OpenRecentDesign(recent[2]);
        QCOMPARE(QFileInfo(program.module->DesignPath()).fileName(), QStringLiteral("r7.ostivo"));
        // Opening a file from the list moves it to the front.
        QCOMPARE(QFileInfo(program.module->Session().Recent().List().first()).fileName(),
                 QStringLiteral("r7.ostivo"));
        program.module->Session().Recent().Clear();
        QVERIFY(program.module->Session().Recent().List().isEmpty());
    }
};

}  // namespace ostivo

// Supplies main() with the application object that widgets need, then runs the private slots as
// tests. The moc output is included below because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(ostivo::DesignSessionTest)
#include "DesignSessionTest.moc"
