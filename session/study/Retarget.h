#pragma once

// The retarget of a design: the search over the dimensions that may change for the pipe whose
// brake power over a band of speeds is highest. Each trial is the design set to the trial's
// values (SetDimension, in the plan's order) and its band swept on worker threads with the
// design's own simulation settings; the best design found comes back as a document, with the
// figures of a full sweep beside the original's.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "DesignCases.h"
#include "Optimiser.h"
#include "RetargetPlan.h"

namespace ostivo {

// What a design's sweep says about the band: the objective over the band, and from a full sweep
// of the original design's own speeds the plugging collapse and the speed of peak brake power.
struct RetargetFigures {
    double objective = 0;               // kW
    std::optional<double> collapseRpm;  // none when the sweep shows none
    double peakPowerRpm = 0;
    double peakPower = 0;        // kW
    std::vector<double> values;  // the plan's dimensions, in its order
};

struct RetargetResult {
    DesignDocument best;  // the original when no trial beat it
    RetargetFigures original;
    RetargetFigures found;
    SearchResult search;  // every trial, the dimensions' values in the plan's order
    bool improved = false;
};

struct RetargetWatch {
    const std::atomic<bool>* cancel = nullptr;
    // After each trial: evaluations done, the budget, and the best objective so far (kW).
    std::function<void(const SearchProgress&)> progress;
};

// The trial's values as a design takes them: to a thousandth of the unit, within the bounds.
std::vector<double> TrialValues(const RetargetPlan& plan, const std::vector<double>& x);

// The design with the plan's dimensions set to `values`, in order; or why it cannot be made.
std::variant<DesignCase, std::string> MakeTrial(const DesignCase& design, const RetargetPlan& plan,
                                                const std::vector<double>& values,
                                                const std::string& decimalSeparator);

// The band's objective of `design` with its own simulation settings, its sweep on `threads`
// workers (0: one per hardware thread); or why it has none.
TrialValue BandValue(const DesignCase& design, const RetargetPlan& plan, unsigned threads,
                     const std::string& decimalSeparator,
                     const std::atomic<bool>* cancel = nullptr);

// The dimensions' values of the design, in the plan's order; or why one has none.
std::variant<std::vector<double>, std::string> CurrentValues(const DesignCase& design,
                                                             const std::vector<RetargetBound>& b);

// Why the plan cannot be searched for `design` (CheckRetargetPlan with its r and values).
std::optional<std::string> CheckRetarget(const DesignCase& design, const RetargetPlan& plan);

// The search over `objective` (the trial's values in the plan's order, within its bounds) from
// the design's values: what the retarget runs, and what a test runs with an objective of its own.
SearchResult SearchPlan(const std::vector<double>& start, const RetargetPlan& plan,
                        const std::function<TrialValue(const std::vector<double>&)>& objective,
                        const RetargetWatch& watch);

// The retarget of `design`, or why it cannot run (the plan refused, the design's own sweep
// faulted). A cancelled search still returns the best found until then.
std::variant<RetargetResult, std::string> Retarget(const DesignCase& design,
                                                   const RetargetPlan& plan, unsigned threads,
                                                   const std::string& decimalSeparator,
                                                   const RetargetWatch& watch = {});

// The figures beside the original's, as the command line prints them and the window shows them:
// the objective, the plugging collapse, the speed and the figure of peak power, then each
// dimension of the plan.
struct RetargetRow {
    std::string name;  // "mean brake power over 8000-9500 rpm", "L01"
    std::string unit;  // "kW", "rpm", "mm"
    std::optional<double> original;
    std::optional<double> found;
    int decimals = 0;  // as they are shown
};
std::vector<RetargetRow> RetargetRows(const RetargetResult& result, const RetargetPlan& plan);

// What the search's end says: "the budget of 60 sweeps was spent", "cancelled", ...
std::string SearchEndText(const SearchResult& search, int budget);

}  // namespace ostivo
