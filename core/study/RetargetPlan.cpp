/*
 * Checks a retarget request and turns a sweep over its band into the single figure a search can
 * raise. CheckRetargetPlan returns the first reason it finds against a plan, BandSpeeds lays out
 * the speeds to run, and BandObjective reduces their results to a mean or a lowest power, or to a
 * text when a run did not finish. That result has the same form as an optimiser's trial value, so
 * a failed band can stand as a failed trial.
 */
#include "RetargetPlan.h"

#include <algorithm>
#include <cmath>

#include "NumberConventions.h"
#include "Optimiser.h"

namespace ostivo {

namespace {

std::string Figure(double value) {
    return NumberToText(RoundTo(value, 1), ".");
}

std::string Rpm(double value) {
    return NumberToText(RoundTo(value, 0), ".");
}

}  // namespace

std::optional<std::string> CheckRetargetPlan(const RetargetPlan& plan, double r,
                                             const std::vector<double>& current) {
    // For r = 9000 rpm the edges may lie from 5400 to 12600 rpm, both included.
    const double lowest = kBandLowestShare * r;
    const double highest = kBandHighestShare * r;
    if (!std::isfinite(plan.bandLow) || !std::isfinite(plan.bandHigh)) {
        return std::string("the band's edges must be numbers");
    }
    if (!(plan.bandLow < plan.bandHigh)) {
        return "the band's low edge, " + Rpm(plan.bandLow) + " rpm, must be below its high edge, " +
               Rpm(plan.bandHigh) + " rpm";
    }
    for (const auto& [edge, name] : {std::pair{plan.bandLow, "low"}, {plan.bandHigh, "high"}}) {
        if (edge < lowest || edge > highest) {
            return std::string("the band's ") + name + " edge, " + Rpm(edge) +
                   " rpm, lies outside 0.6 to 1.4 times the design speed r (" + Rpm(lowest) +
                   " to " + Rpm(highest) + " rpm)";
        }
    }
    if (plan.bounds.empty()) {
        return std::string("no dimension to vary");
    }
    for (std::size_t i = 0; i < plan.bounds.size(); ++i) {
        const RetargetBound& b = plan.bounds[i];
        const std::string name = b.key.Text();
        // Each key is compared with those before it, so a repeat is reported at its second place;
        // a dimension under two bounds would have two values at once.
        for (std::size_t j = 0; j < i; ++j) {
            if (plan.bounds[j].key == b.key) {
                return name + " is given twice";
            }
        }
        if (!std::isfinite(b.low) || !std::isfinite(b.high) || !(b.low < b.high)) {
            return "the bound of " + name + " must run from a number up to a larger one";
        }
        // A missing current value becomes NaN, which fails the range test below, so a list shorter
        // than the bounds is refused and not read past its end.
        const double value = i < current.size() ? current[i] : NAN;
        if (!(value >= b.low && value <= b.high)) {
            return "the bound of " + name + ", " + Figure(b.low) + " to " + Figure(b.high) + " " +
                   b.key.Unit() + ", excludes the design's " + Figure(value) + " " + b.key.Unit();
        }
    }
    // The limit is the optimiser's own, so a budget passed here also passes ValidateSearch.
    if (plan.budget < 1 || plan.budget > kLargestSearchBudget) {
        return "the budget must be 1 to " + std::to_string(kLargestSearchBudget) + " sweeps, not " +
               std::to_string(plan.budget);
    }
    return std::nullopt;
}

std::vector<double> BandSpeeds(double low, double high) {
    // The gaps are rounded up, and one is added because both edges are speeds: 8000 to 9500 rpm is
    // 7.5 gaps, so 8, and 9 speeds 187.5 rpm apart. 8000 to 8400 would give 3 and is raised to 5.
    const int count = std::max(kFewestBandSpeeds,
                               static_cast<int>(std::ceil((high - low) / kBandSpeedSpacing)) + 1);
    return simulation::SweepSpeeds(low, high, count);
}

std::variant<double, std::string> BandObjective(RetargetKind kind,
                                                const std::vector<simulation::SpeedResult>& sweep) {
    // One unfinished run voids the whole band; a mean or lowest over the remaining speeds would
    // not compare with that of other trials.
    for (const simulation::SpeedResult& r : sweep) {
        if (r.status != simulation::RunStatus::Done) {
            return "the run at " + Rpm(r.rpm) + " rpm stopped: " + r.message;
        }
    }
    if (sweep.size() < 2) {
        return std::string("the band has too few speeds");
    }
    if (kind == RetargetKind::LowestPower) {
        double lowest = sweep.front().brakePower;
        for (const simulation::SpeedResult& r : sweep) {
            lowest = std::min(lowest, r.brakePower);
        }
        return lowest;
    }
    // Trapezoids weigh each power by its share of the band: 20, 24 and 22 kW at 8000, 8200 and
    // 8400 rpm give 4400 + 4600 = 9000, and over 400 rpm that is 22.5 kW, where a plain average
    // gives 22.
    double area = 0;
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        area += 0.5 * (sweep[i - 1].brakePower + sweep[i].brakePower) *
                (sweep[i].rpm - sweep[i - 1].rpm);
    }
    // Dividing by the span brings the area back to kW; it needs a first and last speed that
    // differ.
    return area / (sweep.back().rpm - sweep.front().rpm);
}

std::string ObjectiveName(RetargetKind kind, double low, double high) {
    return std::string(kind == RetargetKind::MeanPower ? "mean" : "lowest") + " brake power over " +
           Rpm(low) + "-" + Rpm(high) + " rpm";
}

}  // namespace ostivo
