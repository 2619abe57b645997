#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "RetargetPlan.h"

namespace ostivo {

// The command line of ostivo retarget, checked as far as it can be without the design: the
// dimensions are names until the design's pipe is known.
struct RetargetRequest {
    QString design;
    QString out;
    double bandLow = 0;
    double bandHigh = 0;
    QStringList vary;  // the keys as typed, in order
    std::vector<std::pair<QString, std::pair<double, double>>> bounds;  // key as typed, low, high
    RetargetKind kind = RetargetKind::MeanPower;
    int budget = 60;
    unsigned threads = 0;
    bool help = false;
};

// The arguments after "retarget": the request, or the one-line message of a usage error, which
// names the argument at fault.
std::variant<RetargetRequest, QString> ParseRetarget(const QStringList& arguments);

// Reads and calculates the design as ostivo export does, searches, writes the best design found
// whole and prints its figures beside the original's on `out`; progress on `errors` when it is a
// terminal. The exit statuses are those of ostivo export. Needs a QGuiApplication.
int RunRetarget(const RetargetRequest& request, std::FILE* out, std::FILE* errors);

}  // namespace ostivo
