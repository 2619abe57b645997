#pragma once

// The values of a design file as they are read: a text, a whole number, a number in a range or
// one of a list of words under a key of a JSON object, or why there is none. Shared by the parts
// of the design file's reader; not for its callers.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <string>
#include <variant>

namespace ostivo::design_file {

// A text under `key` of `object`, or why there is none.
std::variant<std::string, QString> TextOf(const QJsonObject& object, const QString& key);

// A number with no fraction, tested without casting it: a cast of a double beyond the range of
// the integer is undefined.
bool WholeNumber(const QJsonValue& value);

// A number in [low, high] under `key`, or why there is none.
std::variant<double, QString> NumberIn(const QJsonObject& object, const QString& key, double low,
                                       double high);

// One of `words` under `key`: its index, or why there is none.
std::variant<int, QString> ChoiceOf(const QJsonObject& object, const QString& key,
                                    const QStringList& words);

}  // namespace ostivo::design_file
