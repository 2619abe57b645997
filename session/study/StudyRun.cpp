/*
 * Runs a study in passes: each value becomes a sweep job or a failed step, the jobs run together
 * on one pool, and their results go back to the steps they came from. A step that fails early has
 * no job, so an index list ties each job to its step. The figures are worked out twice, since the
 * acoustic band may itself depend on the first figures, and every finished step is then measured
 * over the same band.
 */
#include "StudyRun.h"

#include <array>
#include <charconv>
#include <cmath>

#include "SimulationCase.h"

namespace ostivo {

namespace {

using simulation::RunStatus;
using simulation::SpeedResult;

std::string Rpm(double rpm) {
    return std::to_string(std::llround(rpm));
}

// The step's sweep to run, or why its design cannot be made or run.
std::variant<sweep::SweepJob, std::string> StepJob(const StudyRequest& request, double value) {
    // The checks run from the design to its speeds, and the first that fails gives the step's
    // reason. The speeds come last because they are checked and chosen from the case read here.
    auto set = SetDimension(request.design, request.key, value, request.decimalSeparator);
    if (const auto* said = std::get_if<std::string>(&set)) {
        return *said;
    }
    const DesignCase& design = std::get<DesignCase>(set);
    const SimulationInputs& inputs = request.tuning.simulation;
    if (auto reason = ValidateSimulationInputs(inputs)) {
        return *reason;
    }
    auto read =
        ReadSimulationCase(design.state, design.pipe, request.tuning, request.decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return problem->reason;
    }
    const SimulationCase& run = std::get<SimulationCase>(read);
    if (auto reason = simulation::Validate(run.pipe, run.engine, inputs.settings)) {
        return *reason;
    }
    if (auto reason = ValidateSpeeds(run, inputs, false, true)) {
        return *reason;
    }
    return sweep::SweepJob{run.pipe, run.engine, inputs.settings, SweepSpeedsFor(run, inputs)};
}

// A step's status from its sweep: cancelled when any speed was, failed at the first fault.
void Settle(StudyStep& step) {
    // The whole sweep is searched for a cancelled speed before any fault counts: a fault at the
    // first speed and a cancel at the third make the step Cancelled. With neither, the status
    // stays as it was.
    for (const SpeedResult& r : step.sweep) {
        if (r.status == RunStatus::Cancelled) {
            step.status = StepStatus::Cancelled;
            step.problem = "cancelled";
            return;
        }
    }
    for (const SpeedResult& r : step.sweep) {
        if (r.status == RunStatus::Fault) {
            step.status = StepStatus::Failed;
            step.problem = "the run at " + Rpm(r.rpm) + " rpm stopped: " + r.message;
            return;
        }
    }
}

}  // namespace

std::optional<SpeedBand> DesignBand(const StudyRequest& request,
                                    const std::vector<StudyStep>& steps) {
    const auto own = DimensionValue(request.key, request.design.state, request.design.pipe);
    const StudyStep* nearest = nullptr;
    for (const StudyStep& step : steps) {
        // The first finished step is taken whatever its value, and a later one only when strictly
        // nearer: with the design at 100, steps at 90 and 110 leave 90. Without a value of the
        // design's own, the first stays.
        if (step.status == StepStatus::Done && !step.sweep.empty() &&
            (nearest == nullptr ||
             (own && std::fabs(step.value - *own) < std::fabs(nearest->value - *own)))) {
            nearest = &step;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    double temperature = 0;
    if (nearest->figures.collapse) {
        temperature = nearest->figures.collapse->pipeMeanTemperature;
    } else {
        const SpeedResult* peak = &nearest->sweep.front();
        for (const SpeedResult& r : nearest->sweep) {
            if (r.plugging > peak->plugging) {
                peak = &r;
            }
        }
        temperature = peak->pipeMeanTemperature;
    }
    auto read = ReadSimulationCase(request.design.state, request.design.pipe, request.tuning,
                                   request.decimalSeparator);
    if (!std::holds_alternative<SimulationCase>(read)) {
        return std::nullopt;
    }
    const auto band = BandAt(std::get<SimulationCase>(read), temperature);
    // Written as a negation so that a bound that is not a number is refused along with an empty
    // band.
    if (!band || !(band->low < band->high)) {
        return std::nullopt;
    }
    return SpeedBand{band->low, band->high};
}

StudyResult RunStudy(const StudyRequest& request, const StudyWatch& watch) {
    StudyResult study;
    study.key = request.key;
    std::vector<sweep::SweepJob> jobs;
    std::vector<std::size_t> stepOfJob;
    for (const double value : request.values) {
        StudyStep step;
        step.value = value;
        step.variant = VariantLabel(request.key, value);
        auto job = StepJob(request, value);
        if (auto* said = std::get_if<std::string>(&job)) {
            step.status = StepStatus::Failed;
            step.problem = std::move(*said);
        } else {
            // The step is appended only below, so the size now is its index: when the second of
            // three values fails, jobs 0 and 1 belong to steps 0 and 2.
            stepOfJob.push_back(study.steps.size());
            jobs.push_back(std::get<sweep::SweepJob>(std::move(job)));
        }
        study.steps.push_back(std::move(step));
    }
    sweep::SweepsWatch sweeps;
    sweeps.cancel = watch.cancel;
    sweeps.progress = watch.progress;
    auto results = sweep::RunParallelSweeps(jobs, request.threads, sweeps);
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        StudyStep& step = study.steps[stepOfJob[j]];
        step.sweep = std::move(results[j]);
        Settle(step);
        if (step.status == StepStatus::Done) {
            // DesignBand reads the collapse from these figures, so they must exist before the band
            // is chosen.
            step.figures = FiguresOf(step.sweep, std::nullopt);
        }
    }
    study.band = request.band ? request.band : DesignBand(request, study.steps);
    for (StudyStep& step : study.steps) {
        if (step.status == StepStatus::Done) {
            step.figures = FiguresOf(step.sweep, study.band);
        }
    }
    return study;
}

}  // namespace ostivo
