#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "ExportRequest.h"
#include "PipeSections.h"

// What the files that read ostivo export's options share.
namespace ostivo::export_arguments {

// "--pieces 0": an option with the value as given, for messages.
QString Quote(const QString& option, const QString& value);

// The value as a number from `low` to `high`, or the usage message that names the option and
// the value and says what `range` was expected.
std::variant<double, QString> NumberFrom(const QString& option, const QString& value, double low,
                                         double high, const QString& range);

// An option that takes a value into the request; the usage message when the value is not one it
// takes.
struct ValueOption {
    QString option;
    std::optional<QString> (*take)(ExportRequest& request, const QString& option,
                                   const QString& value) = nullptr;
};

// The sections' names as --sections takes them: "L01, L12, ..., L67".
QString SectionNamesText(const PipeSections& sections);

// The templates', the tuning's and the sweep's options, one row each.
const std::vector<ValueOption>& SettingOptions();

// The simulation setting at `index` of SimulationOptions() taken from `value`.
std::optional<QString> TakeSimulationValue(ExportRequest& request, std::size_t index,
                                           const QString& value);

}  // namespace ostivo::export_arguments
