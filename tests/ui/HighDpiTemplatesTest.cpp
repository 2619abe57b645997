// The templates window on a screen of two pixels to the point and 1600 x 1000 pixels (run with
// QT_SCALE_FACTOR=2): 800 x 500 points, less than the window is designed for. It opens within
// the screen's available area, with Print, the saves and Close on it, their captions whole.
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "Program.h"

namespace ostivo {

class HighDpiTemplatesTest : public QObject {
    Q_OBJECT

  private slots:
    void TheWindowFitsTheScreenWithItsButtons() {
        Program program;
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->devicePixelRatioF(), 2.0);
        const QRect available = window->screen()->availableGeometry();
        QCOMPARE(available.size(), QSize(800, 500));  // points, as the widgets count them
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())));
        for (const char* name : {"Print", "SavePdf", "SaveSvg", "SaveDxf", "Close"}) {
            auto* button = program.In<QPushButton>(window, name);
            QVERIFY2(button->isVisible(), name);
            const QRect onWindow(button->mapTo(window, QPoint(0, 0)), button->size());
            QVERIFY2(window->rect().contains(onWindow), name);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(available.contains(onScreen), name);
            QVERIFY2(button->width() >= button->sizeHint().width(), name);  // the caption whole
        }
        // The table keeps some rows in view and scrolls to the rest.
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        QVERIFY(table->viewport()->height() >= 2 * table->rowHeight(0));
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::HighDpiTemplatesTest)
#include "HighDpiTemplatesTest.moc"
