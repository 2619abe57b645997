/*
 * Dates the documents from SOURCE_DATE_EPOCH where it holds a valid time. ReadSourceDate parses
 * the variable afresh at each call, and SheetDate turns its result into the printed day, with the
 * clock as fallback. WithCreationDate works apart from both, on the bytes of a finished PDF: it
 * puts another date in and shifts each byte offset that the change in length moves. It returns its
 * input untouched as soon as something isn't laid out as expected, so no half-adjusted file leaves
 * it.
 */
#include "DocumentDate.h"

#include <QDate>
#include <QTimeZone>
#include <algorithm>

namespace ostivo {

namespace {

// 9999-12-31 23:59:59 UTC: the last second a four-digit year holds.
constexpr qint64 kLastSecond = 253402300799;

}  // namespace

// Ends in one of three states: neither field set (variable unset or empty), only `time` set, or
// only `problem` set.
SourceDate ReadSourceDate() {
    const QByteArray value = qgetenv("SOURCE_DATE_EPOCH");
    SourceDate date;
    if (value.isEmpty()) {
        return date;
    }
    // Testing the characters first keeps out signs and spaces, which toLongLong would accept.
    // Twelve digits are as many as kLastSecond has and can't overflow a qint64; a longer value is
    // refused even when it is only padded with zeros.
    const bool digits = value.size() <= 12 && std::all_of(value.begin(), value.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    // -1 stands for a text that isn't all digits, so the one range test below refuses both kinds
    // of bad value.
    const qint64 seconds = digits ? value.toLongLong() : -1;
    if (seconds < 0 || seconds > kLastSecond) {
        date.problem = QStringLiteral(
                           "SOURCE_DATE_EPOCH \"%1\": expected whole seconds since 1970-01-01 UTC, "
                           "from 0 to %2")
                           .arg(QString::fromLocal8Bit(value))
                           .arg(kLastSecond);
        return date;
    }
    // The UTC zone stays with the time, so date() in SheetDate gives the UTC day whatever the
    // local zone: 86399 is 1970-01-01 and 86400 is 1970-01-02.
    date.time = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return date;
}

// A malformed variable leaves `time` empty as an unset one does, so the clock's day is printed;
// the reason is only in ReadSourceDate's `problem`.
std::string SheetDate() {
    const SourceDate source = ReadSourceDate();
    const QDate date = source.time ? source.time->date() : QDate::currentDate();
    return date.toString(Qt::ISODate).toStdString();
}

QByteArray WithCreationDate(const QByteArray& pdf, const QDateTime& time) {
    // QPdfWriter writes the document's information first, with "/CreationDate (D:...)" in it,
    // and at the end a cross-reference table of the objects' byte offsets, "%010d 00000 n \n"
    // each, with "startxref\n" and the table's own offset after it.
    static const QByteArray kKey = "/CreationDate (";
    const qsizetype start = pdf.indexOf(kKey);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    // The newline before "xref" keeps this search from matching the tail of "startxref".
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    // The pieces have to stand in the order date, table, startxref. A search that found nothing
    // gives -1, which fails one of these comparisons too.
    if (start < 0 || end < 0 || table < end || startxref < table) {
        return pdf;
    }
    // This form has 17 bytes. In place of a date with a zone such as +01'00', which has 23, it
    // makes delta -6, and an object at offset 500 moves to 494.
    const QByteArray date =
        "D:" + time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    const qsizetype from = start + kKey.size();
    const qsizetype delta = date.size() - (end - from);
    // Copies up to and including the newline before "xref"; the table is rebuilt after it, entry
    // by entry.
    QByteArray out = pdf.left(from) + date + pdf.mid(end, table + 1 - end);
    // The table: "xref", "0 COUNT", then COUNT lines of 20 bytes.
    qsizetype at = table + 1;
    // The inner search ends the "xref" line, the outer one the "0 COUNT" line.
    const qsizetype header = pdf.indexOf('\n', pdf.indexOf('\n', at) + 1);
    if (header < 0) {
        return pdf;
    }
    out += pdf.mid(at, header + 1 - at);
    at = header + 1;
    // An entry is ten digits, a space, five digits, a space, then n or f at byte 17 and two bytes
    // of line end. The first stretch without that letter ends the table, so COUNT itself is never
    // parsed.
    while (at + 20 <= startxref && (pdf.at(at + 17) == 'n' || pdf.at(at + 17) == 'f')) {
        bool read = false;
        const qint64 offset = pdf.mid(at, 10).toLongLong(&read);
        if (!read) {
            return pdf;
        }
        // The object holding the date begins before `start` and stays where it is; those after it
        // move. In a free entry (f) the ten digits are no byte offset, so they are kept.
        const bool moved = pdf.at(at + 17) == 'n' && offset > start;
        // The padding back to ten digits keeps the entry at 20 bytes, so the table's length
        // doesn't change and `delta` holds for everything behind it.
        out += QByteArray::number(moved ? offset + delta : offset).rightJustified(10, '0');
        out += pdf.mid(at + 10, 10);
        at += 20;
    }
    // The table's own offset, its digits as written.
    const qsizetype number = startxref + 10;
    qsizetype digits = number;
    while (digits < pdf.size() && pdf.at(digits) >= '0' && pdf.at(digits) <= '9') {
        ++digits;
    }
    bool read = false;
    const qint64 tableAt = pdf.mid(number, digits - number).toLongLong(&read);
    // The written offset has to point at the very table found above; otherwise the layout isn't
    // the one assumed and the input is returned.
    if (!read || tableAt != table + 1) {
        return pdf;
    }
    // Whatever stands between the last entry and the number, the trailer included, is copied as it
    // is.
    out += pdf.mid(at, number - at);
    // The table lies behind the date, so it has moved by the same delta as the objects. This
    // number may change its count of digits, as no offset points behind it.
    out += QByteArray::number(tableAt + delta);
    out += pdf.mid(digits);
    return out;
}

}  // namespace ostivo
