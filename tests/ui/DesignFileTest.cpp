// Design files through the input window's File menu: save, open, new, and every bad file told.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "CommandLine.h"
#include "ConeTemplatesWindow.h"
#include "DesignFile.h"
#include "Form3.h"
#include "Program.h"
#include "ReportText.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

// Everything the windows show of a design, and the report it would save.
struct Shown {
    // Texts of Text1 to Text7 in that order, so index 6 is Text7; the round-trip test relies on it
    // when it compares inputs[6] with the file's ExhaustDiameter.
    QStringList inputs;
    bool diameterOption = true;
    // Stays empty while the program has no results window. The round-trip test takes an empty list
    // to mean that nothing had been calculated.
    QStringList results;
    QList<bool> checks;
    bool resultsVisible = false;
    std::string report;

    // Defaulted, so a member added to Shown joins the comparison without further work; such a
    // member must have an == of its own.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Reads the widgets rather than the model for the fields and checks, so a value that was loaded
// but not put on screen counts as a difference. Without a results window the remaining members
// keep their defaults.
Shown ShownBy(Program& program) {
    Shown shown;
    for (int i = 1; i <= 7; ++i) {
        shown.inputs << program.InputField(qPrintable(QStringLiteral("Text%1").arg(i)))->text();
    }
    shown.diameterOption = program.In<QRadioButton>(&program.input(), "Option1")->isChecked();
    if (Form2* results = program.module->ExistingResultsWindow()) {
        for (int i = 1; i <= 21; ++i) {
            shown.results
                << program.ResultField(qPrintable(QStringLiteral("Text%1").arg(i)))->text();
        }
        for (const char* name : {"Check1", "Check2", "Check3"}) {
            shown.checks << program.Check(name)->isChecked();
        }
        shown.resultsVisible = results->isVisible();
        // Written with the program's own decimal separator, so two reports can be compared only
        // between programs started with the same separator.
        shown.report = ReportText(program.module->State(), program.module->DecimalSeparator());
    }
    return shown;
}

// Text for a failure message. The option, the checks, the visibility and the report are left out,
// so two equal descriptions point to a difference in one of those.
QString Describe(const Shown& s) {
    return s.inputs.join(u' ') + QStringLiteral(" | ") + s.results.join(u' ');
}

}  // namespace

// Each test starts its own Program, whose desktop stands in for the dialogs: answers are queued
// before a menu item is triggered, and the requests and messages it recorded are counted
// afterwards. Those records grow for as long as one Program lives, so the expected counts include
// what earlier steps of the same test caused.
class DesignFileTest : public QObject {
    Q_OBJECT

  private:
    // Replaced by init() before each test and each data row; dropping the old object deletes its
    // folder, so no test finds another's files.
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

    // Triggers the item by its object name without opening the menu. The item's work runs before
    // this returns, so the answers to its dialogs must be in place beforehand.
    static void Menu(Program& program, const char* name) {
        program.In<QAction>(&program.input(), name)->trigger();
    }

  private slots:
    // Qt Test calls this before each test function and each data row, and skips the test if the
    // check here fails.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void TheFileMenuHoldsTheDesignItemsAboveExit() {
        Program program;
        auto* file = program.In<QMenu>(&program.input(), "mnuFile");
        QStringList items;
        // Each item becomes its text, a space and its shortcut, so an item without a shortcut ends
        // in a space, as "Open &Recent " does below. A separator becomes "-". Comparing the whole
        // list fixes the order as well.
        for (QAction* action : file->actions()) {
            items << (action->isSeparator()
                          ? QStringLiteral("-")
                          : action->text() + u' ' + action->shortcut().toString());
        }
        QCOMPARE(items,
                 (QStringList{
                     QStringLiteral("&New design Ctrl+N"), QStringLiteral("&Open design... Ctrl+O"),
                     QStringLiteral("Open &Recent "), QStringLiteral("&Save design Ctrl+S"),
                     QStringLiteral("Save design &as... Ctrl+Shift+S"), QStringLiteral("-"),
                     QStringLiteral("&Exit Ctrl+X")}));
    }

    // Each row gives a decimal separator and a function that brings a new program to the state to
    // be saved. The rows cover both options, both edit modes, a comma locale and a design with no
    // results.
    void ADesignSurvivesSaveAndOpen_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<std::function<void(Program&)>>("setUp");
        QTest::newRow("defaults, diameter")
            << QStringLiteral(".")
            << std::function<void(Program&)>([](Program& p) { p.Calculate(); });
        QTest::newRow("width and height")
            << QStringLiteral(".") << std::function<void(Program&)>([](Program& p) {
                   p.In<QRadioButton>(&p.input(), "Option2")->click();
                   // A comma typed where the program's separator is a point. The test compares
                   // what the field shows once Calculate has run, so it does not depend on how the
                   // text is treated.
                   p.TypeOver(p.InputField("Text5"), "36,5");
                   p.Calculate();
               });
        QTest::newRow("edit, dependent")
            << QStringLiteral(".") << std::function<void(Program&)>([](Program& p) {
                   p.StartEditMode();
                   p.Click(p.ResultField("Text8"));
                   p.TypeOver(p.ResultField("Text8"), "9");
               });
        QTest::newRow("edit, independent")
            << QStringLiteral(".") << std::function<void(Program&)>([](Program& p) {
                   p.StartEditMode();
                   // Check3 is clicked before the value is typed; the row above leaves it alone,
                   // and that is what sets the two edit modes apart.
                   p.Click(p.Check("Check3"));
                   p.Click(p.ResultField("Text14"));
                   p.TypeOver(p.ResultField("Text14"), "2.50");
               });
        QTest::newRow("comma locale")
            << QStringLiteral(",") << std::function<void(Program&)>([](Program& p) {
                   p.TypeOver(p.InputField("Text7"), "33,4");
                   p.StartEditMode();
                   p.Click(p.ResultField("Text15"));
                   p.TypeOver(p.ResultField("Text15"), "1,5");
               });
        QTest::newRow("not calculated yet")
            << QStringLiteral(".") << std::function<void(Program&)>([](Program& p) {
                   // No Calculate here, so ShownBy finds no results and the test compares the
                   // inputs and the option alone.
                   p.TypeOver(p.InputField("Text1"), "30");
               });
    }

    void ADesignSurvivesSaveAndOpen() {
        QFETCH(QString, separator);
        QFETCH(std::function<void(Program&)>, setUp);
        const QString path = Path(QStringLiteral("design.ostivo"));
        Shown saved;
        {
            // The saving program is destroyed at the end of this block, so the second one can know
            // the design only through the file.
            Program program(separator.toStdString());
            setUp(program);
            saved = ShownBy(program);
            program.desktop.saveAnswers = {Path(QStringLiteral("design"))};  // suffix added
            Menu(program, "mnuSave");  // no file yet: asks as Save As does
            // The count is checked before element 0 is read; a failed QCOMPARE returns from the
            // test, so the index is never out of range.
            QCOMPARE(program.desktop.saveRequests.size(), std::size_t{1});
            QCOMPARE(program.desktop.saveRequests[0].filters,
                     QStringList{QStringLiteral("Ostivo design (*.ostivo)")});
            QVERIFY(program.desktop.messages.empty());
            QCOMPARE(program.module->DesignPath(), path);
        }
        Program fresh(separator.toStdString());
        fresh.desktop.openAnswers = {path};
        Menu(fresh, "mnuOpen");
        QVERIFY(fresh.desktop.messages.empty());
        const Shown opened = ShownBy(fresh);
        // Inputs and option are compared by themselves first: this holds for the row without
        // results too, and a failure names the differing text.
        QCOMPARE(opened.inputs, saved.inputs);
        QCOMPARE(opened.diameterOption, saved.diameterOption);
        // Opening a file also shows results, as UnknownKeysAreIgnored checks. A design saved
        // before its first calculation therefore comes back with more on screen than it had, and a
        // full comparison would fail for it.
        if (!saved.results.isEmpty()) {
            QVERIFY2(opened == saved,
                     qPrintable(Describe(saved) + QStringLiteral("\n") + Describe(opened)));
        }
        // The file is for people too: UTF-8 JSON with the quantities' names as keys.
        const QJsonObject json = QJsonDocument::fromJson(Contents(path)).object();
        QCOMPARE(json.value(QStringLiteral("format")).toString(), QStringLiteral("ostivo-design"));
        QCOMPARE(json.value(QStringLiteral("version")).toInt(), 1);
        // toString() gives an empty string for a JSON number, so this also proves that the
        // quantity is kept as text, just as the field shows it, with a comma in the comma row.
        QCOMPARE(json.value(QStringLiteral("ExhaustDiameter")).toString(), saved.inputs[6]);
    }

    void TheTemplatesOptionsGoWithTheDesignOnceUsed() {
        const QString path = Path(QStringLiteral("templates.ostivo"));
        TemplateSettings used;
        {
            Program program;
            program.desktop.saveAnswers = {Path(QStringLiteral("plain.ostivo"))};
            // Saved before the templates window has been opened in this program: the file must not
            // have the ConeTemplates key yet.
            Menu(program, "mnuSaveAs");
            QVERIFY(!Contents(Path(QStringLiteral("plain.ostivo"))).contains("ConeTemplates"));
            program.Calculate();
            // The templates window is reached as a user would reach it: Command3 on the results
            // opens the picture, and Command5 on the picture opens the templates.
            program.Click(program.In(&program.results(), "Command3"));
            program.Click(program.In(program.module->PictureWindow(), "Command5"));
            auto* window = program.module->TemplatesWindow();
            QVERIFY(window);
            program.In<QSpinBox>(window, "Segments")->setValue(3);
            program.In<QDoubleSpinBox>(window, "Lap")->setValue(5);
            program.In<QComboBox>(window, "Paper")->setCurrentIndex(2);  // A3
            program.In<QDoubleSpinBox>(window, "StockWidth")->setValue(1250);
            program.In<QDoubleSpinBox>(window, "StockHeight")->setValue(2500);
            // Kept outside the block, because the window and its program are gone by the time the
            // settings are compared.
            used = window->Settings();
            program.desktop.saveAnswers = {path};
            Menu(program, "mnuSaveAs");
        }
        QVERIFY(Contents(path).contains("\"ConeTemplates\""));
        Program fresh;
        QVERIFY(fresh.module->OpenDesignFile(path));
        QVERIFY(fresh.module->TemplateSettingsInUse() == used);
        // Literal numbers besides the comparison with used: had the window ignored what was set,
        // both sides of that comparison could agree on the wrong values.
        QCOMPARE(fresh.module->TemplateSettingsInUse().options.segments, 3);
        QCOMPARE(fresh.module->TemplateSettingsInUse().paper, Paper::A3);
        QCOMPARE(fresh.module->TemplateSettingsInUse().stock.height, 2500.0);

        // A bad option is told like any other bad value.
        QJsonObject json = QJsonDocument::fromJson(Contents(path)).object();
        // toObject() returns a copy, so each change to templates has to be inserted into json
        // again before the file is written.
        QJsonObject templates = json.value(QStringLiteral("ConeTemplates")).toObject();
        templates.insert(QStringLiteral("Segments"), 9);
        json.insert(QStringLiteral("ConeTemplates"), templates);
        QVERIFY(Write(path, QJsonDocument(json).toJson()));
        QVERIFY(!fresh.module->OpenDesignFile(path));
        // Messages of both failed attempts pile up in the same program, so back() is the one from
        // the latest attempt.
        QVERIFY(fresh.desktop.messages.back().text.contains(QStringLiteral("\"Segments\"")));
        // Segments goes back to 3, a value the file was opened with before, so that the width of
        // -1 is the one bad value left and the message must name it.
        templates.insert(QStringLiteral("Segments"), 3);
        templates.insert(QStringLiteral("StockSheet"),
                         QJsonObject{{QStringLiteral("Width"), -1}, {QStringLiteral("Height"), 9}});
        json.insert(QStringLiteral("ConeTemplates"), templates);
        QVERIFY(Write(path, QJsonDocument(json).toJson()));
        QVERIFY(!fresh.module->OpenDesignFile(path));
        QVERIFY(fresh.desktop.messages.back().text.contains(QStringLiteral("\"Width\"")));
    }

    // The pipe as built rides with the design through the windows: opened, calculated, the
    // inputs changed and undone, saved, it is written back as it was read.
    void ThePipeAsBuiltGoesWithTheDesign() {
        const QString path = Path(QStringLiteral("pipe.ostivo"));
        DesignDocument design;
        // The file is made directly from a document, without windows, so the test does not depend
        // on a way to enter a pipe by hand.
        design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
        BuiltPipe pipe;
        // Of the two entries, one lacks its second value and the other its third, so both optional
        // places are written and read once empty and once filled.
        pipe.changes.sections = {
            {"L23", {{0.25, std::nullopt, 61.5}, {0.75, 170.0, std::nullopt}}}};
        pipe.bends = {{400, 75, 270, 5, 150, 0}};
        design.pipe = pipe;
        QVERIFY(Write(path, DesignFileBytes(design)));
        Program program;
        QVERIFY(program.module->OpenDesignFile(path));
        program.Calculate();
        // Changing Text1 from 24 to 30 and calculating puts a step on the undo stack. The pipe
        // must be there after the change as well as after the undo.
        program.TypeOver(program.InputField("Text1"), "30");
        program.Calculate();
        QCOMPARE(program.module->Session().Document().pipe, std::optional<BuiltPipe>(pipe));
        program.module->Session().UndoStack().undo();
        program.desktop.saveAnswers = {path};
        Menu(program, "mnuSaveAs");
        const auto read = ParseDesignFile(Contents(path));
        // Checked first because std::get throws when the result holds another alternative, such as
        // a parse error.
        QVERIFY(std::holds_alternative<DesignDocument>(read));
        QCOMPARE(std::get<DesignDocument>(read).pipe, std::optional<BuiltPipe>(pipe));
    }

    void SaveWritesToTheFileLastSavedAndAFailureLeavesItWhole() {
        Program program;
        program.Calculate();
        const QString path = Path(QStringLiteral("kept.ostivo"));
        program.desktop.saveAnswers = {path};
        Menu(program, "mnuSaveAs");
        // The bytes of the good save, against which the file is compared after the failed one.
        const QByteArray first = Contents(path);
        QVERIFY(!first.isEmpty());
        QVERIFY(program.desktop.saveRequests[0].confirmOverwrite);

        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        {
            FileSizeLimit limit(100);  // the disk fills up part-way
            Menu(program, "mnuSave");
        }
        // Still the one request of Save As: Save reuses that path.
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{1});  // no dialog this time
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        // The start of the message and the path are compared, with the separators of the platform;
        // the reason after the colon is left open.
        QVERIFY(program.desktop.messages[0].text.startsWith(
            QStringLiteral("The design could not be saved to ") + QDir::toNativeSeparators(path) +
            QStringLiteral(": ")));
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
        // Byte for byte the first save: a write that stops after 100 bytes must not have touched
        // the file under its own name.
        QCOMPARE(Contents(path), first);

        // The limit ended with the block above, so the same edit can now be saved. The failure
        // must not have made the program forget the path or the change.
        Menu(program, "mnuSave");
        QVERIFY(Contents(path).contains("\"9000\""));
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});  // a success says nothing
    }

    void SaveFailuresAndACancel() {
        // A folder that carries a design file's name, so that the path exists but cannot be
        // written as a file.
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("folder.ostivo")));
        // Two kinds of failure: on Linux no ordinary file can be created in /proc, and the second
        // path is the folder made above.
        for (const QString& path :
             {QStringLiteral("/proc/design.ostivo"), Path(QStringLiteral("folder.ostivo"))}) {
            // A new program for each path, so the message count starts from zero.
            Program program;
            program.desktop.saveAnswers = {path};
            Menu(program, "mnuSaveAs");
            QCOMPARE(program.desktop.messages.size(), std::size_t{1});
            QVERIFY2(program.desktop.messages[0].text.contains(QDir::toNativeSeparators(path)),
                     qPrintable(program.desktop.messages[0].text));
            // A path becomes the design's own only once a save to it has succeeded.
            QVERIFY(program.module->DesignPath().isEmpty());
        }
        Program program;
        Menu(program, "mnuSaveAs");  // cancelled
        QVERIFY(program.desktop.messages.empty());
        // No file may be left behind, a hidden temporary one included. The filter does not list
        // folders, so folder.ostivo is not counted.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void ADesignTooLargeForItsFileIsRefused() {
        Program program;
        program.TypeOver(program.InputField("Text1"), QStringLiteral("24"));
        // 1100 * 1024 is 1,126,400 characters, more than the 1,048,576 bytes of 1 MiB, so this one
        // field makes the file too large.
        program.InputField("Text1")->setText(QString(1100 * 1024, QLatin1Char('7')));
        program.desktop.saveAnswers = {Path(QStringLiteral("huge.ostivo"))};
        Menu(program, "mnuSaveAs");
        // An answer was queued, yet no dialog asked for it: the size is judged before the user has
        // to choose a name.
        QVERIFY(program.desktop.saveRequests.empty());
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(program.desktop.messages[0].text.contains(QStringLiteral("1 MiB")));
        QVERIFY(!QFile::exists(Path(QStringLiteral("huge.ostivo"))));
    }

    void ABadFileIsToldAndChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // A valid design that the rows below spoil in one place each, so that the problem told can
        // come from that place alone.
        const QByteArray good = DesignFileBytes(
            DesignDocument{{"24", "167", "7500", "185", "35", "25", "33.4"}, true, std::nullopt});
        // Returns the good file with one key set to the given value, or without the key when the
        // value is undefined.
        auto changed = [&](const char* key, const QJsonValue& value) {
            QJsonObject json = QJsonDocument::fromJson(good).object();
            if (value.isUndefined()) {
                json.remove(QLatin1String(key));
            } else {
                json.insert(QLatin1String(key), value);
            }
            return QJsonDocument(json).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("P = 24\n") << QStringLiteral("it is not JSON");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("the file is empty");
        // JSON allows spaces before the object, so apart from its size of more than 1 MiB this
        // file is a valid design.
        QTest::newRow("larger than 1 MiB")
            << QByteArray(1024 * 1024 + 10, ' ') + good << QStringLiteral("larger than 1 MiB");
        QTest::newRow("a list") << QByteArray("[1, 2]") << QStringLiteral("no JSON object");
        QTest::newRow("another format") << changed("format", QStringLiteral("chamber"))
                                        << QStringLiteral("not an Ostivo design");
        QTest::newRow("a newer version")
            << changed("version", 2) << QStringLiteral("saved by a later Ostivo");
        // The text "1" is not accepted for the number 1; the message names the key.
        QTest::newRow("a version that is text")
            << changed("version", QStringLiteral("1")) << QStringLiteral("\"version\"");
        // 1e300 fits no int, and QJsonValue::toInt() would give its default for it. It must still
        // be told as a later version, not as a version that is missing or zero.
        QTest::newRow("a huge version")
            << changed("version", 1e300) << QStringLiteral("saved by a later Ostivo");
        QTest::newRow("a missing input")
            << changed("V", QJsonValue::Undefined) << QStringLiteral("the key \"V\" is missing");
        // 167 as a number, where the good file has the text "167".
        QTest::newRow("a number for a text")
            << changed("V", 167) << QStringLiteral("expected a text for \"V\"");
        QTest::newRow("an unknown port") << changed("Port", QStringLiteral("round"))
                                         << QStringLiteral("unknown \"Port\" \"round\"");
        QTest::newRow("edit mode not an object")
            << changed("EditMode", 3) << QStringLiteral("expected an object for \"EditMode\"");
        // Dependent is valid, so 12 as the active field is the first thing wrong in this object.
        QJsonObject edit{{QStringLiteral("Dependent"), true}, {QStringLiteral("ActiveField"), 12}};
        QTest::newRow("an active field out of range")
            << changed("EditMode", edit) << QStringLiteral("\"ActiveField\"");
        // With 1 the field number passes and reading goes on to the edited values. The object has
        // none of them, and BMEP is the one reported.
        edit.insert(QStringLiteral("ActiveField"), 1);
        QTest::newRow("an edited value missing")
            << changed("EditMode", edit) << QStringLiteral("the key \"BMEP\" is missing");
    }

    void ABadFileIsToldAndChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const QString path = Path(QStringLiteral("bad.ostivo"));
        QVERIFY(Write(path, bytes));
        Program program;
        // Edit mode with a typed value gives the bad file much to disturb: fields, checks, the
        // visible results and the report are compared with before at the end.
        program.StartEditMode();
        program.Click(program.ResultField("Text8"));
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("9"));
        const Shown before = ShownBy(program);
        program.desktop.openAnswers = {path};
        Menu(program, "mnuOpen");
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        const auto& message = program.desktop.messages[0];
        QCOMPARE(message.title, QStringLiteral("Ostivo"));
        QVERIFY2(message.text.startsWith(QStringLiteral("The design could not be opened from ") +
                                         QDir::toNativeSeparators(path) + QStringLiteral(": ")),
                 qPrintable(message.text));
        QVERIFY2(message.text.contains(problem), qPrintable(message.text));
        // The entire state is compared, so a file that goes wrong late, as in the EditMode rows,
        // must not have changed the inputs on the way.
        QVERIFY(ShownBy(program) == before);
        QVERIFY(program.module->DesignPath().isEmpty());
    }

    void AFileThatCannotBeReadIsTold() {
        Program program;
        // One program opens both paths, so message 0 belongs to the missing file and message 1 to
        // the folder.
        for (const QString& path : {Path(QStringLiteral("missing.ostivo")), folder_->path()}) {
            program.desktop.openAnswers = {path};
            Menu(program, "mnuOpen");
        }
        QCOMPARE(program.desktop.messages.size(), std::size_t{2});
        QVERIFY(program.desktop.messages[1].text.contains(QStringLiteral("it is a folder")));
        QVERIFY(program.module->ExistingResultsWindow() == nullptr);  // nothing ran
    }

    void UnknownKeysAreIgnored() {
        QJsonObject json =
            QJsonDocument::fromJson(
                DesignFileBytes(DesignDocument{
                    {"30", "167", "7500", "185", "35", "25", "33.4"}, false, std::nullopt}))
                .object();
        json.insert(QStringLiteral("Notes"), QStringLiteral("from a later version"));
        // The version stays at 1 beside the unknown key, since a 2 would be refused as a later
        // version whatever else the file held.
        json.insert(QStringLiteral("version"), 1);
        const QString path = Path(QStringLiteral("later.ostivo"));
        QVERIFY(Write(path, QJsonDocument(json).toJson()));
        Program program;
        QVERIFY(program.module->OpenDesignFile(path));
        QVERIFY(program.desktop.messages.empty());
        QCOMPARE(program.InputField("Text1")->text(), QStringLiteral("30"));
        // The document's false stands for width and height, shown as Option2; true is Option1.
        QVERIFY(program.In<QRadioButton>(&program.input(), "Option2")->isChecked());
        QVERIFY(program.results().isVisible());
    }

    void NewDesignIsTheStartState() {
        Program program;
        const QString path = Path(QStringLiteral("a.ostivo"));
        // From here to the menu item the program gathers what New has to clear: edit mode, open
        // results and picture windows, a file path, a changed input and the other option.
        program.StartEditMode();
        program.Click(program.In(&program.results(), "Command3"));
        QVERIFY(program.module->PictureWindow());
        program.desktop.saveAnswers = {path};
        Menu(program, "mnuSaveAs");
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.In<QRadioButton>(&program.input(), "Option2")->click();

        Menu(program, "mnuNew");
        // A second, untouched program supplies the expected inputs, so the test need not repeat
        // the default values.
        Program start;
        QCOMPARE(ShownBy(program).inputs, ShownBy(start).inputs);
        QVERIFY(program.In<QRadioButton>(&program.input(), "Option1")->isChecked());
        QVERIFY(!program.results().isVisible());
        QVERIFY(program.module->PictureWindow() == nullptr);
        QVERIFY(program.module->DesignPath().isEmpty());
        // With no answer queued the dialog counts as cancelled, which is enough here: what matters
        // is that it was asked for.
        program.desktop.saveAnswers = {};
        Menu(program, "mnuSave");  // asks again, as Save As does
        // One request from the Save As above and one from this Save, which would have added none
        // if the old path had been kept.
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{2});
        program.Calculate();
        QVERIFY(!program.Check("Check1")->isChecked());  // the summary view
    }

    void TheCommandLine() {
        // No exit status means that the program should go on and show its windows; a number means
        // that it should end with it.
        QCOMPARE(ParseCommandLine({QStringLiteral("ostivo")}).exitStatus, std::nullopt);
        const CommandLine file =
            ParseCommandLine({QStringLiteral("ostivo"), QStringLiteral("x.ostivo")});
        QCOMPARE(file.designFile, QStringLiteral("x.ostivo"));
        QCOMPARE(file.exitStatus, std::nullopt);
        // The two wrong lines are an unknown option and a second design file.
        for (const QStringList& wrong :
             {QStringList{QStringLiteral("ostivo"), QStringLiteral("--bogus")},
              QStringList{QStringLiteral("ostivo"), QStringLiteral("a.ostivo"),
                          QStringLiteral("b.ostivo")}}) {
            const CommandLine line = ParseCommandLine(wrong);
            QCOMPARE(line.exitStatus, 2);
            QVERIFY(line.toStandardError);
            QVERIFY(line.output.contains(QStringLiteral("Usage:")));
        }
        QCOMPARE(ParseCommandLine({QStringLiteral("ostivo"), QStringLiteral("--help")}).exitStatus,
                 0);

        // The program itself.
        QProcess ostivo;
        // The same wrong option as above, now through the built program, to show that its main()
        // passes on the exit status and writes to the right stream.
        ostivo.start(QStringLiteral(OSTIVO_BINARY), {QStringLiteral("--bogus")});
        QVERIFY(ostivo.waitForFinished(30000));
        QCOMPARE(ostivo.exitCode(), 2);
        QVERIFY(ostivo.readAllStandardError().contains("Usage:"));
        QVERIFY(ostivo.readAllStandardOutput().isEmpty());
        ostivo.start(QStringLiteral(OSTIVO_BINARY), {QStringLiteral("--version")});
        QVERIFY(ostivo.waitForFinished(30000));
        QCOMPARE(ostivo.exitCode(), 0);
        // Adjacent literals are joined by the compiler, so OSTIVO_VERSION must be defined as a
        // quoted string. The comparison is exact, line end included.
        QCOMPARE(ostivo.readAllStandardOutput(), QByteArray("Ostivo " OSTIVO_VERSION "\n"));
    }

    void AFileNamedAtStartIsOpened() {
        // What main() does with the file of its command line.
        const QString path = Path(QStringLiteral("start.ostivo"));
        QVERIFY(Write(path,
                      DesignFileBytes(DesignDocument{
                          {"24", "167", "12000", "185", "35", "25", "33.4"}, true, std::nullopt})));
        Program program;
        // The path goes through the parser first; designFile is an optional and must hold a value
        // before the next line dereferences it.
        const CommandLine line = ParseCommandLine({QStringLiteral("ostivo"), path});
        QVERIFY(program.module->OpenDesignFile(*line.designFile));
        QCOMPARE(program.InputField("Text3")->text(), QStringLiteral("12000"));
        QVERIFY(program.results().isVisible());
        QCOMPARE(program.module->DesignPath(), path);
    }
};

}  // namespace ostivo

// Supplies main(), which creates the application object and runs the private slots as tests. The
// class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(ostivo::DesignFileTest)
#include "DesignFileTest.moc"
