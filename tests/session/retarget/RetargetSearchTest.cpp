// The retarget's search on objectives whose highest point is known: the path a retarget takes
// (its trial values rounded to a thousandth, within the plan's bounds) with an analytic objective
// in place of the pipe's sweep. Every point the objective is asked about is recorded here and
// judged against the bounds; the answer is judged against the optimum worked out by hand.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "Retarget.h"

namespace ostivo {
namespace {

RetargetPlan PlanOf(const std::vector<std::pair<double, double>>& bounds, int budget) {
    RetargetPlan plan;
    plan.budget = budget;
    for (const auto& [low, high] : bounds) {
        plan.bounds.push_back(RetargetBound{DimensionKey{}, low, high});
    }
    return plan;
}

struct Case {
    const char* name;
    std::vector<std::pair<double, double>> bounds;  // mm-like and rpm-like ranges side by side
    std::vector<double> start;
    std::vector<double> optimum;    // the highest point within the bounds, by hand
    std::vector<double> tolerance;  // how near the answer must come to it, per variable
    double best = 0;                // the objective there
    int budget = 0;
    TrialValue (*objective)(const std::vector<double>&);
};

// A paraboloid scaled and shifted: highest, 5, at (212.3, 8732.4), the variables of two units.
TrialValue Bowl(const std::vector<double>& x) {
    const double u = (x[0] - 212.3) / 40.0;
    const double v = (x[1] - 8732.4) / 900.0;
    return 5.0 - u * u - v * v - 0.5 * u * v;
}

// Rosenbrock's valley on the same scales: highest, 0, at u = v = 1, that is (250, 9000).
TrialValue Valley(const std::vector<double>& x) {
    const double u = (x[0] - 200.0) / 50.0;
    const double v = (x[1] - 8000.0) / 1000.0;
    return -(100.0 * (v - u * u) * (v - u * u) + (1.0 - u) * (1.0 - u));
}

// Three variables whose free optimum (350, 30, 0.8) lies beyond the upper bound of the first:
// within the bounds the highest point is on that bound, (300, 30, 0.8), where it is -1.
TrialValue Ridge(const std::vector<double>& x) {
    const double u = (x[0] - 350.0) / 50.0;
    const double v = (x[1] - 30.0) / 5.0;
    const double w = (x[2] - 0.8) / 0.2;
    return -u * u - v * v - w * w;
}

const Case kCases[] = {
    {"optimum inside",
     {{100, 300}, {6000, 10000}},
     {150, 7000},
     {212.3, 8732.4},
     {0.2, 5},
     5.0,
     80,
     Bowl},
    {"Rosenbrock's valley",
     {{100, 300}, {6000, 10000}},
     {150, 7000},
     {250, 9000},
     {1.0, 20},
     0.0,
     400,
     Valley},
    {"optimum on a bound",
     {{200, 300}, {10, 60}, {0, 2}},
     {220, 20, 1.5},
     {300, 30, 0.8},
     {0, 0.2, 0.1},
     -1.0,
     120,
     Ridge},
};

TEST(RetargetSearch, ReachesTheKnownOptimumWithinTheBounds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const RetargetPlan plan = PlanOf(c.bounds, c.budget);
        std::vector<std::vector<double>> asked;
        int told = 0;
        RetargetWatch watch;
        watch.progress = [&](const SearchProgress& p) {
            ++told;
            EXPECT_EQ(p.evaluations, told);
            EXPECT_EQ(p.budget, c.budget);
        };
        const SearchResult result = SearchPlan(
            c.start, plan,
            [&](const std::vector<double>& x) {
                asked.push_back(x);
                return c.objective(x);
            },
            watch);
        ASSERT_TRUE(result.best.has_value()) << result.reason;
        EXPECT_NE(result.end, SearchEnd::Failed) << result.reason;
        EXPECT_LE(result.Evaluations(), c.budget);
        EXPECT_EQ(static_cast<std::size_t>(result.Evaluations()), asked.size());
        EXPECT_EQ(told, result.Evaluations());
        for (const auto& x : asked) {
            for (std::size_t i = 0; i < x.size(); ++i) {
                EXPECT_GE(x[i], c.bounds[i].first);
                EXPECT_LE(x[i], c.bounds[i].second);
                EXPECT_NEAR(x[i], std::round(x[i] * 1000) / 1000, 1e-9) << "not a thousandth";
            }
        }
        const std::vector<double>& found = result.BestPoint();
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i], c.optimum[i], c.tolerance[i]) << i;
        }
        EXPECT_NEAR(result.BestValue(), c.best, 1e-3);
        // The best of all the points asked about, not the last one.
        double highest = -1e300;
        for (const auto& x : asked) {
            highest = std::max(highest, std::get<double>(c.objective(x)));
        }
        EXPECT_EQ(result.BestValue(), highest);
        EXPECT_EQ(std::get<double>(c.objective(found)), highest);
    }
}

TEST(RetargetSearch, AFailedTrialIsNeverTheBestAndTheSameRunGivesTheSamePoints) {
    // Half the box fails; the optimum of the bowl lies in the other half.
    const RetargetPlan plan = PlanOf({{100, 300}, {6000, 10000}}, 60);
    const auto objective = [](const std::vector<double>& x) -> TrialValue {
        if (x[0] < 180) {
            return std::string("no pipe here");
        }
        return Bowl(x);
    };
    const SearchResult once = SearchPlan({250, 7000}, plan, objective, {});
    const SearchResult again = SearchPlan({250, 7000}, plan, objective, {});
    ASSERT_TRUE(once.best.has_value());
    EXPECT_GE(once.BestPoint()[0], 180);
    EXPECT_NEAR(once.BestPoint()[0], 212.3, 0.5);
    ASSERT_EQ(once.trials.size(), again.trials.size());
    for (std::size_t i = 0; i < once.trials.size(); ++i) {
        EXPECT_EQ(once.trials[i].x, again.trials[i].x) << i;
        EXPECT_EQ(once.trials[i].value, again.trials[i].value) << i;
    }
}

TEST(RetargetSearch, StopsAtItsBudgetOrWhenCancelled) {
    const RetargetPlan plan = PlanOf({{100, 300}, {6000, 10000}}, 7);
    const SearchResult spent = SearchPlan({150, 7000}, plan, Bowl, {});
    EXPECT_EQ(spent.Evaluations(), 7);
    EXPECT_EQ(spent.end, SearchEnd::BudgetSpent);

    std::atomic<bool> cancel{false};
    RetargetWatch watch;
    watch.cancel = &cancel;
    watch.progress = [&](const SearchProgress& p) {
        if (p.evaluations == 3) {
            cancel = true;
        }
    };
    const SearchResult cancelled =
        SearchPlan({150, 7000}, PlanOf({{100, 300}, {6000, 10000}}, 60), Bowl, watch);
    EXPECT_EQ(cancelled.end, SearchEnd::Cancelled);
    EXPECT_EQ(cancelled.Evaluations(), 3);
    EXPECT_TRUE(cancelled.best.has_value());
}

TEST(RetargetSearch, AThrowingObjectiveIsAFailedTrialNotACrash) {
    const RetargetPlan plan = PlanOf({{0, 1}, {0, 1}}, 10);
    const SearchResult result = SearchPlan(
        {0.5, 0.5}, plan,
        [](const std::vector<double>&) -> TrialValue { throw std::runtime_error("boom"); }, {});
    EXPECT_FALSE(result.best.has_value());
    ASSERT_FALSE(result.trials.empty());
    EXPECT_NE(std::get<std::string>(result.trials.front().value).find("boom"), std::string::npos);
}

}  // namespace
}  // namespace ostivo
