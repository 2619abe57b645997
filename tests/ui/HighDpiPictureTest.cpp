// The picture on a screen of two pixels to the point (run with QT_SCALE_FACTOR=2): the box shows
// a sharp drawing at the screen's resolution, and Save still writes the picture as it always
// has, one pixel to the point.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "Form3.h"
#include "PictureBox.h"
#include "Program.h"

namespace ostivo {

class HighDpiPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void TheBoxIsSharpAndTheBitmapAsEver() {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        Program program;
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        Form3* form3 = program.module->PictureWindow();
        QVERIFY(form3);
        PictureBox* box = form3->Picture1();
        QCOMPARE(box->devicePixelRatioF(), 2.0);
        const auto surfaces = box->Surfaces();
        QCOMPARE(surfaces.size(), std::size_t{2});
        const QImage& persistent = *surfaces[0];
        const QImage& sharp = *surfaces[1];
        QCOMPARE(persistent.size(), box->DrawingArea().size());
        QCOMPARE(sharp.size(), persistent.size() * 2);
        // The same drawing: where the persistent image is dark, so is the sharp one, twice as
        // far from the corner.
        int dark = 0, matched = 0;
        for (int y = 0; y < persistent.height(); ++y) {
            for (int x = 0; x < persistent.width(); ++x) {
                if (qGray(persistent.pixel(x, y)) < 100) {
                    ++dark;
                    bool near = false;
                    for (int dy = -1; dy <= 2 && !near; ++dy) {
                        for (int dx = -1; dx <= 2 && !near; ++dx) {
                            const QPoint p(2 * x + dx, 2 * y + dy);
                            near = sharp.rect().contains(p) && qGray(sharp.pixel(p)) < 160;
                        }
                    }
                    matched += near;
                }
            }
        }
        QVERIFY(dark > 500);
        QVERIFY2(matched >= dark * 95 / 100,
                 qPrintable(QStringLiteral("%1 of %2").arg(matched).arg(dark)));

        program.Click(program.In(form3, "Command2"));
        QImage saved;
        QVERIFY(saved.load(QStringLiteral("CHAMBER.BMP"), "BMP"));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), persistent);
        QDir::setCurrent(previous);
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::HighDpiPictureTest)
#include "HighDpiPictureTest.moc"
