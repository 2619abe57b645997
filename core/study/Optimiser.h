#pragma once

// A bounded search for the highest value of an objective that has no derivatives (a sweep of the
// pipe simulation), by NLopt's BOBYQA. The variables are searched on the unit box, each scaled by
// its own range, so that a figure in millimetres and one in rpm take steps of the same share of
// their range. The search is deterministic: the same objective gives the same points in the same
// order, and the best of them is returned, whichever point the method ends on.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostivo {

// A trial's value, or why the trial could not be made or run.
using TrialValue = std::variant<double, std::string>;
using SearchObjective = std::function<TrialValue(const std::vector<double>&)>;

struct SearchSettings {
    std::vector<double> start;  // within the bounds
    std::vector<double> lower;
    std::vector<double> upper;  // above lower, each
    int budget = 60;            // evaluations at most, 1 to kLargestSearchBudget
    // The search ends once its steps are below this share of each variable's range. NLopt judges
    // it step by step, so a coarser one ends early in a narrow valley.
    double tolerance = 1e-4;
    // Its first steps, as a share of each variable's range.
    double initialStep = 0.25;
};

inline constexpr int kLargestSearchBudget = 2000;

// How far the search has got: after each evaluation.
struct SearchProgress {
    int evaluations = 0;
    int budget = 0;
    std::optional<double> best;  // the highest value so far, none while every trial failed
};

struct SearchWatch {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const SearchProgress&)> progress;
};

// One evaluated point, in the order evaluated.
struct SearchTrial {
    std::vector<double> x;
    TrialValue value;
};

enum class SearchEnd {
    Converged,    // the steps fell below the tolerance
    BudgetSpent,  // the budget of evaluations ran out
    Cancelled,
    Failed,  // the method stopped on a fault of its own; `reason` says which
};

struct SearchResult {
    SearchEnd end = SearchEnd::Failed;
    std::string reason;               // for Failed, and for a stop that is not plain
    std::optional<std::size_t> best;  // the index of the best trial; none when every one failed
    std::vector<SearchTrial> trials;

    int Evaluations() const { return static_cast<int>(trials.size()); }
    const std::vector<double>& BestPoint() const { return trials[*best].x; }
    double BestValue() const { return std::get<double>(trials[*best].value); }
};

// Why the settings cannot be searched, naming the variable by its index from 0; none when they
// can.
std::optional<std::string> ValidateSearch(const SearchSettings& settings);

// The highest value of `objective` within the bounds. A trial that fails counts to the method as
// worse than every value seen, and is never the best. `watch.progress` hears of each evaluation
// from this thread; once `watch.cancel` is set the search stops before its next evaluation, and
// a trial under way then is dropped. Never throws for NLopt's faults: they end as Failed.
SearchResult SearchMaximum(const SearchObjective& objective, const SearchSettings& settings,
                           const SearchWatch& watch = {});

}  // namespace ostivo
