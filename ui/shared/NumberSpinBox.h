#pragma once

#include <QDoubleSpinBox>
#include <QString>

namespace ostivo {

// A spin box for millimetres that writes and reads its numbers as every other field of the
// program does: Latin digits and the program's decimal separator, whatever the user's locale
// would show ("1٫00 mm" under Persian, never "۱٫۰۰"). The separator typed may also be a point or
// a comma.
class NumberSpinBox final : public QDoubleSpinBox {
    Q_OBJECT

  public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    void SetSeparator(const QString& separator);
    const QString& Separator() const { return separator_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

  private:
    // The number of `text` without prefix, suffix and spaces, written with a point.
    QString Plain(const QString& text) const;

    QString separator_ = QStringLiteral(".");
};

}  // namespace ostivo
