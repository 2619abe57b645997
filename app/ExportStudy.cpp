// ostivo export's study of one dimension: its options, its run on every core, and its files.
#include "ExportStudy.h"

#include <algorithm>

#include "ExportArguments.h"
#include "RunProgress.h"
#include "StudyRun.h"

namespace ostivo::export_study {

namespace {

using export_arguments::Quote;

QString Said(const std::string& text) {
    return QString::fromStdString(text);
}

// A reason as it follows another sentence: the command ends each line with its own stop.
QString Reason(const std::string& text) {
    QString reason = Said(text);
    // A loop, so that a reason ending in several stops loses them all.
    while (reason.endsWith(QLatin1Char('.'))) {
        reason.chop(1);
    }
    return reason;
}

QByteArray Bytes(const std::string& text) {
    // Copies by length, so the bytes do not depend on text, which may be a temporary, and a zero
    // byte inside would not cut them short.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool Asks(const ExportRequest& request, const char* option) {
    return std::any_of(request.outputs.begin(), request.outputs.end(), [&](const OutputRequest& o) {
        return o.kind->option == QLatin1String(option);
    });
}

}  // namespace

std::optional<QString> TakeStudy(ExportRequest& request, const QString& option,
                                 const QString& value) {
    // For L01=100:140:10 the sign is at 3: the key is L01 and the rest splits into 100, 140 and
    // 10. Without a sign the position is -1 and with no key before it 0, and both are refused
    // below.
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    const QStringList range = value.mid(equals + 1).split(QLatin1Char(':'));
    if (equals <= 0 || range.size() != 3) {
        return Quote(option, value) +
               QStringLiteral(": expected KEY=FROM:TO:STEP, such as L01=100:140:10");
    }
    std::array<double, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto number = CommandLineNumber(range[static_cast<qsizetype>(i)]);
        if (!number) {
            return Quote(option, value) +
                   QStringLiteral(": expected FROM, TO and STEP as numbers written with a point");
        }
        numbers[i] = *number;
    }
    auto values = StudyValues(numbers[0], numbers[1], numbers[2]);
    if (const auto* reason = std::get_if<std::string>(&values)) {
        return Quote(option, value) + QStringLiteral(": ") + Said(*reason);
    }
    // Set together once nothing can fail any more. The text is kept whole for later messages, and
    // as it holds at least a key and the sign, an empty study stands for no study at all.
    request.study = value;
    request.studyKey = value.left(equals);
    request.studyValues = std::get<std::vector<double>>(std::move(values));
    return std::nullopt;
}

std::optional<QString> TakeStudyBand(ExportRequest& request, const QString& option,
                                     const QString& value) {
    const QStringList edges = value.split(QLatin1Char(':'));
    // The count is tested before either edge is read, so a value with no colon or with two falls
    // through to the one message below.
    const auto low = edges.size() == 2 ? CommandLineNumber(edges[0]) : std::nullopt;
    const auto high = edges.size() == 2 ? CommandLineNumber(edges[1]) : std::nullopt;
    // Written as negations so that a figure that compares false with everything is refused as
    // well.
    if (!low || !high || !(*low > 0) || !(*high > *low)) {
        return Quote(option, value) +
               QStringLiteral(": expected LOW:HIGH in rpm, LOW above 0 and HIGH above LOW");
    }
    request.studyBand = SpeedBand{*low, *high};
    return std::nullopt;
}

std::optional<QString> CheckStudyOptions(const ExportRequest& request) {
    if (request.study.isEmpty()) {
        if (Asks(request, "--study-table")) {
            return QStringLiteral("--study-table: only with --study KEY=FROM:TO:STEP");
        }
        if (request.studyBand) {
            return QStringLiteral("--study-band: only with --study KEY=FROM:TO:STEP");
        }
        return std::nullopt;
    }
    // One of the two outputs is enough; with neither, the study would run and nothing would show
    // it.
    if (!Asks(request, "--simulation") && !Asks(request, "--study-table")) {
        return Quote(QStringLiteral("--study"), request.study) +
               QStringLiteral(": expected --simulation FILE.csv or --study-table FILE with it");
    }
    return std::nullopt;
}

std::optional<QString> TakeStudyKey(const ExportRequest& request, ExportDesign& design) {
    if (request.study.isEmpty()) {
        return std::nullopt;
    }
    auto key = ParseDimension(request.studyKey.toStdString(), design.pipe);
    if (const auto* reason = std::get_if<std::string>(&key)) {
        return Quote(QStringLiteral("--study"), request.study) + QStringLiteral(": ") +
               Said(*reason);
    }
    // Created only after the key has been found, since RunExportStudy takes its presence as the
    // order to run.
    ExportStudyRequest& study = design.studyRequest.emplace();
    study.key = std::get<DimensionKey>(key);
    study.values = request.studyValues;
    study.band = request.studyBand;
    return std::nullopt;
}

// Gathers the design, its settings and the request that TakeStudyKey left, runs them, and keeps
// the result in the design. It has to run after TakeStudyKey and before the outputs are made.
void RunExportStudy(ExportDesign& design) {
    if (!design.studyRequest) {
        return;
    }
    StudyRequest request;
    request.design = DesignCase{design.document, design.state, design.pipe};
    request.tuning = design.tuning;
    request.key = design.studyRequest->key;
    request.values = design.studyRequest->values;
    request.band = design.studyRequest->band;
    request.threads = design.threads;
    request.decimalSeparator = design.decimalSeparator;
    RunProgress told(design.progress, QStringLiteral("Studying %1 at %2 values")
                                          .arg(Said(request.key.Text()))
                                          .arg(request.values.size()));
    StudyWatch watch;
    if (design.progress != nullptr) {
        watch.progress = [&told](const sweep::SweepProgress& p) {
            told.Tell(p.share, QStringLiteral("%1 of %2 speeds").arg(p.done).arg(p.total));
        };
    }
    told.Tell(0);
    // Shared and constant, so both study outputs read the same run. Setting it is also what turns
    // MakeSimulation over to MakeStudySimulation.
    design.study = std::make_shared<const StudyResult>(RunStudy(request, watch));
}

// Needs design.study set, as MakeSimulation makes sure before it calls.
MadeOutput MakeStudySimulation(const ExportDesign& design) {
    const StudyResult& study = *design.study;
    MadeOutput made;
    long capped = 0;
    long speeds = 0;
    bool any = false;
    for (const StudyStep& step : study.steps) {
        if (step.status != StepStatus::Done) {
            made.leftOut.push_back(QStringLiteral("the step %1 is left out: %2")
                                       .arg(Said(step.variant), Reason(step.problem)));
            continue;
        }
        any = true;
        // Only finished steps count on either side of the note: with five steps of 20 speeds and
        // one left out, it speaks of 80 speeds.
        speeds += static_cast<long>(step.sweep.size());
        capped += std::count_if(step.sweep.begin(), step.sweep.end(),
                                [](const simulation::SpeedResult& r) { return r.capHit; });
    }
    if (!any) {
        // A new output with the reason alone; the steps gathered in made are dropped. The first
        // step's reason is there to quote because no step was Done, and the test for an empty list
        // keeps front() from being called on nothing.
        return {QStringLiteral("no step of the study could be run (the first: %1)")
                    .arg(study.steps.empty() ? QString() : Reason(study.steps.front().problem))};
    }
    if (capped > 0) {
        made.notes.push_back(
            QStringLiteral("%1 of %2 speeds hit the cycle cap of %3 before they settled (see the "
                           "cycles column)")
                .arg(capped)
                .arg(speeds)
                .arg(design.tuning.simulation.settings.maxCycles));
    }
    made.result = Bytes(StudySweepCsv(study));
    return made;
}

// A step that did not finish is a note here and not counted as left out, and the table is written
// even when no step finished. Any suffix but .json gives CSV.
MadeOutput MakeStudyTable(const ExportDesign& design, const QString& suffix) {
    const StudyResult& study = *design.study;
    MadeOutput made;
    for (const StudyStep& step : study.steps) {
        if (step.status != StepStatus::Done) {
            made.notes.push_back(
                QStringLiteral("the step %1: %2").arg(Said(step.variant), Reason(step.problem)));
        }
    }
    made.result =
        Bytes(suffix == QStringLiteral(".json") ? StudyTableJson(study) : StudyTableCsv(study));
    return made;
}

}  // namespace ostivo::export_study
