// ostivo export against the windows: the same design gives the same bytes from the command line
// as from the windows' own Save, Export and Save ... buttons (a PDF, which carries its creation
// time, the same text and the same raster at 100 dpi), and every mistake its one-line message,
// its exit status and no file. The command is the real program, run as a shell runs it, without
// a display.
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cmath>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "ConeTemplatesWindow.h"
#include "DesignFile.h"
#include "ExportCommand.h"
#include "Form3.h"
#include "ManualWindow.h"
#include "Program.h"
#include "ProgramRun.h"
#include "SimulationPanel.h"
#include "TestFiles.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

using Run = ProgramRun;

// The program as a shell without a display runs it. `variables` ("NAME=VALUE") are set for it
// beside the test's own.
Run Ostivo(const QStringList& arguments, const QString& folder, const QByteArray& input = {},
           const QStringList& variables = {}) {
    // The path of the program is compiled in through OSTIVO_BINARY. By default there is no input
    // and no extra variable; tests that need a fixed date or time zone pass it in `variables`,
    // which leaves the test's own environment as it is.
    return RunProgram(QStringLiteral(OSTIVO_BINARY), arguments, folder, input, variables, 60);
}

#ifdef Q_OS_UNIX
// The program with its standard error on a terminal (a pseudo-terminal whose other end this
// reads), as when a user runs it in a shell window; what the terminal showed is `err`.
Run OstivoOnATerminal(const QStringList& arguments, const QString& folder) {
    // Does by hand what RunProgram does elsewhere, because standard error has to be a terminal
    // device here and not a pipe. If no pseudo-terminal can be had, it returns the untouched Run
    // and the program is not started.
    Run run;
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // The other end can be opened only after grantpt and unlockpt, so both have to succeed before
    // ptsname is of use.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        return run;
    }
    // ptsname may return a static buffer that a later call overwrites, so the name is copied at
    // once.
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    // Held open here too, so that the terminal stays while the program opens and closes it.
    const int held = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    // With O_NONBLOCK a read on an empty terminal returns -1 at once, which ends the loop in
    // drain. A blocking read would wait there for output while the process is not being watched.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Appends all that the terminal holds at the moment to run.err and returns when a read gives
    // nothing more. It is called again and again while the program runs and once after it.
    const auto drain = [&] {
        char buffer[4096];
        for (ssize_t n = read(master, buffer, sizeof buffer); n > 0;
             n = read(master, buffer, sizeof buffer)) {
            run.err.append(buffer, n);
        }
    };
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these three the program can find neither a display nor a platform chosen for the
    // test, as in a plain shell session.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // Standard error alone goes to the terminal. Standard output stays a pipe that QProcess
    // collects, so the two never mix.
    process.setStandardErrorFile(terminal);
    process.start(QStringLiteral(OSTIVO_BINARY), arguments);
    if (process.waitForStarted(30000)) {
        // Closes the program's standard input, so a read from it meets the end of the input and
        // does not wait for someone to type.
        process.closeWriteChannel();
        // Each turn waits up to 20 ms for the end and then empties the terminal; 3000 turns make a
        // limit of about 60 seconds. The test must not wait in one piece, since a program that
        // writes to a full terminal blocks and would never finish.
        for (int waited = 0; !process.waitForFinished(20) && waited < 3000; ++waited) {
            drain();  // the terminal's buffer never fills
        }
        // Collects what was written between the last turn and the exit, such as the final 100% and
        // the wiping of the line.
        drain();
        // A program still running when the turns are used up counts as crashed, as does one ended
        // by a signal.
        run.crashed =
            process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit;
        run.status = process.exitCode();
        run.out = process.readAllStandardOutput();
    }
    // Ends a program that ran past the limit and does nothing to one that has finished. The wait
    // lets QProcess collect the exit before the object is destroyed, and both ends of the terminal
    // are closed after that.
    process.kill();
    process.waitForFinished();
    ::close(held);
    ::close(master);
    return run;
}
#endif

// Includes folders and hidden files, so a temporary file left behind under a dotted name shows up
// too. Sorting by name makes two listings comparable as they are.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The text as pdftotext lays it out, written to its standard output by the "-". If the tool fails,
// its error stands in place of the text, so a comparison shows why it failed.
QString PdfText(const QString& pdf) {
    const ToolRun text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return text.ok ? QString::fromUtf8(text.output)
                   : QStringLiteral("pdftotext failed: ") + text.error;
}

// Every page at 100 dpi, one image below the other's name.
std::vector<QImage> PdfRaster(const QString& pdf, const QString& stem) {
    // Renders through pdftoppm into files beside `stem` and reads them back. An empty vector means
    // that the tool failed or made no page, so callers have to check for that before they compare.
    std::vector<QImage> pages;
    if (!RunTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), pdf, stem})
             .ok) {
        return pages;
    }
    const QFileInfo info(stem);
    // pdftoppm calls the pages stem-1.pgm and so on, and pads the numbers to equal width when
    // there are ten or more, so the order by name is the order of the pages.
    const QStringList names =
        QDir(info.path())
            .entryList({info.fileName() + QStringLiteral("-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QImageReader reader(QDir(info.path()).filePath(name));
        // Zero switches off Qt's limit on the memory for one image. A large sheet at 100 dpi could
        // otherwise be refused and come back as a null image.
        reader.setAllocationLimit(0);
        pages.push_back(reader.read());
    }
    return pages;
}

// Whether every object the PDF's cross-reference table lists starts where the table says, read
// with the format's own rules rather than the writer's.
bool CrossReferencesHold(const QByteArray& pdf) {
    // The last startxref is the one that counts, since a PDF is read from its end.
    const qsizetype mark = pdf.lastIndexOf("startxref\n");
    if (mark < 0) {
        return false;
    }
    // Skips the ten bytes of "startxref" and its newline and reads the first line after them as
    // the table's offset. Text that is no number gives 0, where no table starts, so the next check
    // refuses it.
    const qsizetype table = pdf.mid(mark + 10, 20).trimmed().split('\n').value(0).toLongLong();
    // Expects a classic table whose single section begins with object 0. These seven bytes are
    // also why the count is read from table + 7.
    if (pdf.mid(table, 7) != "xref\n0 ") {
        return false;
    }
    const qsizetype countEnd = pdf.indexOf('\n', table + 7);
    const int count = pdf.mid(table + 7, countEnd - table - 7).toInt();
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        // An entry is exactly 20 bytes: a ten-digit offset, a space, a five-digit generation, a
        // space, the letter at position 17 and a two-byte line end. Entry 3 therefore starts 60
        // bytes after the count's line. Free entries carry an f and are passed over.
        const QByteArray entry = pdf.mid(countEnd + 1 + 20 * qsizetype{i}, 20);
        if (entry.size() != 20 || entry.at(17) != 'n') {
            continue;
        }
        ++listed;
        // The offset for entry i must lead to the text "i 0 obj", so an offset that is wrong by a
        // single byte fails.
        if (!pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj")) {
            return false;
        }
    }
    // Object 0 is the head of the free list and never in use, so a table of 12 entries must list
    // 11 objects. Asking for more than one refuses a table that is as good as empty.
    return listed > 1 && listed == count - 1;
}

// The PDF without the date it was made: what may differ between two runs without
// SOURCE_DATE_EPOCH.
QByteArray Undated(QByteArray pdf) {
    // Takes its argument by value and cuts from "/CreationDate (" up to the closing bracket, which
    // stays. A PDF without that entry comes back unchanged.
    const qsizetype at = pdf.indexOf("/CreationDate (");
    return at < 0 ? pdf : pdf.remove(at, pdf.indexOf(')', at) - at);
}

// A design to open in the windows and the same design for the command line, with its options.
struct Case {
    // The two designs are equal when the options add nothing. Where they differ, the options have
    // to make up the difference, which is how a case shows that an option does the same as the
    // value saved in the file.
    const char* name;
    DesignDocument window;
    DesignDocument command;
    QStringList options;
};

// The picture window of a design opened from its file, with the results window's Show me the
// pipe pressed.
Form3* OpenAndDraw(Program& program, const QString& path) {
    // Null tells the caller that the design did not open, and then no button is pressed. Otherwise
    // Command3 of the results window brings up the picture window that is returned.
    if (!program.module->OpenDesignFile(path)) {
        return nullptr;
    }
    program.Click(program.In(&program.results(), "Command3"));
    return program.module->PictureWindow();
}

}  // namespace

// Sets the real program, run as a separate process, against the windows made inside the test by
// Program. The desktop of Program answers dialogs from lists filled beforehand and collects the
// messages, so no test waits for a user.
class ExportTest : public QObject {
    Q_OBJECT

  private:
    // The test's own folder, made anew in init. Replacing or destroying the pointer removes the
    // folder with all that was written into it.
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

    // The inputs are P, V, r, Qep, exhaust width, height and diameter, and the true takes the port
    // by its diameter, 33.4. Tests change single fields of this copy, so index 0 is P, 1 is V and
    // 2 is r.
    static DesignDocument Default() {
        return DesignDocument{{"24", "167", "7500", "185", "35", "25", "33.4"}, true, {}, {}};
    }

    // What the windows write, each through its own button, into `into`.
    void WindowOutputs(const QString& design, const QString& into) {
        // A failed check in here returns from this helper alone and not from the test that called
        // it. The caller notices through the files that are then absent from `into`.
        Program program;
        Form3* picture = OpenAndDraw(program, design);
        QVERIFY(picture != nullptr);
        QVERIFY(program.desktop.messages.empty());
        // The answer to the save dialog has to be in place before the click, because the dialog is
        // asked for while the click is being handled.
        auto save = [&](const QString& name, QWidget* window, const char* button) {
            program.desktop.saveAnswers = {QDir(into).filePath(name)};
            program.Click(program.In<QPushButton>(window, button));
        };
        save(QStringLiteral("report.txt"), &program.results(), "Command1");
        // Command4 saves both kinds of picture; the suffix of the file name given to the dialog
        // decides between PDF and SVG.
        save(QStringLiteral("picture.pdf"), picture, "Command4");
        save(QStringLiteral("picture.svg"), picture, "Command4");
        // Save writes CHAMBER.BMP in the current folder, the test's own.
        QFile::remove(Form3::kBitmapName);
        program.Click(program.In<QPushButton>(picture, "Command2"));
        // The bitmap's name is fixed and relative, so it is moved into `into` under the name the
        // command line is asked for. An older bitmap was removed before the click, so what is
        // moved here comes from this picture.
        QVERIFY(QFile::rename(Form3::kBitmapName, QDir(into).filePath("picture.bmp")));
        // Command5 opens the templates window, which the module does not have to show before this
        // click.
        program.Click(program.In<QPushButton>(picture, "Command5"));
        ConeTemplatesWindow* templates = program.module->TemplatesWindow();
        QVERIFY(templates != nullptr);
        save(QStringLiteral("templates.pdf"), templates, "SavePdf");
        save(QStringLiteral("templates.svg"), templates, "SaveSvg");
        save(QStringLiteral("templates.dxf"), templates, "SaveDxf");
        // The results window's "Results Saved" is the only message.
        QCOMPARE(program.desktop.messages.size(), std::size_t{2});
        QCOMPARE(program.desktop.messages.front().title, QStringLiteral("Results Saved"));
    }

  private slots:
    // Runs before each test function and also before each of its data rows, so rows that reuse a
    // file name do not meet.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void TheCommandLineWritesTheWindowsBytes_data() {
        // The number is the position in the cases array of the test, so the rows here and the
        // entries there have to keep the same order.
        QTest::addColumn<int>("row");
        QTest::newRow("default design") << 0;
        QTest::newRow("edited values and the design's template options") << 1;
        QTest::newRow("--set and template options on the command line") << 2;
    }

    void TheCommandLineWritesTheWindowsBytes() {
        QFETCH(int, row);
        // The edited values of a run with Lt typed over, as the results window shows them.
        EditedValues edit;
        {
            // Edit mode fills the fields from a real calculation, and copying its texts gives the
            // case a full set of values in the window's own format. The block ends this Program
            // before the windows of the comparison are made.
            Program program;
            program.StartEditMode();
            edit.texts = program.module->Session().Document().edit->texts;
        }
        // The texts count from 0 and the active field from 1, so the text at 8 belongs to field 9.
        edit.texts[8] = "900";  // Lt, field index 9
        edit.activeField = 9;
        TemplateSettings settings;
        settings.options.segments = 3;
        settings.options.lap = 5;
        settings.options.basis = DiameterBasis::Mean;
        settings.paper = Paper::Letter;
        settings.inches = true;

        DesignDocument edited = Default();
        edited.diameterOption = false;  // width and height
        edited.edit = edit;
        edited.templates = settings;
        // The window opens a file with r saved as 8000 and these template options in it. The
        // command line gets the plain design with r at 7500 and has to reach the same result
        // through --set and its options.
        DesignDocument fast = Default();
        fast.inputs[2] = "8000";
        TemplateSettings two;
        two.options.segments = 2;
        two.options.guides = false;
        two.inches = true;
        fast.templates = two;
        // The third case mixes both ways of giving a value, --pieces=2 in one word and --units in
        // in two. Its --sections all has no counterpart in the saved settings, so it must mean the
        // same as saying nothing.
        const Case cases[] = {
            {"default", Default(), Default(), {}},
            {"edited", edited, edited, {}},
            {"options",
             fast,
             Default(),
             {"--set", "r=8000", "--pieces=2", "--no-guides", "--units", "in", "--sections",
              "all"}},
        };
        const Case& c = cases[row];

        // One file name for both, since the sheets are labelled with it.
        QDir(folder_->path()).mkdir(QStringLiteral("window-design"));
        // Two folders allow the two designs to differ while both files are called racer.ostivo.
        // With two names, each sheet label would differ and no drawing could match.
        QDir(folder_->path()).mkdir(QStringLiteral("command-design"));
        const QString windowDesign = Path(QStringLiteral("window-design/racer.ostivo"));
        const QString commandDesign = Path(QStringLiteral("command-design/racer.ostivo"));
        QVERIFY(Write(windowDesign, DesignFileBytes(c.window)));
        QVERIFY(Write(commandDesign, DesignFileBytes(c.command)));
        QDir(folder_->path()).mkdir(QStringLiteral("window"));
        QDir(folder_->path()).mkdir(QStringLiteral("command"));
        const QString windowFolder = Path(QStringLiteral("window"));
        const QString commandFolder = Path(QStringLiteral("command"));
        WindowOutputs(windowDesign, windowFolder);

        QStringList arguments = {QStringLiteral("export"), commandDesign};
        arguments << c.options;
        const QStringList names = {"report.txt",    "picture.bmp",   "picture.pdf",  "picture.svg",
                                   "templates.pdf", "templates.svg", "templates.dxf"};
        for (const QString& name : names) {
            // The beginning of each name picks its option: report, picture, and templates for the
            // rest. All seven outputs go into one run, so --picture and --templates are each given
            // three times.
            arguments << (name.startsWith(QStringLiteral("report")) ? QStringLiteral("--report")
                          : name.startsWith(QStringLiteral("picture"))
                              ? QStringLiteral("--picture")
                              : QStringLiteral("--templates"))
                      << QDir(commandFolder).filePath(name);
        }
        const Run run = Ostivo(arguments, commandFolder);
        QVERIFY(!run.crashed);
        // Checked before the status, so a failing run shows its message and not just a number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The same names in both folders, with hidden files counted, mean that no output is absent
        // and no temporary file was left.
        QCOMPARE(Listing(commandFolder), Listing(windowFolder));  // nothing else written

        for (const QString& name : names) {
            const QString fromWindow = QDir(windowFolder).filePath(name);
            const QString fromCommand = QDir(commandFolder).filePath(name);
            // Two empty files would compare equal, so the window's file has to hold something
            // first.
            QVERIFY2(!Contents(fromWindow).isEmpty(), qPrintable(name));
            // Formats other than PDF must match byte for byte. A PDF carries the time it was made,
            // so it is compared by its text and by its pages as images.
            if (!name.endsWith(QStringLiteral(".pdf"))) {
                QVERIFY2(Contents(fromCommand) == Contents(fromWindow), qPrintable(name));
                continue;
            }
            QCOMPARE(PdfText(fromCommand), PdfText(fromWindow));
            // The images go into the test's own folder with the prefixes w- and c-, outside the
            // two output folders. The two sets cannot overwrite each other there.
            const auto windowPages = PdfRaster(fromWindow, Path(QStringLiteral("w-") + name));
            const auto commandPages = PdfRaster(fromCommand, Path(QStringLiteral("c-") + name));
            QVERIFY(!windowPages.empty());
            QCOMPARE(commandPages.size(), windowPages.size());
            for (std::size_t i = 0; i < windowPages.size(); ++i) {
                // An image that could not be read is null, and two null images are equal, so the
                // null check has to come first.
                QVERIFY2(!windowPages[i].isNull() && commandPages[i] == windowPages[i],
                         qPrintable(name + QStringLiteral(" page ") + QString::number(i + 1)));
            }
        }
    }

    // Checks the exported values against the state of the window that opened the same file, and
    // the tuning figures against formulas worked out here. The program's own table of quantities
    // is not used, since an error in it would then confirm itself.
    void TheValuesAreTheWindowsState() {
        const QString design = Path(QStringLiteral("d.ostivo"));
        QVERIFY(Write(design, DesignFileBytes(Default())));
        Program program;
        QVERIFY(program.module->OpenDesignFile(design));
        // A reference into the running Program, which has to stay alive to the end of the test
        // because the formulas below still read it.
        const DesignState& state = program.module->State();

        // The "-" sends the values to standard output, where they come as JSON without a file name
        // to choose the format.
        const Run json = Ostivo({"export", design, "--values", "-"}, folder_->path());
        QCOMPARE(json.status, 0);
        const QJsonArray quantities =
            QJsonDocument::fromJson(json.out).object().value("quantities").toArray();
        // The window's state, field by field, written out here rather than through the table.
        const std::vector<std::tuple<QString, double, QString>> expected = {
            {"P", state.P, "hp"},      {"V", state.V, "cm^3"},      {"r", state.r, "rpm"},
            {"Qep", state.Qep, "deg"}, {"BMEP", state.BMEP, "Bar"}, {"Tk", state.Tk, "K"},
            {"a0", state.a0, "m/s"},   {"Lt", state.Lt, "mm"},      {"EXD", state.EXD, "mm"},
            {"K0", state.K0, ""},      {"Kh", state.Kh, ""},        {"L01", state.L01, "mm"},
            {"L67", state.L67, "mm"},  {"D1", state.D1, "mm"},      {"D4", state.D4, "mm"},
            {"D5", state.D5, "mm"},
        };
        // The list above names 16 of the 28 quantities. The count covers the rest, so an added or
        // lost quantity is noticed even if it is not among the 16.
        QCOMPARE(quantities.size(), 28);
        for (const auto& [name, value, unit] : expected) {
            // The capture is written as name = name because a lambda in C++17 cannot capture a
            // structured binding directly.
            const auto found =
                std::find_if(quantities.begin(), quantities.end(), [&name = name](const auto& q) {
                    return q.toObject().value("name").toString() == name;
                });
            QVERIFY2(found != quantities.end(), qPrintable(name));
            const QJsonObject q = found->toObject();
            QCOMPARE(q.value("unit").toString(), unit);
            // A single widened to double shows digits its short text does not have: 0.1 held as a
            // single becomes 0.10000000149, while the text 0.1 reads as the nearest double.
            // Narrowing both sides makes them equal again.
            if (name == QStringLiteral("Kh") || name == QStringLiteral("D5")) {
                // Held in single precision: the text reads back to the single.
                QCOMPARE(static_cast<float>(q.value("value").toDouble()),
                         static_cast<float>(value));
            } else {
                // Exact equality, with no tolerance: the exported text must carry enough digits to
                // give back the same double.
                QCOMPARE(q.value("value").toDouble(), value);
            }
        }

        const Run csv = Ostivo({"export", design, "--values", "v.csv"}, folder_->path());
        QCOMPARE(csv.status, 0);
        const QList<QByteArray> lines = Contents(Path("v.csv")).split('\n');
        // The header, 28 quantities, the tuning's seven figures (the default design has no
        // warning) and the empty rest after the last CR LF.
        QCOMPARE(lines.size(), 37);
        // The rows end in CR LF and the split takes away just the LF, so the CR is part of each
        // expected line.
        QCOMPARE(lines[0], QByteArray("name,value,unit\r"));
        QCOMPARE(lines[8], QByteArray("BMEP,") + QByteArray::number(state.BMEP) + ",Bar\r");
        QCOMPARE(lines[29], QByteArray("EO,") + QByteArray::number(180 - state.Qep / 2) + ",deg\r");
        // The 130 is the transfer duration in force for this design, which has no tuning settings
        // of its own. TC is 180 + 65 = 245, and TO is checked below as 180 - 65 = 115.
        QCOMPARE(lines[32], QByteArray("TC,") + QByteArray::number(180 + 130 / 2) + ",deg\r");

        // In JSON: the port timing and the band from their formulas, and the checks' list.
        const QJsonObject tuning =
            QJsonDocument::fromJson(json.out).object().value("tuning").toObject();
        // The speed of sound in the gas, the root of the heat ratio times the gas constant times
        // the temperature, with 1.4 and 287 J/(kg K).
        const double a = std::sqrt(287 * state.Tk * 1.4);
        // The distance in mm from the port to the middle of L56: all the lengths before it and
        // half of its own.
        const double xm = state.L01 + state.L12 + state.L23 + state.L34 + state.L45 + state.L56 / 2;
        const double eo = 180 - state.Qep / 2;
        QCOMPARE(tuning.value("EO").toDouble(), eo);
        QCOMPARE(tuning.value("EC").toDouble(), 180 + state.Qep / 2);
        QCOMPARE(tuning.value("TO").toDouble(), 115.0);
        // The sum is compared with a small tolerance, because adding the same lengths in another
        // order may change the last bits.
        QVERIFY(std::abs(tuning.value("xm").toDouble() - xm) < 1e-9);
        // A wave runs to xm and back, 2 xm mm at a m/s, while the crank turns 6 degrees a second
        // for each rpm. Setting that time equal to the angle gives rpm = angle x 1000 a / (12 xm).
        // For the low end the angle runs from EO to TC, 245 - 87.5 = 157.5 degrees.
        QVERIFY(std::abs(tuning.value("BandLow").toDouble() - (245 - eo) * 1000 * a / (12 * xm)) <
                1e-6);
        // The high end uses the whole exhaust duration, from EO to EC: 272.5 - 87.5 = 185 degrees.
        // The larger angle gives the higher speed.
        QVERIFY(std::abs(tuning.value("BandHigh").toDouble() -
                         (180 + state.Qep / 2 - eo) * 1000 * a / (12 * xm)) < 1e-6);
        QVERIFY(tuning.value("Warnings").isArray());
        // The default design has nothing to warn about, and the list is still there as an empty
        // array, so a reader need not ask whether the key exists.
        QVERIFY(tuning.value("Warnings").toArray().isEmpty());

        // A design the checks warn about (15 hp, 400 cm^3, 5000 rpm, 170 degrees, 40 mm port).
        DesignDocument odd = Default();
        odd.inputs = {"15", "400", "5000", "170", "35", "25", "40"};
        // Overwrites the file of the default design. The Program above has read it already, so its
        // state is not affected.
        QVERIFY(Write(design, DesignFileBytes(odd)));
        const Run warned = Ostivo({"export", design, "--values", "-"}, folder_->path());
        QCOMPARE(warned.status, 0);
        const QJsonArray warnings = QJsonDocument::fromJson(warned.out)
                                        .object()
                                        .value("tuning")
                                        .toObject()
                                        .value("Warnings")
                                        .toArray();
        QVERIFY(!warnings.isEmpty());
        QVERIFY(warnings.at(0).toString().contains(QStringLiteral("D2")));
    }

    void AMistakeHasItsStatusItsLineAndNoFile_data() {
        // The third column is a piece of text that the one line on standard error must contain.
        // The statuses in the rows are 1 for a calculation that faults, 2 for a mistake on the
        // command line, 3 for a design that cannot be read and 4 for an output that cannot be
        // written.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        const QString good = QStringLiteral("good.ostivo");
        QTest::newRow("no such design")
            << QStringList{"missing.ostivo", "--report", "r.txt"} << 3 << "missing.ostivo";
        QTest::newRow("a folder") << QStringList{"folder", "--report", "r.txt"} << 3 << "folder";
        QTest::newRow("a 2 GiB file")
            << QStringList{"big.ostivo", "--report", "r.txt"} << 3 << "larger than 1 MiB";
        QTest::newRow("binary garbage")
            << QStringList{"garbage.ostivo", "--report", "r.txt"} << 3 << "garbage.ostivo";
        QTest::newRow("a folder that does not exist")
            << QStringList{good, "--report", "nowhere/r.txt"} << 4 << "nowhere/r.txt";
        QTest::newRow("a folder that cannot be written")
            << QStringList{good, "--picture", "/proc/ostivo.svg"} << 4 << "/proc/ostivo.svg";
        // The two names are spelled differently and mean one file, so the comparison cannot be one
        // of plain text. The message names the second of them, as it was typed.
        QTest::newRow("the same output twice")
            << QStringList{good, "--picture", "a.svg", "--templates", "./a.svg"} << 2 << "./a.svg";
        // The folder "linked" is a link back to the work folder. As a.csv does not exist yet, the
        // two names can be matched only through their folders.
        QTest::newRow("one new file by two names, through a linked folder")
            << QStringList{good, "--trace", "a.csv", "--simulation", "linked/a.csv"} << 2
            << "linked/a.csv";
        // The design would be overwritten by its own report, so this is refused as a mistake on
        // the command line.
        QTest::newRow("the design file as an output")
            << QStringList{good, "--report", "./good.ostivo"} << 2 << "./good.ostivo";
        QTest::newRow("--pieces 0")
            << QStringList{good, "--templates", "t.pdf", "--pieces", "0"} << 2 << "--pieces 0";
        QTest::newRow("--thickness -1")
            << QStringList{good, "--templates", "t.pdf", "--thickness", "-1"} << 2
            << "--thickness -1";
        // The sheet of 40 mm is thicker than the 33.4 mm of the port. On the command line this is
        // an error, while the same kind of value kept in a design file is clamped, as a later test
        // shows.
        QTest::newRow("--thickness beyond the diameters")
            << QStringList{good, "--templates", "t.pdf", "--thickness", "40"} << 2
            << "--thickness 40";
        QTest::newRow("--set P=nan")
            << QStringList{good, "--report", "r.txt", "--set", "P=nan"} << 2 << "P=nan";
        // A decimal comma is refused and not read as 167 or as 1675; numbers are written with a
        // point whatever the locale.
        QTest::newRow("--set with a comma")
            << QStringList{good, "--report", "r.txt", "--set", "V=167,5"} << 2 << "V=167,5";
        QTest::newRow("an unknown key")
            << QStringList{good, "--set", "Power=24"} << 2 << "Power=24";
        QTest::newRow("an unknown option") << QStringList{good, "--bogus", "x"} << 2 << "--bogus";
        QTest::newRow("an option without its value")
            << QStringList{good, "--report"} << 2 << "--report";
        QTest::newRow("a suffix of no format")
            << QStringList{good, "--picture", "p.png"} << 2 << "p.png";
        QTest::newRow("an unknown section")
            << QStringList{good, "--templates", "t.dxf", "--sections", "L12,L99"} << 2 << "L99";
        QTest::newRow("two designs") << QStringList{good, good} << 2 << good;
        QTest::newRow("no design") << QStringList{"--report", "r.txt"} << 2 << "design";
        // The number can be read, so the reason comes from the simulation's own check of its
        // range, and the row looks for that sentence.
        QTest::newRow("--cells 10: the simulation's reason")
            << QStringList{good, "--simulation", "s.csv", "--cells", "10"} << 2
            << "The number of cells must be from 50 to 2000.";
        QTest::newRow("--cells 1.5")
            << QStringList{good, "--trace", "t.csv", "--cells", "1.5"} << 2 << "--cells 1.5";
        QTest::newRow("--exhaust-pressure 0")
            << QStringList{good, "--trace", "t.csv", "--exhaust-pressure", "0"} << 2
            << "The cylinder pressure at EO must be from 1 to 20 bar.";
        QTest::newRow("--gas-constant 1e-300")
            << QStringList{good, "--simulation", "s.csv", "--gas-constant", "1e-300"} << 2
            << "The gas constant R must be from 200 to 400 J/(kg K).";
        // Each value is allowed by itself and their product is the trouble: 2000 cells at 100 rpm
        // for up to 1000 cycles. The run is refused from an estimate of its time, before it
        // begins.
        QTest::newRow("hours of cycles at 100 rpm")
            << QStringList{good, "--trace", "t.csv", "--cells", "2000", "--rpm", "100"} +
                   QStringList{"--max-cycles", "1000",          "--converged-cycles",
                               "999",          "--convergence", "1e-9"}
            << 2 << "A run at 100 rpm would take up to about 6.5 hours";
        QTest::newRow("--conrod-ratio 1: the cycle's range")
            << QStringList{good, "--trace", "t.csv", "--conrod-ratio", "1"} << 2
            << "--conrod-ratio 1: The connecting-rod ratio must be from 2.5 to 10";
        QTest::newRow("--engine otto")
            << QStringList{good, "--simulation", "s.csv", "--engine", "otto"} << 2
            << "--engine otto: expected cycle or fixed-blowdown";
        QTest::newRow("--courant 1e-6")
            << QStringList{good, "--trace", "t.csv", "--courant", "1e-6"} << 2
            << "the limit is 5 minutes";
        QTest::newRow("--transfer-duration 400")
            << QStringList{good, "--tuning", "t.csv", "--transfer-duration", "400"} << 2
            << "Transfer duration Qt must be below the exhaust duration Qep (185 degrees) and at "
               "least 60 degrees.";
        QTest::newRow("--gas-temperature 1e9")
            << QStringList{good, "--tuning", "t.csv", "--gas-temperature", "1e9"} << 2
            << "Gas temperature must be from 250 to 1500 K.";
        QTest::newRow("--rpm 50") << QStringList{good, "--trace", "t.csv", "--rpm", "50"} << 2
                                  << "100 to 100000 rpm";
        QTest::newRow("--threads -1")
            << QStringList{good, "--simulation", "s.csv", "--threads", "-1"} << 2 << "--threads -1";
        QTest::newRow("--sweep-count many")
            << QStringList{good, "--simulation", "s.csv", "--sweep-count", "1e12"} << 2
            << "--sweep-count 1e12";
        // Qep is 185 degrees here, so 190 breaks the rule that the transfer duration is the
        // shorter one.
        QTest::newRow("--transfer-duration not below Qep")
            << QStringList{good, "--tuning", "t.csv", "--transfer-duration", "190"} << 2
            << "Transfer duration Qt must be below";
        QTest::newRow("--gas-temperature text")
            << QStringList{good, "--tuning", "t.csv", "--gas-temperature", "hot"} << 2
            << "--gas-temperature hot";
        QTest::newRow("--simulation with another suffix")
            << QStringList{good, "--simulation", "s.txt"} << 2 << "s.txt";
        // V=0 is a number the parser takes, so the fault appears in the calculation and the status
        // is 1, not 2.
        QTest::newRow("a calculation that faults")
            << QStringList{good, "--set", "V=0", "--report", "r.txt"} << 1 << "BMEP";
        // The word after --report looks like an option and is not taken as a file name. Otherwise
        // a file called --values would be written and v.json be reported as a stray argument.
        QTest::newRow("an option where a value belongs")
            << QStringList{good, "--report", "--values", "v.json"} << 2 << "--report";
        // The output --values v.json is in order and stands beside the bad sweep. It must not be
        // written either, which the unchanged listing shows.
        QTest::newRow("a sweep below what the solver takes")
            << QStringList{good,         "--simulation", "s.csv",    "--sweep-from", "0.001",
                           "--sweep-to", "0.01",         "--values", "v.json"}
            << 2 << "100 to 100000 rpm";
        // Without --rpm the trace runs at the design's own speed, so the limit of the solver has
        // to be applied to r after --set has changed it.
        QTest::newRow("a trace at a design speed beyond the solver")
            << QStringList{good, "--set", "r=200000", "--trace", "t.csv", "--values", "v.json"} << 2
            << "100 to 100000 rpm";
        // Nothing is left to draw here, so no file is made and the status is 4. When some pieces
        // can still be drawn, the drawing is written without the others, also with status 4, as a
        // later test shows.
        QTest::newRow("pieces too large to draw, as a drawing")
            << QStringList{good,          "--set",  "V=50000",
                           "--set",       "P=1000", "--set",
                           "r=300",       "--set",  "ExhaustDiameter=600",
                           "--templates", "x.svg"}
            << 4 << "too large to draw";
    }

    // Puts the same set of good and bad files in the folder for each row and runs the command
    // there. A mistake must end in its status, exactly one line on standard error, an empty
    // standard output and a folder that is just as it was.
    void AMistakeHasItsStatusItsLineAndNoFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, named);
        const QString work = folder_->path();
        QVERIFY(Write(Path("good.ostivo"), DesignFileBytes(Default())));
        QVERIFY(QDir(work).mkdir("folder"));
        QVERIFY(QFile::link(work, Path("linked")));  // the work folder once more
        {
            QFile big(Path("big.ostivo"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            // The size alone must be enough to refuse this file, so the program need not read 2
            // GiB to find out.
            QVERIFY(big.resize(qint64{2} * 1024 * 1024 * 1024));  // sparse: no disk taken
        }
        QByteArray garbage;
        // A fixed formula gives the same bytes in each run, so a failure can be repeated. As 7919
        // is odd, 256 steps in a row pass through all 256 byte values, and 4096 bytes hold each of
        // them 16 times.
        for (int i = 0; i < 4096; ++i) {
            garbage += static_cast<char>((i * 7919 + 13) % 256);
        }
        QVERIFY(Write(Path("garbage.ostivo"), garbage));
        // Taken after the last of the prepared files is in place, so a difference later on comes
        // from the command.
        const QStringList before = Listing(work);

        const Run run = Ostivo(QStringList{"export"} + arguments, work);
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, status);
        // One newline in all, at the end, means one whole line: a second message or a line broken
        // in two fails.
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(run.err.contains(named.toUtf8()), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(Listing(work), before);  // no output, no temporary file left behind
    }

    void ADesignFilesThicknessIsClampedAsTheWindowClampsIt() {
        // A sheet thicker than the design's diameters, kept in the file: the window develops
        // with the thickest its field allows, and so does the command line.
        DesignDocument thick = Default();
        thick.templates = TemplateSettings{};
        // At 1000 mm the sheet is far thicker than a pipe of some tens of mm, so the value as
        // saved could not be developed.
        thick.templates->options.thickness = 1000;
        thick.templates->options.basis = DiameterBasis::Outside;
        QVERIFY(Write(Path("thick.ostivo"), DesignFileBytes(thick)));
        const Run run = Ostivo({"export", "thick.ostivo", "--templates", "t.svg"}, folder_->path());
        QCOMPARE(run.status, 0);
        // A path element shows that pieces were really drawn; a sheet with only its frame and
        // labels would not do for the comparison.
        QVERIFY(Contents(Path("t.svg")).contains("<path"));

        // The same file goes through the windows: open the design, draw the pipe, open the
        // templates and save the SVG. Equal files then mean that both sides clamped the thickness
        // to the same value.
        Program program;
        program.module->OpenDesignFile(Path("thick.ostivo"));
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        program.desktop.saveAnswers = {Path("w.svg")};
        program.Click(program.In<QPushButton>(program.module->TemplatesWindow(), "SaveSvg"));
        QCOMPARE(Contents(Path("t.svg")), Contents(Path("w.svg")));
    }

    void PiecesTooLargeToDrawAreNamedAsTheWindowNamesThem_data() {
        // Each row has the seven input texts and the beginning of the message, in the singular for
        // one piece and in the plural for several.
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("named");
        // 10,000 cm^3 at 800 rpm: L12 alone too large; 20,000 cm^3 at 600 rpm: all but L01.
        QTest::newRow("one") << QStringList{"200", "10000", "800", "185", "35", "25", "200"}
                             << "L12 is too large to draw (a piece over 3 m)";
        QTest::newRow("several")
            << QStringList{"400", "20000", "600", "185", "35", "25", "300"}
            << "L12, L23, L34, L45, L56, L67 are too large to draw (pieces over 3 m)";
    }

    // Saves the templates from the window in three formats, keeps what the window said each time,
    // and then expects the command line to say the same and write the same files.
    void PiecesTooLargeToDrawAreNamedAsTheWindowNamesThem() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, named);
        DesignDocument big = Default();
        // The row's texts are QStrings and the design holds standard strings, so they are
        // converted one by one, in the order P, V, r, Qep, width, height and diameter.
        for (int i = 0; i < 7; ++i) {
            big.inputs[static_cast<std::size_t>(i)] = inputs[i].toStdString();
        }
        const QString design = Path(QStringLiteral("big.ostivo"));
        QVERIFY(Write(design, DesignFileBytes(big)));
        QDir(folder_->path()).mkdir(QStringLiteral("window"));
        const QString window = Path(QStringLiteral("window"));
        QStringList told;
        {
            Program program;
            QVERIFY(OpenAndDraw(program, design) != nullptr);
            program.Click(program.In<QPushButton>(program.module->PictureWindow(), "Command5"));
            ConeTemplatesWindow* templates = program.module->TemplatesWindow();
            QVERIFY(templates != nullptr);
            // The order of this list fixes the places in `told`: 0 for the SVG, 1 for the DXF and
            // 2 for the PDF.
            for (const auto& [name, button] :
                 {std::pair{"t.svg", "SaveSvg"}, std::pair{"t.dxf", "SaveDxf"},
                  std::pair{"t.pdf", "SavePdf"}}) {
                // Emptied before each save, so the single message counted below belongs to this
                // button.
                program.desktop.messages.clear();
                program.desktop.saveAnswers = {QDir(window).filePath(QLatin1String(name))};
                program.desktop.yesNoAnswers = {true};  // the PDF's hundreds of pages
                program.Click(program.In<QPushButton>(templates, button));
                QCOMPARE(program.desktop.messages.size(), std::size_t{1});
                told << program.desktop.messages[0].text;
            }
        }
        // The message goes on differently by kind. A drawing leaves the pieces out and continues
        // with "and", while the PDF still gives something for them and continues with ": only".
        QVERIFY2(told[0].startsWith(named + QStringLiteral(" and ")), qPrintable(told[0]));
        QVERIFY2(told[2].startsWith(named + QStringLiteral(": only ")), qPrintable(told[2]));
        // The drawings are written without the pieces, and the command says so and exits 4.
        const Run run = Ostivo({"export", design, "--templates", "t.svg", "--templates", "t.dxf"},
                               folder_->path());
        QVERIFY(!run.crashed);
        // The drawings exist but are not complete, so the command ends with 4 and a script can
        // tell.
        QCOMPARE(run.status, 4);
        const QList<QByteArray> lines = run.err.split('\n');
        QCOMPARE(lines.size(), 3);  // two lines and the empty rest
        for (int i = 0; i < 2; ++i) {
            const QString line = QString::fromLocal8Bit(lines[i]);
            QVERIFY2(
                line.startsWith(
                    QStringLiteral("--templates t.%1: %2 and ").arg(i == 0 ? "svg" : "dxf", named)),
                qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("left out of the drawing")), qPrintable(line));
            // The window must say the same for the DXF as for the SVG; for i = 0 this compares the
            // first text with itself.
            QCOMPARE(told[i], told[0]);
        }
        for (const char* name : {"t.svg", "t.dxf"}) {
            const QByteArray fromWindow = Contents(QDir(window).filePath(QLatin1String(name)));
            QVERIFY2(!fromWindow.isEmpty(), name);
            // The program ran in the test's folder and the window saved into a folder below it, so
            // equal names do not collide.
            QVERIFY2(Contents(Path(QLatin1String(name))) == fromWindow, name);
        }
        // The brackets around the name are those of the SVG's tags, so the label itself is found
        // and not a mention in some note. L01 can be drawn in both rows and L12 in neither.
        QVERIFY(Contents(Path("t.svg")).contains(">L01<"));
        QVERIFY(!Contents(Path("t.svg")).contains(">L12<"));
        // A PDF gives their point tables: written, said, done.
        const Run pdf = Ostivo({"export", design, "--templates", "t.pdf"}, folder_->path());
        // With a PDF the remark is no failure, so the status is 0 where the drawings gave 4.
        QCOMPARE(pdf.status, 0);
        // The whole of standard error is the option with its file, then the window's own message
        // and a newline.
        QCOMPARE(QString::fromLocal8Bit(pdf.err),
                 QStringLiteral("--templates t.pdf: ") + told[2] + QLatin1Char('\n'));
        QVERIFY(QFileInfo(Path("t.pdf")).size() > 1000);
    }

    // A pipe without bends gives the templates it gave before segments were developed: the
    // SHA-256 of the start-up engine's drawings then, with the design's options and with others.
    void AStraightPipesTemplatesKeepTheirBytes() {
        // The design is written out as text and not made by DesignFileBytes, so a change to how
        // designs are saved cannot alter what goes into these drawings.
        QVERIFY(Write(Path("d.ostivo"),
                      R"({"format": "ostivo-design", "version": 1, "P": "24", "V": "167", )"
                      R"("r": "7500", "Qep": "185", "ExhaustWidth": "35", "ExhaustHeight": "25", )"
                      R"("ExhaustDiameter": "33.4", "Port": "diameter"})"));
        const QStringList others = {"--pieces", "3", "--lap", "8", "--thickness", "1.5",
                                    "--basis", "outside"};
        // One changed byte in a drawing, even in a label or the last digit of a coordinate, gives
        // another digest. A deliberate change to the format therefore needs new digests in all
        // four rows.
        const struct {
            const char* file;
            bool others;
            const char* sha256;
        } cases[] = {
            {"t.svg", false, "980b5b9a4e048f443f684da2b93a3d1868a447812b54756864f271e431ccccfb"},
            {"t.dxf", false, "8d87f9c83cb12f633f0398bdf9fce51ff5a5350fa0c36c481bf2fbb0301e687d"},
            {"t.svg", true, "bb3cc377fa426f37dd28e1ca953d3313ca2751bf221229f435ce79dcb8d753a0"},
            {"t.dxf", true, "776e728853241373006d0aae60b570bea4d37c41e892a802982cbfe24cb19e50"},
        };
        for (const auto& c : cases) {
            // The rows reuse t.svg and t.dxf, so the second round writes over files of the first
            // and is hashed after its own run.
            const Run made = Ostivo(QStringList{"export", "d.ostivo", "--templates", c.file} +
                                        (c.others ? others : QStringList{}),
                                    folder_->path());
            QCOMPARE(made.status, 0);
            QCOMPARE(made.err, QByteArray());
            QCOMPARE(QCryptographicHash::hash(Contents(Path(c.file)), QCryptographicHash::Sha256)
                         .toHex(),
                     QByteArray(c.sha256));
        }
    }

    // With bends each segment is drawn, named and joined, and the files give the material; a
    // stock sheet's figures go to standard error.
    void ABentPipesTemplatesAreItsSegments() {
        // The straight default with one bend added to its pipe, which is enough to turn the one
        // template of L12 into five segments.
        DesignDocument design = Default();
        design.pipe = BuiltPipe{{}, {{300, 60, 90, 4, 160}}};
        QVERIFY(Write(Path("bent.ostivo"), DesignFileBytes(design)));
        const Run made = Ostivo({"export", "bent.ostivo", "--templates", "s.dxf", "--stock",
                                 "1000x500"},
                                folder_->path());
        QCOMPARE(made.status, 0);
        // Status 0 with text on standard error: the figures for the stock sheet are information
        // and not an error. The two escaped bytes are the multiplication sign in UTF-8, and the
        // string is split around it so that no hex escape can run on into the text.
        QVERIFY2(made.err.startsWith("--templates s.dxf: Material: ") &&
                     made.err.contains(" of 1000 \xc3\x97 500 mm, "),
                 made.err.constData());
        const QByteArray dxf = Contents(Path("s.dxf"));
        // The labels end in a newline because a DXF file gives each value a line of its own. This
        // makes "L12-1" match as a whole label and not as the beginning of a longer one.
        for (const char* text : {"L12-1\n", "L12-5\n", "L12 segment 2 of 5:\n",
                                 "mark 0 to mark 0 of segment 1\n", "Material: "}) {
            QVERIFY2(dxf.contains(text), text);
        }
        // No template may carry the plain name any more. The newline is needed here, since "L12"
        // alone would be found in each segment's name.
        QVERIFY(!dxf.contains("L12\n"));
    }

    // Fixes the date through SOURCE_DATE_EPOCH so that whole PDFs can be compared byte by byte:
    // the window against the program, and the program against itself. The later parts check that
    // the date follows the variable, what may differ without it, and how a bad value is refused.
    void ThePdfsAreTheSameBytesFromTheWindowAndFromRunToRun() {
        const QString design = Path(QStringLiteral("racer.ostivo"));
        QVERIFY(Write(design, DesignFileBytes(Default())));
        QDir(folder_->path()).mkdir(QStringLiteral("window"));
        const QString window = Path(QStringLiteral("window"));
        const QStringList names = {QStringLiteral("picture.pdf"), QStringLiteral("templates.pdf")};
        const QStringList outputs = {"--picture", "picture.pdf", "--templates", "templates.pdf"};
        // 1,000,000,000 s: 2001-09-09 01:46:40 UTC.
        qputenv("SOURCE_DATE_EPOCH", "1000000000");
        {
            // Both PDFs are saved within this block, while the variable is set in the test's own
            // process; the windows run in it and read it there.
            Program program;
            Form3* picture = OpenAndDraw(program, design);
            QVERIFY(picture != nullptr);
            program.desktop.saveAnswers = {QDir(window).filePath(names[0])};
            program.Click(program.In<QPushButton>(picture, "Command4"));
            program.Click(program.In<QPushButton>(picture, "Command5"));
            program.desktop.saveAnswers = {QDir(window).filePath(names[1])};
            program.Click(program.In<QPushButton>(program.module->TemplatesWindow(), "SavePdf"));
            QVERIFY(program.desktop.messages.empty());
        }
        // Taken away again because programs started later inherit the test's environment. The runs
        // further down that are meant to have no fixed date would get this one.
        qunsetenv("SOURCE_DATE_EPOCH");
        // The fonts came in the order of a hash seeded anew in each process: run after run, as
        // from the window, the same bytes; also where the local time is not UTC's.
        for (int run = 0; run < 6; ++run) {
            // Even runs use UTC and odd ones a zone that is 5 hours 30 minutes ahead. A date
            // written in local time would make them differ.
            const Run made = Ostivo(
                QStringList{"export", design} + outputs, folder_->path(), {},
                {QStringLiteral("SOURCE_DATE_EPOCH=1000000000"),
                 run % 2 == 0 ? QStringLiteral("TZ=UTC") : QStringLiteral("TZ=Asia/Kolkata")});
            QCOMPARE(made.err, QByteArray());
            QCOMPARE(made.status, 0);
            for (const QString& name : names) {
                const QByteArray bytes = Contents(Path(name));
                // The table is checked first, since two broken files could still be equal to each
                // other.
                QVERIFY2(CrossReferencesHold(bytes), qPrintable(name));
                QVERIFY2(bytes == Contents(QDir(window).filePath(name)),
                         qPrintable(QStringLiteral("%1, run %2").arg(name).arg(run)));
            }
        }
        // The date on the page and the document's follow it.
        for (const auto& [epoch, day] :
             {std::pair{"1000000000", "2001-09-09"}, std::pair{"1700000000", "2023-11-14"}}) {
            const Run made = Ostivo(QStringList{"export", design} + outputs, folder_->path(), {},
                                    {QStringLiteral("SOURCE_DATE_EPOCH=") + epoch});
            QCOMPARE(made.status, 0);
            for (const QString& name : names) {
                // The day is looked for in the text on the page here, and in the document's
                // properties through pdfinfo below, so the two cannot drift apart unnoticed.
                QVERIFY2(PdfText(Path(name)).contains(QLatin1String(day)), qPrintable(name));
                const ToolRun info =
                    RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), Path(name)});
                const qsizetype at = info.output.indexOf("CreationDate:");
                // The 13 skips "CreationDate:" itself. Only the day is compared, as the rest of
                // the line holds the time.
                QVERIFY2(at >= 0 && info.output.mid(at + 13).trimmed().startsWith(day),
                         info.output.constData());
            }
        }
        // Without it, only the date the file was made may differ.
        std::vector<QByteArray> undated;
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(Ostivo(QStringList{"export", design} + outputs, folder_->path()).status, 0);
            // Each run overwrites the templates PDF, so its bytes are read and stripped of the
            // date before the next run starts.
            undated.push_back(Undated(Contents(Path(names[1]))));
        }
        QCOMPARE(undated[0], undated[1]);
        // Guards against two equal but nearly empty results, which the comparison alone would
        // accept.
        QVERIFY(undated[0].size() > 1000);
        // A value that is not one is the caller's mistake.
        const Run bad = Ostivo({"export", design, "--picture", "bad.pdf"}, folder_->path(), {},
                               {QStringLiteral("SOURCE_DATE_EPOCH=yesterday")});
        // Status 2, like a bad option, and no file. The message begins with the variable and its
        // value, so the user learns that the environment and not the command line is at fault.
        QCOMPARE(bad.status, 2);
        QVERIFY2(bad.err.startsWith("SOURCE_DATE_EPOCH \"yesterday\": "), bad.err.constData());
        QVERIFY(!QFileInfo::exists(Path("bad.pdf")));
    }

    // Runs a sweep and a single speed in the tuning window, exports four files from there and
    // expects the same bytes from one command. It then checks the shape of the files, different
    // numbers of threads, and a run that is stopped before it settles.
    void TheTuningAndSimulationAreTheWindowsBytes() {
        // Few cells and speeds: quick, also under the sanitizers.
        DesignDocument document = Default();
        document.tuning = TuningSettings{};
        document.tuning->transferDuration = "125";
        document.tuning->simulation.settings.cells = 60;
        document.tuning->simulation.sweepCount = 5;
        // The single run is at 8000 rpm while the design speed stays at 7500. The two differ so
        // that a mix-up between the speed of the trace and the base of the sweep would show.
        document.tuning->simulation.rpm = 8000;
        const QString design = Path(QStringLiteral("sim.ostivo"));
        QVERIFY(Write(design, DesignFileBytes(document)));

        QDir(folder_->path()).mkdir(QStringLiteral("window"));
        const QString window = Path(QStringLiteral("window"));
        {
            Program program;
            QVERIFY(program.module->OpenDesignFile(design));
            program.module->OpenTuning();
            TuningWindow* tuning = program.module->TuningView();
            QVERIFY(tuning != nullptr);
            SimulationPanel* panel = tuning->Simulation();
            // The panel gives its reason for not running as text, and an empty one means that it
            // can run. Checked here, a bad setting shows its reason and not a timeout a minute
            // later.
            QVERIFY2(panel->Reason().isEmpty(), qPrintable(panel->Reason()));
            // Connected before the first run is started, so that an early end is recorded. Each
            // wait runs the event loop until the next signal or for at most 60 seconds.
            QSignalSpy ended(panel, &SimulationPanel::runEnded);
            panel->Sweep();
            QVERIFY(ended.wait(60000));
            // Started only after the sweep has ended, so each wait belongs to one run. The panel
            // then holds both results for the exports below.
            panel->Run();
            QVERIFY(ended.wait(60000));
            // A generic lambda, since the panel and the window are different types that both have
            // Export. The answers for the file name and the filter have to be set before the call.
            const auto save = [&](auto* from, const QString& name, int filter) {
                program.desktop.saveAnswers = {QDir(window).filePath(name)};
                program.desktop.filterAnswer = filter;
                from->Export();
            };
            // The sweep and the trace are both .csv files, so the suffix cannot tell them apart;
            // the filter chosen in the dialog does, 3 for the sweep and 4 for the trace.
            save(panel, QStringLiteral("sweep.csv"), 3);
            save(panel, QStringLiteral("trace.csv"), 4);
            save(tuning, QStringLiteral("tuning.csv"), 3);
            save(tuning, QStringLiteral("tuning.svg"), 2);
            QVERIFY(program.desktop.messages.empty());
        }

        const Run run = Ostivo({"export", design, "--simulation", "sweep.csv", "--trace",
                                "trace.csv", "--tuning", "tuning.csv", "--tuning", "tuning.svg"},
                               folder_->path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        for (const char* name : {"sweep.csv", "trace.csv", "tuning.csv", "tuning.svg"}) {
            const QByteArray fromWindow = Contents(QDir(window).filePath(name));
            // The window's file must hold something before it is compared, or two empty files
            // would pass.
            QVERIFY2(!fromWindow.isEmpty(), name);
            QVERIFY2(Contents(Path(name)) == fromWindow, name);
        }
        const QList<QByteArray> sweep = Contents(Path("sweep.csv")).split('\n');
        QCOMPARE(sweep[0],
                 QByteArray("rpm,plugging_bar,suction_bar,cycles,delivery_ratio,pipe_mean_K,"
                            "imep_bar,bmep_bar,power_kW,power_hp,torque_Nm,trapping_efficiency,"
                            "charging_efficiency,eo_bar"));
        QCOMPARE(sweep.size(), 7);  // header, five speeds, the empty rest
        // The sweep starts at 0.6 times the design speed, 4500 rpm, and not from the 8000 rpm of
        // the single run.
        QCOMPARE(sweep[1].split(',')[0].toDouble(), 0.6 * 7500);
        QCOMPARE(sweep[1].split(',').size(), 14);
        const QList<QByteArray> trace = Contents(Path("trace.csv")).split('\n');
        QCOMPARE(trace[0], QByteArray("crank_deg,port_bar,cylinder_bar,crankcase_bar"));
        // The header, 360 rows for the degrees 0 to 359, and the empty rest after the last
        // newline.
        QCOMPARE(trace.size(), 362);
        for (int degree = 0; degree < 360; ++degree) {
            const QList<QByteArray> row = trace[degree + 1].split(',');
            QCOMPARE(row.size(), 4);
            QCOMPARE(row[0], QByteArray::number(degree));
            for (int column = 1; column < 4; ++column) {
                // Text that is no number reads as 0, so asking for more than 0 refuses it along
                // with impossible pressures, and isfinite refuses inf and nan.
                QVERIFY(std::isfinite(row[column].toDouble()) && row[column].toDouble() > 0);
            }
        }

        // The same bytes whatever the number of threads.
        for (const char* threads : {"1", "4"}) {
            // The 9 on the command line takes the place of the 5 saved in the design. Nine speeds
            // do not divide evenly among four threads, so some thread has more to do than another.
            const Run sweepRun = Ostivo(
                {"export", design, "--simulation", QStringLiteral("sweep-%1.csv").arg(threads),
                 "--threads", threads, "--sweep-count", "9"},
                folder_->path());
            QCOMPARE(sweepRun.status, 0);
        }
        // Without this, two files left empty in both runs would count as equal.
        QVERIFY(!Contents(Path("sweep-1.csv")).isEmpty());
        QCOMPARE(Contents(Path("sweep-1.csv")), Contents(Path("sweep-4.csv")));

        // Three cycles from a cold start settle nothing: written, and said.
        const Run capped = Ostivo({"export", design, "--trace", "capped.csv", "--simulation",
                                   "capped-sweep.csv", "--sweep-count", "2", "--max-cycles", "3"},
                                  folder_->path());
        // Reaching the cap is no failure: both files are written and the status is 0, with one
        // line on standard error for each of the two outputs.
        QCOMPARE(capped.status, 0);
        QCOMPARE(capped.err.count('\n'), 2);
        QVERIFY2(capped.err.contains("--trace capped.csv: the run hit the cycle cap of 3"),
                 capped.err.constData());
        QVERIFY2(capped.err.contains("--simulation capped-sweep.csv: 2 of 2 speeds hit the cycle "
                                     "cap of 3"),
                 capped.err.constData());
        // Counted by newlines and not by split pieces, so there is no empty rest: one header and
        // 360 rows.
        QCOMPARE(Contents(Path("capped.csv")).count('\n'), 361);
        const QList<QByteArray> cappedSweep = Contents(Path("capped-sweep.csv")).split('\n');
        QCOMPARE(cappedSweep.size(), 4);
        // Column 3 is the number of cycles run, which here equals the cap.
        QCOMPARE(cappedSweep[1].split(',')[3], QByteArray("3"));
    }

    void LongRunsTellTheirProgressOnATerminalOnly() {
#ifndef Q_OS_UNIX
        // The whole test needs posix_openpt, so it is skipped elsewhere and not reported as
        // passed.
        QSKIP("pseudo-terminals are POSIX");
#else
        DesignDocument document = Default();
        document.tuning = TuningSettings{};
        document.tuning->simulation.settings.cells = 60;
        document.tuning->simulation.sweepCount = 3;
        document.tuning->simulation.rpm = 8000;
        const QString design = Path(QStringLiteral("told.ostivo"));
        QVERIFY(Write(design, DesignFileBytes(document)));
        const QStringList arguments = {"export",         design,         "--trace",
                                       "told-trace.csv", "--simulation", "told-sweep.csv"};
        // The run through a pipe comes first and gives the reference: its empty standard error and
        // the bytes of both files.
        const Run piped = Ostivo(arguments, folder_->path());
        QCOMPARE(piped.status, 0);
        QCOMPARE(piped.err, QByteArray());  // a pipe hears nothing but messages
        const QByteArray trace = Contents(Path("told-trace.csv"));
        const QByteArray sweep = Contents(Path("told-sweep.csv"));
        // Removed so that the files read at the end are certain to come from the second run and
        // are not left over from this one.
        QVERIFY(QFile::remove(Path("told-trace.csv")) && QFile::remove(Path("told-sweep.csv")));

        const Run told = OstivoOnATerminal(arguments, folder_->path());
        QVERIFY(!told.crashed);
        QCOMPARE(told.status, 0);
        const QString shown = QString::fromLocal8Bit(told.err);
        // Each update begins with a carriage return, which puts it over the one before on the same
        // line. Both the 0% and the 100% have to be there, so the first and the last update must
        // not be dropped.
        for (const QString& line : {QStringLiteral("\rRunning at 8000 rpm: 0%"),
                                    QStringLiteral("\rRunning at 8000 rpm: 100%"),
                                    QStringLiteral("\rSweeping 3 speeds: 0% (0 done)"),
                                    QStringLiteral("\rSweeping 3 speeds: 100% (3 done)")}) {
            QVERIFY2(shown.contains(line), qPrintable(shown));
        }
        // The percent only rises, and the line is wiped at the end: nothing is left but spaces.
        int last = -1;
        // Splitting at the carriage returns gives the successive states of the line. Starting from
        // -1 lets the first 0% pass, and only the single run is followed here, since the sweep
        // begins again at 0.
        for (const QString& part : shown.split(QLatin1Char('\r'))) {
            if (part.startsWith(QStringLiteral("Running")) && part.contains(QLatin1Char('%'))) {
                // From "Running at 8000 rpm: 45%" the first section leaves "45%" and the second
                // "45". The speed also stands in the line, so the number has to be taken after the
                // colon.
                const int percent =
                    part.section(QStringLiteral(": "), 1).section('%', 0, 0).toInt();
                QVERIFY2(percent >= last, qPrintable(shown));
                last = percent;
            }
        }
        // What follows the last carriage return is what the user is left with.
        QVERIFY(shown.split(QLatin1Char('\r')).last().trimmed().isEmpty());
        // The files are the same bytes as without the terminal.
        QCOMPARE(Contents(Path("told-trace.csv")), trace);
        QCOMPARE(Contents(Path("told-sweep.csv")), sweep);
#endif
    }

    // Opens three designs that cannot be used, in the window and on the command line, and expects
    // the same sentence from both.
    void TheMessagesAreTheWindows() {
        // A design the File menu cannot open, and one whose calculation faults.
        QVERIFY(Write(Path("bad.ostivo"), "{\"format\": \"ostivo-design\", \"version\": 1}"));
        DesignDocument faulty = Default();
        faulty.inputs[1] = "0";
        QVERIFY(Write(Path("faulty.ostivo"), DesignFileBytes(faulty)));
        // A key given twice: the last one won without a word.
        QVERIFY(Write(Path("repeated.ostivo"),
                      DesignFileBytes(Default()).replace("\"V\": \"167\"",
                                                         "\"V\": \"167\", \"V\": \"400\"")));
        // If the replacement above found nothing to replace, repeated.ostivo would be a good
        // design, the window would stay silent and the count of one message would fail.
        for (const char* name : {"bad.ostivo", "faulty.ostivo", "repeated.ostivo"}) {
            Program program;
            program.module->OpenDesignFile(Path(name));
            QCOMPARE(program.desktop.messages.size(), std::size_t{1});
            // The full path is given to both sides because the message for a file that cannot be
            // opened contains it as it was passed.
            const Run run = Ostivo({"export", Path(name), "--report", "r.txt"}, folder_->path());
            // The line is the window's text and a newline, with no option or program name in
            // front.
            QCOMPARE(QString::fromLocal8Bit(run.err), program.desktop.messages[0].text + '\n');
        }
        // Spelled out once in full. The comparison above shows that both sides agree, but not what
        // they say.
        QCOMPARE(
            Ostivo({"export", Path("repeated.ostivo"), "--report", "r.txt"}, folder_->path()).err,
            QByteArray("The design could not be opened from ") +
                QDir::toNativeSeparators(Path("repeated.ostivo")).toLocal8Bit() +
                ": the key \"V\" is given twice.\n");
    }

    void OneOutputFailsAndTheOthersAreWritten() {
        QVERIFY(Write(Path("good.ostivo"), DesignFileBytes(Default())));
        // The report that fails stands between two good outputs. The values before it show that
        // finished files are kept, and the picture after it shows that the command goes on.
        const Run run = Ostivo({"export", "good.ostivo", "--values", "v.json", "--report",
                                "nowhere/r.txt", "--picture", "p.svg"},
                               folder_->path());
        // One failed output is enough for status 4, however many others were written.
        QCOMPARE(run.status, 4);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.startsWith("--report nowhere/r.txt could not be saved: "));
        QVERIFY(QJsonDocument::fromJson(Contents(Path("v.json"))).isObject());
        QVERIFY(Contents(Path("p.svg")).contains("<svg"));
    }

    void TheDesignComesFromStandardInput() {
        DesignDocument design = Default();
        // Changes P from 24 to 30, so the result shows that the design was really read from the
        // input. Had a default been used, the first quantity would still be 24.
        design.inputs[0] = "30";
        // The first "-" reads the design from standard input and the second writes the values to
        // standard output, so this run needs no file at all.
        const Run run =
            Ostivo({"export", "-", "--values", "-"}, folder_->path(), DesignFileBytes(design));
        QCOMPARE(run.status, 0);
        const QJsonArray quantities =
            QJsonDocument::fromJson(run.out).object().value("quantities").toArray();
        QCOMPARE(quantities.at(0).toObject().value("value").toDouble(), 30.0);
    }

    void HelpAndVersionNeedNoDisplay() {
        const Run version = Ostivo({"--version"}, folder_->path());
        QCOMPARE(version.status, 0);
        // The version is a string literal joined in by the compiler, and the whole output is
        // compared, so an extra line would fail.
        QCOMPARE(version.out, QByteArray("Ostivo " OSTIVO_VERSION "\n"));
        for (const QStringList& arguments :
             {QStringList{"--help"}, QStringList{"export", "--help"}}) {
            const Run help = Ostivo(arguments, folder_->path());
            QCOMPARE(help.status, 0);
            QCOMPARE(help.err, QByteArray());
            // Goes through the program's own list of outputs, so a new kind must appear in the
            // help as well. The spaces on both sides keep an option from being found inside a
            // longer one.
            for (const OutputKind& kind : OutputKinds()) {
                QVERIFY2(help.out.contains(" " + kind.option.toUtf8() + " "),
                         qPrintable(kind.option));
            }
            for (const char* option : {"--set", "--sections", "--pieces", "--thickness", "--basis",
                                       "--lap", "--guides", "--paper", "--units"}) {
                QVERIFY2(help.out.contains(option), option);
            }
            QVERIFY(help.out.contains("Exit status:"));
        }
        // No design was put in the folder, so it must still be empty after all three calls.
        QVERIFY(Listing(folder_->path()).isEmpty());
    }

    void TheHelpMenuShowsTheManualAndTheVersion() {
        // QTEST_MAIN does not set an application version, and the About message checked at the end
        // begins with it.
        QCoreApplication::setApplicationVersion(QStringLiteral(OSTIVO_VERSION));
        Program program;
        auto* help = program.input().menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QVERIFY(help != nullptr);
        QAction* manual = nullptr;
        QAction* about = nullptr;
        // An action that is not mnuManual is taken to be the one for the version. A further entry
        // in this menu would replace it here, so the loop has to change along with the menu.
        for (QAction* action : help->actions()) {
            (action->objectName() == QStringLiteral("mnuManual") ? manual : about) = action;
        }
        QVERIFY(manual != nullptr && manual->text() == QStringLiteral("&Manual"));
        manual->trigger();
        // Looked up as a child of the input window, which owns the manual's window once the action
        // has made it.
        auto* window = program.input().findChild<ManualWindow*>();
        QVERIFY(window != nullptr && window->isVisible());
        // The plain text of the rendered page is searched, so the headings and options must be
        // visible to the reader and not just present in the markup.
        const QString text = window->Browser()->toPlainText();
        for (const char* part : {"SYNOPSIS", "EXPORT", "TEMPLATE OPTIONS", "EXIT STATUS", "FILES",
                                 "EXAMPLES", "--templates FILE", "--values FILE"}) {
            QVERIFY2(text.contains(QLatin1String(part)), part);
        }
        manual->trigger();  // raised, not a second one
        // Counts the children after the second call, as a second window could be hidden behind the
        // first and not be noticed otherwise.
        QCOMPARE(program.input().findChildren<ManualWindow*>().size(), 1);
        QVERIFY(about != nullptr);
        // Opening the manual twice gave no message, so the one counted next comes from this
        // action.
        about->trigger();
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(
            program.desktop.messages[0].text.startsWith(QStringLiteral("Ostivo " OSTIVO_VERSION)));
    }
};

}  // namespace ostivo

// Makes a full QApplication, because this test builds real windows beside running the program. The
// other two tests get along without one.
QTEST_MAIN(ostivo::ExportTest)
#include "ExportTest.moc"
