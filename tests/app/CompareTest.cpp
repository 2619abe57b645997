// ostivo compare: the table of designs side by side, judged against each design's own
// export --values, worked out here; every mistake has its status, names its argument and
// writes no file. The command is the real program, run as a shell runs it, without a display.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>
#include <optional>

#include "DesignFile.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

using Run = ProgramRun;

// The tests name their designs by bare file names, so each run is given the folder that holds
// them.
Run Ostivo(const QStringList& arguments, const QString& folder) {
    return RunProgram(QStringLiteral(OSTIVO_BINARY), arguments, folder, {}, {}, 60);
}

// The inputs are texts, as a design holds them, and their order matters: WriteDesigns changes the
// speed by its index, 2.
DesignDocument Default() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

// Hidden entries are listed too, so a leftover file whose name starts with a dot would show up.
// Sorting by name lets two listings be compared directly.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A null or missing value becomes none instead of 0, which keeps a figure a design does not have
// apart from one that is zero.
std::optional<double> Number(const QJsonValue& value) {
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// A design's figures as its values file gives them, by key: the quantities, the tuning's figures
// and, where the file has them, the sections as built.
std::map<QString, std::optional<double>> ValuesFile(const QByteArray& bytes) {
    std::map<QString, std::optional<double>> figures;
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    for (const QJsonValue& q : file.value("quantities").toArray()) {
        figures[q.toObject().value("name").toString()] = Number(q.toObject().value("value"));
    }
    const QJsonObject tuning = file.value("tuning").toObject();
    for (auto it = tuning.begin(); it != tuning.end(); ++it) {
        // Every key kept here is later looked for among the table's rows, and the warnings are not
        // a figure with a row of its own.
        if (it.key() != QStringLiteral("Warnings")) {
            figures[it.key()] = Number(it.value());
        }
    }
    // Without sections in the file the array is empty and nothing is added. A section L23a gives
    // the keys "L23a length", "L23a d1" and "L23a d2", which have to match the table's row keys
    // letter for letter.
    for (const QJsonValue& s : file.value("sections").toArray()) {
        const QJsonObject section = s.toObject();
        const QString name = section.value("name").toString();
        for (const char* figure : {"length", "d1", "d2"}) {
            figures[name + QLatin1Char(' ') + QLatin1String(figure)] =
                Number(section.value(QLatin1String(figure)));
        }
    }
    return figures;
}

}  // namespace

// Qt Test runs each private slot as a test, and init before each of them and before each data row,
// so no run sees another's files. The expected figures come from the program's own export, and the
// differences and percentages are recomputed here.
class CompareTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const QString& name) const { return folder_->filePath(name); }

    // The default design, the same at 8000 rpm, and one with a diffusor cone in two parts and a
    // shorter stinger: one section more as built.
    void WriteDesigns() {
        // A failed QVERIFY returns from this helper only: the calling test is marked as failed but
        // goes on with whatever files exist by then.
        QVERIFY(Write(Path("a.ostivo"), DesignFileBytes(Default())));
        DesignDocument faster = Default();
        faster.inputs[2] = "8000";
        QVERIFY(Write(Path("b.ostivo"), DesignFileBytes(faster)));
        DesignDocument built = Default();
        BuiltPipe pipe;
        // L23 is split into two equal parts, which the export names separately, so this design has
        // rows the other two lack. L67 stays in one part and is given the length 200, checked at
        // the end of the first test.
        pipe.changes.sections = {
            {"L23", {{0.5, std::nullopt, 60.0}, {0.5, std::nullopt, std::nullopt}}},
            {"L67", {{1, 200.0, std::nullopt}}},
        };
        built.pipe = pipe;
        QVERIFY(Write(Path("c.ostivo"), DesignFileBytes(built)));
    }

    // Here "-" sends the values to standard output, so no file is left in the folder. A failed run
    // gives an empty map, which the caller has to check, since the loops over an empty map would
    // pass without comparing anything.
    std::map<QString, std::optional<double>> Exported(const QString& design) {
        const Run run = Ostivo({"export", design, "--values", "-"}, folder_->path());
        if (run.crashed || run.status != 0) {
            qWarning() << run.err;
            return {};
        }
        return ValuesFile(run.out);
    }

private slots:
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
        // files.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // Each row's values are those each design's own values file gives, and its differences and %
    // are worked out here from them; a row one design lacks has an empty cell for it.
    void TheDifferencesAreThoseOfTheDesignsValues() {
        WriteDesigns();
        const QStringList names = {"a.ostivo", "b.ostivo", "c.ostivo"};
        std::vector<std::map<QString, std::optional<double>>> exported;
        for (const QString& name : names) {
            exported.push_back(Exported(name));
            QVERIFY(!exported.back().empty());
        }
        const Run run = Ostivo({"compare", "a.ostivo", "b.ostivo", "c.ostivo", "--values", "t.json"},
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        // With the table going to a file, a good run prints nothing at all, neither a message nor
        // the table.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, QByteArray());
        QFile file(Path("t.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject table = QJsonDocument::fromJson(file.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(table.value("format").toString(), QStringLiteral("ostivo-compare"));
        QCOMPARE(table.value("designs").toArray(), QJsonArray({"a.ostivo", "b.ostivo", "c.ostivo"}));
        std::map<QString, int> seen;
        for (const QJsonValue& r : table.value("rows").toArray()) {
            const QJsonObject row = r.toObject();
            const QString key = row.value("key").toString();
            ++seen[key];
            const QJsonArray values = row.value("values").toArray();
            const QJsonArray differences = row.value("differences").toArray();
            const QJsonArray percents = row.value("percents").toArray();
            QCOMPARE(values.size(), 3);
            // The first design is the one the others are compared with and has no difference of
            // its own, so three designs give two entries and design d is found at d - 1.
            QCOMPARE(differences.size(), 2);
            QCOMPARE(percents.size(), 2);
            for (int d = 0; d < 3; ++d) {
                const auto it = exported[std::size_t(d)].find(key);
                if (it != exported[std::size_t(d)].end()) {
                    QCOMPARE(Number(values[d]), it->second);
                }
            }
            const std::optional<double> first = Number(values[0]);
            for (int d = 1; d < 3; ++d) {
                const std::optional<double> value = Number(values[d]);
                std::optional<double> difference, percent;
                if (first && value) {
                    difference = *value - *first;
                    // A percentage of zero has no meaning, so the cell is expected to be empty
                    // while the difference still has its value. A first value of 24 beside 30
                    // gives 6 and 25 %; a first value of 0 beside 30 gives 30 and none.
                    if (*first != 0) {
                        percent = (*value - *first) / *first * 100;
                    }
                }
                // Two optionals are compared by plain equality, without the tolerance QCOMPARE
                // gives to bare doubles, so the arithmetic above has to give the very same number
                // as the program's.
                QCOMPARE(Number(differences[d - 1]), difference);
                QCOMPARE(Number(percents[d - 1]), percent);
            }
        }
        // Every figure of every values file, once.
        for (const auto& figures : exported) {
            for (const auto& [key, value] : figures) {
                // Looking up a key that had no row inserts a 0, so a missing row fails here just
                // as a repeated one does, and the message names the key.
                QVERIFY2(seen[key] == 1, qPrintable(key));
            }
        }
        // The built design's parts of L23 are only its own, its L67 shorter than the default's.
        QVERIFY(exported[2].count("L23a length") == 1);
        QVERIFY(exported[0].count("L23a length") == 0);
        QCOMPARE(exported[2].count("L67 length"), std::size_t(1));
        QCOMPARE(exported[2].at("L67 length").value_or(0), 200.0);
    }

    // The CSV holds the same table: its header names the designs' columns, then a line a row.
    void TheCsvHoldsTheSameTable() {
        WriteDesigns();
        // The designs are given as a, c, b so that the columns must follow the arguments and not
        // the alphabet. The two runs also cover both ways to write the option, with a space and
        // with an equals sign.
        QCOMPARE(Ostivo({"compare", "a.ostivo", "c.ostivo", "b.ostivo", "--values", "t.json"},
                        folder_->path())
                     .status,
                 0);
        QCOMPARE(Ostivo({"compare", "a.ostivo", "c.ostivo", "b.ostivo", "--values=t.csv"},
                        folder_->path())
                     .status,
                 0);
        QFile json(Path("t.json"));
        QFile csv(Path("t.csv"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QJsonArray rows = QJsonDocument::fromJson(json.readAll()).object().value("rows").toArray();
        QList<QByteArray> lines = csv.readAll().split('\n');
        // The file ends with a line break, so the split leaves one empty piece at the end. It has
        // to go before the lines are counted against the rows.
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.takeFirst(),
                 QByteArray("key,unit,a.ostivo,c.ostivo,b.ostivo,c.ostivo difference,c.ostivo %,"
                            "b.ostivo difference,b.ostivo %\r"));
        QCOMPARE(lines.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QVERIFY(lines[i].endsWith('\r'));
            // The carriage return is cut off first, or it would stick to the last cell. A plain
            // split is enough as long as no field holds a comma, and the count of 9 (key, unit,
            // three values, two pairs) would show one that did.
            const QList<QByteArray> fields = lines[i].chopped(1).split(',');
            QCOMPARE(fields.size(), 9);
            const QJsonObject row = rows[i].toObject();
            QCOMPARE(QString::fromUtf8(fields[0]), row.value("key").toString());
            QCOMPARE(QString::fromUtf8(fields[1]), row.value("unit").toString());
            const QJsonArray values = row.value("values").toArray();
            const QJsonArray differences = row.value("differences").toArray();
            const QJsonArray percents = row.value("percents").toArray();
            // The JSON keeps differences and percentages in two arrays, while the CSV puts them in
            // pairs design by design, so they are interleaved here to match the columns.
            const QJsonValue cells[] = {values[0],      values[1],   values[2],
                                        differences[0], percents[0], differences[1],
                                        percents[1]};
            for (int c = 0; c < 7; ++c) {
                const QByteArray& field = fields[2 + c];
                QCOMPARE(field.isEmpty() ? std::nullopt : std::optional<double>(field.toDouble()),
                         Number(cells[c]));
            }
        }
    }

    // A design beside itself differs by nothing: every difference 0, every % 0 or empty where
    // the value is 0.
    void ADesignBesideItselfDiffersByNothing() {
        WriteDesigns();
        const Run run = Ostivo({"compare", "c.ostivo", "c.ostivo", "--values", "-"}, folder_->path());
        QCOMPARE(run.status, 0);
        const QJsonArray rows = QJsonDocument::fromJson(run.out).object().value("rows").toArray();
        // Guards the loop below, which would pass without a single comparison if the table were
        // empty or failed to parse.
        QVERIFY(rows.size() > 28);
        for (const QJsonValue& r : rows) {
            const QJsonObject row = r.toObject();
            const auto value = Number(row.value("values").toArray()[0]);
            if (!value) {
                continue;
            }
            QCOMPARE(Number(row.value("differences").toArray()[0]), std::optional<double>(0.0));
            QCOMPARE(Number(row.value("percents").toArray()[0]),
                     *value == 0 ? std::nullopt : std::optional<double>(0.0));
        }
    }

    // Each mistake: its status, the argument or file named, nothing written.
    void MistakesAreRefusedAndNothingIsWritten_data() {
        // Qt Test pairs this with the test of the same name without _data. The column names and
        // types have to match the QFETCH lines there.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        // The status tells the kind of mistake: 2 for the arguments, 3 for a design that is
        // missing or cannot be read, 4 for a table that cannot be written.
        QTest::newRow("one design") << QStringList{"a.ostivo", "--values", "t.json"} << 2
                                    << "two designs";
        QTest::newRow("no design") << QStringList{"--values", "t.json"} << 2 << "two designs";
        QTest::newRow("no table") << QStringList{"a.ostivo", "b.ostivo"} << 2 << "--values";
        QTest::newRow("a suffix of no format")
            << QStringList{"a.ostivo", "b.ostivo", "--values", "t.txt"} << 2 << "t.txt";
        QTest::newRow("an unknown option")
            << QStringList{"a.ostivo", "b.ostivo", "--picture", "t.svg"} << 2 << "--picture";
        QTest::newRow("a missing design")
            << QStringList{"a.ostivo", "missing.ostivo", "--values", "t.json"} << 3
            << "missing.ostivo";
        QTest::newRow("a design that is none")
            << QStringList{"a.ostivo", "b.ostivo", "bad.ostivo", "--values", "t.csv"} << 3
            << "bad.ostivo";
        // The arguments are right here; the run fails only because the test has made a folder
        // called t.json where the table should go.
        QTest::newRow("a folder for the table")
            << QStringList{"a.ostivo", "b.ostivo", "--values", "t.json"} << 4 << "t.json";
    }
    void MistakesAreRefusedAndNothingIsWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, named);
        WriteDesigns();
        // The closing brace is left out, so the file names the right format but is not valid JSON.
        QVERIFY(Write(Path("bad.ostivo"), "{\"format\": \"ostivo-design\""));
        // The folder is there for every row, which also fixes the order of the checks: a missing
        // design with t.json as its table must end with 3, not 4.
        QVERIFY(QDir(folder_->path()).mkdir("t.json"));
        // Taken once all the test's own files are in place, so that any change after the run is
        // the program's doing.
        const QStringList before = Listing(folder_->path());
        const Run run = Ostivo(QStringList{"compare"} + arguments, folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, status);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(named), run.err.constData());
        // One line break means one line of message, with no usage text or second error after it.
        QCOMPARE(run.err.count('\n'), 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(Listing(folder_->path()), before);
        // The listing above does not look inside folders, so a table or temporary file put into
        // t.json has to be looked for separately.
        QCOMPARE(QDir(Path("t.json")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }
};

}  // namespace ostivo

// The guiless main creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(ostivo::CompareTest)
#include "CompareTest.moc"
