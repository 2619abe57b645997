// The pipe as built in STEP, read back with OpenCASCADE as a CAD program reads it: a valid
// shape, one solid a segment under the segment's name, each holding its sheet's volume in
// closed form.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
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

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeStep.h"
#include "SheetVolume.h"

namespace ostivo {
namespace {

// The properties are computed with a density of 1, so the mass is the volume. It is signed: a
// solid whose faces point inwards gives a negative number and fails the comparison below.
double VolumeOf(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

// A refusal is recorded as a failure and an empty text returned, because gtest's fatal assertions
// cannot be used in a function that returns a value. The caller runs on and its own checks fail
// too.
std::string StepOf(const PipeModel& model, const TemplateOptions& sheet) {
    const auto file = PipeStepBytes(model, sheet);
    if (!std::holds_alternative<QByteArray>(file)) {
        ADD_FAILURE() << std::get<QString>(file).toStdString();
        return {};
    }
    return std::get<QByteArray>(file).toStdString();
}

// The name stays empty when the file gives the shape none, which then fails against the segment's
// name.
struct Named {
    std::string name;
    TopoDS_Shape shape;
};

// The top-level shapes and their names, as an assembly-aware reader finds them.
std::vector<Named> ReadNamed(const std::string& step) {
    STEPCAFControl_Reader reader;
    // Has to be set before the transfer, which is when names are attached to the labels.
    reader.SetNameMode(true);
    std::istringstream in(step);
    // The file name is only a label here; the data comes from the stream.
    EXPECT_EQ(reader.ChangeReader().ReadStream("pipe.step", in), IFSelect_RetDone);
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    EXPECT_TRUE(reader.Transfer(document));
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    TDF_LabelSequence labels;
    // Free shapes are those that are not a component of another shape. Segments gathered under one
    // assembly would show up as a single label and fail the count in the test.
    shapes->GetFreeShapes(labels);
    std::vector<Named> named;
    for (const TDF_Label& label : labels) {
        Handle(TDataStd_Name) name;
        std::string text;
        if (label.FindAttribute(TDataStd_Name::GetID(), name)) {
            text = TCollection_AsciiString(name->Get()).ToCString();
        }
        named.push_back({text, XCAFDoc_ShapeTool::GetShape(label)});
    }
    // The application is one object shared by the whole process, so each document is closed once
    // read. The shapes already collected stay valid, as each holds its geometry through a counted
    // handle.
    application->Close(document);
    return named;
}

// The two bases put the sheet at different offsets from the segment's diameters: wholly outside
// them, or half to each side.
const TemplateOptions kSheets[] = {
    {1.0, DiameterBasis::Inside, 1, 0, true},
    {2.0, DiameterBasis::Mean, 1, 0, true},
};

// Each pipe is read back twice: first as one shape, for validity and the number of solids, then
// through ReadNamed, for each segment's name and volume. The pipes are a straight one and two bent
// ones, each with both sheets.
TEST(PipeStep, ReadBackEachSegmentIsAValidNamedSolidOfItsSheetsVolume) {
    const PipeSections sections = SectionsOf(Calculated());
    for (const std::vector<Bend>& bends :
         {std::vector<Bend>{}, FourBends(sections), TwoWaysInOneCone(sections)}) {
        const PipeModel model = BuildPipeModel(sections, bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        for (const TemplateOptions& sheet : kSheets) {
            SCOPED_TRACE(std::to_string(bends.size()) + " bends, " +
                         std::to_string(sheet.thickness) + " mm");
            const std::string step = StepOf(model, sheet);
            // The search text stops before the closing quote, so more may follow the schema's
            // name.
            EXPECT_NE(step.find("FILE_SCHEMA(('AUTOMOTIVE_DESIGN"), std::string::npos);

            STEPControl_Reader reader;
            std::istringstream in(step);
            ASSERT_EQ(reader.ReadStream("pipe.step", in), IFSelect_RetDone);
            reader.TransferRoots();
            const TopoDS_Shape whole = reader.OneShape();
            EXPECT_TRUE(BRepCheck_Analyzer(whole).IsValid());
            int solids = 0;
            for (TopExp_Explorer e(whole, TopAbs_SOLID); e.More(); e.Next()) {
                ++solids;
            }
            EXPECT_EQ(solids, static_cast<int>(model.segments.size()));

            const double t = sheet.thickness;
            // Offset of the sheet's inner face, measured on the diameter, where a thickness t
            // counts twice. The 2 mm mean sheet runs from -2 to +2, which is 1 mm to each side on
            // the radius. Any basis but Inside is taken as Mean, so an Outside sheet added to
            // kSheets needs a case of its own here.
            const double inside = sheet.basis == DiameterBasis::Inside ? 0 : -t;
            const std::vector<Named> named = ReadNamed(step);
            ASSERT_EQ(named.size(), model.segments.size());
            // Compares by position, so the solids must also come in the order of the model's
            // segments.
            for (std::size_t k = 0; k < named.size(); ++k) {
                const Segment& s = model.segments[k];
                EXPECT_EQ(named[k].name, s.name);
                EXPECT_EQ(named[k].shape.ShapeType(), TopAbs_SOLID) << s.name;
                EXPECT_TRUE(BRepCheck_Analyzer(named[k].shape).IsValid()) << s.name;
                const double sheetVolume = SheetVolume(s, inside, inside + 2 * t);
                EXPECT_NEAR(VolumeOf(named[k].shape), sheetVolume, 1e-4 * sheetVolume) << s.name;
            }
        }
    }
}

// Without the variable the file carries the epoch's start, not the clock, so equal pipes give
// equal bytes.
TEST(PipeStep, TheSamePipeGivesTheSameBytesDatedBySourceDateEpoch) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, FourBends(sections));
    const TemplateOptions sheet = kSheets[0];
    ::unsetenv("SOURCE_DATE_EPOCH");
    const std::string first = StepOf(model, sheet);
    EXPECT_EQ(StepOf(model, sheet), first);
    EXPECT_NE(first.find("'1970-01-01T00:00:00Z'"), std::string::npos);
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    // 1700000000 s is 19675 whole days and 80000 s, and 80000 s is 22:13:20. The variable has to
    // be read on each call, as the same process has already written files without it. It is unset
    // again afterwards because the environment is shared with later tests.
    const std::string dated = StepOf(model, sheet);
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_NE(dated.find("'2023-11-14T22:13:20Z'"), std::string::npos);
}

TEST(PipeStep, ASheetThatCannotBeIsRefusedByName) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, {});
    const auto none = PipeStepBytes(model, {0.0, DiameterBasis::Inside, 1, 0, true});
    ASSERT_TRUE(std::holds_alternative<QString>(none));
    EXPECT_EQ(std::get<QString>(none), "The sheet needs a thickness above 0 mm.");
    // On the outside basis the sheet grows inwards: 500 mm takes 1000 mm off the diameter, more
    // than L01 has.
    const auto thick = PipeStepBytes(model, {500.0, DiameterBasis::Outside, 1, 0, true});
    ASSERT_TRUE(std::holds_alternative<QString>(thick));
    EXPECT_EQ(std::get<QString>(thick), "The sheet is too thick for segment L01.");
}

}  // namespace
}  // namespace ostivo
