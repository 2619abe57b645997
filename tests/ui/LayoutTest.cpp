// Every window as a person sees it: each caption fits its control, each control stands inside
// the window or group box that holds it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "CaptionLabel.h"
#include "Controls.h"
#include "FakeDesktop.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Module1.h"

namespace ostivo {

class LayoutTest : public QObject {
    Q_OBJECT

  private:
    static QStringList Clipped(QWidget* window) {
        QStringList clipped;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window)) {
                continue;
            }
            QString problem;
            const bool label = qobject_cast<QLabel*>(control) != nullptr;
            if (label || qobject_cast<QAbstractButton*>(control)) {
                if (CaptionWidth(control) > control->width()) {
                    problem = QStringLiteral("needs %1 px of width").arg(CaptionWidth(control));
                }
                if (CaptionHeight(control, control->width()) > control->height()) {
                    problem += QStringLiteral("needs %1 px of height")
                                   .arg(CaptionHeight(control, control->width()));
                }
                if (auto* caption = qobject_cast<CaptionLabel*>(control)) {
                    for (const QString& line : caption->Lines()) {
                        // A lone word wider than the label is caught above; a line that still
                        // holds a space could have been broken there.
                        if (caption->fontMetrics().horizontalAdvance(line) > caption->width() &&
                            !line.trimmed().isEmpty() && line.contains(QLatin1Char(' '))) {
                            problem +=
                                QStringLiteral(" line '%1' is wider than the label").arg(line);
                        }
                    }
                }
            } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
                if (frame->fontMetrics().horizontalAdvance(frame->title()) + 16 > frame->width()) {
                    problem = QStringLiteral("title too wide");
                }
            }
            QWidget* parent = control->parentWidget();
            if (parent && !parent->rect().contains(control->geometry())) {
                problem += QStringLiteral(" outside its parent");
            }
            if (!problem.isEmpty()) {
                clipped << control->objectName() + QStringLiteral(": ") + problem;
            }
        }
        return clipped;
    }

    static void ExpectNothingClipped(QWidget* window) {
        const QStringList clipped = Clipped(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

  private slots:
    void InputWindowWithEitherOption() {
        FakeDesktop desktop;
        Module1 module(desktop, ".");
        module.Start();
        Form1& form1 = module.InputWindow();
        ExpectNothingClipped(&form1);
        form1.findChild<QAbstractButton*>(QStringLiteral("Option2"))->click();
        ExpectNothingClipped(&form1);
    }

    void ResultsWindowInEveryView() {
        FakeDesktop desktop;
        Module1 module(desktop, ".");
        module.Start();
        module.InputWindow().Command1_Click();
        Form2& form2 = module.ResultsWindow();
        ExpectNothingClipped(&form2);
        form2.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        form2.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
        ExpectNothingClipped(&form2);
    }

    void PictureWindow() {
        FakeDesktop desktop;
        Module1 module(desktop, ".");
        module.Start();
        module.InputWindow().Command1_Click();
        module.DrawChamber();
        QVERIFY(module.PictureWindow());
        ExpectNothingClipped(module.PictureWindow());
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::LayoutTest)
#include "LayoutTest.moc"
