// The pipe window through the program: Tools > Pipe... after Calculate; the builder's figures
// typed, split, joined and reset, each one step of the design's history; bends and the segments
// they cut; the design checks and the stinger check; greyed with the reason while the results
// are stale. Expected figures come from the calculated design's own fields.
#include <QAction>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <cmath>
#include <numbers>
#include <vector>

#include "NumberSpinBox.h"
#include "PipeTableModel.h"
#include "PipeWindow.h"
#include "Program.h"
#include "TestFiles.h"

namespace ostivo {

// Works the pipe window as its user does and compares the tables, the undo history and the stored
// design with figures worked out separately from DesignState. Each test builds its own Program, so
// nothing is shared between them. Sections, Joints and CutPlaces give the expected figures; Type,
// Choose, Press and AddBend act on the window; Cell, Bold and Tip read it back. A selection must
// be made before a button that works on it is pressed, and dialog answers must be queued in
// program.desktop before the press that asks for them. Undo steps are counted from a number taken
// within the test, not from zero.
class PipeWindowTest : public QObject {
    Q_OBJECT

  private:
    // A figure as the tables show one that follows the calculation: rounded to 0.1, shortest.
    static QString Shown(double value) {
        // 1169.7519 becomes 11698 / 10 and reads 1169.8. Fifteen digits hide the binary remainder
        // of such a tenth, and 'g' drops trailing zeros, so 40 reads "40".
        return QString::number(std::round(value * 10) / 10, 'g', 15);
    }
    // Calculates before it triggers the menu, as the entry is greyed until then. A window that
    // does not open ends the run, since no test here can go on without it.
    static PipeWindow* Open(Program& program) {
        program.Calculate();
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        PipeWindow* window = program.module->PipeView();
        if (window == nullptr || !window->isVisible()) {
            qFatal("Tools > Pipe... opened no window");
        }
        return window;
    }
    // The model behind the named view. Tests keep this pointer while rows are split, joined, added
    // and undone, so the window must go on using the same model.
    static PipeTableModel* Table(Program& program, const char* name) {
        auto* view = program.In<QTableView>(program.module->PipeView(), name);
        return qobject_cast<PipeTableModel*>(view->model());
    }
    static QString Cell(PipeTableModel* table, int row, int column) {
        return table->index(row, column).data().toString();
    }
    // Bold marks a figure the builder typed, as against one that follows the calculation.
    static bool Bold(PipeTableModel* table, int row, int column) {
        return table->index(row, column).data(Qt::FontRole).value<QFont>().bold();
    }
    static QString Tip(PipeTableModel* table, int row, int column) {
        return table->index(row, column).data(Qt::ToolTipRole).toString();
    }
    // Hands the text to the model as a cell's editor would, without opening one. The result of
    // setData is not looked at; a refusal is judged by the EditProblem label and the unchanged
    // history.
    static void Type(PipeTableModel* table, int row, int column, const QString& text) {
        table->setData(table->index(row, column), text, Qt::EditRole);
    }
    // Makes a cell the current one, which Split, Join, ResetValue and RemoveBend then work on.
    static void Choose(Program& program, const char* name, int row, int column) {
        auto* view = program.In<QTableView>(program.module->PipeView(), name);
        view->setCurrentIndex(view->model()->index(row, column));
    }
    // Checks that the button is enabled first, because click() on a greyed button silently does
    // nothing.
    static void Press(Program& program, const char* name) {
        auto* button = program.In<QPushButton>(program.module->PipeView(), name);
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }
    // count() includes steps that were undone and index() does not, so tests use count() to see
    // that a step was added and index() to see that none was taken back.
    static QUndoStack& Stack(Program& program) { return program.module->Session().UndoStack(); }
    static void Undo(Program& program) { program.In<QAction>(&program.input(), "mnuUndo")->trigger(); }
    static void Redo(Program& program) { program.In<QAction>(&program.input(), "mnuRedo")->trigger(); }

    // The calculated sections, from the design's fields: length, start and end diameter.
    struct Expected {
        const char* name;
        double length, d1, d2;
    };
    // Neighbours share a diameter: each row's end is the next row's start. D5 is widened from its
    // single once, so that the end of L56 and both ends of L67 are the same double.
    static std::vector<Expected> Sections(const DesignState& s) {
        const double d5 = s.D5;
        return {{"L01", s.L01, s.D1, s.D1}, {"L12", s.L12, s.D1, s.D2},
                {"L23", s.L23, s.D2, s.D3}, {"L34", s.L34, s.D3, s.D4},
                {"L45", s.L45, s.D4, s.D4}, {"L56", s.L56, s.D4, d5},
                {"L67", s.L67, d5, d5}};
    }
    // The sections table shows the calculation in both columns, nothing marked.
    static void ExpectCalculated(PipeTableModel* table, const DesignState& s) {
        const auto expected = Sections(s);
        // Also guards the loop below, which indexes the expected sections by the table's rows.
        QCOMPARE(table->Rows(), static_cast<int>(expected.size()));
        for (int k = 0; k < table->Rows(); ++k) {
            const Expected& e = expected[static_cast<std::size_t>(k)];
            QCOMPARE(Cell(table, k, PipeWindow::Name), QLatin1String(e.name));
            // Pairs each calculated column with the built one beside it; on an untouched pipe both
            // show the same rounded figure.
            for (auto [calculated, built, value] :
                 {std::tuple{PipeWindow::CalculatedLength, PipeWindow::Length, e.length},
                  std::tuple{PipeWindow::CalculatedStart, PipeWindow::StartDiameter, e.d1},
                  std::tuple{PipeWindow::CalculatedEnd, PipeWindow::EndDiameter, e.d2}}) {
                QCOMPARE(Cell(table, k, calculated), Shown(value));
                QCOMPARE(Cell(table, k, built), Shown(value));
                QVERIFY(!Bold(table, k, built));
                QVERIFY(Tip(table, k, built).isEmpty());
            }
        }
    }
    // Where the cuts of a bend lie: n equally spaced over its length about its middle.
    static std::vector<double> CutPlaces(double at, int cuts, double length) {
        std::vector<double> places;
        for (int k = 0; k < cuts; ++k) {
            // Each cut stands in the middle of its own share of the length. Four cuts over 100 mm
            // lie at -37.5, -12.5, 12.5 and 37.5 mm from the middle; a single cut of length 0 lies
            // at the middle itself.
            places.push_back(at - length / 2 + length / (2 * cuts) + k * length / cuts);
        }
        return places;
    }
    // Running sums of the lengths from the port, one for each place where two sections meet.
    // joints[k] is the end of section k, so joints[3] is where L45, the belly, begins.
    static std::vector<double> Joints(const DesignState& s) {
        std::vector<double> joints;
        double at = 0;
        for (const Expected& e : Sections(s)) {
            at += e.length;
            joints.push_back(at);
        }
        joints.pop_back();  // the outlet
        return joints;
    }
    // A bend added with the button and given its figures by typing them.
    static void AddBend(Program& program, double at, double angle, int cuts, double length) {
        Press(program, "AddBend");
        PipeTableModel* bends = Table(program, "Bends");
        // A new bend is expected as the last row.
        const int row = bends->Rows() - 1;
        // The order of typing matters to the undo test, which takes back the angle, the place, the
        // cuts and the length in turn. With the button's own step, a bend makes five steps if all
        // four figures differ from those it was given.
        Type(bends, row, PipeWindow::BendLength, QString::number(length, 'g', 17));
        Type(bends, row, PipeWindow::Cuts, QString::number(cuts));
        Type(bends, row, PipeWindow::At, QString::number(at, 'g', 17));
        Type(bends, row, PipeWindow::Angle, QString::number(angle, 'g', 17));
    }

  private slots:
    void ToolsPipeIsGreyedUntilACalculationAndShowsTheCalculatedPipe() {
        Program program;
        // Looked at before Open, which calculates and so enables it.
        QVERIFY(!program.In<QAction>(&program.input(), "mnuPipe")->isEnabled());
        PipeWindow* window = Open(program);
        QVERIFY(program.In<QAction>(&program.input(), "mnuPipe")->isEnabled());
        ExpectCalculated(Table(program, "Sections"), program.module->State());
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(program.In<QGroupBox>(window, "SectionsBox")->isEnabled());
        QCOMPARE(Table(program, "Bends")->Rows(), 0);
        // Uncut, each section is one segment.
        PipeTableModel* segments = Table(program, "Segments");
        QCOMPARE(segments->Rows(), 7);
        QCOMPARE(Cell(segments, 6, 0), QStringLiteral("L67"));
        // The last segment's end is the last joint plus L67, that is, the length of the whole
        // pipe.
        QCOMPARE(Cell(segments, 6, 3), Shown(Joints(program.module->State()).back() +
                                             program.module->State().L67));
        // The same window again, not a second one.
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        QCOMPARE(program.module->PipeView(), window);
    }

    void AnEditIsOneUndoStepAndUndoRestoresTheTable() {
        Program program;
        Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        // Taken after opening, so that steps made by the calculation itself do not count.
        const int steps = Stack(program).count();
        Type(table, 6, PipeWindow::Length, QStringLiteral("120"));
        QCOMPARE(Stack(program).count(), steps + 1);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
        QVERIFY(Bold(table, 6, PipeWindow::Length));
        QCOMPARE(Tip(table, 6, PipeWindow::Length),
                 QStringLiteral("Changed from the calculated %1 mm").arg(Shown(s.L67)));
        // The calculated column stays as it was: only the built one takes what is typed.
        QCOMPARE(Cell(table, 6, PipeWindow::CalculatedLength), Shown(s.L67));
        // The next change of the same figure is a step of its own.
        Type(table, 6, PipeWindow::Length, QStringLiteral("110"));
        // Two edits of one cell in a row must not merge into one step, or the first undo would
        // skip 120.
        QCOMPARE(Stack(program).count(), steps + 2);
        QCOMPARE(Stack(program).undoText(), QStringLiteral("L67 length change"));

        Undo(program);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
        Undo(program);
        ExpectCalculated(table, s);
        // Undoing everything must leave no record of a change at all, not one that happens to
        // equal the calculation, or the figure would no longer follow a new calculation.
        QVERIFY(program.module->Session().PipeInUse().changes.Empty());
        Redo(program);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
        QVERIFY(Bold(table, 6, PipeWindow::Length));
    }

    void AFigureTypedInTheCellsEditorTapersTheHeader() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        auto* view = program.In<QTableView>(window, "Sections");
        const QModelIndex end = table->index(0, PipeWindow::EndDiameter);
        view->setCurrentIndex(end);
        view->edit(end);
        // The view creates the editor as a child when edit() is called, so it can be found only
        // after that.
        auto* editor = view->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        // A whole number, so that the text typed and the text shown are the same.
        const double wider = std::round(s.D1) + 4;
        editor->selectAll();
        QTest::keyClicks(editor, QString::number(wider));
        QTest::keyClick(editor, Qt::Key_Return);
        // The joint is one: the header's end is the first cone's start. The editor hands its
        // text over once the event loop runs.
        QTRY_COMPARE(Cell(table, 0, PipeWindow::EndDiameter), QString::number(wider));
        QCOMPARE(Cell(table, 1, PipeWindow::StartDiameter), QString::number(wider));
        QVERIFY(Bold(table, 1, PipeWindow::StartDiameter));
        // The header's other end keeps its calculated diameter, which is what makes it a taper.
        QCOMPARE(Cell(table, 0, PipeWindow::StartDiameter), Shown(s.D1));
        QVERIFY(!Bold(table, 0, PipeWindow::StartDiameter));
    }

    void UndoKeysInTheWindowAreTheDesignsOnceACellsEditIsTaken() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        Type(table, 6, PipeWindow::Length, QStringLiteral("120"));
        window->activateWindow();
        // Shortcuts reach a window only once it is active, and a window manager may take a while
        // to make it so.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* view = program.In<QTableView>(window, "Sections");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), Shown(s.L67));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
        // While a cell's editor holds a text not yet taken, the keys are the editor's own.
        const QModelIndex cell = table->index(1, PipeWindow::Length);
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* editor = view->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setFocus();
        // index() rather than count(): an undo that slipped through to the design would lower the
        // index and leave the count unchanged.
        const int steps = Stack(program).index();
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // The key took back text in the editor only; the design's last step, L67 at 120, still
        // stands.
        QCOMPARE(Stack(program).index(), steps);
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
    }

    void FiguresAreReadAndWrittenWithTheProgramsSeparator() {
        Program program(",");
        Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        // Shown writes a point, so the expected text is given the program's comma.
        QCOMPARE(Cell(table, 1, PipeWindow::Length), Shown(s.L12).replace('.', ','));
        Type(table, 6, PipeWindow::Length, QStringLiteral("120,5"));
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120,5"));
        // L67 is the last section yet the first entry here: only sections that differ are
        // recorded. The number stored is 120.5, whatever separator it was typed with.
        QCOMPARE(program.module->Session().PipeInUse().changes.sections.front().parts.front()
                     .length,
                 std::optional<double>(120.5));
        // AddBend types 700.25 with a point, so this also shows that a point is understood while
        // the comma is in use; the cell then shows the comma.
        AddBend(program, 700.25, 30, 1, 0);
        QCOMPARE(Cell(Table(program, "Bends"), 0, PipeWindow::At), QStringLiteral("700,25"));
        QCOMPARE(program.module->Session().PipeInUse().bends.front().at, 700.25);
    }

    void TextsThatAreNoFigureAreRefusedNamingTheField() {
        Program program;
        PipeWindow* window = Open(program);
        PipeTableModel* table = Table(program, "Sections");
        const int steps = Stack(program).count();
        // A text that is not a number gets a different message from a number that is zero or
        // negative, and both name the section and the figure.
        const struct {
            int row, column;
            const char* text;
            const char* message;
        } cases[] = {
            {1, PipeWindow::Length, "12x", "\u201c12x\u201d is not a number: the length of L12 "
                                           "is a number of mm."},
            {3, PipeWindow::EndDiameter, "-5", "The end diameter of L34 must be a positive "
                                               "number of mm."},
            {2, PipeWindow::Length, "0", "The length of L23 must be a positive number of mm."},
        };
        auto* problem = program.In<QLabel>(window, "EditProblem");
        for (const auto& c : cases) {
            Type(table, c.row, c.column, QString::fromUtf8(c.text));
            QCOMPARE(problem->text(), QString::fromUtf8(c.message));
            QVERIFY(!problem->isHidden());
        }
        // None of the refused texts may leave a step behind, or undo would seem to do nothing.
        QCOMPARE(Stack(program).count(), steps);
        ExpectCalculated(table, program.module->State());
        // A figure taken clears it.
        Type(table, 1, PipeWindow::Length, QStringLiteral("250"));
        QVERIFY(problem->isHidden());
    }

    void ASplitGivesTwoSectionsOfTheSameTaperAndJoinsBack() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        const int steps = Stack(program).count();
        Choose(program, "Sections", 2, PipeWindow::Name);
        // The place is measured from the start of the chosen section, not from the port.
        program.In<NumberSpinBox>(window, "SplitAt")->setValue(40);
        Press(program, "Split");
        QCOMPARE(Stack(program).count(), steps + 1);
        QCOMPARE(table->Rows(), 8);
        QCOMPARE(Cell(table, 2, PipeWindow::Name), QStringLiteral("L23a"));
        QCOMPARE(Cell(table, 3, PipeWindow::Name), QStringLiteral("L23b"));
        QCOMPARE(Cell(table, 4, PipeWindow::Name), QStringLiteral("L34"));
        // The diameter at the cut lies on the straight line between the ends. With 53.1 to 66.9 mm
        // over 214.1 mm, a cut at 40 mm gives 53.1 + 13.8 * 40 / 214.1, shown as 55.7.
        const double middle = s.D2 + (s.D3 - s.D2) * 40 / s.L23;
        QCOMPARE(Cell(table, 2, PipeWindow::Length), Shown(40));
        QCOMPARE(Cell(table, 3, PipeWindow::Length), Shown(s.L23 - 40));
        QCOMPARE(Cell(table, 2, PipeWindow::EndDiameter), Shown(middle));
        QCOMPARE(Cell(table, 3, PipeWindow::StartDiameter), Shown(middle));
        QCOMPARE(Cell(table, 3, PipeWindow::EndDiameter), Shown(s.D3));
        // The calculation split the same way: nothing the builder typed.
        QCOMPARE(Cell(table, 2, PipeWindow::CalculatedEnd), Shown(middle));
        QVERIFY(!Bold(table, 2, PipeWindow::Length));
        const double taper = (s.D3 - s.D2) / s.L23;
        // Compares the unrounded sections, since tenths of a millimetre in the table would hide a
        // small kink. Both halves must have the slope of the whole.
        for (std::size_t k : {2u, 3u}) {
            const Section& part = window->Built()[k];
            QVERIFY(std::fabs((part.d2 - part.d1) / part.length - taper) < 1e-12);
        }
        // Each part then takes figures of its own: a diffuser in two stages.
        Type(table, 3, PipeWindow::StartDiameter, QString::number(std::round(middle) + 3));
        // Typing the start of L23b also marks the end of L23a: the two cells are one joint.
        QVERIFY(Bold(table, 2, PipeWindow::EndDiameter));
        QCOMPARE(Stack(program).count(), steps + 2);

        // Join takes the chosen part together with the one after it.
        Choose(program, "Sections", 2, PipeWindow::Name);
        Press(program, "Join");
        QCOMPARE(Stack(program).count(), steps + 3);
        // The diameter typed at the joint goes with the joint, so the pipe is the calculated one
        // again.
        ExpectCalculated(table, s);
        Undo(program);
        // One undo brings back both the two parts and the diameter typed between them.
        QCOMPARE(table->Rows(), 8);
        QVERIFY(Bold(table, 3, PipeWindow::StartDiameter));
    }

    void ResetsBringTheCalculationBack() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        auto* resetValue = program.In<QPushButton>(window, "ResetValue");
        auto* resetAll = program.In<QPushButton>(window, "ResetAll");
        // Nothing has been typed yet, so there is nothing to reset.
        QVERIFY(!resetAll->isEnabled());
        Type(table, 1, PipeWindow::Length, QStringLiteral("250"));
        Type(table, 4, PipeWindow::EndDiameter, QStringLiteral("130"));
        const int steps = Stack(program).count();
        Choose(program, "Sections", 1, PipeWindow::CalculatedLength);
        QVERIFY(!resetValue->isEnabled());  // not a figure the builder typed
        Choose(program, "Sections", 1, PipeWindow::Length);
        Press(program, "ResetValue");
        QCOMPARE(Stack(program).count(), steps + 1);
        QCOMPARE(Cell(table, 1, PipeWindow::Length), Shown(s.L12));
        QVERIFY(!Bold(table, 1, PipeWindow::Length));
        QVERIFY(!resetValue->isEnabled());
        // ResetValue clears the chosen figure alone; the other typed one stays.
        QCOMPARE(Cell(table, 4, PipeWindow::EndDiameter), QStringLiteral("130"));
        Press(program, "ResetAll");
        QCOMPARE(Stack(program).count(), steps + 2);
        ExpectCalculated(table, s);
        QVERIFY(!resetAll->isEnabled());
        // Takes back ResetAll only. The length of L12 was reset by a step before it, so just the
        // diameter returns, on both sides of its joint.
        Undo(program);
        QCOMPARE(Cell(table, 4, PipeWindow::EndDiameter), QStringLiteral("130"));
        QCOMPARE(Cell(table, 5, PipeWindow::StartDiameter), QStringLiteral("130"));
    }

    void ARecalculationMovesWhatWasLeftAloneAndShowsWhereThePipeDiffers() {
        Program program;
        PipeWindow* window = Open(program);
        PipeTableModel* table = Table(program, "Sections");
        Type(table, 6, PipeWindow::Length, QStringLiteral("120"));
        // Typed into the inputs window without a calculation, which makes the results stale.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        // Stale: said, and the figures from the results greyed.
        QCOMPARE(window->Reason(), QStringLiteral("Inputs changed: press Calculate"));
        QVERIFY(!program.In<QGroupBox>(window, "SectionsBox")->isEnabled());
        QVERIFY(!program.In<QGroupBox>(window, "Checks")->isEnabled());
        QVERIFY(!program.In<QLabel>(window, "Reason")->isHidden());
        program.Calculate();
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(program.In<QGroupBox>(window, "SectionsBox")->isEnabled());
        const DesignState s = program.module->State();
        // Shows that the new input reached the results; otherwise the comparisons below could pass
        // on the old figures.
        QCOMPARE(s.r, 9000.0);
        const auto expected = Sections(s);
        // Stops before row 6, the one length that was typed: the other six follow the new
        // calculation.
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(Cell(table, k, PipeWindow::Length), Shown(expected[k].length));
        }
        QCOMPARE(Cell(table, 6, PipeWindow::Length), QStringLiteral("120"));
        QCOMPARE(Cell(table, 6, PipeWindow::CalculatedLength), Shown(s.L67));
        // The tip quotes the new calculated length, not the one that held when 120 was typed.
        QCOMPARE(Tip(table, 6, PipeWindow::Length),
                 QStringLiteral("Changed from the calculated %1 mm").arg(Shown(s.L67)));
        double total = 0;
        for (const Expected& e : expected) {
            total += e.length;
        }
        // One typed length replaces one calculated length in the total. For a pipe of 1450.5 mm
        // with L67 at 280.7, typing 120 gives 1450.5 - 280.7 + 120 = 1289.8 mm.
        QCOMPARE(program.In<QLabel>(window, "Differences")->text(),
                 QStringLiteral("Changed from the calculation: 1 figure typed (bold). %1 mm "
                                "along the centreline, calculated %2 mm.")
                     .arg(Shown(total - s.L67 + 120), Shown(total)));
    }

    void AFaultedRunLeavesTheLastValidSectionsGreyedWithItsReason() {
        Program program;
        Form2& results = program.StartEditMode();
        // Opened from the menu directly, because Open would run another calculation on top of the
        // edit mode.
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        PipeWindow* window = program.module->PipeView();
        QVERIFY(window != nullptr);
        // A copy, as the expected figures have to outlive the run that fails.
        const DesignState before = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        QLineEdit* tuned = program.ResultField("Text16");
        results.activateWindow();
        // The field is worked with real clicks and keys, so its window has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&results));
        program.Click(tuned);
        // The field holds the tuned length, and zero there makes the calculation of D2 divide by
        // zero.
        program.TypeOver(tuned, QStringLiteral("0"));
        QCOMPARE(window->Reason(), QStringLiteral("D2 could not be calculated: division by zero."));
        QVERIFY(!program.In<QGroupBox>(window, "SectionsBox")->isEnabled());
        // Greyed but not emptied: the table still shows the last run that succeeded.
        ExpectCalculated(table, before);
        // The next run without a fault is followed.
        QTest::keyClicks(tuned, QStringLiteral("9"));  // "09"
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(program.In<QGroupBox>(window, "SectionsBox")->isEnabled());
        // The 9 was added after the 0, and "09" reads as 9.
        QCOMPARE(program.module->State().Lt, 9.0);
        ExpectCalculated(table, program.module->State());
    }

    void ABendCutsThePipeIntoSegmentsCountedFromItsCuts() {
        Program program;
        Open(program);
        const DesignState s = program.module->State();
        const std::vector<double> joints = Joints(s);
        const double belly = joints[3] + s.L45 / 2;
        // The four cuts in the belly add four segments. The mitre on a joint adds none, as the
        // pipe is already parted there. The three cuts over 60 mm lie 20 mm before the joint, on
        // it and 20 mm after it, so two are added.
        const struct {
            const char* what;
            double at;
            int cuts;
            double length;
        } cases[] = {
            {"four cuts in the belly", belly, 4, 100},
            {"a mitre on the joint of L12 and L23", joints[1], 1, 0},
            {"three cuts across the joint of L34 and L45", joints[3], 3, 60},
        };
        for (const auto& c : cases) {
            qInfo("%s", c.what);
            AddBend(program, c.at, 30, c.cuts, c.length);
            int inside = 0;
            for (const double place : CutPlaces(c.at, c.cuts, c.length)) {
                // The cuts and the joints come from different sums, so equal places may differ in
                // their last bits.
                const bool onJoint = std::any_of(joints.begin(), joints.end(), [&](double j) {
                    return std::fabs(j - place) <= 1e-6;
                });
                inside += onJoint ? 0 : 1;
            }
            PipeTableModel* segments = Table(program, "Segments");
            // Each cut inside a section makes one segment more than the seven of an uncut pipe.
            QCOMPARE(segments->Rows(), 7 + inside);
            PipeTableModel* bends = Table(program, "Bends");
            QCOMPARE(Cell(bends, 0, PipeWindow::Cuts), QString::number(c.cuts));
            Press(program, "RemoveBend");
            QCOMPARE(bends->Rows(), 0);
            QCOMPARE(segments->Rows(), 7);
        }
        // The belly's cuts name its five segments. Added, then four figures typed, other than
        // the new bend's: five steps, which undo takes back one by one.
        const int steps = Stack(program).count();
        AddBend(program, belly, 40, 4, 100);
        QCOMPARE(Stack(program).count(), steps + 5);
        PipeTableModel* segments = Table(program, "Segments");
        for (int k = 1; k <= 5; ++k) {
            // Rows 0 to 3 are the uncut L01 to L34, so piece k of L45 is in row 3 + k.
            QCOMPARE(Cell(segments, 3 + k, 0), QStringLiteral("L45-%1").arg(k));
        }
        PipeTableModel* bends = Table(program, "Bends");
        Undo(program);
        QCOMPARE(Cell(bends, 0, PipeWindow::Angle), QStringLiteral("30"));
        // The place is still the typed one, shown to 15 digits and not rounded to tenths like a
        // calculated figure.
        QCOMPARE(Cell(bends, 0, PipeWindow::At), QString::number(belly, 'g', 15));
        Undo(program);
        QVERIFY(Cell(bends, 0, PipeWindow::At) != QString::number(belly, 'g', 15));
        // From here on each undo uncovers a figure the button gave the new bend: its place, then 3
        // cuts, then 90 mm. The one before it uncovered 30 degrees.
        QCOMPARE(Cell(bends, 0, PipeWindow::Cuts), QStringLiteral("4"));
        Undo(program);
        QCOMPARE(Cell(bends, 0, PipeWindow::Cuts), QStringLiteral("3"));
        QCOMPARE(Cell(bends, 0, PipeWindow::BendLength), QStringLiteral("100"));
        Undo(program);
        QCOMPARE(Cell(bends, 0, PipeWindow::BendLength), QStringLiteral("90"));
        Undo(program);
        QCOMPARE(bends->Rows(), 0);
        QCOMPARE(segments->Rows(), 7);
    }

    // Bends from points...: an L of points, 600 mm along and then 1000 mm up, with a radius
    // of 50 mm, replaces the bend typed before with one of 90 degrees up in nine cuts of 10,
    // whose arc starts 50 mm before the corner and spreads 9 * 2 * 50 tan(5) mm; one step,
    // which undo takes back. A bad file is refused in the message line and changes nothing.
    void BendsFromPointsReplaceTheBendsAsOneStep() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        const double belly = Joints(s)[3] + s.L45 / 2;
        AddBend(program, belly, 40, 4, 100);
        // A copy, to be compared after the refused file and again after the last undo.
        const std::vector<Bend> before = program.module->Session().PipeInUse().bends;
        QCOMPARE(before.size(), std::size_t{1});
        const QString points = QDir::current().filePath(QStringLiteral("l.csv"));
        QVERIFY(Write(points, "x,y,z\n0,0,0\n600,0,0\n600,1000,0\n"));
        const QString bad = QDir::current().filePath(QStringLiteral("bad.csv"));
        QVERIFY(Write(bad, "x,y,z\n0,0,0\n600,0,up\n"));
        auto* problem = program.In<QLabel>(window, "EditProblem");
        const int steps = Stack(program).count();

        program.desktop.openAnswers = {bad};
        Press(program, "BendsFromPoints");
        // Rows are counted with the heading, so the second point is row 3.
        QCOMPARE(problem->text(), QStringLiteral("bad.csv: Row 3, z: \"up\" is not a number."));
        QVERIFY(!problem->isHidden());
        QCOMPARE(Stack(program).count(), steps);
        QCOMPARE(program.module->Session().PipeInUse().bends, before);
        // A cancelled dialog changes nothing either.
        Press(program, "BendsFromPoints");
        QCOMPARE(Stack(program).count(), steps);

        program.In<NumberSpinBox>(window, "BendRadius")->setValue(50);
        program.desktop.openAnswers = {points};
        Press(program, "BendsFromPoints");
        QVERIFY(problem->isHidden());
        QCOMPARE(program.desktop.openRequests.back().filters,
                 QStringList{QStringLiteral("Points as CSV (*.csv)")});
        // Setting the radius made no step of its own; the import is the only one.
        QCOMPARE(Stack(program).count(), steps + 1);
        QCOMPARE(Stack(program).undoText(), QStringLiteral("Bends from points"));
        const std::vector<Bend> bends = program.module->Session().PipeInUse().bends;
        QCOMPARE(bends.size(), std::size_t{1});
        // 90 degrees at no more than 10 a cut makes nine cuts, each turning 5 degrees to either
        // side: 9 * 2 * 50 * tan 5 is about 78.74 mm.
        const double length = 9 * 2 * 50 * std::tan(5 * std::numbers::pi / 180);
        QVERIFY(std::fabs(bends[0].angle - 90) < 1e-9);
        QVERIFY(std::fabs(bends[0].direction) < 1e-9);
        QCOMPARE(bends[0].cuts, 9);
        QVERIFY(std::fabs(bends[0].length - length) < 1e-9);
        // The bend's place is its middle, half its length after the 550 mm where the arc starts,
        // about 589.37 mm.
        QVERIFY(std::fabs(bends[0].at - (600 - 50 + length / 2)) < 1e-9);
        QCOMPARE(Table(program, "Bends")->Rows(), 1);

        // A coarser largest cut: three cuts of 30 degrees over 3 * 2 * 50 tan(15) mm.
        program.In<NumberSpinBox>(window, "PathLargestCut")->setValue(30);
        program.desktop.openAnswers = {points};
        Press(program, "BendsFromPoints");
        const Bend coarse = program.module->Session().PipeInUse().bends.at(0);
        QCOMPARE(coarse.cuts, 3);
        // About 80.38 mm, longer than with nine cuts, because fewer and straighter pieces stand
        // further off the arc.
        QVERIFY(std::fabs(coarse.length - 3 * 2 * 50 * std::tan(15 * std::numbers::pi / 180)) <
                1e-9);
        Undo(program);

        // The first undo took back the coarse import; this one takes back the fine one, and the
        // typed bend returns.
        Undo(program);
        QCOMPARE(program.module->Session().PipeInUse().bends, before);
        // index() and not count(), since the undone steps stay on the stack for redo.
        QCOMPARE(Stack(program).index(), steps);
    }

    // A bend is given by its cuts or by the largest turn of one cut: the figure typed is bold,
    // the other follows from it, and each change is one step.
    void ABendIsGivenByItsCutsOrItsLargestCut() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        AddBend(program, Joints(s)[3] + s.L45 / 2, 40, 4, 100);
        PipeTableModel* bends = Table(program, "Bends");
        PipeTableModel* segments = Table(program, "Segments");
        // Follows from the cuts: 40 degrees over 4 is 10 each.
        QCOMPARE(Cell(bends, 0, PipeWindow::LargestCut), QStringLiteral("10"));
        QVERIFY(bends->Cell(0, PipeWindow::Cuts).typed);
        QVERIFY(!bends->Cell(0, PipeWindow::LargestCut).typed);

        const int steps = Stack(program).count();
        Type(bends, 0, PipeWindow::LargestCut, QStringLiteral("15"));
        const Bend byCut = program.module->Session().PipeInUse().bends.at(0);
        // Zero cuts stored means that the number is worked out from largestCut, so it would change
        // with the angle.
        QCOMPARE(byCut.cuts, 0);
        QCOMPARE(byCut.largestCut, 15.0);
        QCOMPARE(Cell(bends, 0, PipeWindow::Cuts), QStringLiteral("3"));  // 40 / 15 up
        QVERIFY(bends->Cell(0, PipeWindow::LargestCut).typed);
        QVERIFY(!bends->Cell(0, PipeWindow::Cuts).typed);
        // 40 / 15 = 2.67 is rounded up, as two cuts would turn 20 degrees each, and three cuts add
        // three segments.
        QCOMPARE(segments->Rows(), 7 + 3);

        Type(bends, 0, PipeWindow::Cuts, QStringLiteral("2"));
        QCOMPARE(program.module->Session().PipeInUse().bends.at(0).cuts, 2);
        // 40 over 2 cuts; typing the cuts turns the largest cut back into the figure that follows.
        QCOMPARE(Cell(bends, 0, PipeWindow::LargestCut), QStringLiteral("20"));
        QCOMPARE(Stack(program).count(), steps + 2);
        Undo(program);
        // Compares the whole bend, so undo must also restore which of the two figures was the
        // given one.
        QCOMPARE(program.module->Session().PipeInUse().bends.at(0), byCut);

        Type(bends, 0, PipeWindow::LargestCut, QStringLiteral("0"));
        QVERIFY(!program.In<QLabel>(window, "EditProblem")->isHidden());
        // The refused zero leaves the bend as it was.
        QCOMPARE(program.module->Session().PipeInUse().bends.at(0), byCut);
    }

    // The clearance the checks want is the builder's, one step, and goes with the design.
    void TheClearanceIsTheBuildersAndTheChecksFollowIt() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        // Three mitres of 90 degrees, the same way, 100 and 150 mm apart, bring the cones down
        // behind the port, some 90 mm behind it less their radii and the header's.
        const double first = Joints(s)[0] / 2;
        // The first mitre is in the middle of the header; places are measured along the
        // centreline, so the next two are 100 and 250 mm further on.
        AddBend(program, first, 90, 1, 0);
        AddBend(program, first + 100, 90, 1, 0);
        AddBend(program, first + 250, 90, 1, 0);
        // Looks for the clearance quoted in a warning, which tells apart warnings made at
        // different settings. Warnings() is asked anew at each call, so it follows every change.
        auto within = [&](double clearance) {
            const QString said = QStringLiteral("(clearance %1 mm)").arg(clearance);
            const QStringList warnings = window->Warnings();
            return std::any_of(warnings.begin(), warnings.end(),
                               [&](const QString& w) { return w.contains(said); });
        };
        QVERIFY(!within(5));
        const int steps = Stack(program).count();
        // Setting the box is enough: the change reaches the design and the checks without a
        // button.
        program.In<NumberSpinBox>(window, "Clearance")->setValue(80);
        QCOMPARE(Stack(program).count(), steps + 1);
        QCOMPARE(Stack(program).undoText(), QStringLiteral("Clearance change"));
        QCOMPARE(program.module->Session().PipeInUse().clearance, 80.0);
        QVERIFY2(within(80), qPrintable(window->Warnings().join(QLatin1Char('\n'))));
        Undo(program);
        // The box itself must follow the undo, not only the stored figure.
        QCOMPARE(program.In<NumberSpinBox>(window, "Clearance")->value(), kClearance);
        QVERIFY(!within(80));
    }

    void ANewBendLiesWithinOneSectionBeyondTheLastBend() {
        Program program;
        PipeWindow* window = Open(program);
        const std::vector<double> joints = Joints(program.module->State());
        PipeTableModel* bends = Table(program, "Bends");
        double end = 0;
        // Two rounds: the first bend has only the port before it, the second has to find room
        // beyond the first.
        for (int k = 0; k < 2; ++k) {
            Press(program, "AddBend");
            const double at = Cell(bends, k, PipeWindow::At).toDouble();
            const double half = Cell(bends, k, PipeWindow::BendLength).toDouble() / 2;
            // half is half the bend's length, so this compares the new bend's beginning with the
            // end of the last one.
            QVERIFY(at - half >= end);
            // 15 mm is the shortest segment the design checks accept. A joint nearer than that to
            // either end of the bend, or inside it, fails.
            QVERIFY(std::none_of(joints.begin(), joints.end(), [&](double joint) {
                return joint > at - half - 15 && joint < at + half + 15;
            }));
            end = at + half;
        }
        QVERIFY2(window->Warnings().isEmpty(), qPrintable(window->Warnings().join(QChar('\n'))));
    }

    void SaveCsvWritesTheSegmentsTable() {
        Program program;
        Open(program);
        const DesignState s = program.module->State();
        const std::vector<double> joints = Joints(s);
        const double belly = joints[3] + s.L45 / 2;
        AddBend(program, belly, 40, 4, 100);
        program.desktop.saveAnswers = {QDir::current().filePath(QStringLiteral("bent"))};
        Press(program, "SaveSegments");
        QVERIFY(program.desktop.messages.empty());
        const QList<QByteArray> lines =
            Contents(QDir::current().filePath(QStringLiteral("bent.csv"))).split('\n');
        QCOMPARE(lines.front(),
                 QByteArray("segment,section,start_mm,end_mm,d_start_mm,d_end_mm,tilt_start_deg,"
                            "tilt_end_deg,edge_start_mm,edge_end_mm,generator_min_mm,"
                            "generator_max_mm"));
        PipeTableModel* segments = Table(program, "Segments");
        // With 11 segments the text splits into 13 lines, the last one empty because the file ends
        // in a line break.
        QCOMPARE(lines.size(), segments->Rows() + 2);  // the header, and the last line's end
        QVERIFY(lines.back().isEmpty());
        // The belly's segments start at its joint and at each cut, exactly.
        std::vector<double> starts{joints[3]};
        // The first cut ends piece 1 and starts piece 2, so the joint and the four cuts are the
        // starts of the five pieces in order.
        for (const double cut : CutPlaces(belly, 4, 100)) {
            starts.push_back(cut);
        }
        for (int k = 0; k < 5; ++k) {
            const QList<QByteArray> fields = lines[5 + k].split(',');
            QCOMPARE(fields[0], QStringLiteral("L45-%1").arg(k + 1).toLatin1());
            QCOMPARE(QString::fromLatin1(fields[0]), Cell(segments, 4 + k, 0));
            // The file keeps full precision where the table rounds, which allows so narrow a
            // limit.
            QVERIFY(std::fabs(fields[2].toDouble() - starts[static_cast<std::size_t>(k)]) < 1e-9);
            // Every cut of a bend of 40 degrees in 4 is tilted half of its 10 degrees.
            QVERIFY(std::fabs(fields[7].toDouble() - (k < 4 ? 5.0 : 0.0)) < 1e-9);
        }
    }

    // The window tests run without the STEP writer beside them: Save STEP... tells the files
    // it looked for, writes nothing, and the window goes on.
    void SaveStepWithoutTheWriterTellsTheFilesLookedFor() {
        Program program;
        PipeWindow* window = Open(program);
        program.desktop.saveAnswers = {QDir::current().filePath(QStringLiteral("plain"))};
        Press(program, "SaveStep");
        QCOMPARE(program.desktop.messages.size(), std::size_t(1));
        const QString text = program.desktop.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("plain.step")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the STEP writer is not installed")), qPrintable(text));
        // The writer is looked for beside the program, and the full path is told so that the user
        // knows where it belongs.
        QVERIFY2(text.contains(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/libostivo_step.so")),
                 qPrintable(text));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("plain.step"))));
        QVERIFY(window->isVisible());
        // Queued again because the failed save used up the first answer.
        program.desktop.saveAnswers = {QDir::current().filePath(QStringLiteral("plain"))};
        Press(program, "SaveSegments");
        // Still the one message of the failed STEP save: the CSV file was written without another.
        QCOMPARE(program.desktop.messages.size(), std::size_t(1));
        QVERIFY(QFile::exists(QDir::current().filePath(QStringLiteral("plain.csv"))));
    }

    void DesignChecksTellSteepCutsShortSegmentsAndOverlappingBends() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        const std::vector<double> joints = Joints(s);
        // Whole millimetres, so that the places in the expected messages are written without
        // decimals.
        const double belly = std::round(joints[3] + s.L45 / 2);
        const double cone = std::round(joints[1]) + 10;  // 10 mm or so into L23
        // A mitre shares its angle between the two faces, so 50 degrees tilts the cut 25. The cut
        // in L23 leaves a piece of 9.5 to 10.5 mm. The two bends reach from -45 to 45 and from 10
        // to 70 mm about the belly's middle, and so overlap from 10 to 45.
        const struct {
            const char* what;
            std::vector<std::array<double, 4>> bends;  // at, angle, cuts, length
            QString message;
        } cases[] = {
            {"a single mitre of 50 degrees", {{belly, 50, 1, 0}},
             QStringLiteral("The cut at %1 mm (bend 1) is tilted 25 degrees, more than 22.5.")
                 .arg(belly)},
            {"a single mitre of 30 degrees close to a joint", {{cone, 30, 1, 0}},
             QStringLiteral("Segment L23-1 is %1 mm long, shorter than 15 mm.")
                 .arg(Shown(cone - joints[1]))},
            {"two bends over one stretch", {{belly, 30, 3, 90}, {belly + 40, 20, 2, 60}},
             QStringLiteral("Bend 1 (%1 to %2 mm) overlaps bend 2 (%3 to %4 mm).")
                 .arg(belly - 45)
                 .arg(belly + 45)
                 .arg(belly + 10)
                 .arg(belly + 70)},
        };
        for (const auto& c : cases) {
            qInfo("%s", c.what);
            for (const auto& b : c.bends) {
                AddBend(program, b[0], b[1], static_cast<int>(b[2]), b[3]);
            }
            QVERIFY2(window->Warnings().contains(c.message),
                     qPrintable(window->Warnings().join(QLatin1Char('\n'))));
            // The label shows the same warning as the list, with a bullet before it.
            QVERIFY(program.In<QLabel>(window, "Warnings")
                        ->text()
                        .contains(QStringLiteral("\u2022 ") + c.message));
            // Each case must start without bends, or the numbers in the messages and the overlaps
            // would be those of earlier ones. Row 0 is chosen anew because the removal took the
            // chosen row away.
            while (Table(program, "Bends")->Rows() > 0) {
                Choose(program, "Bends", 0, PipeWindow::At);
                Press(program, "RemoveBend");
            }
            QVERIFY(!window->Warnings().contains(c.message));
        }
        // A single mitre of 30 degrees in the belly's middle is nothing odd.
        AddBend(program, belly, 30, 1, 0);
        // The stinger check depends on the calculated diameters and not on the bends, so its
        // warning is allowed here.
        for (const QString& warning : window->Warnings()) {
            QVERIFY2(warning.startsWith(QLatin1String("The stinger")), qPrintable(warning));
        }
    }

    void TheStingerIsCheckedAgainstTheHeaderAndNothingIsChanged() {
        Program program;
        PipeWindow* window = Open(program);
        const DesignState s = program.module->State();
        PipeTableModel* table = Table(program, "Sections");
        // The empty string stands for no warning of this kind.
        auto stingerWarning = [&] {
            for (const QString& warning : window->Warnings()) {
                if (warning.startsWith(QLatin1String("The stinger's diameter is "))) {
                    return warning;
                }
            }
            return QString();
        };
        // The share in per cent, rounded to a tenth as the message gives it: 22.6 of 40.7 mm is
        // 55.5 %, within the limits.
        const double calculated = std::round(1000.0 * s.D5 / s.D1) / 10;
        QCOMPARE(stingerWarning().isEmpty(), calculated >= 55 && calculated <= 62);
        const struct {
            double share;  // of the header's diameter
            bool warned;
        } cases[] = {{0.5, true}, {0.58, false}, {0.66, true}};
        for (const auto& c : cases) {
            // Tenths of a millimetre, as a builder would type them. For a header of 40.7 mm, 0.58
            // gives 23.6 mm, which is 58 %, and 0.66 gives 26.9 mm, which is 66.1 %.
            const double d = std::round(10 * s.D1 * c.share) / 10;
            // Both ends are typed to keep the stinger a straight tube; its start is also the end
            // of L56.
            Type(table, 6, PipeWindow::StartDiameter, QString::number(d));
            Type(table, 6, PipeWindow::EndDiameter, QString::number(d));
            // Worked out again from the rounded diameter, since the message speaks of the pipe as
            // typed and not of the share aimed at.
            const double percent = std::round(1000 * d / s.D1) / 10;
            if (c.warned) {
                QCOMPARE(stingerWarning(),
                         QStringLiteral("The stinger's diameter is %1 % of the header's (%2 mm "
                                        "against %3 mm); builders keep it between 55 and 62 %.")
                             .arg(QString::number(percent), QString::number(d), Shown(s.D1)));
            } else {
                QVERIFY2(stingerWarning().isEmpty(), qPrintable(stingerWarning()));
            }
            // The check changes no figure: the header is the calculated one.
            QCOMPARE(Cell(table, 0, PipeWindow::StartDiameter), Shown(s.D1));
            QCOMPARE(Cell(table, 6, PipeWindow::Length), Shown(s.L67));
        }
    }
};

}  // namespace ostivo

// Each private slot runs as a test of its own under the application made here; the helpers are
// declared under plain private and so are not run.
QTEST_MAIN(ostivo::PipeWindowTest)
#include "PipeWindowTest.moc"
