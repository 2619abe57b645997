// The table of ostivo export's outputs and the makers of the design's own files: each made as
// the window that saves it makes it.
#include "ExportOutputs.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ChamberBitmap.h"
#include "ChamberSheet.h"
#include "DesignFigures.h"
#include "ExportSimulation.h"
#include "ExportStudy.h"
#include "PipeCsv.h"
#include "PipeStepLoader.h"
#include "PipeStl.h"
#include "ReportText.h"
#include "SheetFiles.h"
#include "TemplateFiles.h"
#include "TuningExport.h"
#include "ValuesExport.h"

namespace ostivo {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

SheetDesign Sheet(const ExportDesign& design) {
    return SheetDesign{design.state, design.diameterOption, design.decimalSeparator};
}

MadeOutput MakeReport(const ExportDesign& design, const QString&) {
    return {
        QString::fromStdString(ReportText(design.state, design.decimalSeparator)).toLocal8Bit()};
}

MadeOutput MakePicture(const ExportDesign& design, const QString& suffix) {
    // Drawn on the screen the picture window would open on; the offscreen one without a display.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    auto plan = PlanPicture(design.state, screenWidth, design.decimalSeparator);
    if (const auto* problem = std::get_if<QString>(&plan)) {
        return {*problem};
    }
    if (suffix == QStringLiteral(".bmp")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ChamberBitmap(std::get<PicturePlan>(plan)).save(&buffer, "BMP")) {
            return {QStringLiteral("the bitmap could not be made")};
        }
        return {bytes};
    }
    return {suffix == QStringLiteral(".pdf") ? PrintedPagePdf(Sheet(design), design.date)
                                             : FullSizeSvg(Sheet(design))};
}

MadeOutput MakeTemplates(const ExportDesign& design, const QString& suffix) {
    const TemplateOptions& options = design.templates.options;
    std::vector<Development> chosen;
    for (const Development& section : DevelopPipe(design.pipe, design.built.bends, options)) {
        // A segment is chosen with its section.
        const std::string& owner = section.segment ? section.segment->section : section.name;
        const bool named =
            design.sections.empty() || std::find(design.sections.begin(), design.sections.end(),
                                                 owner) != design.sections.end();
        if (!named) {
            continue;
        }
        if (!section.Usable()) {
            if (!design.sections.empty()) {
                return {QStringLiteral("%1 cannot be developed: %2")
                            .arg(Text(section.name), Text(section.problem))};
            }
            continue;
        }
        chosen.push_back(section);
    }
    if (chosen.empty()) {
        return {
            QStringLiteral("no section of this design can be developed: every one has a "
                           "length or a diameter of zero or less")};
    }
    // Labelled and made as the templates window makes them.
    const auto format = suffix == QStringLiteral(".pdf")   ? TemplateFormat::Pdf
                        : suffix == QStringLiteral(".svg") ? TemplateFormat::Svg
                                                           : TemplateFormat::Dxf;
    MadeOutput made{
        TemplateFileBytes(format, chosen, design.templates,
                          TemplateHeading(QString::fromStdString(design.name), design.state,
                                          design.decimalSeparator, design.date),
                          design.decimalSeparator)};
    // What the file gives of the sections too large to draw, in the window's words: their point
    // tables in a PDF; nothing in a drawing, which is then short of what was asked.
    if (design.templates.stock.Given() && std::holds_alternative<QByteArray>(made.result)) {
        made.notes.push_back(QString::fromStdString(
            MaterialText(MaterialOf(chosen, options, design.templates.stock),
                         design.templates.stock, ".")));
    }
    const TooLargeSections large = TooLargeToDrawIn(chosen);
    if (large.count > 0 && std::holds_alternative<QByteArray>(made.result)) {
        const bool several = large.count > 1;
        if (format == TemplateFormat::Pdf) {
            made.notes.push_back((several
                                      ? QStringLiteral("%1 are too large to draw (pieces over "
                                                       "3 m): only their point tables are given")
                                      : QStringLiteral("%1 is too large to draw (a piece over "
                                                       "3 m): only its point table is given"))
                                     .arg(large.names));
        } else {
            made.leftOut.push_back(
                (several ? QStringLiteral("%1 are too large to draw (pieces over 3 m) and are left "
                                          "out of the drawing; mark them out from the point tables "
                                          "in the PDF")
                         : QStringLiteral("%1 is too large to draw (a piece over 3 m) and is left "
                                          "out of the drawing; mark it out from the point table in "
                                          "the PDF"))
                    .arg(large.names));
        }
    }
    return made;
}

// Whether two pipes have the same sections, a figure that is not a number matching another: a
// calculation that gives one has not been changed by a builder.
bool SameSections(const PipeSections& a, const PipeSections& b) {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const Section& p, const Section& q) {
                          return p.kind == q.kind && p.origin == q.origin &&
                                 same(p.length, q.length) && same(p.d1, q.d1) && same(p.d2, q.d2);
                      });
}

// The tuning's figures as the tuning window shows them; none where its inputs give none.
TuningValues TuningFigures(const ExportDesign& design) {
    return TuningFigures(design.state, design.pipe, design.tuning, design.decimalSeparator);
}

MadeOutput MakeValues(const ExportDesign& design, const QString& suffix) {
    const TuningValues tuning = TuningFigures(design);
    // The calculated sections are the quantities already; a builder's pipe goes beside them.
    std::optional<PipeSections> built;
    if (!SameSections(design.pipe, SectionsOf(design.state))) {
        built = design.pipe;
    }
    return {QByteArray::fromStdString(suffix == QStringLiteral(".csv")
                                          ? ValuesCsv(design.state, tuning, built)
                                          : ValuesJson(design.state, tuning, built))};
}

// The segments of the pipe as built, from the calculated sections with the builder's changes;
// where it is odd for a builder is told beside the file.
MadeOutput MakePipe(const ExportDesign& design, const QString& suffix) {
    const PipeModel model = BuildPipeModel(design.pipe, design.built.bends, design.built.clearance);
    if (!model.Usable()) {
        return {Text(model.problem)};
    }
    MadeOutput made{QByteArray()};
    if (suffix == QStringLiteral(".stl")) {
        // Closed shells of the templates' sheet, one a segment.
        auto stl = PipeStlBytes(model, design.templates.options);
        if (auto* why = std::get_if<QString>(&stl)) {
            return {*why};
        }
        made.result = std::get<QByteArray>(std::move(stl));
    } else if (suffix == QStringLiteral(".step") || suffix == QStringLiteral(".stp")) {
        // Named solids of the templates' sheet, one a segment, through the STEP writer module.
        auto step = PipeStepThroughModule(model, design.templates.options);
        if (auto* why = std::get_if<QString>(&step)) {
            return {*why};
        }
        made.result = std::get<QByteArray>(std::move(step));
    } else {
        made.result = QByteArray::fromStdString(SegmentsCsv(model));
    }
    for (const std::string& check : model.checks) {
        QString note = Text(check);
        if (note.endsWith(QLatin1Char('.'))) {
            note.chop(1);  // the command adds its own
        }
        made.notes.push_back(note);
    }
    return made;
}

MadeOutput MakeTuning(const ExportDesign& design, const QString& suffix) {
    const auto format = TuningExportFormatOf(QStringLiteral("tuning") + suffix);
    return {TuningExportBytes(design.state, design.pipe, design.tuning,
                              format.value_or(TuningExportFormat::Csv), design.decimalSeparator)};
}

}  // namespace

std::vector<DesignFigure> DesignFigures(const ExportDesign& design) {
    return ValuesFigures(design.state, TuningFigures(design), design.pipe);
}

const std::vector<OutputKind>& OutputKinds() {
    static const std::vector<OutputKind> kinds = {
        {QStringLiteral("--report"), {}, false, &MakeReport},
        {QStringLiteral("--picture"),
         {QStringLiteral(".bmp"), QStringLiteral(".pdf"), QStringLiteral(".svg")},
         false,
         &MakePicture},
        {QStringLiteral("--templates"),
         {QStringLiteral(".pdf"), QStringLiteral(".svg"), QStringLiteral(".dxf")},
         false,
         &MakeTemplates},
        {QStringLiteral("--values"),
         {QStringLiteral(".json"), QStringLiteral(".csv")},
         true,
         &MakeValues},
        {QStringLiteral("--tuning"),
         {QStringLiteral(".csv"), QStringLiteral(".png"), QStringLiteral(".pdf"),
          QStringLiteral(".svg")},
         false,
         &MakeTuning},
        {QStringLiteral("--simulation"), {QStringLiteral(".csv")}, false, &MakeSimulation},
        {QStringLiteral("--trace"), {QStringLiteral(".csv")}, false, &MakeTrace},
        {QStringLiteral("--pipe"),
         {QStringLiteral(".csv"), QStringLiteral(".stl"), QStringLiteral(".step"),
          QStringLiteral(".stp")},
         false,
         &MakePipe},
        {QStringLiteral("--study-table"),
         {QStringLiteral(".csv"), QStringLiteral(".json")},
         false,
         &export_study::MakeStudyTable},
    };
    return kinds;
}

}  // namespace ostivo
