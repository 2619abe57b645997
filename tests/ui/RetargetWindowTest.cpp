// The retarget window through the program: Tools > Retarget... after Calculate, the band started
// at the design's acoustic working band and the header, the belly and the baffle cone checked
// with bounds of 15 % either way; a short search with progress and its answer beside the
// original's, offered as a variant and as a design file; Cancel; refusals in words; and the
// answer marked as another design's once the design changes. The design searched runs a coarse
// simulation of its own (100 cells) to keep the searches short.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>

#include "DesignSession.h"
#include "Program.h"
#include "RetargetWindow.h"
#include "SimulationCase.h"
#include "TestFiles.h"

namespace ostivo {

// Drives the retarget window as a person would, from the menu entry to a saved answer. Open
// prepares a calculated design with a cheap simulation, Choose narrows the search to one dimension
// and a budget, and Run starts it. The search goes on while the event loop runs, so tests wait
// with the QTRY macros before reading the answer. Dimensions, RowOf and StatusOf read the window
// back by object name and row key.
class RetargetWindowTest : public QObject {
    Q_OBJECT

  private:
    // The order matters: the menu entry is greyed until Calculate, and the coarse settings must be
    // in the session before a search reads them.
    static RetargetWindow* Open(Program& program) {
        program.Calculate();
        SimulationInputs coarse;
        coarse.settings.cells = 100;
        coarse.sweepCount = 9;
        program.module->Session().SetSimulationInputs(coarse);
        program.In<QAction>(&program.input(), "mnuRetarget")->trigger();
        RetargetWindow* window = program.module->RetargetView();
        // The QVERIFY macros return without a value, so they cannot be used in a function that
        // returns a pointer; qFatal ends the run instead.
        if (window == nullptr || !window->isVisible()) {
            qFatal("Tools > Retarget... opened no window");
        }
        return window;
    }
    static QTableWidget* Dimensions(Program& program) {
        return program.In<QTableWidget>(program.module->RetargetView(), "Dimensions");
    }
    // Only `key` checked, the budget `budget`.
    static void Choose(Program& program, const QString& key, int budget) {
        QTableWidget* table = Dimensions(program);
        for (int row = 0; row < table->rowCount(); ++row) {
            const bool on = table->item(row, RetargetWindow::Dimension)->text() == key;
            // Every row is set, not just the wanted one, because the window opens with several
            // dimensions already checked.
            table->item(row, RetargetWindow::Vary)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        program.In<QSpinBox>(program.module->RetargetView(), "Budget")->setValue(budget);
    }
    // Gives -1 when no row has the key. QTableWidget::item returns null for that row, so callers
    // that use the result directly rely on the key being in the table.
    static int RowOf(QTableWidget* table, const QString& key) {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, RetargetWindow::Dimension)->text() == key) {
                return row;
            }
        }
        return -1;
    }
    // A hidden label counts as no message, so comparing with an empty string checks that nothing
    // is shown to the person.
    static QString StatusOf(Program& program) {
        auto* status = program.In<QLabel>(program.module->RetargetView(), "Status");
        return status->isVisible() ? status->text() : QString();
    }

  private slots:
    void ToolsRetargetIsGreyedUntilACalculationAndStartsAtTheWorkingBand() {
        Program program;
        QAction* entry = program.In<QAction>(&program.input(), "mnuRetarget");
        QVERIFY(!entry->isEnabled());
        RetargetWindow* window = Open(program);
        QVERIFY(entry->isEnabled());
        const DesignState& s = program.module->State();
        // The expected band is worked out here from the state, apart from the window. std::get
        // throws if the reading gave something other than a case, which fails the test.
        auto read = ReadSimulationCase(s, SectionsOf(s), TuningSettings{}, ".");
        const SimulationCase& run = std::get<SimulationCase>(read);
        const auto band = BandAt(run, run.acoustic.gasTemperature);
        QVERIFY(band.has_value());
        // The spin boxes hold whole rpm, so the band's edges are rounded to the nearest one before
        // comparing.
        QCOMPARE(program.In<QSpinBox>(window, "BandLow")->value(),
                 static_cast<int>(std::lround(band->low)));
        QCOMPARE(program.In<QSpinBox>(window, "BandHigh")->value(),
                 static_cast<int>(std::lround(band->high)));
        QTableWidget* table = Dimensions(program);
        // L12 is the counterexample: it has a row and bounds like the others but starts unchecked.
        for (const auto& [key, value] :
             {std::pair{"L01", s.L01}, {"L45", s.L45}, {"L56", s.L56}, {"L12", s.L12}}) {
            const int row = RowOf(table, QLatin1String(key));
            QVERIFY2(row >= 0, key);
            const bool varied = QLatin1String(key) != QLatin1String("L12");
            QCOMPARE(table->item(row, RetargetWindow::Vary)->checkState() == Qt::Checked, varied);
            // Bounds are kept to three decimals. A header of 117 mm, for example, gives 99.45 as
            // the low bound and 134.55 as the high one.
            QCOMPARE(table->item(row, RetargetWindow::Low)->text().toDouble(),
                     std::round(value * 0.85 * 1000) / 1000);
            QCOMPARE(table->item(row, RetargetWindow::High)->text().toDouble(),
                     std::round(value * 1.15 * 1000) / 1000);
        }
        // The pipe as built changes: its figures follow, the checks stay.
        BuiltPipe built;
        // One part of 200 mm replaces the calculated L67. Its low bound must be worked out anew
        // from that length: 200 x 0.85 = 170.
        built.changes.sections = {{"L67", {{1, 200.0, std::nullopt}}}};
        program.module->Session().SetPipe(built, QStringLiteral("Length change"));
        const int stinger = RowOf(table, QStringLiteral("L67"));
        QCOMPARE(table->item(stinger, RetargetWindow::Value)->text(), QStringLiteral("200 mm"));
        QCOMPARE(table->item(stinger, RetargetWindow::Low)->text(), QStringLiteral("170"));
        QCOMPARE(table->item(RowOf(table, QStringLiteral("L01")), RetargetWindow::Vary)
                     ->checkState(),
                 Qt::Checked);
        // Run needs just a request, while keeping and saving need an answer, and no search has
        // been run yet.
        QVERIFY(program.In<QPushButton>(window, "Run")->isEnabled());
        QVERIFY(!program.In<QPushButton>(window, "KeepVariant")->isEnabled());
        QVERIFY(!program.In<QPushButton>(window, "SaveAs")->isEnabled());
    }

    // A search of the header: progress of the budget, the figures beside the original's, the
    // design found within its bound offered as a variant and written by Save as.
    void ASearchOffersTheBestDesignFound() {
        Program program;
        RetargetWindow* window = Open(program);
        // Four evaluations keep the search short. The checks below therefore ask for consistent
        // figures and bounds, not for a better pipe.
        Choose(program, QStringLiteral("L01"), 4);
        auto* progress = program.In<QProgressBar>(window, "Progress");
        program.In<QPushButton>(window, "Run")->click();
        // The click returns while the search is still going, so the buttons can be checked in
        // their running state before the wait begins.
        QVERIFY(window->Running());
        QVERIFY(!program.In<QPushButton>(window, "Run")->isEnabled());
        QVERIFY(program.In<QPushButton>(window, "Cancel")->isEnabled());
        // The macro keeps processing events while it waits, which lets progress and the end of the
        // search reach the window.
        QTRY_VERIFY_WITH_TIMEOUT(!window->Running(), 120000);
        QCOMPARE(StatusOf(program), QString());
        QCOMPARE(progress->maximum(), 4);
        // The bar's range is the budget, and its value is the number of evaluations actually made.
        QCOMPARE(progress->value(), window->Answer()->search.Evaluations());
        const RetargetResult& answer = *window->Answer();
        const double l01 = program.module->State().L01;
        for (const SearchTrial& trial : answer.search.trials) {
            // With one dimension varied, x[0] is the L01 of the trial. The limits are rounded as
            // in the table, and 1e-9 allows for floating point error at the very edge.
            QVERIFY(trial.x[0] >= std::round(l01 * 0.85 * 1000) / 1000 - 1e-9);
            QVERIFY(trial.x[0] <= std::round(l01 * 1.15 * 1000) / 1000 + 1e-9);
        }
        auto* figures = program.In<QTableWidget>(window, "Figures");
        // The last of the five rows is the varied dimension itself, with the original's length in
        // column 1.
        QCOMPARE(figures->rowCount(), 5);
        QVERIFY(figures->item(0, 0)->text().startsWith(QStringLiteral("mean brake power over")));
        QCOMPARE(figures->item(4, 0)->text(), QStringLiteral("L01, mm"));
        QCOMPARE(figures->item(4, 1)->text(), QString::number(l01, 'f', 3));

        // The spy must be connected before the click, or it would miss the signal.
        QSignalSpy kept(window, &RetargetWindow::variantFound);
        program.In<QPushButton>(window, "KeepVariant")->click();
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept[0][0].toString().startsWith(QStringLiteral("Retarget ")));
        const auto document = kept[0][1].value<DesignDocument>();
        QCOMPARE(document, answer.best);
        // The search changes the pipe and leaves the inputs alone, so the document found still
        // carries those of the session.
        QCOMPARE(document.inputs, program.module->Session().Document().inputs);
        // Kept in the design as one step of its history, as Edit > Keep as variant keeps one.
        const auto& variants = program.module->Session().Document().variants;
        QCOMPARE(variants.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(variants[0].name), kept[0][0].toString());
        QCOMPARE(DocumentOf(variants[0]).pipe, answer.best.pipe);
        program.module->Session().UndoStack().undo();
        QVERIFY(program.module->Session().Document().variants.empty());
        // Redo puts the variant back, which the next step needs: its name must be in the design
        // again for the second click to be refused.
        program.module->Session().UndoStack().redo();
        // A name the design has already is refused and told.
        const auto told = program.desktop.messages.size();
        program.In<QPushButton>(window, "KeepVariant")->click();
        // The count stays at one because the refused click sends no signal; the person gets one
        // message instead.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(program.desktop.messages.size(), told + 1);

        const QString path = QDir::current().filePath(QStringLiteral("found.ostivo"));
        // A file left by an earlier run could otherwise pass for the one written now.
        QFile::remove(path);
        // The answer to the save dialog must be waiting before the click that asks for it.
        program.desktop.saveAnswers.push_back(path);
        program.In<QPushButton>(window, "SaveAs")->click();
        QCOMPARE(Contents(path), DesignFileBytes(answer.best));

        // The design changes: the answer is of the design as it was.
        program.TypeOver(program.InputField("Text1"), QStringLiteral("25"));
        QVERIFY(StatusOf(program).contains(QStringLiteral("changed since this search")));
        QVERIFY(!program.In<QPushButton>(window, "KeepVariant")->isEnabled());
        QVERIFY(!program.In<QPushButton>(window, "SaveAs")->isEnabled());
    }

    void CancelStopsTheSearchWithTheBestFoundSoFar() {
        Program program;
        RetargetWindow* window = Open(program);
        // A budget of 200 leaves plenty of search to cut short once the first evaluation is in.
        Choose(program, QStringLiteral("L45"), 200);
        auto* progress = program.In<QProgressBar>(window, "Progress");
        program.In<QPushButton>(window, "Run")->click();
        // Waiting for one evaluation makes sure that the cancelled search has a best design to
        // report.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 1, 60000);
        program.In<QPushButton>(window, "Cancel")->click();
        // Cancel greys at once, but the search may need a little longer to stop, hence the second
        // wait.
        QVERIFY(!program.In<QPushButton>(window, "Cancel")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window->Running(), 60000);
        QCOMPARE(window->Answer()->search.end, SearchEnd::Cancelled);
        QVERIFY(window->Answer()->search.Evaluations() < 200);
        QVERIFY(program.In<QLabel>(window, "Best")->text().contains(QStringLiteral("cancelled")));
    }

    void AnUnsearchableRequestIsRefusedInWords() {
        Program program;
        RetargetWindow* window = Open(program);
        Choose(program, QStringLiteral("L01"), 4);
        program.In<QSpinBox>(window, "BandLow")->setValue(9000);
        program.In<QSpinBox>(window, "BandHigh")->setValue(8000);
        program.In<QPushButton>(window, "Run")->click();
        // A refused request starts no search, so this can be checked right after the click without
        // waiting.
        QVERIFY(!window->Running());
        QCOMPARE(StatusOf(program),
                 QStringLiteral("The band's low edge, 9000 rpm, must be below its high edge, "
                                "8000 rpm."));
        // The band is put in order first, so that the next refusal can come from the bound alone.
        program.In<QSpinBox>(window, "BandLow")->setValue(8000);
        program.In<QSpinBox>(window, "BandHigh")->setValue(9000);
        QTableWidget* table = Dimensions(program);
        // The design's own header is 117 mm, so a low bound of 120 leaves the starting design
        // outside the range to be searched.
        table->item(RowOf(table, QStringLiteral("L01")), RetargetWindow::Low)
            ->setText(QStringLiteral("120"));
        program.In<QPushButton>(window, "Run")->click();
        QVERIFY(!window->Running());
        // On failure the status itself is printed, since the condition alone would not show which
        // wording came instead.
        QVERIFY2(StatusOf(program).startsWith(QStringLiteral("The bound of L01, 120 to ")) &&
                     StatusOf(program).contains(QStringLiteral("excludes the design's 117")),
                 qPrintable(StatusOf(program)));
    }
};

}  // namespace ostivo

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(ostivo::RetargetWindowTest)
#include "RetargetWindowTest.moc"
