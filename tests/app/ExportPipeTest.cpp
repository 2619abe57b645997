// ostivo export's pipe as built: --pipe writes the segments of the design file's pipe, or with
// the bends of --bends, judged by a CSV reader of its own (Python's) against the calculated
// sections and the builder's changes worked out here; every mistake has its status, its line
// and no file. The command is the real program, run as a shell runs it, without a display.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>

#include "CalculatedDesign.h"
#include "DesignFile.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

using Run = ProgramRun;

// The file names in the arguments are relative and must resolve in the given folder, the same one
// that Path() points into, or the tests would look for the outputs in the wrong place.
Run Ostivo(const QStringList& arguments, const QString& folder) {
    return RunProgram(QStringLiteral(OSTIVO_BINARY), arguments, folder, {}, {}, 60);
}

// Hidden entries are listed too, so a temporary dot file left behind shows up in a comparison. The
// fixed order by name lets two listings be compared directly as lists. Names are compared, not
// contents.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The CSV as Python's csv module reads it: its header and its rows, every field but the names a
// number.
struct Table {
    QStringList header;
    std::vector<QJsonObject> rows;
};
// A failed run gives a warning and an empty table, so callers must check the number of rows before
// they index them. A cell outside the two name columns that is not a number makes float() raise,
// and that also ends in an empty table.
Table ReadCsv(const QString& path) {
    // With -c the path arrives as sys.argv[1]. Opening with newline='' leaves the line ends to the
    // csv module, and json.dumps writes floats so that they read back as the same doubles, which
    // the tight tolerances below depend on.
    const char* script =
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='') as f:\n"
        "    r = csv.reader(f)\n"
        "    header = next(r)\n"
        "    rows = [dict((k, v if k in ('segment', 'section') else float(v))\n"
        "                 for k, v in zip(header, row)) for row in r]\n"
        "print(json.dumps({'header': header, 'rows': rows}))\n";
    const ToolRun run = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    Table table;
    if (!run.ok) {
        qWarning() << run.error;
        return table;
    }
    const QJsonObject json = QJsonDocument::fromJson(run.output).object();
    for (const QJsonValue& name : json.value("header").toArray()) {
        table.header << name.toString();
    }
    for (const QJsonValue& row : json.value("rows").toArray()) {
        table.rows.push_back(row.toObject());
    }
    return table;
}

// The same texts go into the design file and into Calculated(), so the expected figures and the
// program's own start from identical inputs.
const std::array<std::string, 7> kInputs = {"24", "167", "7500", "185", "35", "25", "33.4"};

// Only the inputs are set. A test that wants changed sections or bends of the design's own assigns
// design.pipe before writing the file.
DesignDocument Default() {
    DesignDocument design;
    design.inputs = kInputs;
    return design;
}

// One section of the pipe as the test works it out: its name, length and end diameters.
struct Expected {
    QString name;
    double length, d1, d2;
};

}  // namespace

// Each test writes its input files into a fresh folder, runs the program there once, and then
// judges the exit status, the error output and the files left. The expected figures come from
// Calculated() and arithmetic in the test, not from the program's output.
class ExportPipeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Gives the full path for the test's own reading and writing; the program gets the bare name
    // and the folder instead.
    QString Path(const QString& name) const { return folder_->filePath(name); }

  private slots:
    // Qt Test calls this before every test function and again before every data row. Replacing the
    // pointer deletes the previous folder with its files, so no row can find an output left by an
    // earlier one.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // A tapered header, a diffuser in two stages and a shorter stinger, without bends: one
    // segment a section, square cuts, the figures of each frustum.
    void TheSegmentsAreTheSectionsAsBuilt() {
        DesignDocument design = Default();
        BuiltPipe pipe;
        // Each part gives its share of the section, then an optional length and an optional end
        // diameter. L01 keeps its length but ends at 44 mm, L23 is split into halves that meet at
        // 60 mm, and L67 becomes 200 mm long. What is left empty stays as calculated.
        pipe.changes.sections = {
            {"L01", {{1, std::nullopt, 44.0}}},
            {"L23", {{0.5, std::nullopt, 60.0}, {0.5, std::nullopt, std::nullopt}}},
            {"L67", {{1, 200.0, std::nullopt}}},
        };
        design.pipe = pipe;
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(design)));
        const Run run = Ostivo({"export", "d.ostivo", "--pipe", "p.csv"}, folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());

        const DesignState s = Calculated(kInputs);
        const double d5 = s.D5;
        // A changed end diameter carries over to the start of the next section: L01 ends at 44, so
        // L12 starts at 44 and still ends at D2. The second half of L23 has no diameter of its own
        // and so ends at D3.
        const Expected expected[] = {
            {"L01", s.L01, s.D1, 44},      {"L12", s.L12, 44, s.D2},
            {"L23a", s.L23 / 2, s.D2, 60}, {"L23b", s.L23 / 2, 60, s.D3},
            {"L34", s.L34, s.D3, s.D4},    {"L45", s.L45, s.D4, s.D4},
            {"L56", s.L56, s.D4, d5},      {"L67", 200, d5, d5},
        };
        const Table table = ReadCsv(Path("p.csv"));
        QCOMPARE(table.header.join(','),
                 QStringLiteral("segment,section,start_mm,end_mm,d_start_mm,d_end_mm,"
                                "tilt_start_deg,tilt_end_deg,edge_start_mm,edge_end_mm,"
                                "generator_min_mm,generator_max_mm"));
        // This must come before the loop: a failed QCOMPARE leaves the test function, so
        // expected[k] is not read past its end when the file has too many rows.
        QCOMPARE(table.rows.size(), std::size(expected));
        double start = 0;
        for (std::size_t k = 0; k < table.rows.size(); ++k) {
            const QJsonObject& row = table.rows[k];
            const Expected& e = expected[k];
            // The tolerance is relative above 1 and absolute below it: 200 mm may be off by 2e-7,
            // an expected tilt of 0 by 1e-9. A failure inside the lambda returns from the lambda
            // alone, so the remaining columns of the row are still checked and reported.
            const auto near = [&](const char* column, double value) {
                const double got = row.value(column).toDouble();
                QVERIFY2(std::fabs(got - value) <= 1e-9 * std::max(1.0, std::fabs(value)),
                         qPrintable(e.name + QLatin1Char(' ') + column + QLatin1Char(' ') +
                                    QString::number(got, 'g', 17) + QStringLiteral(" != ") +
                                    QString::number(value, 'g', 17)));
            };
            QCOMPARE(row.value("segment").toString(), e.name);
            QCOMPARE(row.value("section").toString(), e.name);
            near("start_mm", start);
            near("end_mm", start + e.length);
            near("d_start_mm", e.d1);
            near("d_end_mm", e.d2);
            near("tilt_start_deg", 0);
            near("tilt_end_deg", 0);
            // A square cut is a circle, so its edge is the circumference: the 44 mm end of L01
            // gives about 138.23 mm.
            near("edge_start_mm", std::numbers::pi * e.d1);
            near("edge_end_mm", std::numbers::pi * e.d2);
            // The generator is the hypotenuse of the length and the difference of the radii. With
            // both cuts square it is the same all round, so minimum and maximum agree; for a
            // cylinder such as L67 it is simply the length, 200 mm.
            const double slant = std::hypot(e.length, (e.d2 - e.d1) / 2);
            near("generator_min_mm", slant);
            near("generator_max_mm", slant);
            // Positions add up the lengths as built, so a changed length moves everything after
            // it.
            start += e.length;
        }
    }

    // --pipe FILE.stl: a binary STL of closed shells; read here from its bytes, every edge in
    // two triangles, and the volume the frustum shells of the sheet hold (inside diameters and
    // 1 mm by default, --thickness 2 --basis outside here).
    void TheStlIsClosedShellsOfTheSheet() {
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(Default())));
        const Run run = Ostivo({"export", "d.ostivo", "--pipe", "p.stl", "--thickness", "2",
                                "--basis", "outside"},
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        QFile file(Path("p.stl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A binary STL begins with 80 bytes of header and a 4-byte triangle count. Without this
        // check, reading the count at byte 80 could run past the end of a short file.
        QVERIFY(bytes.size() >= 84);
        // Assembles a little-endian word whatever the byte order of the machine. The cast to
        // quint8 comes first because char may be signed, and a byte of 0xFF would otherwise spread
        // its sign over the higher bits. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
        const auto u32 = [&](qsizetype at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
                   quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        // Copies the bits rather than converting the number. Widening float to double is exact, so
        // equal coordinates in the file stay equal as map keys.
        const auto f32 = [&](qsizetype at) {
            const quint32 word = u32(at);
            float value;
            std::memcpy(&value, &word, sizeof value);
            return double(value);
        };
        const quint32 count = u32(80);
        // Each triangle takes 50 bytes: twelve floats for the normal and three corners, and two
        // bytes of attributes. One triangle would make a file of 134 bytes. An exact match also
        // keeps all the reads in the loop inside the buffer.
        QCOMPARE(bytes.size(), qsizetype(84 + 50 * qsizetype(count)));
        // Keyed by the coordinates of both ends, compared exactly: neighbouring triangles must
        // write a shared corner with the same values, or the edge counts as two open ones.
        std::map<std::array<double, 6>, int> edges;
        // The signed parts add up to the enclosed volume only if the shells are closed and their
        // triangles wound outward. A mesh turned inside out would give a negative sum and fail the
        // comparison at the end.
        double volume = 0;
        for (quint32 k = 0; k < count; ++k) {
            // The extra 12 bytes skip the triangle's normal, which is not checked. The corners of
            // the second triangle thus begin at 84 + 50 + 12 = 146.
            const qsizetype at = 84 + 50 * qsizetype(k) + 12;
            std::array<std::array<double, 3>, 3> v;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    v[i][j] = f32(at + 12 * i + 4 * j);
                }
            }
            // The signed volume of the tetrahedron from the origin.
            volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                       v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                       v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) /
                      6;
            for (int i = 0; i < 3; ++i) {
                // The lesser end goes first, so the two triangles that run along an edge in
                // opposite directions count under one key.
                const auto& a = v[i];
                const auto& b = v[(i + 1) % 3];
                ++edges[a < b ? std::array{a[0], a[1], a[2], b[0], b[1], b[2]}
                              : std::array{b[0], b[1], b[2], a[0], a[1], a[2]}];
            }
        }
        // A count of 1 means a hole along that edge; more than 2 means that surfaces meet in it.
        for (const auto& [edge, triangles] : edges) {
            QCOMPARE(triangles, 2);
        }
        const DesignState s = Calculated(kInputs);
        const double d5 = s.D5;
        const double frusta[][3] = {{s.L01, s.D1, s.D1}, {s.L12, s.D1, s.D2}, {s.L23, s.D2, s.D3},
                                    {s.L34, s.D3, s.D4}, {s.L45, s.D4, s.D4}, {s.L56, s.D4, d5},
                                    {s.L67, d5, d5}};
        double sheet = 0;
        for (const auto& frustum : frusta) {
            const double length = frustum[0];
            const double d1 = frustum[1];
            const double d2 = frustum[2];
            // The volume of a solid frustum. With equal radii the bracket is 3 r², and the formula
            // becomes that of a cylinder.
            const auto solid = [length](double r1, double r2) {
                return std::numbers::pi * length * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
            };
            // Outside diameters: the sheet lies 2 mm inside them.
            sheet += solid(d1 / 2, d2 / 2) - solid(d1 / 2 - 2, d2 / 2 - 2);
        }
        // Half a percent leaves room for flat triangles standing in for round walls: a ring of 64
        // sides, for example, holds about 0.16 percent less than the true circle.
        QVERIFY2(std::fabs(volume - sheet) <= 0.005 * sheet,
                 qPrintable(QString::number(volume) + QStringLiteral(" != ") +
                            QString::number(sheet)));
    }

    // The design file's pipe is the one the other outputs take: --values lists it beside the
    // calculated quantities, and the templates develop its sections by their names.
    void TheOtherOutputsTakeTheDesignsPipe() {
        DesignDocument design = Default();
        BuiltPipe pipe;
        pipe.changes.sections = {
            {"L23", {{0.5, std::nullopt, 60.0}, {0.5, std::nullopt, std::nullopt}}},
            {"L67", {{1, 200.0, std::nullopt}}},
        };
        design.pipe = pipe;
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(design)));
        const Run run = Ostivo({"export", "d.ostivo", "--values", "v.json", "--sections",
                                "L23b", "--templates", "t.svg"},
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);

        QFile values(Path("v.json"));
        QVERIFY(values.open(QIODevice::ReadOnly));
        const QJsonArray sections =
            QJsonDocument::fromJson(values.readAll()).object().value("sections").toArray();
        const DesignState s = Calculated(kInputs);
        // Seven sections with L23 split in two make eight, which puts L23a and L23b at indices 2
        // and 3 and L67 at 7.
        QCOMPARE(sections.size(), 8);
        QCOMPARE(sections[2].toObject().value("name").toString(), QStringLiteral("L23a"));
        QCOMPARE(sections[3].toObject().value("name").toString(), QStringLiteral("L23b"));
        QCOMPARE(sections[3].toObject().value("d1").toDouble(), 60.0);
        QCOMPARE(sections[3].toObject().value("length").toDouble(), s.L23 / 2);
        QCOMPARE(sections[7].toObject().value("length").toDouble(), 200.0);

        QFile svg(Path("t.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray drawing = svg.readAll();
        QVERIFY(drawing.contains("L23b"));
    }

    // The bends of --bends, not the design file's: the pipe is cut where their cuts fall, each
    // cut tilted by half its turn.
    void TheBendsOfTheCommandLineReplaceTheDesignsOwn() {
        DesignDocument design = Default();
        // A bend at 300 mm that must have no effect. If it were still applied, there would be an
        // extra segment and the row count below would not match.
        design.pipe = BuiltPipe{{}, {{300, 30, 0, 1, 0, 0}}};
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(design)));
        // Spaces around the numbers, CRLF line ends and a blank last line are all to be accepted
        // by the bends reader.
        QVERIFY(
            Write(Path("b.csv"),
                  "at_mm,angle_deg,direction_deg,cuts,length_mm\r\n 520 , 60, 90,3,90\r\n\r\n"));
        const Run run =
            Ostivo({"export", "d.ostivo", "--bends", "b.csv", "--pipe", "p.csv"}, folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());

        // Where each segment may start: the port, the joints of the sections and the cuts, the
        // first at 520 - 90/2 + 90/(2*3).
        const DesignState s = Calculated(kInputs);
        // Seven section starts and three cuts, 90/3 = 30 mm apart, make ten segments. L67 is left
        // out of the loop because its end is the end of the pipe, where no segment starts; it goes
        // into the total instead.
        std::vector<double> starts = {0};
        for (const double length : {s.L01, s.L12, s.L23, s.L34, s.L45, s.L56}) {
            starts.push_back(starts.back() + length);
        }
        const double total = starts.back() + s.L67;
        const std::vector<double> cuts = {490, 520, 550};
        starts.insert(starts.end(), cuts.begin(), cuts.end());
        std::sort(starts.begin(), starts.end());
        const Table table = ReadCsv(Path("p.csv"));
        QCOMPARE(table.rows.size(), starts.size());
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const QJsonObject& row = table.rows[k];
            QVERIFY(std::fabs(row.value("start_mm").toDouble() - starts[k]) < 1e-9);
            const double end = k + 1 < starts.size() ? starts[k + 1] : total;
            QVERIFY(std::fabs(row.value("end_mm").toDouble() - end) < 1e-9);
            // Exact comparison of doubles works here because the values in starts were copied from
            // cuts, not computed anew.
            const bool cutAtStart = std::find(cuts.begin(), cuts.end(), starts[k]) != cuts.end();
            const bool cutAtEnd = std::find(cuts.begin(), cuts.end(), end) != cuts.end();
            // The bend of 60 degrees in 3 cuts turns 20 at each, so each face tilts by 10. The two
            // faces at a cut carry opposite signs: plus at the end of one segment, minus at the
            // start of the next. Joints between sections stay square.
            QCOMPARE(row.value("tilt_start_deg").toDouble(), cutAtStart ? -10.0 : 0.0);
            QCOMPARE(row.value("tilt_end_deg").toDouble(), cutAtEnd ? 10.0 : 0.0);
        }
        // The cut pieces are named in the order of their section.
        const QString section = table.rows[3].value("section").toString();
        // The suffix counts the pieces within a section from 1, so the piece ending in -2 is the
        // one after the first cut in that section.
        QCOMPARE(table.rows[3].value("segment").toString(), section + QStringLiteral("-2"));
    }

    // The points of an L, 600 mm along and then 1000 mm square to it, bent with a radius of
    // 100 mm: one bend of 90 degrees whose arc touches both lines, so it starts 100 mm before
    // the corner, and its cuts, none turning more than the largest cut, lie on a circle of the
    // radius, 2 R tan(cut / 2) apart. The turns of the segments add to 90 degrees; the design
    // file's bend is gone.
    void ABendPathBecomesTheBendsAlongThePipe_data() {
        QTest::addColumn<QStringList>("cutOption");
        QTest::addColumn<int>("cutCount");
        // The number of cuts is 90 divided by the largest cut, rounded up: 90/10 = 9, 90/30 = 3,
        // and 90/40 = 2.25 becomes 3 cuts of 30 degrees. The last row also passes the value joined
        // with an equals sign.
        QTest::newRow("10 degrees when not given") << QStringList{} << 9;
        QTest::newRow("--bend-cut 30") << QStringList{"--bend-cut", "30"} << 3;
        QTest::newRow("--bend-cut 40 makes 3 of 30") << QStringList{"--bend-cut=40"} << 3;
    }
    void ABendPathBecomesTheBendsAlongThePipe() {
        QFETCH(QStringList, cutOption);
        QFETCH(int, cutCount);
        DesignDocument design = Default();
        design.pipe = BuiltPipe{{}, {{300, 30, 0, 1, 0, 0}}};
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(design)));
        QVERIFY(Write(Path("l.csv"), "x,y,z\n0,0,0\n600,0,0\n600,0,1000\n"));
        const Run run = Ostivo(QStringList{"export", "d.ostivo", "--bend-path", "l.csv",
                                           "--bend-radius", "100", "--pipe", "p.csv"} +
                                   cutOption,
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);

        const double radius = 100;
        const double half = 45.0 / cutCount;  // degrees each cut tilts: half its turn
        // For 3 cuts each half turn is 15 degrees, and 2 * 100 * tan(15°) gives 53.59 mm between
        // cuts. The first lies half a spacing after the start of the arc at 500 mm, so the cuts
        // fall at about 526.79, 580.38 and 633.97 mm.
        const double spacing = 2 * radius * std::tan(half * std::numbers::pi / 180);
        std::vector<double> cuts;
        for (int k = 0; k < cutCount; ++k) {
            cuts.push_back(600 - radius + spacing * (k + 0.5));
        }
        const Table table = ReadCsv(Path("p.csv"));
        QVERIFY(!table.rows.empty());
        // Every cut adds half its turn from the end of one segment and half from the start of the
        // next, which is negative and subtracted: 3 cuts of 15 + 15 make 90. Square joints add
        // nothing, so a surplus tilted cut would show in the sum.
        double turned = 0;
        std::size_t found = 0;
        for (const QJsonObject& row : table.rows) {
            turned += row.value("tilt_end_deg").toDouble() - row.value("tilt_start_deg").toDouble();
            const double start = row.value("start_mm").toDouble();
            const bool cut = std::any_of(cuts.begin(), cuts.end(),
                                         [&](double at) { return std::fabs(start - at) < 1e-6; });
            if (cut) {
                ++found;
                QVERIFY(std::fabs(row.value("tilt_start_deg").toDouble() + half) < 1e-9);
            }
            // No cut of the design file's bend at 300 mm.
            QVERIFY(std::fabs(start - 300) > 1e-6);
        }
        // Each expected cut must start a segment; a missing one would otherwise go unseen, because
        // the loop checks the tilt just where a cut is found.
        QCOMPARE(found, cuts.size());
        QVERIFY2(std::fabs(turned - 90) < 1e-9, QByteArray::number(turned, 'g', 17).constData());
    }

    // A mitre 10 mm into the baffle cone leaves a segment too short to weld: the file is
    // written and the check said beside it, the status that of a file written.
    void WhatIsOddForABuilderIsSaidBesideTheFile() {
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(Default())));
        const DesignState s = Calculated(kInputs);
        // The five sections before L56 plus 10 mm, so the cut leaves L56-1 exactly 10 mm long.
        // Written with 17 digits below, the position reads back as the same double.
        const double at = s.L01 + s.L12 + s.L23 + s.L34 + s.L45 + 10;
        QVERIFY(Write(Path("b.csv"), "at_mm,angle_deg,direction_deg,cuts,length_mm\n" +
                                         QByteArray::number(at, 'g', 17) + ",20,0,1,0\n"));
        const Run run =
            Ostivo({"export", "d.ostivo", "--bends", "b.csv", "--pipe", "p.csv"}, folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        // The whole error output is compared, so the check is said once and nothing else with it.
        // The single cut turns seven sections into eight segments.
        QCOMPARE(run.err,
                 QByteArray("--pipe p.csv: Segment L56-1 is 10 mm long, shorter than 15 mm.\n"));
        QCOMPARE(ReadCsv(Path("p.csv")).rows.size(), std::size_t{8});
    }

    // The arguments follow "export", and named is a part of the error line, not all of it. Status
    // 2 goes with mistakes in the options and the files they name, status 3 with a design file
    // that is itself bad.
    void AMistakeHasItsStatusItsLineAndNoFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        const QString good = QStringLiteral("good.ostivo");
        // The header counts as row 1, so the second bend of word.csv is row 3.
        QTest::newRow("a bends row with a word for a number")
            << QStringList{good, "--pipe", "p.csv", "--bends", "word.csv"} << 2
            << "--bends word.csv: Row 3, cuts: \"three\" is not a number.";
        QTest::newRow("a bends file with another header")
            << QStringList{good, "--pipe", "p.csv", "--bends", "header.csv"} << 2
            << "--bends header.csv: Row 1: the header must be";
        QTest::newRow("a bends file that is not there")
            << QStringList{good, "--pipe", "p.csv", "--bends", "none.csv"} << 2
            << "--bends none.csv";
        QTest::newRow("a bends file of another suffix")
            << QStringList{good, "--pipe", "p.csv", "--bends", "b.txt"} << 2 << "--bends b.txt";
        QTest::newRow("--bends without its value")
            << QStringList{good, "--pipe", "p.csv", "--bends"} << 2 << "--bends";
        QTest::newRow("--pipe of a suffix of no format")
            << QStringList{good, "--pipe", "p.txt"} << 2 << "--pipe p.txt";
        // The two spellings differ but mean one file, so comparing the option texts would not be
        // enough to catch this.
        QTest::newRow("--pipe onto the bends file")
            << QStringList{good, "--pipe", "./beyond.csv", "--bends", "beyond.csv"} << 2
            << "--pipe ./beyond.csv: the file of --bends";
        QTest::newRow("a bend beyond the pipe")
            << QStringList{good, "--pipe", "p.csv", "--bends", "beyond.csv"} << 2
            << "--pipe: Bend 1";
        QTest::newRow("a points row with a word for a number")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "wordpoints.csv",
                           "--bend-radius", "100"}
            << 2 << "--bend-path wordpoints.csv: Row 3, z: \"up\" is not a number.";
        // Points are counted from 1: the path runs from 0 to 600 and back to 300, so it reverses
        // at its second point.
        QTest::newRow("points that turn back")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "back.csv", "--bend-radius",
                           "100"}
            << 2 << "--bend-path back.csv: At point 2 the path turns back on itself.";
        QTest::newRow("a bend radius of a word")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv", "--bend-radius",
                           "wide"}
            << 2 << "--bend-radius wide: expected a positive number of mm";
        QTest::newRow("a bend radius of 0")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv", "--bend-radius=0"}
            << 2 << "--bend-radius 0: expected a positive number of mm";
        // The value is joined with an equals sign so that -5 cannot be taken for an option; the
        // error line still shows it after a space.
        QTest::newRow("a negative bend radius")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv", "--bend-radius=-5"}
            << 2 << "--bend-radius -5: expected a positive number of mm";
        QTest::newRow("a largest cut of 0")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv", "--bend-radius",
                           "100", "--bend-cut", "0"}
            << 2 << "--bend-cut 0: expected a number of degrees from 0.5 to 90";
        QTest::newRow("a largest cut without a bend path")
            << QStringList{good, "--pipe", "p.csv", "--bend-cut", "30"} << 2
            << "--bend-cut: only with --bend-path";
        QTest::newRow("a bend path without its radius")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv"} << 2
            << "--bend-path l.csv: expected --bend-radius MM with it";
        QTest::newRow("a bend path with a bends file")
            << QStringList{good, "--pipe", "p.csv", "--bend-path", "l.csv", "--bend-radius",
                           "100", "--bends", "beyond.csv"}
            << 2 << "one of --bends and --bend-path at a time";
        QTest::newRow("--pipe onto the bend path")
            << QStringList{good, "--pipe", "l.csv", "--bend-path", "l.csv", "--bend-radius",
                           "100"}
            << 2 << "--pipe l.csv: the file of --bend-path";
        QTest::newRow("a design whose pipe is bad")
            << QStringList{"badpipe.ostivo", "--pipe", "p.csv"} << 3 << "\"Share\"";
    }

    // Every input file is written for every row, whichever the row uses, so the listing taken
    // before the run differs from the one after it only by what the program did.
    void AMistakeHasItsStatusItsLineAndNoFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, named);
        const QString work = folder_->path();
        QVERIFY(Write(Path("good.ostivo"), DesignFileBytes(Default())));
        const QByteArray header = "at_mm,angle_deg,direction_deg,cuts,length_mm\n";
        QVERIFY(Write(Path("word.csv"), header + "300,60,0,1,0\n400,60,0,three,90\n"));
        QVERIFY(Write(Path("header.csv"), "at,angle,direction,cuts,length\n300,60,0,1,0\n"));
        QVERIFY(Write(Path("beyond.csv"), header + "5000,60,0,3,90\n"));
        QVERIFY(Write(Path("b.txt"), header));
        QVERIFY(Write(Path("l.csv"), "0,0,0\n600,0,0\n600,0,1000\n"));
        QVERIFY(Write(Path("wordpoints.csv"), "x,y,z\n0,0,0\n600,0,up\n"));
        QVERIFY(Write(Path("back.csv"), "0,0,0\n600,0,0\n300,0,0\n"));
        // The last closing brace ends the outermost JSON object, so the text inserted before it
        // adds one more member, which is why it begins with a comma. Its "Share" is a word where a
        // number belongs.
        QByteArray bad = DesignFileBytes(Default());
        bad.insert(bad.lastIndexOf('}'),
                   R"(, "Pipe": {"Sections": [{"Section": "L12", "Parts": [{"Share": "all"}]}],
                      "Bends": []})");
        QVERIFY(Write(Path("badpipe.ostivo"), bad));
        // Taken after the inputs are written and before the run; any earlier and the inputs
        // themselves would count as new files.
        const QStringList before = Listing(work);

        const Run run = Ostivo(QStringList{"export"} + arguments, work);
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, status);
        // Exactly one line, ended by a newline: a second message for the same mistake fails here.
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(run.err.contains(named.toUtf8()), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(Listing(work), before);
    }

    void TheHelpTellsTheBendsFile() {
        const Run help = Ostivo({"export", "--help"}, folder_->path());
        QCOMPARE(help.status, 0);
        // The spaces around an option and its value name make the text match as a whole, so
        // --bend-path is not found inside a longer name.
        for (const char* text :
             {" --pipe FILE ", " --bends FILE ", "at_mm,angle_deg,direction_deg,cuts,length_mm",
              " --bend-path FILE ", " --bend-radius MM ", " --bend-cut DEG "}) {
            QVERIFY2(help.out.contains(text), text);
        }
    }
};

}  // namespace ostivo

// The guiless main makes a QCoreApplication, so the test itself needs no display either. The moc
// file is included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(ostivo::ExportPipeTest)
#include "ExportPipeTest.moc"
