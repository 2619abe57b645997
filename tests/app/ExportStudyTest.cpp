// ostivo export --study: every step's sweep after its variant, each the sweep that the design
// with the value typed by hand exports; the table per step; every mistake refused naming its
// argument with nothing written. The command is the real program, run as a shell runs it.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "DesignFile.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

// Runs the built program in the given folder, with no standard input and no variables of its own.
// Relative file names in the arguments therefore land in that folder, where the tests look for
// them.
ProgramRun Ostivo(const QStringList& arguments, const QString& folder) {
    return RunProgram(QStringLiteral(OSTIVO_BINARY), arguments, folder, {}, {}, 120);
}

// Few cells and speeds: quick, also under the sanitizers.
DesignDocument Quick() {
    // The inputs stand in the order P, V, r, Qep, exhaust width, height and diameter, so V is 167
    // and r is 7500 before a study changes them. The tuning is optional and has to be given a
    // value before its simulation settings can be reached.
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    design.tuning = TuningSettings{};
    design.tuning->simulation.settings.cells = 60;
    design.tuning->simulation.sweepCount = 5;
    return design;
}

}  // namespace

// Each test runs the program in a temporary folder that holds one design, d.ostivo, and judges it
// by exit status, standard error and the files it leaves.
class ExportStudyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const QString& name) const { return folder_->filePath(name); }

  private slots:
    // Qt Test calls this before each test function and each data row. Replacing the pointer
    // deletes the folder before, so no row sees the files of another.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(Quick())));
    }

    // The rows of "V=160" are those of the design exported with V typed as 160, and so on.
    void EachStepIsTheSweepOfItsDesignTypedByHand() {
        // The range 160:170:5 includes both ends and gives three steps, 160, 165 and 170. One run
        // writes the sweep and both forms of the table.
        const ProgramRun study =
            Ostivo({"export", "d.ostivo", "--study", "V=160:170:5", "--simulation", "study.csv",
                    "--study-table", "t.csv", "--study-table", "t.json"},
                   folder_->path());
        QCOMPARE(study.err, QByteArray());
        QCOMPARE(study.status, 0);
        QByteArray expected;
        QList<QByteArray> names;
        // Builds the expected study out of three plain exports, each with V set by --set, and
        // never from the study's own output.
        for (const char* value : {"160", "165", "170"}) {
            const QString name = QStringLiteral("plain-%1.csv").arg(value);
            const ProgramRun plain =
                Ostivo({"export", "d.ostivo", "--set", QStringLiteral("V=%1").arg(value),
                        "--simulation", name},
                       folder_->path());
            QCOMPARE(plain.status, 0);
            const QList<QByteArray> lines = Contents(Path(name)).split('\n');
            QCOMPARE(lines.size(), 7);  // header, five speeds, the empty rest
            // The header is taken from the first plain sweep alone and gets the column "variant"
            // in front, since the study has one header for all its steps.
            if (expected.isEmpty()) {
                expected = "variant," + lines[0] + "\n";
            }
            // Starts after the header and stops before the empty piece that split leaves behind
            // the last newline: of the 7 pieces, numbers 1 to 5 are used.
            for (int i = 1; i + 1 < lines.size(); ++i) {
                expected += "V=" + QByteArray(value) + "," + lines[i] + "\n";
            }
            names << "V=" + QByteArray(value);
        }
        // One comparison of the whole file covers the header, the order of the steps and the order
        // of speeds within each step.
        QCOMPARE(Contents(Path("study.csv")), expected);

        // The table: a row a step in order, with its value, and the same in JSON.
        const QList<QByteArray> table = Contents(Path("t.csv")).split('\n');
        // The header, three steps and the empty rest after the last newline.
        QCOMPARE(table.size(), 5);
        // This fixes the places of the columns read below: the status is column 2 and the peak
        // power in kW column 4.
        QVERIFY(table[0].startsWith("variant,value,status,peak_power_rpm,peak_power_kW,"));
        const QJsonObject json = QJsonDocument::fromJson(Contents(Path("t.json"))).object();
        QCOMPARE(json.value("key").toString(), QStringLiteral("V"));
        const QJsonArray steps = json.value("steps").toArray();
        QCOMPARE(steps.size(), 3);
        for (int s = 0; s < 3; ++s) {
            const QList<QByteArray> row = table[s + 1].split(',');
            QCOMPARE(row.size(), 11);
            QCOMPARE(row[0], names[s]);
            QCOMPARE(row[2], QByteArray("done"));
            const QJsonObject step = steps[s].toObject();
            QCOMPARE(step.value("variant").toString().toUtf8(), names[s]);
            // Both are read back as doubles, so the CSV text and the JSON number must stand for
            // the same value, though they may be spelled differently.
            QCOMPARE(step.value("peak_power_kW").toDouble(), row[4].toDouble());
        }
        // The same bytes again, for another number of threads.
        const ProgramRun again = Ostivo({"export", "d.ostivo", "--study", "V=160:170:5",
                                         "--simulation", "again.csv", "--threads", "1"},
                                        folder_->path());
        QCOMPARE(again.status, 0);
        // The first study left the number of threads to the program and this one ran on a single
        // thread, so neither the order of the rows nor their digits may depend on which speed
        // finishes first.
        QCOMPARE(Contents(Path("again.csv")), Contents(Path("study.csv")));
    }

    // The range gives L01 as -10, 0 and 10, and only the last makes a design. The study goes on
    // past the other two, writes what it can and exits with 4, one line on standard error for each
    // step left out.
    void AStepThatCannotBeMadeIsLeftOutAndTold() {
        const ProgramRun run = Ostivo({"export", "d.ostivo", "--study", "L01=-10:10:10",
                                       "--simulation", "s.csv", "--sweep-count", "2"},
                                      folder_->path());
        QCOMPARE(run.status, 4);
        QCOMPARE(run.err.count('\n'), 2);
        QVERIFY2(run.err.contains("--simulation s.csv: the step L01=-10 is left out: L01: "),
                 run.err.constData());
        QVERIFY2(run.err.contains("--simulation s.csv: the step L01=0 is left out: L01: "),
                 run.err.constData());
        const QList<QByteArray> lines = Contents(Path("s.csv")).split('\n');
        // The header, the two speeds of --sweep-count 2 for the single step left, and the empty
        // rest.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith("L01=10,"));
    }

    // The second column is the beginning of the message, which starts with the argument at fault.
    // Rows may stop short of the full sentence.
    void BadStudiesAreRefusedNamingTheArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        // Added to most rows so that a study has an output and the row's own mistake is the one
        // reported.
        const QStringList sweep{"--simulation", "s.csv"};
        QTest::newRow("unknown key") << QStringList{"--study", "L99=1:2:1"} + sweep
                                     << "--study L99=1:2:1: unknown dimension \"L99\"";
        QTest::newRow("no key") << QStringList{"--study", "=1:2:1"} + sweep
                                << "--study =1:2:1: expected KEY=FROM:TO:STEP";
        QTest::newRow("two numbers") << QStringList{"--study", "L01=1:2"} + sweep
                                     << "--study L01=1:2: expected KEY=FROM:TO:STEP";
        QTest::newRow("not numbers") << QStringList{"--study", "L01=1:x:1"} + sweep
                                     << "--study L01=1:x:1: expected FROM, TO and STEP";
        QTest::newRow("step 0") << QStringList{"--study", "L01=1:2:0"} + sweep
                                << "--study L01=1:2:0: the study's step must be above 0";
        QTest::newRow("negative step") << QStringList{"--study", "L01=1:2:-1"} + sweep
                                       << "--study L01=1:2:-1: the study's step must be above 0";
        QTest::newRow("reversed") << QStringList{"--study", "L01=2:1:1"} + sweep
                                  << "--study L01=2:1:1: the study's range must run";
        // From 0 to 100 by 1 makes 101 steps, well over the 41 allowed.
        QTest::newRow("too many") << QStringList{"--study", "L01=0:100:1"} + sweep
                                  << "--study L01=0:100:1: a study takes at most 41 steps";
        // A report counts as an output of the export but not of a study, which needs a sweep file
        // or a table.
        QTest::newRow("no output") << QStringList{"--study", "L01=1:2:1", "--report", "r.txt"}
                                   << "--study L01=1:2:1: expected --simulation FILE.csv";
        QTest::newRow("a table alone")
            << QStringList{"--study-table", "t.csv"} << "--study-table: only with --study";
        QTest::newRow("a band alone")
            << QStringList{"--study-band", "1:2"} + sweep << "--study-band: only with --study";
        QTest::newRow("a bad band")
            << QStringList{"--study", "L01=1:2:1", "--study-band", "9000:8000"} + sweep
            << "--study-band 9000:8000: expected LOW:HIGH";
        // There is no sweep here on purpose: the table would serve as the study's output, so the
        // complaint must be about its suffix.
        QTest::newRow("a table of another kind")
            << QStringList{"--study", "L01=1:2:1", "--study-table", "t.txt"}
            << "--study-table t.txt: expected a name ending in .csv, .json";
    }

    void BadStudiesAreRefusedNamingTheArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const ProgramRun run =
            Ostivo(QStringList{"export", "d.ostivo"} + arguments, folder_->path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(named.toUtf8()), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        // Status 2 must come before anything is written, so the folder still holds just the design
        // that init put there.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"d.ostivo"});
    }

    // The user's band is the one the table gives the edges of.
    void TheUsersBand() {
        // A range whose ends are equal is a study of one step, here L01 at 110, so the table has a
        // single row after its header.
        const ProgramRun run = Ostivo({"export", "d.ostivo", "--study", "L01=110:110:1",
                                       "--study-band", "6000:7500", "--study-table", "t.csv"},
                                      folder_->path());
        QCOMPARE(run.status, 0);
        // Columns 5 and 7 are the band's edges, and 6 and 8 the powers at them. The sweep runs
        // from 0.6 x 7500 = 4500 to 1.4 x 7500 = 10500 rpm in five speeds 1500 apart: 4500, 6000,
        // 7500, 9000 and 10500, so both edges are among them.
        const QList<QByteArray> row = Contents(Path("t.csv")).split('\n')[1].split(',');
        QCOMPARE(row[5], QByteArray("6000"));
        QCOMPARE(row[7], QByteArray("7500"));
        // 6000 and 7500 rpm are speeds of the sweep (0.6 r to 1.4 r in 5): their own powers.
        QVERIFY(!row[6].isEmpty());
        QVERIFY(!row[8].isEmpty());
    }
};

}  // namespace ostivo

// The program runs as a process of its own and the test makes no window, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(ostivo::ExportStudyTest)
#include "ExportStudyTest.moc"
