// The values of a design file as they are read, each with the reason when it is not there.
#include "DesignFileValues.h"

#include <cmath>

namespace ostivo::design_file {

namespace {

// Puts the key in quotation marks for a message, so Port is shown as "Port".
QString Quoted(const QString& key) {
    return QStringLiteral("\"") + key + QStringLiteral("\"");
}

}  // namespace

std::variant<std::string, QString> TextOf(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    // An absent key is undefined, while one holding null is not, so null is reported below as a
    // wrong type and not as missing.
    if (value.isUndefined()) {
        return QStringLiteral("the key %1 is missing").arg(Quoted(key));
    }
    if (!value.isString()) {
        return QStringLiteral("expected a text for %1").arg(Quoted(key));
    }
    return value.toString().toStdString();
}

bool WholeNumber(const QJsonValue& value) {
    // Infinity equals its own truncation, so the finite test is needed to refuse it. 3.0 passes
    // and 3.5 does not.
    return value.isDouble() && std::isfinite(value.toDouble()) &&
           std::trunc(value.toDouble()) == value.toDouble();
}

std::variant<double, QString> NumberIn(const QJsonObject& object, const QString& key, double low,
                                       double high) {
    const QJsonValue value = object.value(key);
    // The comparisons are negated so that a NaN, for which both are false, is refused too. Both
    // bounds are allowed, and a missing key gets the same message.
    if (!value.isDouble() || !(value.toDouble() >= low) || !(value.toDouble() <= high)) {
        return QStringLiteral("expected a number from %1 to %2 for \"%3\"")
            .arg(low)
            .arg(high)
            .arg(key);
    }
    return value.toDouble();
}

std::variant<int, QString> ChoiceOf(const QJsonObject& object, const QString& key,
                                    const QStringList& words) {
    // The match is exact, including case, and gives -1 for an unknown word. The isString test
    // keeps a value of another type from matching by its conversion to text.
    const int index = static_cast<int>(words.indexOf(object.value(key).toString()));
    if (!object.value(key).isString() || index < 0) {
        return QStringLiteral("expected \"%1\" for \"%2\"")
            .arg(words.join(QStringLiteral("\", \"")), key);
    }
    return index;
}

}  // namespace ostivo::design_file
