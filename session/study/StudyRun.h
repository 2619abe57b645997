#pragma once

// A study of one dimension: the design set to each value in turn, each step's sweep run with the
// design's tuning and simulation settings, all the steps' sweeps together on one pool of workers.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesignCases.h"
#include "ParallelSweep.h"
#include "StudyCsv.h"
#include "TuningSettings.h"

namespace ostivo {

struct StudyRequest {
    DesignCase design;
    TuningSettings tuning;  // the tuning's and the simulation's inputs every step runs with
    DimensionKey key;
    std::vector<double> values;     // StudyValues
    std::optional<SpeedBand> band;  // the user's; none: the design's acoustic working band
    unsigned threads = 0;           // 0: one per hardware thread
    std::string decimalSeparator = ".";
};

// What the caller hears while a study runs: the progress of all its steps' speeds as one figure,
// from the worker that has it; a set cancel stops it, the steps not finished marked cancelled.
struct StudyWatch {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const sweep::SweepProgress&)> progress;
};

// The study, each step in the order of the values: its sweep and figures, or, for a step whose
// design cannot be made or run, Failed with the reason (the others go on), or Cancelled.
StudyResult RunStudy(const StudyRequest& request, const StudyWatch& watch = {});

// The acoustic working band of `design` at the pipe's mean temperature simulated at the plugging
// collapse (at the highest plugging when it does not collapse), as the Simulation tab states it,
// from the finished step whose value lies nearest the design's own; none without one.
std::optional<SpeedBand> DesignBand(const StudyRequest& request,
                                    const std::vector<StudyStep>& steps);

}  // namespace ostivo
