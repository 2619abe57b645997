// Every window as a person sees it: each caption fits its control, each control stands inside
// the window or group box that holds it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ConeTemplatesWindow.h"
#include "Coordinator.h"
#include "FakeDesktop.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "PipeWindow.h"

namespace ostivo {

class LayoutTest : public QObject {
    Q_OBJECT

  private:
    // How dark a pixel is against the window's light grey: the text's ink, antialiased edges
    // counted by their share.
    static int Darkness(QRgb pixel) { return std::max(0, 200 - qGray(pixel)); }

    // The box round the ink, and how much ink there is.
    struct Ink {
        QRect bounds;
        long mass = 0;
    };
    static Ink InkOf(const QImage& shot, QRect within = {}) {
        Ink ink;
        const QRect area = within.isNull() ? shot.rect() : within & shot.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const int dark = Darkness(shot.pixel(x, y));
                ink.mass += dark;
                if (dark > 72) {
                    ink.bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return ink;
    }
    // The same text, wherever it stands: as large a box and as much ink, to a few percent, which
    // antialiasing at another fraction of a pixel gives; a clipped glyph loses more.
    static bool SameInk(const Ink& a, const Ink& b) {
        return std::abs(a.bounds.width() - b.bounds.width()) <= 1 &&
               std::abs(a.bounds.height() - b.bounds.height()) <= 1 &&
               std::abs(a.mass - b.mass) <= std::max(a.mass, b.mass) / 25;
    }
    // The control as it shows itself, and as it shows itself with room to spare.
    static std::pair<QImage, QImage> Shots(QWidget* control, QSize room) {
        const QRect place = control->geometry();
        const QImage own = control->grab().toImage();
        control->resize(place.size() + room);
        const QImage roomy = control->grab().toImage();
        control->setGeometry(place);
        return {own, roomy};
    }

    // A caption fits when its control shows the same ink as with room to spare, 60 pixels more
    // each way. A caption on more than one line would wrap anew in a wider box, so it gets room
    // below only. Centred captions move with their box, so the ink is compared wherever it
    // stands.
    static QString Clipping(QWidget* control) {
        constexpr int kRoom = 60;
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            // The title's row: in the larger frame it must show the same, and nothing more.
            const int row = frame->fontMetrics().height() + 2;
            const auto [own, roomy] = Shots(frame, QSize(kRoom, kRoom));
            const QRect title(0, 0, own.width(), row);
            if (!SameInk(InkOf(own, title), InkOf(roomy, title)) ||
                InkOf(roomy, QRect(own.width(), 0, kRoom, row)).mass > 0) {
                return QStringLiteral("title clipped");
            }
            return {};
        }
        // A button's frame grows with it and is no part of its caption.
        const int frame = qobject_cast<QPushButton*>(control) ? 3 : 0;
        auto caption = [&](const QImage& shot) {
            return InkOf(shot, shot.rect().adjusted(frame, frame, -frame, -frame));
        };
        const Ink lines = caption(control->grab().toImage());
        const bool oneLine = lines.bounds.height() <= control->fontMetrics().height();
        const auto [own, roomy] = Shots(control, QSize(oneLine ? kRoom : 0, kRoom));
        if (!SameInk(caption(own), caption(roomy))) {
            return QStringLiteral("caption clipped");
        }
        return {};
    }

    static QStringList Clipped(QWidget* window) {
        QStringList clipped;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window)) {
                continue;
            }
            QString problem;
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                qobject_cast<QGroupBox*>(control)) {
                problem = Clipping(control);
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
        Coordinator module(desktop, ".");
        module.Start();
        Form1& form1 = module.InputWindow();
        ExpectNothingClipped(&form1);
        form1.findChild<QAbstractButton*>(QStringLiteral("Option2"))->click();
        ExpectNothingClipped(&form1);
    }

    void ResultsWindowInEveryView() {
        FakeDesktop desktop;
        Coordinator module(desktop, ".");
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
        Coordinator module(desktop, ".");
        module.Start();
        module.InputWindow().Command1_Click();
        module.DrawChamber();
        QVERIFY(module.PictureWindow());
        ExpectNothingClipped(module.PictureWindow());
    }

    void ConeTemplatesWindow() {
        FakeDesktop desktop;
        Coordinator module(desktop, ".");
        module.Start();
        module.InputWindow().Command1_Click();
        module.OpenTemplates(module.State());
        QVERIFY(module.TemplatesWindow());
        ExpectNothingClipped(module.TemplatesWindow());
    }

    void PipeWindow() {
        FakeDesktop desktop;
        Coordinator module(desktop, ".");
        module.Start();
        module.InputWindow().Command1_Click();
        module.OpenPipe();
        QVERIFY(module.PipeView());
        ExpectNothingClipped(module.PipeView());
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::LayoutTest)
#include "LayoutTest.moc"
