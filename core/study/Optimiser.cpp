/*
 * Runs NLopt's BOBYQA over the unit box and keeps a record of the points tried. SearchMaximum
 * validates the settings, scales the start into the box and hands NLopt a Search object; NLopt
 * calls back through Evaluate into At, which scales the point back, calls the objective, and
 * updates the trials, the best and the worst value. Failed trials give NLopt a penalty in place of
 * a value. The answer is read from that record, not from the point NLopt finishes on, so a search
 * that is cancelled or breaks off still returns what it found.
 */
#include "Optimiser.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <nlopt.hpp>
#include <stdexcept>

namespace ostivo {

namespace {

// Before any trial has a value, a failed one counts as this far below what the objective gives.
constexpr double kNothingYet = -1e6;

// The search as NLopt runs it: the unit box in, the objective's variables out, every trial kept.
class Search {
  public:
    // Keeps references only, so the objective, settings, watch and method must all outlive the
    // search.
    Search(const SearchObjective& objective, const SearchSettings& settings,
           const SearchWatch& watch, nlopt::opt& method)
        : objective_(objective), settings_(settings), watch_(watch), method_(method) {}

    // A static function because NLopt takes a plain function pointer; `data` is the Search given
    // to set_max_objective, which must stay at its address while the method runs.
    static double Evaluate(unsigned n, const double* unit, double* gradient, void* data) {
        (void)gradient;  // BOBYQA asks for none
        return static_cast<Search*>(data)->At(std::vector<double>(unit, unit + n));
    }

    // Not const, so that SearchMaximum can move the trials out once the method has ended.
    SearchResult& Result() { return result_; }
    bool Stopped() const { return cancelled_; }

  private:
    bool CancelAsked() const { return watch_.cancel != nullptr && watch_.cancel->load(); }

    double At(const std::vector<double>& unit) {
        // Nothing is recorded on this path. The callback must still return a number after
        // force_stop, and the penalty serves; cancelled_ is set only for a cancel, which later
        // tells it from a spent budget.
        if (CancelAsked() || result_.Evaluations() >= settings_.budget) {
            cancelled_ = cancelled_ || CancelAsked();
            method_.force_stop();
            return Penalty();
        }
        // Unit figures become the objective's own: 0.25 between bounds of 200 and 300 is 225.
        std::vector<double> x(unit.size());
        for (std::size_t i = 0; i < unit.size(); ++i) {
            const double lo = settings_.lower[i];
            const double hi = settings_.upper[i];
            // The method keeps to the box; a rounding at its edge must not cross a bound.
            x[i] = std::clamp(lo + std::clamp(unit[i], 0.0, 1.0) * (hi - lo), lo, hi);
        }
        TrialValue value = Call(x);
        if (CancelAsked()) {
            // A trial cut short says nothing of the point.
            cancelled_ = true;
            method_.force_stop();
            return Penalty();
        }
        // NaN or infinity would spoil the comparisons for best and worst, so it is turned into a
        // failed trial before it is stored.
        if (const double* v = std::get_if<double>(&value); v != nullptr && !std::isfinite(*v)) {
            value = std::string("the objective is not a number here");
        }
        // Stored before the best is updated, because BestValue looks the value up in the trials by
        // index.
        result_.trials.push_back(SearchTrial{x, value});
        const double* v = std::get_if<double>(&value);
        if (v != nullptr) {
            // The first of equal values stays the best.
            if (!result_.best || *v > result_.BestValue()) {
                result_.best = result_.trials.size() - 1;
            }
            // Only real values get here; if penalties did too, each failure would push the next
            // penalty lower still.
            worst_ = worst_ ? std::min(*worst_, *v) : *v;
        }
        // Called after the trial is recorded, so the count and the best already include it.
        if (watch_.progress) {
            SearchProgress progress{result_.Evaluations(), settings_.budget, std::nullopt};
            if (result_.best) {
                progress.best = result_.BestValue();
            }
            watch_.progress(progress);
        }
        return v != nullptr ? *v : Penalty();
    }

    // An exception becomes the text of a failed trial, so a bad point costs one evaluation and
    // does not end the whole search.
    TrialValue Call(const std::vector<double>& x) const {
        try {
            return objective_(x);
        } catch (const std::exception& fault) {
            return std::string("the trial stopped: ") + fault.what();
        } catch (...) {
            return std::string("the trial stopped on an unknown fault");
        }
    }

    // Below every value seen by their spread, at least 1: the method steers away from the point
    // without a value so large that its model of the objective breaks.
    double Penalty() const {
        if (!worst_) {
            return kNothingYet;
        }
        // With values from 20 to 32 the penalty is 20 - 12 = 8; with 20 alone it is 19, the least
        // gap of 1 keeping it below the worst.
        return *worst_ - std::max(1.0, result_.BestValue() - *worst_);
    }

    const SearchObjective& objective_;
    const SearchSettings& settings_;
    const SearchWatch& watch_;
    nlopt::opt& method_;
    SearchResult result_;
    std::optional<double> worst_;
    bool cancelled_ = false;
};

// NLopt's C++ interface throws for its error codes, so what reaches the default is a normal stop
// such as the step tolerance.
SearchEnd EndOf(nlopt::result code) {
    switch (code) {
        case nlopt::MAXEVAL_REACHED:
            return SearchEnd::BudgetSpent;
        case nlopt::FORCED_STOP:
            return SearchEnd::Cancelled;
        default:
            return SearchEnd::Converged;
    }
}

}  // namespace

std::optional<std::string> ValidateSearch(const SearchSettings& s) {
    const std::size_t n = s.start.size();
    if (n == 0) {
        return "the search has no variable";
    }
    // Checked before the loop, which indexes all three lists by the same i.
    if (s.lower.size() != n || s.upper.size() != n) {
        return "the search needs a lower and an upper bound for each variable";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = "variable " + std::to_string(i);
        if (!std::isfinite(s.start[i]) || !std::isfinite(s.lower[i]) ||
            !std::isfinite(s.upper[i])) {
            return name + ": its start and bounds must be numbers";
        }
        // Strictly below, since SearchMaximum divides by the difference.
        if (!(s.lower[i] < s.upper[i])) {
            return name + ": its lower bound must be below its upper bound";
        }
        if (s.start[i] < s.lower[i] || s.start[i] > s.upper[i]) {
            return name + ": its start lies outside its bounds";
        }
    }
    if (s.budget < 1 || s.budget > kLargestSearchBudget) {
        return "the budget must be 1 to " + std::to_string(kLargestSearchBudget) + " evaluations";
    }
    // The negated form refuses NaN as well.
    if (!(s.tolerance > 0 && s.tolerance < 1) || !(s.initialStep > 0 && s.initialStep <= 0.5)) {
        return "the search's tolerance must lie between 0 and 1 and its first step between 0 and "
               "half the range";
    }
    return std::nullopt;
}

SearchResult SearchMaximum(const SearchObjective& objective, const SearchSettings& settings,
                           const SearchWatch& watch) {
    if (auto reason = ValidateSearch(settings)) {
        // `end` keeps its default, Failed, and the trials stay empty.
        SearchResult refused;
        refused.reason = std::move(*reason);
        return refused;
    }
    const std::size_t n = settings.start.size();
    std::vector<double> unit(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A start of 250 between 200 and 300 becomes 0.5; the clamp below it takes off any
        // rounding past the edge of the box.
        unit[i] = (settings.start[i] - settings.lower[i]) / (settings.upper[i] - settings.lower[i]);
        unit[i] = std::clamp(unit[i], 0.0, 1.0);
    }
    try {
        nlopt::opt method(nlopt::LN_BOBYQA, static_cast<unsigned>(n));
        Search search(objective, settings, watch, method);
        method.set_lower_bounds(std::vector<double>(n, 0.0));
        method.set_upper_bounds(std::vector<double>(n, 1.0));
        method.set_max_objective(&Search::Evaluate, &search);
        method.set_maxeval(settings.budget);
        // An absolute tolerance on the unit box is a share of each range: 1e-4 of a 100 mm range
        // is 0.01 mm. The initial step is scaled in the same way.
        method.set_xtol_abs(settings.tolerance);
        method.set_initial_step(settings.initialStep);
        double value = 0;
        SearchEnd end = SearchEnd::Converged;
        std::string reason;
        // The inner try keeps faults of the run apart from those of the set-up: the trials made so
        // far survive here, while the outer handlers return an empty result.
        try {
            end = EndOf(method.optimize(unit, value));
        } catch (const nlopt::forced_stop&) {
            // force_stop is used for a cancel and for a spent budget alike, so the exception alone
            // cannot tell which it was.
            end = search.Stopped() ? SearchEnd::Cancelled : SearchEnd::BudgetSpent;
        } catch (const nlopt::roundoff_limited&) {
            // The steps are as small as the numbers allow: as near as the method gets.
            end = SearchEnd::Converged;
            reason = "the search's steps reached the rounding of the numbers";
        } catch (const std::exception& fault) {
            end = SearchEnd::Failed;
            reason = std::string("the search stopped: ") + fault.what();
        }
        SearchResult result = std::move(search.Result());
        result.end = end;
        result.reason = std::move(reason);
        // A method that settles on its very last evaluation counts as out of budget; a reason set
        // above stays with it.
        if (end == SearchEnd::Converged && result.Evaluations() >= settings.budget) {
            result.end = SearchEnd::BudgetSpent;
        }
        return result;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it.
        SearchResult failed;
        failed.reason = "the search ran out of memory";
        return failed;
    } catch (const std::exception& fault) {
        SearchResult failed;
        failed.reason = std::string("the search could not start: ") + fault.what();
        return failed;
    }
}

}  // namespace ostivo
