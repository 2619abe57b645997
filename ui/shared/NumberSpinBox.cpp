#include "NumberSpinBox.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ostivo {

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // The arrows and the wheel step in the C locale's numbers; the text is this class's own.
    setLocale(QLocale::c());
}

void NumberSpinBox::SetSeparator(const QString& separator) {
    if (separator.isEmpty() || separator == separator_) {
        return;
    }
    separator_ = separator;
    setSuffix(suffix());  // shows the value anew, in the new convention, changing nothing
}

QString NumberSpinBox::textFromValue(double value) const {
    QString text = QString::number(value, 'f', decimals());
    if (text.startsWith(u'-') && std::fabs(value) * std::pow(10.0, decimals()) < 0.5) {
        text.remove(0, 1);  // no "-0.00"
    }
    text.replace(u'.', separator_);
    return text;
}

QString NumberSpinBox::Plain(const QString& text) const {
    QString plain = text;
    if (!prefix().isEmpty() && plain.startsWith(prefix())) {
        plain.remove(0, prefix().size());
    }
    if (!suffix().isEmpty() && plain.endsWith(suffix())) {
        plain.chop(suffix().size());
    }
    plain = plain.trimmed();
    plain.replace(separator_, QStringLiteral("."));
    // A comma is a point too, as in every field of the program: "4,7" must not become 47.
    plain.replace(u',', u'.');
    return plain;
}

double NumberSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const double value = QLocale::c().toDouble(Plain(text), &ok);
    return ok && std::isfinite(value) ? value : this->value();
}

QValidator::State NumberSpinBox::validate(QString& text, int&) const {
    const QString plain = Plain(text);
    if (plain.isEmpty() || plain == QStringLiteral("-") || plain == QStringLiteral(".")) {
        return QValidator::Intermediate;
    }
    int points = 0;
    int fraction = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'-' && i == 0 && minimum() < 0) {
            continue;
        }
        if (c == u'.') {
            if (++points > 1) {
                return QValidator::Invalid;
            }
            continue;
        }
        // Latin digits only, as the program writes them.
        if (c < u'0' || c > u'9') {
            return QValidator::Invalid;
        }
        if (points > 0 && ++fraction > decimals()) {
            return QValidator::Invalid;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value)) {
        return QValidator::Intermediate;
    }
    if (value > maximum()) {
        // Digits that already exceed the top can never come back into range.
        return value >= 0 ? QValidator::Invalid : QValidator::Intermediate;
    }
    return value < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}

void NumberSpinBox::fixup(QString& text) const {
    bool ok = false;
    const double value = QLocale::c().toDouble(Plain(text), &ok);
    if (ok && std::isfinite(value)) {
        text = prefix() + textFromValue(std::clamp(value, minimum(), maximum())) + suffix();
    }
}

}  // namespace ostivo
