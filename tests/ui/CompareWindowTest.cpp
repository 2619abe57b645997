// Keep as variant and the comparison window, driven as a person drives them: a variant is one
// step of the history; the table's differences are those of the designs' own values files,
// worked out here; each design's curves are its own sweep run alone, to the bit; and a design
// file that cannot be added is told by its name and left out.
#include <qcustomplot.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <map>
#include <memory>
#include <set>

#include "CompareWindow.h"
#include "DesignCases.h"
#include "DesignFile.h"
#include "ParallelSweep.h"
#include "Program.h"
#include "ProgramRun.h"
#include "SimulationCase.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

// The seven inputs are texts in the order of the input fields. Index 2 is the speed in rpm, the
// field Text3, and it is the one the tests below alter. Pipe and tuning stay unset, so a test adds
// them where it needs them.
DesignDocument Default() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

// A sweep quick enough for a test: five speeds, a coarse pipe.
DesignDocument Quick(DesignDocument design, double from) {
    // The start of the sweep is a parameter so that two designs can have different speeds: a
    // window that ran one design's sweep for both would then be caught. The count of five is what
    // the sweep tests later expect of a whole curve.
    TuningSettings tuning;
    tuning.simulation.sweepCount = 5;
    tuning.simulation.sweepFrom = from;
    tuning.simulation.settings.cells = 100;
    design.tuning = tuning;
    return design;
}

std::optional<double> Number(const QJsonValue& value) {
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// A design's figures as `ostivo export --values` writes them, by key.
std::map<std::string, std::optional<double>> ValuesOf(const QString& design,
                                                      const QString& folder) {
    // The figures come from the program run as a separate process, so the window is judged against
    // the exported values and not against its own table. The "-" sends the file to standard
    // output, where it is read from.
    const ProgramRun run = RunProgram(QStringLiteral(OSTIVO_BINARY),
                                      {"export", design, "--values", "-"}, folder, {}, {}, 60);
    // Three parts of the file go into one map: quantities by their name, tuning figures by their
    // key, and sections by name and figure, such as "L67 length". These spellings have to match
    // the keys of the comparison's rows, which are looked up here.
    std::map<std::string, std::optional<double>> figures;
    const QJsonObject file = QJsonDocument::fromJson(run.out).object();
    for (const QJsonValue& q : file.value("quantities").toArray()) {
        figures[q["name"].toString().toStdString()] = Number(q["value"]);
    }
    const QJsonObject tuning = file.value("tuning").toObject();
    for (auto it = tuning.begin(); it != tuning.end(); ++it) {
        // The warnings are not a figure, so they have no row to be compared with.
        if (it.key() != QStringLiteral("Warnings")) {
            figures[it.key().toStdString()] = Number(it.value());
        }
    }
    for (const QJsonValue& s : file.value("sections").toArray()) {
        for (const char* figure : {"length", "d1", "d2"}) {
            figures[s["name"].toString().toStdString() + " " + figure] = Number(s[figure]);
        }
    }
    return figures;
}

// The design's sweep run alone, as the simulation tab runs it: its pipe as built and its own
// simulation settings.
std::vector<simulation::SpeedResult> OwnSweep(const DesignDocument& document) {
    // std::get throws when the design could not be calculated or its simulation case not read, so
    // a broken reference ends the test instead of giving an empty sweep to compare with.
    const auto calculated = CalculateDocument(document, ".");
    const DesignCase& c = std::get<DesignCase>(calculated);
    const TuningSettings tuning = document.tuning.value_or(TuningSettings{});
    const auto run = std::get<SimulationCase>(ReadSimulationCase(c.state, c.pipe, tuning, "."));
    return sweep::RunParallelSweep(run.pipe, run.engine, tuning.simulation.settings,
                                   SweepSpeedsFor(run, tuning.simulation), 1);
}

// Stricter than ==, and far stricter than QCOMPARE, which allows doubles a small relative
// difference. It also tells 0.0 from -0.0 and accepts a NaN of the same bits.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// The tests work the menus and buttons through Program. Answers to dialogs are put in the test
// desktop beforehand, and the prompts and messages it recorded are checked afterwards.
class CompareWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const char* name) const { return folder_->filePath(QLatin1String(name)); }

    static CompareWindow& OpenCompare(Program& program) {
        // The action is disabled until there is a design to compare, and triggering it then opens
        // nothing. Callers therefore calculate or open a design first.
        program.In<QAction>(&program.input(), "mnuCompare")->trigger();
        CompareWindow* window = program.module->CompareView();
        if (window == nullptr) {
            // QVERIFY leaves its function with a plain return, which does not compile where a
            // reference has to be returned, so a missing window aborts the run here.
            qFatal("no comparison window");
        }
        return *window;
    }

  private slots:
    void init() {
        // Runs before each test. Replacing the pointer deletes the former folder with its files,
        // so no test finds another's designs.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void KeepAsVariantIsOneStepOfTheHistory() {
        Program program;
        program.TypeOver(program.InputField("Text3"), QStringLiteral("8000"));
        // Counted after the typing, so that the typing's own steps are not taken for the
        // variant's.
        const int steps = program.module->Session().UndoStack().count();
        program.desktop.textAnswers = {QStringLiteral("Higher")};
        program.In<QAction>(&program.input(), "mnuKeepVariant")->trigger();
        QCOMPARE(program.desktop.textPrompts.size(), std::size_t{1});
        const DesignSession& session = program.module->Session();
        QCOMPARE(session.Document().variants.size(), std::size_t{1});
        // Nothing has been calculated at this point: the variant holds the inputs as they were
        // typed.
        QCOMPARE(session.Document().variants[0].inputs[2], std::string("8000"));
        QCOMPARE(program.module->Session().UndoStack().count(), steps + 1);
        QVERIFY(session.Modified());
        // One undo has to take the variant and leave the typed 8000. Were the two joined in one
        // step, the input would go back as well.
        program.module->Session().UndoStack().undo();
        QVERIFY(session.Document().variants.empty());
        QCOMPARE(session.Document().inputs[2], std::string("8000"));
        program.module->Session().UndoStack().redo();
        QCOMPARE(session.Document().variants.size(), std::size_t{1});
        QCOMPARE(session.Document().variants[0].name, std::string("Higher"));

        // A name taken is told and asked again; a cancel keeps nothing.
        program.desktop.textAnswers = {QStringLiteral("Higher")};
        program.In<QAction>(&program.input(), "mnuKeepVariant")->trigger();
        // One prompt came from the first variant. The second is answered with the taken name and
        // refused, and the third finds no answer left, which counts as a cancel: 1 + 2 = 3.
        QCOMPARE(program.desktop.textPrompts.size(), std::size_t{3});
        QCOMPARE(program.desktop.messages.back().text,
                 QStringLiteral("The design is not kept as a variant: there is a variant named "
                                "\"Higher\" already."));
        QCOMPARE(session.Document().variants.size(), std::size_t{1});
    }

    // The table's values are each design's own values file, and its differences and % are
    // worked out here from them.
    void TheTableIsTheDesignsValuesSideBySide() {
        // The designs differ in two ways, 7500 against 8000 rpm and the change to L67, so both the
        // quantities and the sections give differences that are not zero.
        DesignDocument faster = Default();
        faster.inputs[2] = "8000";
        faster.pipe = BuiltPipe{};
        faster.pipe->changes.sections = {{"L67", {{1, 200.0, std::nullopt}}}};
        // Both changed as built, so that both values files give every section.
        DesignDocument first = Default();
        first.pipe = BuiltPipe{};
        first.pipe->changes.sections = {{"L67", {{1, 250.0, std::nullopt}}}};
        QVERIFY(Write(Path("a.ostivo"), DesignFileBytes(first)));
        QVERIFY(Write(Path("b.ostivo"), DesignFileBytes(faster)));
        Program program;
        QVERIFY(!program.In<QAction>(&program.input(), "mnuCompare")->isEnabled());
        QVERIFY(program.module->OpenDesignFile(Path("a.ostivo")));
        QVERIFY(program.In<QAction>(&program.input(), "mnuCompare")->isEnabled());
        CompareWindow& window = OpenCompare(program);
        // Taken as the answer of the open dialog that AddDesign brings up.
        program.desktop.openAnswers = {Path("b.ostivo")};
        window.AddDesign();
        QVERIFY(program.desktop.messages.empty());

        const auto a = ValuesOf(QStringLiteral("a.ostivo"), folder_->path());
        const auto b = ValuesOf(QStringLiteral("b.ostivo"), folder_->path());
        QVERIFY(!a.empty() && !b.empty());
        const CompareTable& table = window.Table();
        QCOMPARE(table.designs, (std::vector<std::string>{"On screen", "b.ostivo"}));
        std::size_t both = 0;
        // A row has to belong to at least one of the two files. Where a file lacks the key, or has
        // it without a number, the cell must be empty, not zero.
        for (const CompareRow& row : table.rows) {
            const auto x = a.find(row.key);
            const auto y = b.find(row.key);
            QVERIFY2(x != a.end() || y != b.end(), row.key.c_str());
            QVERIFY2(row.values[0] == (x != a.end() ? x->second : std::nullopt), row.key.c_str());
            QVERIFY2(row.values[1] == (y != b.end() ? y->second : std::nullopt), row.key.c_str());
            std::optional<double> difference, percent;
            // The difference is the second design less the first, and the percentage is of the
            // first. For the speed that is 8000 - 7500 = 500 and 500 / 7500 * 100, about 6.67 %. A
            // first value of zero leaves the percentage empty while the difference stays.
            if (x != a.end() && y != b.end() && x->second && y->second) {
                difference = *y->second - *x->second;
                if (*x->second != 0) {
                    percent = (*y->second - *x->second) / *x->second * 100;
                }
                ++both;
            }
            QCOMPARE(row.differences[0], difference);
            QCOMPARE(row.percents[0], percent);
        }
        // The loop showed that the rows have their figures in the files. Comparing the number of
        // rows with the union of both files' keys covers the other direction, a figure that the
        // table leaves out.
        std::set<std::string> keys;
        for (const auto* values : {&a, &b}) {
            for (const auto& [key, value] : *values) {
                keys.insert(key);
            }
        }
        QCOMPARE(table.rows.size(), keys.size());
        // Guards the loop itself: if most cells were empty, its comparisons would pass without
        // having compared any numbers.
        QVERIFY(both > 30);
        QVERIFY(b.at("r").value_or(0) - a.at("r").value_or(0) == 500);

        // The table shows the figures as the results window does, not rounded to fewer digits.
        auto* shown = program.In<QTableWidget>(&window, "CompareTable");
        const QString lt = program.In<QLineEdit>(&program.results(), "Text16")->text();
        // Six significant digits would show 1169.75, which is seven characters. A longer text
        // proves that the figure can reveal such rounding at all.
        QVERIFY(lt.size() > 7);  // 1169.7519: more than six significant digits
        // Without this flag a table that had lost its Lt row would pass, since the comparison
        // inside the loop would not be reached.
        bool found = false;
        for (int r = 0; r < shown->rowCount(); ++r) {
            if (shown->item(r, 0)->text() == QStringLiteral("Lt")) {
                QCOMPARE(shown->item(r, 2)->text(), lt);
                found = true;
            }
        }
        QVERIFY(found);
    }

    void EachDesignsCurvesAreItsOwnSweep() {
        Program program;
        const DesignDocument screen = Quick(Default(), 0.7);
        program.module->Session().Reset(screen, QString());
        program.Calculate();
        DesignDocument other = Quick(Default(), 0.9);
        other.inputs[2] = "9000";
        // An empty result means that the variant was kept; otherwise it would hold a reason.
        QCOMPARE(program.module->Session().KeepVariant("Faster", other), std::nullopt);
        CompareWindow& window = OpenCompare(program);
        QCOMPARE(window.Designs().size(), std::size_t{2});
        window.RunSweeps();
        // The sweeps run in the background, so the test keeps the event loop going until they end,
        // for five minutes at most.
        QTRY_VERIFY_WITH_TIMEOUT(!window.Sweeps().Running(), 300000);
        for (std::size_t d = 0; d < 2; ++d) {
            const auto own = OwnSweep(d == 0 ? screen : other);
            QCOMPARE(own.size(), std::size_t{5});
            for (const auto figure : {CompareWindow::Power, CompareWindow::Torque,
                                      CompareWindow::Plugging, CompareWindow::Suction}) {
                QCPGraph* graph = window.SweepGraph(d, figure);
                QVERIFY(graph != nullptr);
                QCOMPARE(graph->data()->size(), static_cast<int>(own.size()));
                for (std::size_t i = 0; i < own.size(); ++i) {
                    // Indexed by the figure's enumerator, so this order has to stay that of Power,
                    // Torque, Plugging and Suction in CompareWindow.
                    const double want[] = {own[i].brakePower, own[i].torque, own[i].plugging,
                                           own[i].suction};
                    const auto point = graph->data()->at(static_cast<int>(i));
                    QVERIFY(SameBits(point->key, own[i].rpm));
                    QVERIFY(SameBits(point->value, want[figure]));
                }
            }
        }
        // A change that runs the same sweep keeps it; a change of the design on screen that
        // does not takes its curves away, and the window says why; the variant's stay.
        TemplateSettings templates = program.module->Session().TemplateSettingsInUse();
        // The number of pieces a template is cut in has no part in the simulation, so the curves
        // have to survive this change.
        templates.options.segments = 3;
        program.module->Session().SetTemplateSettings(templates);
        QVERIFY(window.SweepGraph(0, CompareWindow::Power) != nullptr);
        QVERIFY(window.Note().isEmpty());
        // The speed does enter the simulation. Only the curves of design 0 may go, for the variant
        // keeps its own inputs.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("7600"));
        QVERIFY(window.SweepGraph(0, CompareWindow::Power) == nullptr);
        QVERIFY(window.SweepGraph(1, CompareWindow::Power) != nullptr);
        QVERIFY(window.Note().contains(QStringLiteral("earlier inputs")));
        QCOMPARE(window.Table().rows.front().key, std::string("P"));
    }

    // Cancel stops the sweeps: the window says so, and a design shows its whole sweep or none.
    void CancelledSweepsShowNoPartOfASweep() {
        Program program;
        program.module->Session().Reset(Quick(Default(), 0.7), QString());
        program.Calculate();
        QCOMPARE(program.module->Session().KeepVariant("Faster", Quick(Default(), 0.9)),
                 std::nullopt);
        CompareWindow& window = OpenCompare(program);
        window.RunSweeps();
        // Makes sure that there is something to cancel; otherwise the checks below would say
        // nothing about a cancel.
        QVERIFY(window.Sweeps().Running());
        window.CancelSweeps();
        // The cancel is a request: work under way may still take a while to stop, so the end is
        // waited for before the curves are looked at.
        QTRY_VERIFY_WITH_TIMEOUT(!window.Sweeps().Running(), 300000);
        QVERIFY(window.Note().contains(QStringLiteral("Cancelled")));
        for (std::size_t d = 0; d < 2; ++d) {
            const QCPGraph* graph = window.SweepGraph(d, CompareWindow::Power);
            // How far the sweeps got depends on the machine, so both outcomes are accepted: no
            // curve, or the whole five points. One to four points would be a part of a sweep.
            QVERIFY(graph == nullptr || graph->data()->size() == 5);
        }
        QVERIFY(program.In<QPushButton>(&window, "RunSweeps")->isEnabled());
        QVERIFY(!program.In<QPushButton>(&window, "CancelSweeps")->isEnabled());
    }

    // Remove takes a variant out of the design as one step, and the window follows the undo;
    // an added file goes from the comparison alone. Designs of one name are told apart.
    void RemovingAVariantIsOneStepOfTheHistory() {
        QVERIFY(Write(Path("b.ostivo"), DesignFileBytes(Default())));
        Program program;
        program.Calculate();
        DesignSession& session = program.module->Session();
        QCOMPARE(session.KeepVariant("Faster", Quick(Default(), 0.9)), std::nullopt);
        CompareWindow& window = OpenCompare(program);
        // The same file is added twice on purpose, to get two designs of one name.
        for (int i = 0; i < 2; ++i) {
            program.desktop.openAnswers = {Path("b.ostivo")};
            window.AddDesign();
        }
        QCOMPARE(window.Table().designs,
                 (std::vector<std::string>{"On screen", "Faster", "b.ostivo", "b.ostivo (2)"}));
        // The position in the history, not its length: an undo moves the index back but leaves the
        // undone step on the stack, so count() would not show it.
        const int steps = session.UndoStack().index();
        auto* list = program.In<QListWidget>(&window, "Designs");
        auto* remove = program.In<QPushButton>(&window, "RemoveDesign");
        list->setCurrentRow(0);
        QVERIFY(!remove->isEnabled());  // the design on screen stays
        list->setCurrentRow(1);
        remove->click();
        QVERIFY(session.Document().variants.empty());
        QCOMPARE(session.UndoStack().index(), steps + 1);
        QCOMPARE(window.Designs().size(), std::size_t{3});
        session.UndoStack().undo();
        QCOMPARE(window.Designs().size(), std::size_t{4});
        QCOMPARE(window.Designs()[1].name, QStringLiteral("Faster"));
        // The undo has brought the variant back to row 1, so the second copy of the file is at row
        // 3 again.
        list->setCurrentRow(3);
        remove->click();
        QCOMPARE(window.Designs().size(), std::size_t{3});
        QCOMPARE(session.UndoStack().index(), steps);  // no step
    }

    void ADesignThatCannotBeAddedIsToldAndLeftOut() {
        QVERIFY(Write(Path("notes.ostivo"), "not a design"));
        DesignDocument broken = Default();
        broken.inputs[2] = "0";  // no speed: the calculation divides by zero
        QVERIFY(Write(Path("broken.ostivo"), DesignFileBytes(broken)));
        Program program;
        program.Calculate();
        CompareWindow& window = OpenCompare(program);
        // Three kinds of failure: a file that is not there, one that is no design, and one that
        // reads well but cannot be calculated. The messages are compared by position, so this
        // order is also the order in which they are expected.
        const char* const names[] = {"missing.ostivo", "notes.ostivo", "broken.ostivo"};
        for (const char* name : names) {
            program.desktop.openAnswers = {Path(name)};
            window.AddDesign();
        }
        QCOMPARE(program.desktop.messages.size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY2(program.desktop.messages[i].text.contains(QLatin1String(names[i])),
                     qPrintable(program.desktop.messages[i].text));
        }
        QVERIFY(
            program.desktop.messages[2].text.contains(QStringLiteral("could not be calculated")));
        // Just the design on screen is left: a file that fails leaves no empty entry behind.
        QCOMPARE(window.Designs().size(), std::size_t{1});
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::CompareWindowTest)
#include "CompareWindowTest.moc"
