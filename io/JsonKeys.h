#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ostivo {

// A key that one object of a JSON text holds twice, which QJsonDocument keeps silently, the last
// one winning: the key as it stands in the text (between its quotes, at its second place), and
// the key that holds the object, as it stands too (empty for the outermost object).
struct RepeatedKey {
    QString key;
    QString within;
};

// The first repeated key of `json`, a text QJsonDocument reads without error; none when every
// object's keys differ (compared as QJsonObject compares them, escapes decoded). One pass over
// the bytes, with memory for the keys of the objects still open.
std::optional<RepeatedKey> FirstRepeatedKey(const QByteArray& json);

}  // namespace ostivo
