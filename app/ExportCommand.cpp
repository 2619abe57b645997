/*
 * Runs ostivo export from argument list to exit code. ParseExport walks the arguments and
 * TakeOption checks each value and stores it in an ExportRequest. RunExport then reads the design,
 * puts the command line's values over the file's, calculates, and validates the tuning and
 * simulation inputs if they are needed. The Make functions listed in OutputKinds each turn the
 * finished ExportDesign into bytes or a reason for failure, and the writing begins only after the
 * last of them has run. The option tables OutputKinds and SimulationOptions are shared by both
 * halves: the request holds pointers into the first and indexes into the second, so both are
 * static and must not change while the program runs.
 */
#include "ExportCommand.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>

#include "ChamberBitmap.h"
#include "ChamberSheet.h"
#include "DesignChecks.h"
#include "DesignFile.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberConventions.h"
#include "ParallelSweep.h"
#include "ReportText.h"
#include "RunProgress.h"
#include "SheetFiles.h"
#include "SimulationExport.h"
#include "TemplateDxf.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"
#include "TuningExport.h"
#include "ValuesExport.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

// The seven inputs, in the order of the input window's fields and of DesignDocument::inputs.
constexpr std::array<Quantity, 7> kInputs = {Quantity::P,
                                             Quantity::V,
                                             Quantity::r,
                                             Quantity::Qep,
                                             Quantity::ExhaustWidth,
                                             Quantity::ExhaustHeight,
                                             Quantity::ExhaustDiameter};

// The names --sections accepts, compared letter for letter, so "l01" is refused. The message in
// TakeOption spells the same list out by hand and has to change with it.
constexpr std::array<std::string_view, 7> kSections = {"L01", "L12", "L23", "L34",
                                                       "L45", "L56", "L67"};

// The size is passed along because a string_view need not end in a zero byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For messages only: "-" stands for standard input here because the design is what gets shown.
// RunExport names its outputs by itself, where "-" means standard output.
QString Shown(const QString& path) {
    return path == QStringLiteral("-") ? QStringLiteral("standard input")
                                       : QDir::toNativeSeparators(path);
}

// --- Making the outputs ------------------------------------------------------------------------

SheetDesign Sheet(const ExportDesign& design) {
    return SheetDesign{design.state, design.diameterOption, design.decimalSeparator};
}

// The conversion to bytes also decides the outcome: a MadeOutput that holds a QString is read by
// RunExport as a reason for failure, so returning the report text unconverted would report it as
// an error.
MadeOutput MakeReport(const ExportDesign& design, const QString&) {
    return QString::fromStdString(ReportText(design.state, design.decimalSeparator)).toLocal8Bit();
}

// The plan is made for all three formats, so a design that cannot be planned is refused with the
// same reason whichever suffix was asked for. The plan itself is used just for the bitmap; the PDF
// and SVG are drawn from the design.
MadeOutput MakePicture(const ExportDesign& design, const QString& suffix) {
    // Drawn on the screen the picture window would open on; the offscreen one without a display.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the width goes in as 0, so PlanPicture has to accept 0 as "no display".
    const int screenWidth = screen ? screen->geometry().width() : 0;
    auto plan = PlanPicture(design.state, screenWidth, design.decimalSeparator);
    if (const auto* problem = std::get_if<QString>(&plan)) {
        return *problem;
    }
    if (suffix == QStringLiteral(".bmp")) {
        // The buffer writes straight into bytes, so bytes must be declared first and outlive it.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ChamberBitmap(std::get<PicturePlan>(plan)).save(&buffer, "BMP")) {
            return QStringLiteral("the bitmap could not be made");
        }
        return bytes;
    }
    if (suffix == QStringLiteral(".pdf")) {
        // The page is measured from the same paper size that is handed to SheetPdf; taking the two
        // from different sources would lay the sheet out for one paper and print it on another.
        const QPageSize::PageSizeId paper = DefaultPaper();
        const QSizeF page = LandscapeSize(paper);
        return SheetPdf(PrintSheet(Sheet(design), design.date, page.width(), page.height(),
                                   ApplicationTextWidth()),
                        paper);
    }
    // TakeOption lets through no suffix for --picture but .bmp, .pdf and .svg, so what is left
    // here is the SVG. A new suffix in OutputKinds needs its own branch above, or it would
    // silently get SVG bytes. The date is not passed on.
    return DrawingSvg(FullSizeSideView(Sheet(design), ApplicationTextWidth()));
}

// Picks the sections, then lays them out in the format of the suffix. The PDF returns before the
// check on size, so pieces too large for a drawing can still be had as pages; the SVG and DXF go
// through that check first.
MadeOutput MakeTemplates(const ExportDesign& design, const QString& suffix) {
    const TemplateOptions& options = design.templates.options;
    std::vector<Development> chosen;
    for (const Development& section : DevelopSections(design.state, options)) {
        // An empty list means that no section was singled out, whether --sections was left out or
        // given as "all", and then every developed section counts as named.
        const bool named =
            design.sections.empty() || std::find(design.sections.begin(), design.sections.end(),
                                                 section.name) != design.sections.end();
        if (!named) {
            continue;
        }
        // A section that cannot be developed fails the whole output when it was asked for by name,
        // since leaving it out would hide that the request was not met. When all sections are
        // wanted it is skipped and the others are still drawn.
        if (!section.Usable()) {
            if (!design.sections.empty()) {
                return QStringLiteral("%1 cannot be developed: %2")
                    .arg(Text(section.name), Text(section.problem));
            }
            continue;
        }
        chosen.push_back(section);
    }
    if (chosen.empty()) {
        return QStringLiteral(
            "no section of this design can be developed: every one has a "
            "length or a diameter of zero or less");
    }
    // Labelled as the templates window labels them; the date on the printed pages only, so
    // the drawings' bytes stay the same.
    SheetHeading heading;
    // The heading is filled in before the formats part, so pages and drawings carry the same
    // design name and engine line. The name is empty when the design came from standard input.
    heading.design = design.name;
    heading.engine = EngineLine(design.state, design.decimalSeparator);
    if (suffix == QStringLiteral(".pdf")) {
        const PaperSize size = SizeOf(design.templates.paper);
        heading.date = design.date;
        return PagesPdf(TemplatePages(chosen, options, size.width, size.height,
                                      design.decimalSeparator, heading),
                        PageSizeOf(design.templates.paper), QPageLayout::Portrait);
    }
    // A drawing of pieces: none of them too large to draw, as the window refuses it.
    const bool anyDrawable = std::any_of(chosen.begin(), chosen.end(),
                                         [](const Development& d) { return d.Drawable(); });
    // One drawable section is enough to go on; the refusal comes only when all the chosen ones are
    // too large.
    if (!anyDrawable) {
        return QStringLiteral(
                   "%1 is too large to draw (a piece over 3 m); mark it out from the "
                   "point table in the PDF")
            .arg(QString::fromStdString(TooLargeToDraw(chosen)));
    }
    if (suffix == QStringLiteral(".svg")) {
        return QByteArray::fromStdString(TemplateSvg(
            TemplateLayout(chosen, options, Pen::Fine, heading, design.decimalSeparator)));
    }
    // An empty result is reported as trouble with the temporary folder; the SVG above is made in
    // memory and has no such failure.
    const auto dxf = TemplateDxf(chosen, options, design.templates.inches, heading);
    if (!dxf) {
        return QStringLiteral("the drawing could not be made in the temporary folder");
    }
    return QByteArray::fromStdString(*dxf);
}

// The tuning's figures as the tuning window shows them; none where its inputs give none.
TuningValues TuningFigures(const ExportDesign& design) {
    TuningValues values;
    // The warnings come from the design alone, so they are filled in even when the tuning's inputs
    // are unusable. The timing and band figures need both the pipe and its curves; if either step
    // fails they keep their initial state and --values still succeeds.
    values.warnings = DesignChecks(design.state, design.decimalSeparator);
    const auto pipe = ReadTuningPipe(design.state, design.tuning, design.decimalSeparator);
    if (const auto* good = std::get_if<TuningPipe>(&pipe)) {
        const auto curves = ComputeTuningCurves(*good);
        if (const auto* c = std::get_if<TuningCurves>(&curves)) {
            values.EO = c->timing.EO;
            values.EC = c->timing.EC;
            values.TO = c->timing.TO;
            values.TC = c->timing.TC;
            values.xm = c->band.xm;
            values.BandLow = c->band.low;
            values.BandHigh = c->band.high;
        }
    }
    return values;
}

MadeOutput MakeValues(const ExportDesign& design, const QString& suffix) {
    const TuningValues tuning = TuningFigures(design);
    // Everything but .csv becomes JSON. This includes "--values -", for which TakeOption fills in
    // the first suffix of the kind's list, .json.
    return QByteArray::fromStdString(suffix == QStringLiteral(".csv")
                                         ? ValuesCsv(design.state, tuning)
                                         : ValuesJson(design.state, tuning));
}

MadeOutput MakeTuning(const ExportDesign& design, const QString& suffix) {
    // The format is looked up from a file name, so the suffix is given a made-up stem: ".png"
    // becomes "tuning.png". TakeOption has already limited the suffix to the kind's list.
    const auto format = TuningExportFormatOf(QStringLiteral("tuning") + suffix);
    auto made =
        TuningExportBytes(design.state, design.tuning, format.value_or(TuningExportFormat::Csv),
                          design.decimalSeparator);
    if (const auto* problem = std::get_if<QString>(&made)) {
        return *problem;
    }
    return std::get<QByteArray>(made);
}

// Why a run did not finish, in the simulation tab's words; none when every speed finished.
std::optional<QString> Stopped(const std::vector<simulation::SpeedResult>& results) {
    // Gives the first unfinished speed in the order of the results and ignores later ones, so one
    // message stands for the whole sweep. A run that merely hit its cycle cap has status Done and
    // is not caught here; the callers turn that into a note instead.
    for (const simulation::SpeedResult& r : results) {
        if (r.status != simulation::RunStatus::Done) {
            return QStringLiteral("the run at %1 rpm stopped: %2")
                .arg(QString::fromStdString(NumberToText(RoundTo(r.rpm, 0), ".")),
                     QString::fromStdString(r.message));
        }
    }
    return std::nullopt;
}

// Runs the sweep over all its speeds and gives the table as CSV. A single stopped speed fails the
// whole output, so no partial table is written. Speeds that hit the cycle cap stay in the table
// and are reported through design.notes.
MadeOutput MakeSimulation(const ExportDesign& design, const QString&) {
    auto read = ReadSimulationCase(design.state, design.tuning, design.decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return QString::fromStdString(problem->reason);
    }
    // A reference into read, which therefore has to stay alive and unmoved until the view is built
    // at the end.
    const SimulationCase& run = std::get<SimulationCase>(read);
    const SimulationInputs& inputs = design.tuning.simulation;
    const std::vector<double> speeds = SweepSpeedsFor(run, inputs);
    RunProgress told(design.progress, QStringLiteral("Sweeping %1 speeds").arg(speeds.size()));
    // The watch gets a callback only when there is a terminal to tell. The callback refers to
    // told, which is declared earlier and so outlives the sweep.
    sweep::SweepWatch watch;
    if (design.progress != nullptr) {
        watch.progress = [&told](const sweep::SweepProgress& p) {
            told.Tell(p.share, QStringLiteral("%1 done").arg(p.done));
        };
    }
    told.Tell(0, QStringLiteral("0 done"));
    auto results = sweep::RunParallelSweep(run.pipe, run.engine, inputs.settings, speeds,
                                           design.threads, watch);
    if (const auto stopped = Stopped(results)) {
        return *stopped;
    }
    // Counted before the results are moved into the view below; afterwards the vector can no
    // longer be relied on.
    const auto capped = std::count_if(results.begin(), results.end(),
                                      [](const simulation::SpeedResult& r) { return r.capHit; });
    if (capped > 0 && design.notes != nullptr) {
        design.notes->push_back(
            QStringLiteral("%1 of %2 speeds hit the cycle cap of %3 before they settled (see the "
                           "cycles column)")
                .arg(capped)
                .arg(results.size())
                .arg(inputs.settings.maxCycles));
    }
    return SimulationExportBytes(ViewOf(run, std::nullopt, std::move(results)),
                                 TuningExportFormat::Csv, design.decimalSeparator,
                                 SimulationCsvKind::Sweep);
}

// Simulates one speed, the one RunSpeed picks from the case and the inputs, and gives its trace as
// CSV. It follows the same steps as MakeSimulation, but the result goes into the view as the
// single run and the list of sweep results stays empty.
MadeOutput MakeTrace(const ExportDesign& design, const QString&) {
    auto read = ReadSimulationCase(design.state, design.tuning, design.decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return QString::fromStdString(problem->reason);
    }
    const SimulationCase& run = std::get<SimulationCase>(read);
    const SimulationInputs& inputs = design.tuning.simulation;
    const double rpm = RunSpeed(run, inputs);
    RunProgress told(design.progress,
                     QStringLiteral("Running at %1 rpm")
                         .arg(QString::fromStdString(NumberToText(RoundTo(rpm, 0), "."))));
    // Left empty without a terminal, so SimulateSpeed is given a function that holds nothing and
    // must not be called.
    std::function<void(double)> progress;
    if (design.progress != nullptr) {
        progress = [&told](double share) { told.Tell(share); };
    }
    told.Tell(0);
    simulation::SpeedResult result = simulation::SimulateSpeed(
        run.pipe, run.engine, inputs.settings, rpm, nullptr, nullptr, progress);
    if (result.status == simulation::RunStatus::Done) {
        told.Tell(1);  // a run that settles before its cycle cap is done all the same
    }
    if (const auto stopped = Stopped({result})) {
        return *stopped;
    }
    // The cap is checked before the result is moved into the view. Reaching the cap is no failure:
    // the last cycle is still exported, and the note tells the user that it had not settled.
    if (result.capHit && design.notes != nullptr) {
        design.notes->push_back(
            QStringLiteral("the run hit the cycle cap of %1 before it settled; this is its last "
                           "cycle")
                .arg(inputs.settings.maxCycles));
    }
    return SimulationExportBytes(ViewOf(run, std::move(result), {}), TuningExportFormat::Csv,
                                 design.decimalSeparator, SimulationCsvKind::Trace);
}

// --- Reading the command line ------------------------------------------------------------------

struct Usage {
    // A type of its own, so that a variant such as the one from NumberFrom says plainly which side
    // is the refusal. ParseExport unwraps it and hands out the bare message.
    QString message;
};

const OutputKind* KindOf(const QString& option) {
    // The pointer given back leads into the static list of OutputKinds, so OutputRequest can keep
    // it for the rest of the program without owning anything.
    for (const OutputKind& kind : OutputKinds()) {
        if (kind.option == option) {
            return &kind;
        }
    }
    return nullptr;
}

// "--pieces 0": an option with the value as given, for messages.
QString Quote(const QString& option, const QString& value) {
    return option + QLatin1Char(' ') + value;
}

// Both bounds are allowed values: with 1 and 6, "1" and "6" pass while "0" and "6.5" are refused.
// Fractions within the range pass too, so options that need a whole number check for that
// themselves. Text that is not a number and a number out of range give the same message, built
// from range.
std::variant<double, Usage> NumberFrom(const QString& option, const QString& value, double low,
                                       double high, const QString& range) {
    const auto number = CommandLineNumber(value);
    if (!number || *number < low || *number > high) {
        return Usage{Quote(option, value) + QStringLiteral(": expected ") + range};
    }
    return *number;
}

// Words and choices are parallel lists: the position of the matching word picks the choice, so
// they must have the same length and order. Case is ignored, so "a4" finds A4 and "Letter" may be
// typed "letter". The words also make up the message, in the order given.
template <typename Choice>
std::variant<Choice, Usage> ChoiceFrom(const QString& option, const QString& value,
                                       const QStringList& words,
                                       const std::vector<Choice>& choices) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (value.compare(words[i], Qt::CaseInsensitive) == 0) {
            return choices[static_cast<std::size_t>(i)];
        }
    }
    return Usage{Quote(option, value) + QStringLiteral(": expected ") +
                 words.join(QStringLiteral(", "))};
}

// Where a path leads, to tell two names of one file.
QString Destination(const QString& path) {
    // The canonical path resolves links but is empty for a file that does not exist, as most
    // outputs do not yet. Then the folder is resolved and the name put back: for "link/a.pdf",
    // where link leads to /out, this gives "/out/a.pdf". If the folder is missing as well, the
    // absolute path is just tidied, without looking at links.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    // A file still to be made: its folder's true path, links resolved, so that two names of one
    // new file are seen as one.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

// Checks one value and stores it in the request; an empty result means it was taken. Each branch
// returns, and what reaches the end is read as --units without looking at the name. An option
// added to kValueOptions therefore needs its branch here, or its value would be measured against
// "mm" and "in". ParseExport keeps unknown names out by asking TakesValue and KindOf first.
std::optional<Usage> TakeOption(ExportRequest& request, const QString& option,
                                const QString& value) {
    if (option == QStringLiteral("--set")) {
        // Splits at the first equals sign. For the argument "--set=KEY=33.4", ParseExport has
        // already split off "--set", so the value here is "KEY=33.4" and gives the key and "33.4".
        // Keys are compared with their case. Without an equals sign, or with a key not in kInputs,
        // the message lists the valid keys.
        const qsizetype equals = value.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? value : value.left(equals);
        const auto input = std::find_if(kInputs.begin(), kInputs.end(),
                                        [&](Quantity q) { return Text(About(q).name) == key; });
        if (equals < 0 || input == kInputs.end()) {
            QStringList keys;
            for (const Quantity q : kInputs) {
                keys << Text(About(q).name);
            }
            return Usage{Quote(option, value) +
                         (equals < 0 ? QStringLiteral(": expected KEY=VALUE, a key of ")
                                     : QStringLiteral(": unknown key; the keys are ")) +
                         keys.join(QStringLiteral(", "))};
        }
        const QString number = value.mid(equals + 1);
        if (!CommandLineNumber(number)) {
            return Usage{Quote(option, value) +
                         QStringLiteral(": expected a number written with a point, such as 33.4")};
        }
        // The text is kept as typed once it is known to be a number, since the document's inputs
        // are text. A key given twice is stored twice; RunExport applies them in order, so the
        // last one wins.
        request.inputs.emplace_back(*input, number.toStdString());
        return std::nullopt;
    }
    if (const OutputKind* kind = KindOf(option)) {
        OutputRequest output{kind, value, {}};
        if (value.isEmpty()) {
            return Usage{option + QStringLiteral(": expected a file name")};
        }
        // "-" is tested before the suffixes because it has none; it is accepted just for kinds
        // marked for standard output. A kind with an empty suffix list, such as --report, takes a
        // file name with any ending.
        if (value == QStringLiteral("-")) {
            if (!kind->standardOutput) {
                return Usage{Quote(option, value) +
                             QStringLiteral(": only --values goes to standard output")};
            }
        } else if (!kind->suffixes.isEmpty()) {
            const auto suffix = std::find_if(
                kind->suffixes.begin(), kind->suffixes.end(),
                [&](const QString& s) { return value.endsWith(s, Qt::CaseInsensitive); });
            if (suffix == kind->suffixes.end()) {
                return Usage{Quote(option, value) + QStringLiteral(": expected a name ending in ") +
                             kind->suffixes.join(QStringLiteral(", "))};
            }
            // Stores the spelling from the kind's list, not the user's: "Plan.PDF" gives ".pdf".
            // The Make functions and NeedsWidgets rely on this, as they compare suffixes exactly.
            output.suffix = *suffix;
        }
        // Standard output has no name to tell the format, so the first suffix in the kind's list
        // is the default. Reordering that list changes what "-" produces.
        if (value == QStringLiteral("-") && !kind->suffixes.isEmpty()) {
            output.suffix = kind->suffixes.front();
        }
        // Two outputs to one file would leave just the later one, so they are refused by
        // destination, not by spelling: "a.pdf" and "./a.pdf" are the same. "-" is compared only
        // with "-", so that it is not taken for a file of that name in the current folder.
        for (const OutputRequest& earlier : request.outputs) {
            const bool same = value == QStringLiteral("-")
                                  ? earlier.path == value
                                  : earlier.path != QStringLiteral("-") &&
                                        Destination(earlier.path) == Destination(value);
            if (same) {
                return Usage{Quote(option, value) + QStringLiteral(": the same file as ") +
                             Quote(earlier.kind->option, earlier.path)};
            }
        }
        request.outputs.push_back(output);
        return std::nullopt;
    }
    if (option == QStringLiteral("--sections")) {
        std::vector<std::string> names;
        // "all" leaves the list empty, which MakeTemplates reads as every section. An empty value
        // is different: splitting it gives one empty name, which matches no section and is
        // refused.
        if (value.compare(QStringLiteral("all"), Qt::CaseInsensitive) != 0) {
            for (const QString& name : value.split(QLatin1Char(','))) {
                const auto known =
                    std::find_if(kSections.begin(), kSections.end(),
                                 [&](std::string_view s) { return Text(s) == name; });
                if (known == kSections.end()) {
                    return Usage{Quote(option, value) +
                                 QStringLiteral(": expected all or sections of L01, L12, L23, "
                                                "L34, L45, L56, L67, joined by commas")};
                }
                // A name repeated, as in "L01,L12,L01", is kept once. The order typed does not
                // matter later, because MakeTemplates goes through the sections in its own order.
                if (std::find(names.begin(), names.end(), *known) == names.end()) {
                    names.emplace_back(*known);
                }
            }
        }
        request.sections = names;
        return std::nullopt;
    }
    if (option == QStringLiteral("--pieces")) {
        // The bound is kMostSegments, but the 6 in the two messages is written out, as is the 50
        // for kWidestLap further down; changing either constant means changing its text too.
        const auto number = NumberFrom(option, value, 1, kMostSegments,
                                       QStringLiteral("a whole number from 1 to 6"));
        if (const auto* usage = std::get_if<Usage>(&number)) {
            return *usage;
        }
        const double pieces = std::get<double>(number);
        // Tested on the value, not on how it is written: "3.0" and "3e0" pass as 3, while "2.5"
        // truncates to 2, differs and is refused.
        if (std::trunc(pieces) != pieces) {
            return Usage{Quote(option, value) +
                         QStringLiteral(": expected a whole number from 1 to 6")};
        }
        request.pieces = static_cast<int>(pieces);
        return std::nullopt;
    }
    if (option == QStringLiteral("--thickness") || option == QStringLiteral("--lap")) {
        const bool lap = option == QStringLiteral("--lap");
        const auto number =
            lap ? NumberFrom(option, value, 0, kWidestLap,
                             QStringLiteral("millimetres from 0 to 50, written with a point"))
                : NumberFrom(option, value, 0, 1e6,
                             QStringLiteral("millimetres, 0 or more, written with a point"));
        if (const auto* usage = std::get_if<Usage>(&number)) {
            return *usage;
        }
        (lap ? request.lap : request.thickness) = std::get<double>(number);
        return std::nullopt;
    }
    if (option == QStringLiteral("--basis")) {
        const auto basis = ChoiceFrom<DiameterBasis>(
            option, value,
            {QStringLiteral("inside"), QStringLiteral("outside"), QStringLiteral("mean")},
            {DiameterBasis::Inside, DiameterBasis::Outside, DiameterBasis::Mean});
        if (const auto* usage = std::get_if<Usage>(&basis)) {
            return *usage;
        }
        request.basis = std::get<DiameterBasis>(basis);
        return std::nullopt;
    }
    if (option == QStringLiteral("--paper")) {
        const auto paper = ChoiceFrom<Paper>(
            option, value, {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")},
            {Paper::A4, Paper::Letter, Paper::A3});
        if (const auto* usage = std::get_if<Usage>(&paper)) {
            return *usage;
        }
        request.paper = std::get<Paper>(paper);
        return std::nullopt;
    }
    if (option == QStringLiteral("--transfer-duration") ||
        option == QStringLiteral("--gas-temperature")) {
        const bool duration = option == QStringLiteral("--transfer-duration");
        // NumberFrom allows its lower bound, so "above 0" is expressed by the smallest positive
        // normal double: 0 is refused, 0.001 is accepted.
        const auto number =
            NumberFrom(option, value, std::numeric_limits<double>::min(), 1e9,
                       duration ? QStringLiteral("degrees above 0, written with a point")
                                : QStringLiteral("kelvin above 0, written with a point"));
        if (const auto* usage = std::get_if<Usage>(&number)) {
            return *usage;
        }
        (duration ? request.transferDuration : request.gasTemperature) = std::get<double>(number);
        return std::nullopt;
    }
    if (option == QStringLiteral("--threads")) {
        // The upper bound and the test for a whole number together make the cast to unsigned
        // exact. The 0 is passed on as it is to the sweep.
        const auto number = NumberFrom(
            option, value, 0, 1024, QStringLiteral("a whole number from 0 (every core) to 1024"));
        if (const auto* usage = std::get_if<Usage>(&number)) {
            return *usage;
        }
        if (std::trunc(std::get<double>(number)) != std::get<double>(number)) {
            return Usage{Quote(option, value) +
                         QStringLiteral(": expected a whole number from 0 (every core) to 1024")};
        }
        request.threads = static_cast<unsigned>(std::get<double>(number));
        return std::nullopt;
    }
    const auto& simulationOptions = SimulationOptions();
    for (std::size_t i = 0; i < simulationOptions.size(); ++i) {
        const SimulationOption& setting = simulationOptions[i];
        if (setting.option != option) {
            continue;
        }
        // Whether the figure can be run is the simulation's to tell, with its reason; here only
        // a number, and for a count a whole one within the range of an int.
        const auto number =
            setting.whole ? NumberFrom(option, value, -1e9, 1e9, QStringLiteral("a whole number"))
                          : NumberFrom(option, value, -std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::max(),
                                       QStringLiteral("a number written with a point"));
        if (const auto* usage = std::get_if<Usage>(&number)) {
            return *usage;
        }
        if (setting.whole && std::trunc(std::get<double>(number)) != std::get<double>(number)) {
            return Usage{Quote(option, value) + QStringLiteral(": expected a whole number")};
        }
        // Stores the row's index in SimulationOptions and the value as a double, even for a count.
        // Counts were held within a billion either way, which fits an int of 32 bits, so the cast
        // in RunExport cannot overflow. Repeated options are all kept and the last one applied
        // wins.
        request.simulation.emplace_back(static_cast<int>(i), std::get<double>(number));
        return std::nullopt;
    }
    // --units
    const auto inches = ChoiceFrom<bool>(
        option, value, {QStringLiteral("mm"), QStringLiteral("in")}, {false, true});
    if (const auto* usage = std::get_if<Usage>(&inches)) {
        return *usage;
    }
    request.inches = std::get<bool>(inches);
    return std::nullopt;
}

// Options that take a value, besides the outputs'.
const QStringList kValueOptions = {QStringLiteral("--set"),
                                   QStringLiteral("--sections"),
                                   QStringLiteral("--pieces"),
                                   QStringLiteral("--thickness"),
                                   QStringLiteral("--basis"),
                                   QStringLiteral("--lap"),
                                   QStringLiteral("--paper"),
                                   QStringLiteral("--units"),
                                   QStringLiteral("--transfer-duration"),
                                   QStringLiteral("--gas-temperature"),
                                   QStringLiteral("--threads")};

// Tells ParseExport that an option needs a value. The outputs' options are not covered here;
// KindOf answers for them.
bool TakesValue(const QString& option) {
    if (kValueOptions.contains(option)) {
        return true;
    }
    const auto& settings = SimulationOptions();
    return std::any_of(settings.begin(), settings.end(),
                       [&](const SimulationOption& s) { return s.option == option; });
}

// --- The calculation, as the windows run it ---------------------------------------------------

// What opening the design does in the windows, through the same session and calculation
// module: Calculate, then in edit mode the run of the last edit. The fault's message is the one
// the window shows.
std::optional<std::string> Calculate(const DesignDocument& document, const std::string& separator,
                                     DesignState& state) {
    // The calculation is run twice when the design holds an edit. The first pass goes without it,
    // because the edit starts from a calculated chamber; the second Reset brings the whole
    // document back and Rerun applies the edit. If the first pass finds a fault, the edit is not
    // tried.
    DesignSession session;
    Module1 module(session, separator);
    DesignDocument inputs = document;
    inputs.edit.reset();
    session.Reset(inputs, QString());
    std::optional<std::string> problem;
    if (const auto fault = module.CalculateChamber()) {
        problem = FaultMessage(*fault, document.diameterOption);
    } else if (document.edit) {
        session.Reset(document, QString());
        if (const auto edited = module.Rerun()) {
            problem = EditFaultMessage(*edited);
        }
    }
    // The state is handed over even after a fault. RunExport returns on the fault before using it,
    // and another caller has to do the same.
    state = module.State();
    return problem;
}

std::variant<DesignDocument, QString> ReadDesign(const QString& path) {
    if (path != QStringLiteral("-")) {
        return ReadDesignFile(path);
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return input.errorString();
    }
    // Reads at most one byte past the limit. That is enough for the size to show that the input is
    // too large, without taking in a stream that may never end.
    const QByteArray bytes = input.read(kLargestDesignFile + 1);
    if (input.error() != QFileDevice::NoError) {
        return input.errorString();
    }
    return ParseDesignFile(bytes);
}

void Tell(std::FILE* errors, const QString& message) {
    // One line each, whatever a reason from the system holds.
    QString line = message;
    // Without this a system message of two lines would look like two separate messages to a script
    // that reads the error output line by line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), errors);
}

}  // namespace

const std::vector<OutputKind>& OutputKinds() {
    // Each row holds the option, the suffixes, whether "-" is allowed, and the function that makes
    // the bytes. The list is static because requests keep pointers to its rows. The first suffix
    // is the default for standard output, and an empty list means that the file name is not
    // checked.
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
    };
    return kinds;
}

const std::vector<SimulationOption>& SimulationOptions() {
    using I = SimulationInputs;
    // Each row has exactly one of the two accessors: a whole setting has the int one in last
    // place, the others have the double one before it. RunExport chooses by the flag alone and
    // calls without checking for null, so flag and accessor must agree. The accessors return
    // references, so one call serves to set the field.
    static const std::vector<SimulationOption> options = {
        {QStringLiteral("--rpm"), false, [](I& i) -> double& { return i.rpm; }, nullptr},
        {QStringLiteral("--sweep-from"), false, [](I& i) -> double& { return i.sweepFrom; },
         nullptr},
        {QStringLiteral("--sweep-to"), false, [](I& i) -> double& { return i.sweepTo; }, nullptr},
        {QStringLiteral("--sweep-count"), true, nullptr, [](I& i) -> int& { return i.sweepCount; }},
        {QStringLiteral("--cells"), true, nullptr, [](I& i) -> int& { return i.settings.cells; }},
        {QStringLiteral("--courant"), false, [](I& i) -> double& { return i.settings.cfl; },
         nullptr},
        {QStringLiteral("--gas-constant"), false,
         [](I& i) -> double& { return i.settings.gasConstant; }, nullptr},
        {QStringLiteral("--gamma"), false, [](I& i) -> double& { return i.settings.gamma; },
         nullptr},
        {QStringLiteral("--compression-ratio"), false,
         [](I& i) -> double& { return i.settings.compressionRatio; }, nullptr},
        {QStringLiteral("--exhaust-pressure"), false,
         [](I& i) -> double& { return i.settings.exhaustPressure; }, nullptr},
        {QStringLiteral("--exhaust-temperature"), false,
         [](I& i) -> double& { return i.settings.exhaustTemperature; }, nullptr},
        {QStringLiteral("--exhaust-discharge"), false,
         [](I& i) -> double& { return i.settings.exhaustDischarge; }, nullptr},
        {QStringLiteral("--transfer-area"), false,
         [](I& i) -> double& { return i.settings.transferAreaFactor; }, nullptr},
        {QStringLiteral("--transfer-discharge"), false,
         [](I& i) -> double& { return i.settings.transferDischarge; }, nullptr},
        {QStringLiteral("--crankcase-volume"), false,
         [](I& i) -> double& { return i.settings.crankcaseVolumeFactor; }, nullptr},
        {QStringLiteral("--crankcase-pressure"), false,
         [](I& i) -> double& { return i.settings.crankcasePressure; }, nullptr},
        {QStringLiteral("--crankcase-temperature"), false,
         [](I& i) -> double& { return i.settings.crankcaseTemperature; }, nullptr},
        {QStringLiteral("--ambient-pressure"), false,
         [](I& i) -> double& { return i.settings.ambientPressure; }, nullptr},
        {QStringLiteral("--ambient-temperature"), false,
         [](I& i) -> double& { return i.settings.ambientTemperature; }, nullptr},
        {QStringLiteral("--convergence"), false,
         [](I& i) -> double& { return i.settings.convergence; }, nullptr},
        {QStringLiteral("--converged-cycles"), true, nullptr,
         [](I& i) -> int& { return i.settings.convergedCycles; }},
        {QStringLiteral("--max-cycles"), true, nullptr,
         [](I& i) -> int& { return i.settings.maxCycles; }},
        {QStringLiteral("--sweep-chunk"), true, nullptr,
         [](I& i) -> int& { return i.settings.sweepChunk; }},
    };
    return options;
}

bool NeedsWidgets(const ExportRequest& request) {
    // Of all the outputs, the tuning's PNG, PDF and SVG are the ones that count here; its CSV does
    // not. The plain comparison works because TakeOption has stored the suffix in lower case.
    return std::any_of(request.outputs.begin(), request.outputs.end(),
                       [](const OutputRequest& output) {
                           return output.kind->option == QStringLiteral("--tuning") &&
                                  output.suffix != QStringLiteral(".csv");
                       });
}

// Checks the form by hand first, then lets from_chars do the conversion. The form is an optional
// sign, digits with at most one point, and an optional exponent, and it must cover the whole text:
// "1.5e3" gives 1500, while "33,4" stops at the comma and is refused. The system's language plays
// no part, so a command line means the same on every machine.
std::optional<double> CommandLineNumber(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t pos = 0;
    // Moves pos past a run of digits and returns how many there were, so the callers can tell "no
    // digits" from a number.
    auto digits = [&] {
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            ++pos;
        }
        return pos - start;
    };
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        ++pos;
    }
    std::size_t mantissa = digits();
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        mantissa += digits();
    }
    // Digits before and after the point are counted together, so ".5" and "5." are numbers but "."
    // and "-" are not. Empty text ends here too, which is what makes reading s[0] further down
    // valid. Words such as "inf" and "nan" have no leading digits and are refused here.
    if (mantissa == 0) {
        return std::nullopt;
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            ++pos;
        }
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    if (pos != s.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading plus.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    const auto read = std::from_chars(first, s.data() + s.size(), value);
    // The form may be right and the value still not fit: "1e400" passes the checks above, but
    // from_chars reports it as out of range. An infinite value must not get through, since some
    // callers allow the full range of double.
    if (read.ec != std::errc() || read.ptr != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Goes through the arguments once, left to right, and stops at the first mistake. The checks that
// need the whole line, that a design was given and that no output overwrites it, come after the
// loop, because the design may stand after the options.
std::variant<ExportRequest, QString> ParseExport(const QStringList& arguments) {
    ExportRequest request;
    bool designGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is the design from standard input, not an option. After "--" everything
        // counts as a design, which allows a file name that begins with a dash.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) ||
            argument == QStringLiteral("-")) {
            if (designGiven) {
                return QStringLiteral("%1: one design at a time (the design is %2)")
                    .arg(argument, request.design);
            }
            request.design = argument;
            designGiven = true;
            continue;
        }
        if (argument == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            // Help ends the parsing at once, so neither a missing design nor a mistake later in
            // the line matters; a mistake before it has already been returned. The request may be
            // half filled, so the caller must look at help first.
            request.help = true;
            return request;
        }
        if (argument == QStringLiteral("--guides") || argument == QStringLiteral("--no-guides")) {
            request.guides = argument == QStringLiteral("--guides");
            continue;
        }
        // Split at the first equals sign only, so that a value may hold more of them. With
        // "--rpm=9000" the option is "--rpm" and the value "9000"; without an equals sign the next
        // argument is used.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString option = equals < 0 ? argument : argument.left(equals);
        if (!TakesValue(option) && !KindOf(option)) {
            return QStringLiteral("%1: unknown option (ostivo export --help lists them)")
                .arg(option);
        }
        QString value;
        if (equals >= 0) {
            // The next argument is refused as a value only if it begins with two dashes, so
            // negative numbers and "-" can follow an option: "--rpm -5" reaches the number check.
            // A value that does begin with two dashes can be given after an equals sign. Moving i
            // on keeps the value from being read again as a design.
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
            value = arguments[++i];
        } else {
            return QStringLiteral("%1: expected a value after it").arg(option);
        }
        if (const auto usage = TakeOption(request, option, value)) {
            return usage->message;
        }
    }
    if (!designGiven) {
        return QStringLiteral(
            "no design file: ostivo export DESIGN [--set KEY=VALUE]... [OUTPUT]...");
    }
    for (const OutputRequest& output : request.outputs) {
        // Compared by destination, so a link or another spelling of the design's path is caught as
        // well. "-" is left out on both sides: reading from standard input and writing to standard
        // output do not clash.
        if (request.design != QStringLiteral("-") && output.path != QStringLiteral("-") &&
            Destination(output.path) == Destination(request.design)) {
            return QStringLiteral("%1 %2: the design file itself")
                .arg(output.kind->option, output.path);
        }
    }
    return request;
}

// The order of the steps matters: overrides go in before the calculation, the thickness check
// needs its diameters, and validation comes before the runs, which can be long. Mistakes found up
// to then return at once with nothing written. Once the outputs are being written, a failure is
// noted in the status and the rest still go ahead.
int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* errors) {
    auto read = ReadDesign(request.design);
    if (const auto* problem = std::get_if<QString>(&read)) {
        Tell(errors, QStringLiteral("The design could not be opened from %1: %2.")
                         .arg(Shown(request.design), *problem));
        return kDesignUnreadable;
    }
    DesignDocument document = std::get<DesignDocument>(std::move(read));
    for (const auto& [quantity, text] : request.inputs) {
        // The position in kInputs is also the index into the document's inputs. The search always
        // finds its quantity, because TakeOption stores only those from kInputs.
        const auto input = std::find(kInputs.begin(), kInputs.end(), quantity);
        document.inputs[static_cast<std::size_t>(input - kInputs.begin())] = text;
    }

    ExportDesign design;
    design.decimalSeparator = QLocale::system().decimalPoint().toStdString();
    design.diameterOption = document.diameterOption;
    if (const auto fault = Calculate(document, design.decimalSeparator, design.state)) {
        Tell(errors, QString::fromStdString(*fault));
        return kCalculationFaults;
    }

    // The templates' options: the design file's, then the command line's.
    TemplateSettings& t = design.templates;
    // Each option left out on the command line keeps the value already in t, so a single --lap
    // changes the lap and nothing else from the design file.
    t = document.templates ? *document.templates : DefaultTemplateSettings();
    t.options.segments = request.pieces.value_or(t.options.segments);
    t.options.thickness = request.thickness.value_or(t.options.thickness);
    t.options.basis = request.basis.value_or(t.options.basis);
    t.options.lap = request.lap.value_or(t.options.lap);
    t.options.guides = request.guides.value_or(t.options.guides);
    t.paper = request.paper.value_or(t.paper);
    t.inches = request.inches.value_or(t.inches);
    design.sections = request.sections.value_or(std::vector<std::string>{});
    // As the templates window's field allows: thinner than the smallest diameter. A thickness
    // given here beyond it is a mistake; the design file's own is clamped, as the window does.
    const DesignState& s = design.state;
    // Starts at the largest double as a sign that no positive diameter was found, in which case
    // the check below is skipped. Diameters of zero or less belong to sections that are left out
    // and would make every thickness too great.
    double smallest = std::numeric_limits<double>::max();
    for (const double d : {s.D1, s.D2, s.D3, s.D4, static_cast<double>(s.D5)}) {
        if (d > 0) {
            smallest = std::min(smallest, d);
        }
    }
    const double thickest = ThickestSheet(s);
    if (!request.thickness) {
        t.options.thickness = std::min(t.options.thickness, thickest);
    } else {
        // The sheet must stay 0.01 mm under the smallest diameter: with 40 mm, a thickness of
        // 39.98 passes and 39.995 is refused.
        if (smallest != std::numeric_limits<double>::max() &&
            *request.thickness > smallest - 0.01) {
            Tell(errors, QStringLiteral("--thickness %1: expected less than the smallest "
                                        "diameter, %2 mm")
                             .arg(*request.thickness)
                             .arg(smallest));
            return kUsageError;
        }
    }
    // The tuning's and the simulation's inputs: the design file's, then the command line's.
    design.tuning = document.tuning.value_or(TuningSettings{});
    if (request.transferDuration) {
        // The tuning settings are text, so the number is written with the same separator that is
        // later handed to ReadTuningPipe to read it. With a decimal comma, 120.5 is stored as
        // "120,5".
        design.tuning.transferDuration =
            NumberToText(*request.transferDuration, design.decimalSeparator);
    }
    if (request.gasTemperature) {
        design.tuning.gasTemperature =
            NumberToText(*request.gasTemperature, design.decimalSeparator);
    }
    for (const auto& [index, value] : request.simulation) {
        const SimulationOption& setting = SimulationOptions()[static_cast<std::size_t>(index)];
        // The flag decides which accessor of the row is set, so this test has to come before
        // either call.
        if (setting.whole) {
            setting.count(design.tuning.simulation) =
                static_cast<int>(value);  // bounded by the parse
        } else {
            setting.number(design.tuning.simulation) = value;
        }
    }
    design.threads = request.threads.value_or(0);
    // Progress is shown only on a terminal; when the errors go to a file or a pipe, they hold just
    // messages. The Make functions take null to mean no progress.
    design.progress = IsTerminal(errors) ? errors : nullptr;
    // Giving one of the tuning's own options is enough to have its inputs checked, even with no
    // tuning output, so a bad value is not passed over in silence.
    bool tuningAsked = request.transferDuration || request.gasTemperature;
    bool simulationAsked = false;
    for (const OutputRequest& output : request.outputs) {
        const bool simulates = output.kind->option == QStringLiteral("--simulation") ||
                               output.kind->option == QStringLiteral("--trace");
        simulationAsked = simulationAsked || simulates;
        // A simulation counts as tuning too, since its case is read from the same pipe and
        // settings. The tuning's inputs have therefore been accepted before the simulation's are
        // looked at.
        tuningAsked = tuningAsked || simulates || output.kind->option == QStringLiteral("--tuning");
    }
    if (tuningAsked) {
        // Inputs the tuning cannot work from are the command line's mistake, as in the window.
        const auto pipe = ReadTuningPipe(design.state, design.tuning, design.decimalSeparator);
        if (const auto* problem = std::get_if<TuningProblem>(&pipe)) {
            Tell(errors, QString::fromStdString(problem->reason));
            return kUsageError;
        }
    }
    if (simulationAsked) {
        // The checks go from the inputs by themselves, to the settings together with this pipe and
        // engine, to the speeds. The simulation case is read only after the first check has
        // passed.
        if (const auto reason = ValidateSimulationInputs(design.tuning.simulation)) {
            Tell(errors, QString::fromStdString(*reason));
            return kUsageError;
        }
        const auto read = ReadSimulationCase(design.state, design.tuning, design.decimalSeparator);
        const SimulationCase& run = std::get<SimulationCase>(read);
        if (const auto reason =
                simulation::Validate(run.pipe, run.engine, design.tuning.simulation.settings)) {
            Tell(errors, QString::fromStdString(*reason));
            return kUsageError;
        }
        const bool trace = std::any_of(
            request.outputs.begin(), request.outputs.end(),
            [](const OutputRequest& o) { return o.kind->option == QStringLiteral("--trace"); });
        const bool sweep =
            std::any_of(request.outputs.begin(), request.outputs.end(), [](const OutputRequest& o) {
                return o.kind->option == QStringLiteral("--simulation");
            });
        // The speed for the trace and those for the sweep are checked only if that output was
        // asked for, so an unusable sweep range does not stop a lone --trace.
        if (const auto reason = ValidateSpeeds(run, design.tuning.simulation, trace, sweep)) {
            Tell(errors, QString::fromStdString(*reason));
            return kUsageError;
        }
    }
    design.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    if (request.design != QStringLiteral("-")) {
        // Only the file's name goes into the headings, not its folder. For standard input the name
        // stays empty.
        design.name = QFileInfo(request.design).fileName().toStdString();
    }

    // Everything is made before anything is written.
    std::vector<MadeOutput> made;
    // One list of notes for each output, created at full size up front. design.notes points at one
    // of them in turn, and the list is not resized afterwards, so the pointer stays valid while an
    // output is being made.
    std::vector<std::vector<QString>> notes(request.outputs.size());
    made.reserve(request.outputs.size());
    for (std::size_t i = 0; i < request.outputs.size(); ++i) {
        design.notes = &notes[i];
        // Outputs are added in the order of the requests, failures included, so index i means the
        // same output in made, notes and request.outputs.
        made.push_back(request.outputs[i].kind->make(design, request.outputs[i].suffix));
    }
    design.notes = nullptr;
    int status = kExportDone;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const OutputRequest& output = request.outputs[i];
        const QString name =
            output.kind->option + QLatin1Char(' ') +
            (output.path == QStringLiteral("-") ? QStringLiteral("-")
                                                : QDir::toNativeSeparators(output.path));
        if (const auto* problem = std::get_if<QString>(&made[i])) {
            // An output that could not be made does not hold back the others. The status is not
            // set back later, so one failure is enough for the exit code to show it.
            Tell(errors, SaveFailure({}, name, *problem));
            status = kOutputNotWritten;
            continue;
        }
        const QByteArray& bytes = std::get<QByteArray>(made[i]);
        if (output.path == QStringLiteral("-")) {
            // Cleared first so that an old error is not blamed for this failure; if it is still 0
            // afterwards, a general reason is given instead.
            errno = 0;
            // The flush is part of the test, because fwrite may only fill a buffer and a full disk
            // or closed pipe would show up later. Empty output passes: zero bytes written equals
            // zero wanted.
            const bool written =
                std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out) ==
                    static_cast<std::size_t>(bytes.size()) &&
                std::fflush(out) == 0;
            if (!written) {
                const int error = errno;
                Tell(errors, SaveFailure({}, name,
                                         error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                                    : QStringLiteral("standard output is closed")));
                status = kOutputNotWritten;
                continue;
            }
        } else if (const auto failure = WriteWholeFile(output.path, bytes)) {
            Tell(errors, SaveFailure({}, name, *failure));
            status = kOutputNotWritten;
            continue;
        }
        // Reached only when the output was written, so there are no remarks about a table the user
        // did not get. The notes come without a full stop, which is added here.
        for (const QString& note : notes[i]) {
            Tell(errors, name + QStringLiteral(": ") + note + QLatin1Char('.'));
        }
    }
    return status;
}

}  // namespace ostivo
