// ostivo export's run: the design read and calculated as the windows do it, the command line's
// options applied, every output made, then each one written whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <variant>

#include "BendPath.h"
#include "DesignCases.h"
#include "DesignFile.h"
#include "DocumentDate.h"
#include "ExportArguments.h"
#include "ExportCommand.h"
#include "ExportStudy.h"
#include "NumberConventions.h"
#include "PipeCsv.h"
#include "RunProgress.h"
#include "SheetFiles.h"
#include "SimulationExport.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

QString Shown(const QString& path) {
    return path == QStringLiteral("-") ? QStringLiteral("standard input")
                                       : QDir::toNativeSeparators(path);
}

std::variant<DesignDocument, QString> ReadDesign(const QString& path) {
    if (path != QStringLiteral("-")) {
        return ReadDesignFile(path);
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return input.errorString();
    }
    const QByteArray bytes = input.read(kLargestDesignFile + 1);
    if (input.error() != QFileDevice::NoError) {
        return input.errorString();
    }
    return ParseDesignFile(bytes);
}

}  // namespace

void Tell(std::FILE* errors, const QString& message) {
    // One line each, whatever a reason from the system holds.
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), errors);
}

namespace {

// The templates' options: the design file's, then the command line's; a thickness the design's
// diameters do not allow is the command line's mistake, told in the returned words.
std::optional<QString> TakeTemplateOptions(const ExportRequest& request,
                                           const DesignDocument& document, ExportDesign& design) {
    TemplateSettings& t = design.templates;
    t = document.templates ? *document.templates : DefaultTemplateSettings();
    t.options.segments = request.pieces.value_or(t.options.segments);
    t.options.thickness = request.thickness.value_or(t.options.thickness);
    t.options.basis = request.basis.value_or(t.options.basis);
    t.options.lap = request.lap.value_or(t.options.lap);
    t.options.guides = request.guides.value_or(t.options.guides);
    t.paper = request.paper.value_or(t.paper);
    t.inches = request.inches.value_or(t.inches);
    t.stock = request.stock.value_or(t.stock);
    design.sections = request.sections.value_or(std::vector<std::string>{});
    // The names are the pipe's: only now that it is made can they be checked.
    for (const std::string& name : design.sections) {
        if (!FindSection(design.pipe, name)) {
            return request.sectionsGiven + QStringLiteral(": expected all or sections of ") +
                   export_arguments::SectionNamesText(design.pipe) +
                   QStringLiteral(", joined by commas");
        }
    }
    // As the templates window's field allows: thinner than the smallest diameter. A thickness
    // given here beyond it is a mistake; the design file's own is clamped, as the window does.
    double smallest = std::numeric_limits<double>::max();
    for (const Section& section : design.pipe) {
        for (const double d : {section.d1, section.d2}) {
            if (d > 0) {
                smallest = std::min(smallest, d);
            }
        }
    }
    const double thickest = ThickestSheet(design.pipe);
    if (!request.thickness) {
        t.options.thickness = std::min(t.options.thickness, thickest);
    } else {
        if (smallest != std::numeric_limits<double>::max() &&
            *request.thickness > smallest - 0.01) {
            return QStringLiteral("--thickness %1: expected less than the smallest diameter, %2 mm")
                .arg(*request.thickness)
                .arg(smallest);
        }
    }
    return std::nullopt;
}

bool Asks(const ExportRequest& request, const char* option) {
    return std::any_of(request.outputs.begin(), request.outputs.end(), [&](const OutputRequest& o) {
        return o.kind->option == QLatin1String(option);
    });
}

// The tuning's and the simulation's inputs: the design file's, then the command line's; inputs
// the outputs asked for cannot be worked from are the command line's mistake, as in the window,
// told in the returned words.
std::optional<QString> TakeTuningOptions(const ExportRequest& request,
                                         const DesignDocument& document, ExportDesign& design) {
    design.tuning = document.tuning.value_or(TuningSettings{});
    if (request.transferDuration) {
        design.tuning.transferDuration =
            NumberToText(*request.transferDuration, design.decimalSeparator);
    }
    if (request.gasTemperature) {
        design.tuning.gasTemperature =
            NumberToText(*request.gasTemperature, design.decimalSeparator);
    }
    for (const auto& [index, value] : request.simulation) {
        ApplySimulationOption(SimulationOptions()[static_cast<std::size_t>(index)], value,
                              design.tuning.simulation);
    }
    design.threads = request.threads.value_or(0);
    const bool trace = Asks(request, "--trace");
    const bool sweep = Asks(request, "--simulation");
    const bool simulationAsked = trace || sweep;
    const bool tuningAsked = request.transferDuration || request.gasTemperature ||
                             simulationAsked || Asks(request, "--tuning");
    const auto said = [](const std::string& reason) { return QString::fromStdString(reason); };
    if (tuningAsked) {
        const auto pipe =
            ReadTuningPipe(design.state, design.pipe, design.tuning, design.decimalSeparator);
        if (const auto* problem = std::get_if<TuningProblem>(&pipe)) {
            return said(problem->reason);
        }
    }
    if (simulationAsked) {
        if (const auto reason = ValidateSimulationInputs(design.tuning.simulation)) {
            return said(*reason);
        }
        const auto read =
            ReadSimulationCase(design.state, design.pipe, design.tuning, design.decimalSeparator);
        const SimulationCase& run = std::get<SimulationCase>(read);
        if (const auto reason =
                simulation::Validate(run.pipe, run.engine, design.tuning.simulation.settings)) {
            return said(*reason);
        }
        if (const auto reason = ValidateSpeeds(run, design.tuning.simulation, trace, sweep)) {
            return said(*reason);
        }
    }
    return std::nullopt;
}

// A CSV of the command line whole, or the words saying why it could not be read; `option` is
// the option and file as the words name them.
std::variant<QByteArray, QString> ReadCsvOption(const QString& option, const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        return option + QStringLiteral(": it is a folder");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return option + QStringLiteral(": ") + file.errorString();
    }
    const QByteArray bytes = file.read(kLargestDesignFile + 1);
    if (file.error() != QFileDevice::NoError) {
        return option + QStringLiteral(": ") + file.errorString();
    }
    if (bytes.size() > kLargestDesignFile) {
        return option + QStringLiteral(": the file is larger than 1 MiB");
    }
    return bytes;
}

// The pipe as built: the design file's, with the bends of --bends (or of the points of
// --bend-path) instead of its own when given; a file that cannot be read, and a pipe the asked
// outputs cannot be made from, are the command line's mistake, told in the returned words.
std::optional<QString> TakePipeOptions(const ExportRequest& request, const DesignDocument& document,
                                       ExportDesign& design) {
    design.built = document.pipe.value_or(BuiltPipe{});
    if (!request.bends.isEmpty()) {
        const QString option = QStringLiteral("--bends ") + QDir::toNativeSeparators(request.bends);
        auto read = ReadCsvOption(option, request.bends);
        if (const auto* said = std::get_if<QString>(&read)) {
            return *said;
        }
        const QByteArray& bytes = std::get<QByteArray>(read);
        auto bends = ReadBendsCsv(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (const auto* fault = std::get_if<CsvFault>(&bends)) {
            return option + QStringLiteral(": ") + QString::fromStdString(fault->message);
        }
        design.built.bends = std::get<std::vector<Bend>>(std::move(bends));
    }
    if (!request.bendPath.isEmpty()) {
        const QString option =
            QStringLiteral("--bend-path ") + QDir::toNativeSeparators(request.bendPath);
        auto read = ReadCsvOption(option, request.bendPath);
        if (const auto* said = std::get_if<QString>(&read)) {
            return *said;
        }
        const QByteArray& bytes = std::get<QByteArray>(read);
        auto points =
            ReadPointsCsv(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (const auto* fault = std::get_if<PointsFault>(&points)) {
            return option + QStringLiteral(": ") + QString::fromStdString(fault->message);
        }
        const BendPath path = BendsThroughPoints(std::get<std::vector<Vec3>>(points),
                                                 request.bendRadius.value_or(0),
                                                 request.bendCut.value_or(kPathLargestCut));
        if (!path.problem.empty()) {
            return option + QStringLiteral(": ") + QString::fromStdString(path.problem);
        }
        design.built.bends = path.bends;
    }
    // The pipe as built: the calculated sections with the builder's changes, which the
    // templates, the tuning and the simulation take.
    design.pipe = BuildSections(SectionsOf(design.state), design.built.changes);
    if (Asks(request, "--pipe")) {
        const PipeModel model = BuildPipeModel(design.pipe, design.built.bends, design.built.clearance);
        if (!model.Usable()) {
            return QStringLiteral("--pipe: ") + QString::fromStdString(model.problem);
        }
    }
    return std::nullopt;
}

// The study's key, which names a dimension of the pipe as built.
std::optional<QString> TakeStudyOptions(const ExportRequest& request, const DesignDocument&,
                                        ExportDesign& design) {
    return export_study::TakeStudyKey(request, design);
}

}  // namespace

std::optional<QString> WriteOutput(const QString& path, const QByteArray& bytes, std::FILE* out) {
    if (path != QStringLiteral("-")) {
        return WriteWholeFile(path, bytes);
    }
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     out) == static_cast<std::size_t>(bytes.size()) &&
                         std::fflush(out) == 0;
    if (written) {
        return std::nullopt;
    }
    const int error = errno;
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : QStringLiteral("standard output is closed");
}

bool NeedsWidgets(const ExportRequest& request) {
    return std::any_of(request.outputs.begin(), request.outputs.end(),
                       [](const OutputRequest& output) {
                           return output.kind->option == QStringLiteral("--tuning") &&
                                  output.suffix != QStringLiteral(".csv");
                       });
}

std::variant<ExportDesign, DesignFailure> PrepareDesign(const ExportRequest& request) {
    auto read = ReadDesign(request.design);
    if (const auto* problem = std::get_if<QString>(&read)) {
        return DesignFailure{kDesignUnreadable,
                             QStringLiteral("The design could not be opened from %1: %2.")
                                 .arg(Shown(request.design), *problem)};
    }
    DesignDocument document = std::get<DesignDocument>(std::move(read));
    for (const auto& [quantity, text] : request.inputs) {
        const auto input = std::find(kInputQuantities.begin(), kInputQuantities.end(), quantity);
        document.inputs[static_cast<std::size_t>(input - kInputQuantities.begin())] = text;
    }

    ExportDesign design;
    design.decimalSeparator = QLocale::system().decimalPoint().toStdString();
    design.diameterOption = document.diameterOption;
    // Calculated as opening it in the windows does, with the window's message for a fault.
    auto calculated = CalculateDocument(document, design.decimalSeparator);
    if (const auto* fault = std::get_if<std::string>(&calculated)) {
        return DesignFailure{kCalculationFaults, QString::fromStdString(*fault)};
    }
    design.state = std::get<DesignCase>(calculated).state;
    design.document = document;
    // The pipe first: the templates' options name its sections.
    for (const auto take : {&TakePipeOptions, &TakeTemplateOptions, &TakeTuningOptions,
                            &TakeStudyOptions}) {
        if (const auto usage = take(request, document, design)) {
            return DesignFailure{kUsageError, *usage};
        }
    }
    if (request.design != QStringLiteral("-")) {
        design.name = QFileInfo(request.design).fileName().toStdString();
    }
    return design;
}

int RunExport(const ExportRequest& request, std::FILE* out, std::FILE* errors) {
    // A date for reproducible files that is none is the caller's mistake, told before anything.
    if (const SourceDate source = ReadSourceDate(); !source.problem.isEmpty()) {
        Tell(errors, source.problem);
        return kUsageError;
    }
    auto prepared = PrepareDesign(request);
    if (const auto* failure = std::get_if<DesignFailure>(&prepared)) {
        Tell(errors, failure->message);
        return failure->status;
    }
    ExportDesign design = std::get<ExportDesign>(std::move(prepared));
    design.date = SheetDate();
    design.progress = IsTerminal(errors) ? errors : nullptr;
    export_study::RunExportStudy(design);

    // Everything is made before anything is written.
    std::vector<MadeOutput> made;
    made.reserve(request.outputs.size());
    for (const OutputRequest& output : request.outputs) {
        made.push_back(output.kind->make(design, output.suffix));
    }
    int status = kExportDone;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const OutputRequest& output = request.outputs[i];
        const QString name =
            output.kind->option + QLatin1Char(' ') +
            (output.path == QStringLiteral("-") ? QStringLiteral("-")
                                                : QDir::toNativeSeparators(output.path));
        const auto* bytes = std::get_if<QByteArray>(&made[i].result);
        const auto failure =
            bytes ? WriteOutput(output.path, *bytes, out) : std::get<QString>(made[i].result);
        if (failure) {
            Tell(errors, SaveFailure({}, name, *failure));
            status = kOutputNotWritten;
            continue;
        }
        for (const QString& part : made[i].leftOut) {
            Tell(errors, name + QStringLiteral(": ") + part + QLatin1Char('.'));
            status = kOutputNotWritten;
        }
        for (const QString& note : made[i].notes) {
            Tell(errors, name + QStringLiteral(": ") + note + QLatin1Char('.'));
        }
    }
    return status;
}

}  // namespace ostivo
