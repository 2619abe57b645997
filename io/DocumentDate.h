#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

namespace ostivo {

// SOURCE_DATE_EPOCH, the reproducible-builds convention: when it is set, documents are dated
// with its time instead of the clock's, so that the same design gives the same bytes. Its value
// is whole seconds since 1970-01-01 00:00 UTC, up to the end of the year 9999.
struct SourceDate {
    std::optional<QDateTime> time;  // in UTC; none when the variable is not set or empty
    QString problem;                // set but not such a number: what is wrong, for a message
};
SourceDate ReadSourceDate();

// The date printed on sheets, ISO 8601: SOURCE_DATE_EPOCH's in UTC when it holds one, else
// today's in the local time.
std::string SheetDate();

// A PDF that QPdfWriter wrote, its creation date set to `time` in UTC; the cross-reference table
// follows the change in length. The bytes as they were when they hold no creation date where
// QPdfWriter writes it.
QByteArray WithCreationDate(const QByteArray& pdf, const QDateTime& time);

}  // namespace ostivo
