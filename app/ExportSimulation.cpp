// The simulated outputs of ostivo export: the sweep on worker threads and the trace of one speed,
// with the simulation tab's words for a run that stops or hits the cycle cap.
#include "ExportSimulation.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "NumberConventions.h"
#include "ExportStudy.h"
#include "ParallelSweep.h"
#include "RunProgress.h"
#include "SimulationExport.h"

namespace ostivo {

namespace {

// Why a run did not finish, in the simulation tab's words; none when every speed finished.
std::optional<QString> Stopped(const std::vector<simulation::SpeedResult>& results) {
    // The first result that is not Done decides the answer and the rest are not looked at: if the
    // second and fourth of five speeds stopped, only the second is named. An empty list gives
    // none.
    for (const simulation::SpeedResult& r : results) {
        if (r.status != simulation::RunStatus::Done) {
            return QStringLiteral("the run at %1 rpm stopped: %2")
                .arg(QString::fromStdString(NumberToText(RoundTo(r.rpm, 0), ".")),
                     QString::fromStdString(r.message));
        }
    }
    return std::nullopt;
}

}  // namespace

// A finished study takes this output over, so RunExportStudy has to come before this call when a
// study is asked for. Otherwise the case is read, swept and written here, and each early return
// below carries a reason with no result.
MadeOutput MakeSimulation(const ExportDesign& design, const QString&) {
    if (design.study) {
        return export_study::MakeStudySimulation(design);
    }
    auto read =
        ReadSimulationCase(design.state, design.pipe, design.tuning, design.decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return {QString::fromStdString(problem->reason)};
    }
    // A reference into read, which must therefore live until the bytes are made.
    const SimulationCase& run = std::get<SimulationCase>(read);
    const SimulationInputs& inputs = design.tuning.simulation;
    const std::vector<double> speeds = SweepSpeedsFor(run, inputs);
    RunProgress told(design.progress, QStringLiteral("Sweeping %1 speeds").arg(speeds.size()));
    sweep::SweepWatch watch;
    if (design.progress != nullptr) {
        // The callback holds told by reference, so told is declared first and outlives the sweep
        // that calls it.
        watch.progress = [&told](const sweep::SweepProgress& p) {
            told.Tell(p.share, QStringLiteral("%1 done").arg(p.done));
        };
    }
    told.Tell(0, QStringLiteral("0 done"));
    auto results = sweep::RunParallelSweep(run.pipe, run.engine, inputs.settings, speeds,
                                           design.threads, watch);
    if (const auto stopped = Stopped(results)) {
        return {*stopped};
    }
    MadeOutput made;
    // Counted while results is still whole: the note needs its size too, and the export below
    // moves it away.
    const auto capped = std::count_if(results.begin(), results.end(),
                                      [](const simulation::SpeedResult& r) { return r.capHit; });
    if (capped > 0) {
        made.notes.push_back(
            QStringLiteral("%1 of %2 speeds hit the cycle cap of %3 before they settled (see the "
                           "cycles column)")
                .arg(capped)
                .arg(results.size())
                .arg(inputs.settings.maxCycles));
    }
    made.result = SimulationExportBytes(ViewOf(run, std::nullopt, std::move(results)),
                                        TuningExportFormat::Csv, design.decimalSeparator,
                                        SimulationCsvKind::Sweep);
    return made;
}

// Unlike the sweep, this does not look at design.study: it runs the design's own state and pipe,
// at the one speed RunSpeed picks.
MadeOutput MakeTrace(const ExportDesign& design, const QString&) {
    auto read =
        ReadSimulationCase(design.state, design.pipe, design.tuning, design.decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return {QString::fromStdString(problem->reason)};
    }
    const SimulationCase& run = std::get<SimulationCase>(read);
    const SimulationInputs& inputs = design.tuning.simulation;
    const double rpm = RunSpeed(run, inputs);
    RunProgress told(design.progress,
                     QStringLiteral("Running at %1 rpm")
                         .arg(QString::fromStdString(NumberToText(RoundTo(rpm, 0), "."))));
    // Left empty when there is nothing to report to, and passed on as such.
    std::function<void(double)> progress;
    if (design.progress != nullptr) {
        progress = [&told](double share) { told.Tell(share); };
    }
    told.Tell(0);
    simulation::SpeedResult result = simulation::SimulateSpeed(
        run.pipe, run.engine, inputs.settings, rpm, nullptr, nullptr, progress);
    // Told only for a finished run, so that a stopped one is not shown as complete.
    if (result.status == simulation::RunStatus::Done) {
        told.Tell(1);  // a run that settles before its cycle cap is done all the same
    }
    // The braces copy the result into a list of one for Stopped, which leaves result itself intact
    // for the cap check and the move below.
    if (const auto stopped = Stopped({result})) {
        return {*stopped};
    }
    MadeOutput made;
    if (result.capHit) {
        made.notes.push_back(
            QStringLiteral("the run hit the cycle cap of %1 before it settled; this is its last "
                           "cycle")
                .arg(inputs.settings.maxCycles));
    }
    // The trace fills the view's single run and leaves its list of speeds empty, the reverse of
    // what the sweep passes.
    made.result = SimulationExportBytes(ViewOf(run, std::move(result), {}), TuningExportFormat::Csv,
                                        design.decimalSeparator, SimulationCsvKind::Trace);
    return made;
}

}  // namespace ostivo
