/*
 * Searches for the dimension values that give a design the highest objective over a band of
 * speeds, simulating each trial design. Retarget checks the plan, scores the design as it stands,
 * then lets SearchPlan propose points, which are rounded, built by MakeTrial and scored by
 * BandValue. A point that beats the original is built once more, and the original and the outcome
 * are swept over the same speeds for the comparison that RetargetRows lays out. Failures travel as
 * text in the variants.
 */
#include "Retarget.h"

#include <algorithm>
#include <cmath>

#include "NumberConventions.h"
#include "ParallelSweep.h"
#include "SimulationCase.h"
#include "SweepFigures.h"

namespace ostivo {

namespace {

// The design's case for the simulation with its own settings, or why there is none.
std::variant<SimulationCase, std::string> CaseOf(const DesignCase& design,
                                                 const std::string& decimalSeparator) {
    const TuningSettings tuning = design.document.tuning.value_or(TuningSettings{});
    // The settings are checked before the case is read, and the pipe and engine only once they
    // have been read, so the first obstacle met is the reason told.
    if (auto reason = ValidateSimulationInputs(tuning.simulation)) {
        return *reason;
    }
    auto read = ReadSimulationCase(design.state, design.pipe, tuning, decimalSeparator);
    if (const auto* problem = std::get_if<TuningProblem>(&read)) {
        return problem->reason;
    }
    SimulationCase run = std::get<SimulationCase>(std::move(read));
    if (auto reason = simulation::Validate(run.pipe, run.engine, tuning.simulation.settings)) {
        return *reason;
    }
    return run;
}

// The reference returned points into `holder`, so the caller must keep `holder` alive as long as
// it uses the settings. The document may have no tuning of its own, and a reference into the
// temporary made by value_or would dangle.
const simulation::SimulationSettings& SettingsOf(const DesignCase& design, TuningSettings& holder) {
    holder = design.document.tuning.value_or(TuningSettings{});
    return holder.simulation.settings;
}

// Sets the figures' collapse and peak of brake power from the full sweep over `speeds`; or tells
// why the sweep cannot give them, leaving the figures as they were.
std::optional<std::string> SetSweepFigures(const DesignCase& design,
                                           const std::vector<double>& speeds, unsigned threads,
                                           const std::string& decimalSeparator,
                                           RetargetFigures& figures) {
    auto read = CaseOf(design, decimalSeparator);
    if (const auto* reason = std::get_if<std::string>(&read)) {
        return *reason;
    }
    const SimulationCase& run = std::get<SimulationCase>(read);
    TuningSettings tuning;
    const auto& settings = SettingsOf(design, tuning);
    const auto sweep = sweep::RunParallelSweep(run.pipe, run.engine, settings, speeds, threads);
    const simulation::SpeedResult* peak = nullptr;
    for (const simulation::SpeedResult& r : sweep) {
        // One speed that did not finish refuses the whole sweep, since a peak taken from the
        // remaining speeds could be the wrong one. The figures are written only after this loop,
        // which is why a refusal leaves them untouched.
        if (r.status != simulation::RunStatus::Done) {
            return "the run at " + NumberToText(RoundTo(r.rpm, 0), ".") +
                   " rpm stopped: " + r.message;
        }
        // The strict comparison keeps the first of equal powers: 30, 32 and 32 kW at 8000, 8500
        // and 9000 rpm, in that order, give a peak at 8500.
        if (peak == nullptr || r.brakePower > peak->brakePower) {
            peak = &r;
        }
    }
    // `peak` is null only when the sweep has no results, and then power and speed are both zero.
    figures.peakPower = peak != nullptr ? peak->brakePower : 0;
    figures.peakPowerRpm = peak != nullptr ? peak->rpm : 0;
    // A sweep without a collapse leaves the figure empty instead of keeping an earlier one.
    figures.collapseRpm.reset();
    if (const auto collapse = simulation::PluggingCollapse(sweep)) {
        figures.collapseRpm = collapse->rpm;
    }
    return std::nullopt;
}

}  // namespace

// Rounds first and clamps second. With a high bound of 123.4568, an x of 123.4567 rounds to
// 123.457, which is past the bound, and the clamp brings it back to 123.4568. The result has as
// many values as `x`.
std::vector<double> TrialValues(const RetargetPlan& plan, const std::vector<double>& x) {
    std::vector<double> values(x.size());
    for (std::size_t i = 0; i < x.size() && i < plan.bounds.size(); ++i) {
        const RetargetBound& b = plan.bounds[i];
        // A thousandth of a millimetre (or of the unit) is far finer than anyone builds, yet keeps
        // the file's figures short; rounding never takes a value past its bound.
        values[i] = std::clamp(RoundTo(x[i], 3), b.low, b.high);
    }
    return values;
}

std::variant<DesignCase, std::string> MakeTrial(const DesignCase& design, const RetargetPlan& plan,
                                                const std::vector<double>& values,
                                                const std::string& decimalSeparator) {
    DesignCase trial = design;
    for (std::size_t i = 0; i < plan.bounds.size() && i < values.size(); ++i) {
        // Each value is set on the outcome of the one before, not on `design`: a section's change
        // after an input's acts on the pipe that the new input gave. The order of the bounds is
        // therefore part of the result, and the first value refused ends the trial with its
        // reason.
        auto made = SetDimension(trial, plan.bounds[i].key, values[i], decimalSeparator);
        if (auto* reason = std::get_if<std::string>(&made)) {
            return std::move(*reason);
        }
        trial = std::get<DesignCase>(std::move(made));
    }
    return trial;
}

TrialValue BandValue(const DesignCase& design, const RetargetPlan& plan, unsigned threads,
                     const std::string& decimalSeparator, const std::atomic<bool>* cancel) {
    auto read = CaseOf(design, decimalSeparator);
    if (auto* reason = std::get_if<std::string>(&read)) {
        return std::move(*reason);
    }
    const SimulationCase& run = std::get<SimulationCase>(read);
    TuningSettings tuning;
    // A copy, not a reference as in SetSweepFigures, because the chunk size is changed for this
    // sweep alone.
    simulation::SimulationSettings settings = SettingsOf(design, tuning);
    // Each of the band's speeds from cold on a worker of its own: the few speeds of a band run
    // side by side, where warm starts in chunks of two would run them two after two.
    settings.sweepChunk = 1;
    const auto sweep =
        sweep::RunParallelSweep(run.pipe, run.engine, settings,
                                BandSpeeds(plan.bandLow, plan.bandHigh), threads, {}, cancel);
    auto value = BandObjective(plan.kind, sweep);
    if (auto* reason = std::get_if<std::string>(&value)) {
        return std::move(*reason);
    }
    return std::get<double>(value);
}

// The values come in the order of the bounds, so index i means the same dimension here, in the
// plan and in the search's points.
std::variant<std::vector<double>, std::string> CurrentValues(const DesignCase& design,
                                                             const std::vector<RetargetBound>& b) {
    std::vector<double> values;
    for (const RetargetBound& bound : b) {
        const auto value = DimensionValue(bound.key, design.state, design.pipe);
        if (!value) {
            return "the pipe has no section " + bound.key.section;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<std::string> CheckRetarget(const DesignCase& design, const RetargetPlan& plan) {
    // Reading the current values comes first, so a bound on a section the pipe does not have is
    // told before the plan itself is checked.
    auto current = CurrentValues(design, plan.bounds);
    if (const auto* reason = std::get_if<std::string>(&current)) {
        return *reason;
    }
    return CheckRetargetPlan(plan, design.state.r, std::get<std::vector<double>>(current));
}

SearchResult SearchPlan(const std::vector<double>& start, const RetargetPlan& plan,
                        const std::function<TrialValue(const std::vector<double>&)>& objective,
                        const RetargetWatch& watch) {
    SearchSettings settings;
    settings.start = start;
    // The limits are added in the same order as `start` holds its values; the search pairs them by
    // position.
    for (const RetargetBound& b : plan.bounds) {
        settings.lower.push_back(b.low);
        settings.upper.push_back(b.high);
    }
    settings.budget = plan.budget;
    settings.tolerance = plan.tolerance;
    // The search moves in unrounded points while the objective sees the rounded ones. Points
    // closer than the rounding score as the same design: 50.1231 and 50.1234 both become 50.123,
    // if the bounds allow it.
    const SearchObjective rounded = [&plan, &objective](const std::vector<double>& x) {
        return objective(TrialValues(plan, x));
    };
    SearchResult result =
        SearchMaximum(rounded, settings, SearchWatch{watch.cancel, watch.progress});
    // The trials as the designs took them.
    for (SearchTrial& trial : result.trials) {
        trial.x = TrialValues(plan, trial.x);
    }
    return result;
}

std::variant<RetargetResult, std::string> Retarget(const DesignCase& design,
                                                   const RetargetPlan& plan, unsigned threads,
                                                   const std::string& decimalSeparator,
                                                   const RetargetWatch& watch) {
    if (auto reason = CheckRetarget(design, plan)) {
        return *reason;
    }
    RetargetResult result;
    // std::get cannot throw here, because CheckRetarget has just read the same values from the
    // same design without a refusal.
    result.original.values = std::get<std::vector<double>>(CurrentValues(design, plan.bounds));
    // The design is scored as it stands, without rounding or MakeTrial, so the trials are measured
    // against the real original.
    const TrialValue own = BandValue(design, plan, threads, decimalSeparator, watch.cancel);
    // Asked before `own` is read, so that a cancel is told as a cancel and not as a failure of the
    // design.
    if (watch.cancel != nullptr && watch.cancel->load()) {
        return std::string("cancelled before its first trial");
    }
    if (const auto* reason = std::get_if<std::string>(&own)) {
        return "the design itself: " + *reason;
    }
    // A value here also means that CaseOf accepted this design, which the std::get on its case
    // further down relies on.
    result.original.objective = std::get<double>(own);
    result.search = SearchPlan(
        result.original.values, plan,
        [&](const std::vector<double>& values) -> TrialValue {
            // The values arrive already rounded and within their bounds. A design that cannot be
            // made gives its reason as the trial's value, so the search decides what to do with it
            // and Retarget does not stop here.
            auto trial = MakeTrial(design, plan, values, decimalSeparator);
            if (auto* reason = std::get_if<std::string>(&trial)) {
                return std::move(*reason);
            }
            return BandValue(std::get<DesignCase>(trial), plan, threads, decimalSeparator,
                             watch.cancel);
        },
        watch);
    // A search that failed after finding a best point still goes on to report that point; only a
    // failure with nothing found ends here.
    if (result.search.end == SearchEnd::Failed && !result.search.best) {
        return result.search.reason;
    }
    DesignCase best = design;
    // Copied before the sweeps, so the found figures start as the original's. If nothing better
    // turns up, `best` also remains the original design and the result is still complete.
    result.found = result.original;
    // Only a strictly higher objective counts: a best of 12.5 against an original of 12.5 keeps
    // the original dimensions.
    result.improved = result.search.best && result.search.BestValue() > result.original.objective;
    if (result.improved) {
        // Made again from its values: the same steps give the same design.
        best = std::get<DesignCase>(
            MakeTrial(design, plan, result.search.BestPoint(), decimalSeparator));
        result.found.objective = result.search.BestValue();
        result.found.values = result.search.BestPoint();
    }
    result.best = best.document;
    // Both over the original's own speeds, which a changed r would move for the other.
    const auto speeds =
        SweepSpeedsFor(std::get<SimulationCase>(CaseOf(design, decimalSeparator)),
                       design.document.tuning.value_or(TuningSettings{}).simulation);
    // Fills in only the peak and the collapse; the objective and the values set above stay as they
    // are.
    if (const auto reason =
            SetSweepFigures(design, speeds, threads, decimalSeparator, result.original)) {
        return "the design itself: " + *reason;
    }
    if (const auto reason =
            SetSweepFigures(best, speeds, threads, decimalSeparator, result.found)) {
        return "the best design found: " + *reason;
    }
    return result;
}

std::vector<RetargetRow> RetargetRows(const RetargetResult& result, const RetargetPlan& plan) {
    const RetargetFigures& o = result.original;
    const RetargetFigures& f = result.found;
    std::vector<RetargetRow> rows = {
        {ObjectiveName(plan.kind, plan.bandLow, plan.bandHigh), "kW", o.objective, f.objective, 2},
        {"plugging collapse", "rpm", o.collapseRpm, f.collapseRpm, 0},
        {"speed of peak power", "rpm", o.peakPowerRpm, f.peakPowerRpm, 0},
        {"peak brake power", "kW", o.peakPower, f.peakPower, 2},
    };
    for (std::size_t i = 0; i < plan.bounds.size(); ++i) {
        // A side with fewer values than the plan has bounds gets an empty entry instead of a read
        // past its end.
        rows.push_back({plan.bounds[i].key.Text(), plan.bounds[i].key.Unit(),
                        i < o.values.size() ? std::optional(o.values[i]) : std::nullopt,
                        i < f.values.size() ? std::optional(f.values[i]) : std::nullopt, 3});
    }
    return rows;
}

std::string SearchEndText(const SearchResult& search, int budget) {
    const std::string done =
        std::to_string(search.Evaluations()) + " of " + std::to_string(budget) + " sweeps";
    // Only a failure carries the search's own reason, added by the return after the switch. The
    // other ends give a text such as "37 of 60 sweeps: the search settled".
    switch (search.end) {
        case SearchEnd::Converged:
            return done + ": the search settled";
        case SearchEnd::BudgetSpent:
            return done + ": the budget was spent";
        case SearchEnd::Cancelled:
            return done + ": cancelled";
        case SearchEnd::Failed:
            break;
    }
    return done + ": " + search.reason;
}

}  // namespace ostivo
