#include "PipeStep.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_CLocaleSentry.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "DocumentDate.h"
#include "PipeStl.h"
#include "SegmentShape.h"

namespace ostivo {

namespace {

using segment_shape::EndCurve;
using segment_shape::Shape;

constexpr double kPi = 3.14159265358979323846;
// mm the tube reaches beyond the cuts' curves, so that the cut planes meet only its cones.
constexpr double kBeyond = 2;

gp_Pnt PointOf(Vec3 v) {
    return {v.x, v.y, v.z};
}
gp_Dir DirOf(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The nearest and farthest a cut's curve lies along the axis.
std::pair<double, double> Reach(const EndCurve& curve) {
    const double a = curve.Z(curve.psi);
    const double b = curve.Z(curve.psi + kPi);
    return {std::min(a, b), std::max(a, b)};
}

// The sheet's tube from `from` to `to` along the axis: its section in the plane through the axis
// and up, turned once round the axis, so that its faces are the two cones (or cylinders) and two
// rings square to the axis.
TopoDS_Shape Tube(const Segment& s, const Shape& outside, const Shape& inside, double from,
                  double to) {
    auto at = [&](const Shape& shape, double z) {
        const double r = shape.start.rc + shape.k * z;
        return PointOf(s.origin + z * s.frame.axis + r * s.frame.up);
    };
    BRepBuilderAPI_MakePolygon outline(at(inside, from), at(inside, to), at(outside, to),
                                       at(outside, from), true);
    const TopoDS_Face section = BRepBuilderAPI_MakeFace(outline.Wire(), true).Face();
    const gp_Ax1 axis(PointOf(s.origin), DirOf(s.frame.axis));
    return BRepPrimAPI_MakeRevol(section, axis).Shape();
}

// Everything beyond a cut's plane, away from the segment.
TopoDS_Shape Beyond(const Segment& s, const EndCurve& curve, bool atEnd) {
    const Vec3 point = s.origin + curve.base * s.frame.axis;
    Vec3 normal = Unit(s.frame.axis + curve.tau * s.frame.Across(curve.psi));
    if (!atEnd) {
        normal = -1 * normal;
    }
    const gp_Pln plane(PointOf(point), DirOf(normal));
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(plane).Face();
    return BRepPrimAPI_MakeHalfSpace(face, PointOf(point + normal)).Solid();
}

// The segment's sheet: the tube less all beyond the cuts.
std::optional<TopoDS_Solid> SheetSolid(const Segment& s, const Wall& wall) {
    const Shape outside = segment_shape::ShapeOf(s, wall.outside);
    const Shape inside = segment_shape::ShapeOf(s, wall.inside);
    double from = 0;
    double to = s.Length();
    for (const Shape* shape : {&outside, &inside}) {
        from = std::min(from, Reach(shape->start).first);
        to = std::max(to, Reach(shape->end).second);
    }
    // Short of a cone's apex, where the inside would close.
    double before = kBeyond;
    double after = kBeyond;
    const double rFrom = inside.start.rc + inside.k * from;
    const double rTo = inside.start.rc + inside.k * to;
    if (inside.k > 0) {
        before = std::min(before, rFrom / inside.k / 2);
    } else if (inside.k < 0) {
        after = std::min(after, rTo / -inside.k / 2);
    }
    if (!(rFrom > 0) || !(rTo > 0)) {
        return std::nullopt;
    }

    TopTools_ListOfShape arguments;
    arguments.Append(Tube(s, outside, inside, from - before, to + after));
    TopTools_ListOfShape tools;
    tools.Append(Beyond(s, outside.start, false));
    tools.Append(Beyond(s, outside.end, true));
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(tools);
    cut.SetRunParallel(false);
    cut.SetUseOBB(true);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) {
        return std::nullopt;
    }
    std::optional<TopoDS_Solid> solid;
    for (TopExp_Explorer e(cut.Shape(), TopAbs_SOLID); e.More(); e.Next()) {
        if (solid) {
            return std::nullopt;  // in pieces: the cuts cross within the sheet
        }
        solid = TopoDS::Solid(e.Current());
    }
    return solid;
}

Handle(TCollection_HAsciiString) Ascii(const char* text) {
    return new TCollection_HAsciiString(text);
}

}  // namespace

std::variant<QByteArray, QString> PipeStepBytes(const PipeModel& model,
                                                const TemplateOptions& sheet) {
    if (!model.Usable()) {
        return QString::fromStdString(model.problem);
    }
    const Wall wall = WallOf(sheet);
    if (!std::isfinite(wall.inside) || !std::isfinite(wall.outside) ||
        !(wall.outside > wall.inside)) {
        return QStringLiteral("The sheet needs a thickness above 0 mm.");
    }
    for (const Segment& s : model.segments) {
        if (!(std::min(s.d1, s.d2) + wall.inside > 0)) {
            return QStringLiteral("The sheet is too thick for segment %1.")
                .arg(QString::fromStdString(s.name));
        }
    }

    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    auto close = [&] {
        if (application->CanClose(document) == CDM_CCS_OK) {
            application->Close(document);
        }
    };
    for (const Segment& s : model.segments) {
        const std::optional<TopoDS_Solid> solid = SheetSolid(s, wall);
        if (!solid) {
            close();
            const QString why = QStringLiteral(
                "The sheet of segment %1 could not be made a solid: do its cuts cross?");
            return why.arg(QString::fromStdString(s.name));
        }
        const TDF_Label label = shapes->AddShape(*solid, false);
        TDataStd_Name::Set(label, TCollection_ExtendedString(s.name.c_str()));
    }

    // OpenCASCADE reports each transfer on the standard output; only its failures matter here,
    // and they come back as the message below.
    for (const opencascade::handle<Message_Printer>& printer :
         Message::DefaultMessenger()->Printers()) {
        printer->SetTraceLevel(Message_Fail);
    }
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    STEPCAFControl_Writer writer;
    writer.SetNameMode(true);
    writer.SetColorMode(false);
    writer.SetLayerMode(false);
    writer.SetPropsMode(false);
    const bool transferred = writer.Transfer(document, STEPControl_AsIs);
    close();
    if (!transferred) {
        return QStringLiteral("OpenCASCADE could not write the pipe's solids as STEP.");
    }
    const Handle(StepData_StepModel) stepModel = writer.ChangeWriter().Model();
    APIHeaderSection_MakeHeader header(stepModel);
    const SourceDate source = ReadSourceDate();
    const QDateTime time = source.time ? *source.time : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    header.SetName(Ascii("pipe as built"));
    header.SetTimeStamp(Ascii(time.toUTC().toString(Qt::ISODate).toLatin1().constData()));
    header.SetAuthorValue(1, Ascii(""));
    header.SetOrganizationValue(1, Ascii(""));
    header.SetOriginatingSystem(Ascii("Ostivo"));
    header.SetAuthorisation(Ascii(""));

    // The figures with "." whatever the locale the program runs in (a Qt program takes the
    // user's for C's printf), as OpenCASCADE's own file writer does.
    const Standard_CLocaleSentry cLocale;
    const Handle(StepData_Protocol) protocol =
        Handle(StepData_Protocol)::DownCast(stepModel->Protocol());
    StepData_StepWriter out(stepModel);
    out.SendModel(protocol);
    std::ostringstream text;
    if (!out.Print(text)) {
        return QStringLiteral("OpenCASCADE could not write the pipe's solids as STEP.");
    }
    const std::string bytes = text.str();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace ostivo
