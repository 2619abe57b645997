// ostivo retarget, the real program run as a shell runs it: each bad request refused with its
// status and a reason that names what is wrong, and nothing written; the best design found is a
// design file whose dimensions keep to their bounds, the same bytes for one thread and for four.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "DesignFile.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

// Runs the built program in a fresh temporary folder for each test and judges it only by its exit
// status, its two output streams and the files it leaves. Before every test, two known designs are
// written there, a full one and a coarse one, and their relative names go on the command line. The
// refusal rows share one checking routine, which compares the folder before and after the run. The
// search test instead reads the written design back through the parser and holds it against the
// same builders that made the input.
ProgramRun Ostivo(const QStringList& arguments, const QString& folder) {
    return RunProgram(QStringLiteral(OSTIVO_BINARY), arguments, folder, {}, {}, 120);
}

// The expected texts below depend on these inputs: the third, 7500, gives the band limits of 4500
// and 10500 rpm, and the set as a whole gives the 117 mm of L01. Changing one means reworking
// those rows.
DesignDocument Default() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

// The default design with a coarse simulation of its own (100 cells, a sweep of 9 speeds), for
// searches that are short to run.
DesignDocument Coarse() {
    // Starts from the default so that the inputs stay equal; the search test compares inputs with
    // Default() and tuning with this function.
    DesignDocument design = Default();
    TuningSettings tuning;
    tuning.simulation.settings.cells = 100;
    tuning.simulation.sweepCount = 9;
    design.tuning = tuning;
    return design;
}

// Hidden entries count, so a leftover dot file would show up too. Sorting by name lets two
// listings be compared directly. Only names at the top level are listed, not contents.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

}  // namespace

// Qt Test pairs a slot with the rows of the slot of the same name ending in _data, so the two must
// be renamed together.
class RetargetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const QString& name) const { return folder_->filePath(name); }

  private slots:
    // Qt Test calls this before each test function and again before each data row, so no run sees
    // another's files. Assigning the new folder destroys the previous one, which removes it from
    // disk.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(Write(Path("a.ostivo"), DesignFileBytes(Default())));
        QVERIFY(Write(Path("coarse.ostivo"), DesignFileBytes(Coarse())));
    }

    // The default design's r is 7500 rpm: its band may reach from 4500 to 10500 rpm; its L01 is
    // 117 mm long.
    void EachBadRequestIsRefusedWithItsReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const QStringList out = {"--out", "new.ostivo"};
        // 0.6 x 7500 = 4500, so 4400 is too low, while 9000 is within the limits and leaves the
        // low edge as the only fault.
        QTest::newRow("band's low edge below 0.6 r")
            << (QStringList{"a.ostivo", "--band", "4400:9000", "--vary", "L01"} + out) << 2
            << "the band's low edge, 4400 rpm, lies outside 0.6 to 1.4 times the design speed r "
               "(4500 to 10500 rpm)";
        // 1.4 x 7500 = 10500, so 10600 is just beyond. The reason is matched as a fragment, so its
        // beginning is enough.
        QTest::newRow("band's high edge above 1.4 r")
            << (QStringList{"a.ostivo", "--band", "8000:10600", "--vary", "L01"} + out) << 2
            << "the band's high edge, 10600 rpm, lies outside";
        // Both edges lie within 4500 to 10500, so only their order can be refused.
        QTest::newRow("band upside down")
            << (QStringList{"a.ostivo", "--band", "9000:8000", "--vary", "L01"} + out) << 2
            << "the band's low edge, 9000 rpm, must be below its high edge, 8000 rpm";
        QTest::newRow("band of one edge")
            << (QStringList{"a.ostivo", "--band", "8000", "--vary", "L01"} + out) << 2
            << "--band 8000: expected LOW:HIGH";
        QTest::newRow("bound excluding the design")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01", "--bound",
                            "L01=120:150"} +
                out)
            << 2 << "the bound of L01, 120 to 150 mm, excludes the design's 117 mm";
        QTest::newRow("unknown key")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01,L99"} + out) << 2
            << "unknown dimension \"L99\"";
        // The repeated key is not next to its first use, so comparing neighbours alone would miss
        // it.
        QTest::newRow("key given twice")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L45,L01,L45"} + out) << 2
            << "L45 is given twice";
        QTest::newRow("budget of 0")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01", "--budget", "0"} +
                out)
            << 2 << "the budget must be 1 to 2000 sweeps, not 0";
        QTest::newRow("budget beyond the cap")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01", "--budget",
                            "2001"} +
                out)
            << 2 << "the budget must be 1 to 2000 sweeps, not 2001";
        QTest::newRow("bound of a key not varied")
            << (QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01", "--bound",
                            "L45=100:130"} +
                out)
            << 2 << "--bound L45: L45 is not among --vary L01";
        QTest::newRow("unknown objective") << (QStringList{"a.ostivo", "--band", "8000:9000",
                                                           "--vary", "L01", "--objective", "peak"} +
                                               out)
                                           << 2 << "--objective peak: expected mean or lowest";
        QTest::newRow("no output")
            << QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01"} << 2
            << "expected --out NEW.ostivo";
        // Overwriting the design would leave the folder's listing unchanged; the comparison of
        // a.ostivo's bytes is what covers this row.
        QTest::newRow("output over the design")
            << QStringList{"a.ostivo", "--band", "8000:9000", "--vary", "L01", "--out", "a.ostivo"}
            << 2 << "--out a.ostivo: the same file as the design";
        // Status 3 sets a design that cannot be opened apart from a malformed request, which is 2.
        QTest::newRow("design missing")
            << (QStringList{"b.ostivo", "--band", "8000:9000", "--vary", "L01"} + out) << 3
            << "The design could not be opened from b.ostivo";
    }

    void EachBadRequestIsRefusedWithItsReason() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const QStringList before = Listing(folder_->path());
        const ProgramRun run = Ostivo(QStringList{"retarget"} + arguments, folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QByteArray());
        const QString said = QString::fromUtf8(run.err);
        QVERIFY2(said.contains(reason), qPrintable(said));
        // Exactly one line end: the reason is a single line, with no usage text after it.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QCOMPARE(Listing(folder_->path()), before);
        QCOMPARE(Contents(Path("a.ostivo")), DesignFileBytes(Default()));
    }

    // A short search of the header and the belly: the file, the design's own with its pipe, is a
    // design with both within their bounds (the belly's given, the header's 15 % of 117 mm either
    // way), the same bytes and the same figures for one thread and for four.
    void TheBestDesignIsTheSameForAnyNumberOfThreads() {
        // L45 gets an explicit bound and L01 none, so both ways of setting a range are exercised
        // in one search.
        QStringList arguments = {"retarget", "coarse.ostivo", "--band",      "8000:9000", "--vary",
                                 "L01,L45",  "--bound",       "L45=100:140", "--budget",  "8"};
        const ProgramRun one = Ostivo(
            arguments + QStringList{"--threads", "1", "--out", "one.ostivo"}, folder_->path());
        // The thread count is joined with an equals sign here and given as a separate argument
        // above, so both spellings are covered.
        const ProgramRun four =
            Ostivo(arguments + QStringList{"--threads=4", "--out", "four.ostivo"}, folder_->path());
        QVERIFY(!one.crashed && !four.crashed);
        QCOMPARE(one.status, 0);
        QCOMPARE(four.status, 0);
        QCOMPARE(one.err, QByteArray());
        // The two runs write to different names, so equal output also means that the report does
        // not mention the file.
        QCOMPARE(one.out, four.out);
        QVERIFY(one.out.contains("mean brake power over 8000-9000 rpm, kW"));
        QVERIFY(one.out.contains("8 of 8 sweeps"));
        const QByteArray bytes = Contents(Path("one.ostivo"));
        QCOMPARE(Contents(Path("four.ostivo")), bytes);
        const auto parsed = ParseDesignFile(bytes);
        // Checked before std::get, which would throw if the parser had returned its other
        // alternative.
        QVERIFY(std::holds_alternative<DesignDocument>(parsed));
        const DesignDocument& found = std::get<DesignDocument>(parsed);
        QCOMPARE(found.inputs, Default().inputs);
        QCOMPARE(found.tuning, Coarse().tuning);
        QVERIFY(found.pipe.has_value());
        for (const SectionChange& change : found.pipe->changes.sections) {
            const std::string& name = change.origin;
            const auto& parts = change.parts;
            QVERIFY2(name == "L01" || name == "L45", name.c_str());
            QCOMPARE(parts.size(), std::size_t(1));
            QVERIFY(parts[0].length.has_value());
            const double length = *parts[0].length;
            if (name == "L01") {
                // 117 x 0.85 = 99.45 and 117 x 1.15 = 134.55; the 0.01 mm of slack accepts 99.44
                // to 134.56.
                QVERIFY(length >= 117.0 * 0.85 - 0.01 && length <= 117.0 * 1.15 + 0.01);
            } else {
                // The given bound is held exactly, without slack.
                QVERIFY(length >= 100 && length <= 140);
            }
        }
    }

    // A file that cannot be written is status 4, its reason told.
    void AnOutputThatCannotBeWrittenIsStatus4() {
        // The request itself is valid, and init creates no folder named missing, so the failure
        // comes from the output path.
        const ProgramRun run = Ostivo({"retarget", "a.ostivo", "--band", "8000:9000", "--vary",
                                       "L01", "--budget", "1", "--out", "missing/new.ostivo"},
                                      folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 4);
        QVERIFY2(run.err.contains("--out missing/new.ostivo"), run.err.constData());
    }
};

}  // namespace ostivo

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ostivo::RetargetTest)
#include "RetargetTest.moc"
