// ostivo export --pipe FILE.step: the real program writes the pipe as built as STEP through its
// STEP writer module, and the file is read back here with OpenCASCADE as a CAD program reads
// it; without the module the STEP file is refused by the file it looked for, and the rest is
// written.
#include <BRepCheck_Analyzer.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TCollection_AsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CalculatedDesign.h"
#include "DesignFile.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace ostivo {

namespace {

using Run = ProgramRun;

Run Ostivo(const QString& program, const QStringList& arguments, const QString& folder) {
    return RunProgram(program, arguments, folder);
}

const std::array<std::string, 7> kInputs = {"24", "167", "7500", "185", "35", "25", "33.4"};

// The default design with one bend of 4 cuts in the middle of the belly: L45 in five segments.
DesignDocument BentDesign() {
    DesignDocument design;
    design.inputs = kInputs;
    const DesignState s = Calculated(kInputs);
    BuiltPipe pipe;
    pipe.bends = {{s.L01 + s.L12 + s.L23 + s.L34 + s.L45 / 2, 60, 90, 4, s.L45 / 2, 0}};
    design.pipe = pipe;
    return design;
}

const QStringList kSegments = {"L01",   "L12",   "L23",   "L34",   "L45-1", "L45-2",
                               "L45-3", "L45-4", "L45-5", "L56",   "L67"};

struct Read {
    bool valid = false;
    int solids = 0;
    QStringList names;
    std::vector<TopAbs_ShapeEnum> kinds;
};

// The file as OpenCASCADE's readers find it: the whole shape, then the named top-level shapes.
Read ReadStep(const QString& path) {
    Read read;
    STEPControl_Reader reader;
    if (reader.ReadFile(path.toLocal8Bit().constData()) != IFSelect_RetDone) {
        return read;
    }
    reader.TransferRoots();
    const TopoDS_Shape whole = reader.OneShape();
    read.valid = !whole.IsNull() && BRepCheck_Analyzer(whole).IsValid();
    for (TopExp_Explorer e(whole, TopAbs_SOLID); e.More(); e.Next()) {
        ++read.solids;
    }

    STEPCAFControl_Reader named;
    named.SetNameMode(true);
    if (named.ReadFile(path.toLocal8Bit().constData()) != IFSelect_RetDone) {
        return read;
    }
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    if (named.Transfer(document)) {
        const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
        TDF_LabelSequence labels;
        shapes->GetFreeShapes(labels);
        for (const TDF_Label& label : labels) {
            Handle(TDataStd_Name) name;
            QString text;
            if (label.FindAttribute(TDataStd_Name::GetID(), name)) {
                text = QString::fromLatin1(TCollection_AsciiString(name->Get()).ToCString());
            }
            const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(label);
            read.names << text;
            read.kinds.push_back(shape.ShapeType());
            read.valid = read.valid && BRepCheck_Analyzer(shape).IsValid();
        }
    }
    application->Close(document);
    return read;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ExportPipeStepTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // .step and .stp alike: a valid shape, one solid a segment under the segment's name, and
    // the same bytes by either name.
    void TheStepIsOneNamedSolidASegment() {
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(BentDesign())));
        const Run run = Ostivo(QStringLiteral(OSTIVO_BINARY),
                               {"export", "d.ostivo", "--pipe", "p.step", "--pipe", "p.stp",
                                "--thickness", "1.5"},
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        const QByteArray step = Bytes(Path("p.step"));
        QVERIFY(step.startsWith("ISO-10303-21;"));
        QVERIFY(step.contains("AUTOMOTIVE_DESIGN"));
        QCOMPARE(Bytes(Path("p.stp")), step);

        const Read read = ReadStep(Path("p.step"));
        QVERIFY(read.valid);
        QCOMPARE(read.solids, kSegments.size());
        QCOMPARE(read.names, kSegments);
        for (TopAbs_ShapeEnum kind : read.kinds) {
            QCOMPARE(kind, TopAbs_SOLID);
        }
    }

    // The program copied where no STEP writer lies beside it: the STEP file is refused naming
    // the files looked for, no file is left, and the CSV asked with it is written.
    void WithoutTheModuleTheStepIsRefusedByTheFileLookedFor() {
        QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("bin")));
        const QString program = Path("bin/ostivo");
        QVERIFY(QFile::copy(QStringLiteral(OSTIVO_BINARY), program));
        QVERIFY(Write(Path("d.ostivo"), DesignFileBytes(BentDesign())));
        const Run run = Ostivo(program, {"export", "d.ostivo", "--pipe", "p.step", "--pipe", "p.csv"},
                               folder_->path());
        QVERIFY(!run.crashed);
        QCOMPARE(run.status, 4);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(QStringLiteral("--pipe p.step")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("the STEP writer is not installed")), qPrintable(err));
        const QString bin = QDir(Path("bin")).canonicalPath();
        QVERIFY2(err.contains(bin + QStringLiteral("/libostivo_step.so")), qPrintable(err));
        QVERIFY2(err.contains(QDir::cleanPath(bin + QStringLiteral("/../" OSTIVO_PRIVATE_LIBDIR
                                                                    "/libostivo_step.so"))),
                 qPrintable(err));
        QVERIFY(!QFile::exists(Path("p.step")));
        QVERIFY(Bytes(Path("p.csv")).startsWith("segment,section,"));
    }
};

}  // namespace ostivo

QTEST_GUILESS_MAIN(ostivo::ExportPipeStepTest)
#include "ExportPipeStepTest.moc"
