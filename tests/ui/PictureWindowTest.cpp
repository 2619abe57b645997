// "Show me the pipe": the picture window, its drawing and its bitmap.
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "Form3.h"
#include "PictureBox.h"
#include "Program.h"
#include "Twips.h"

namespace ostivo {

namespace {

// The threshold is the middle of the 0 to 255 grey range: black gives 0 and white 255, so a
// blended edge pixel counts as dark only when it is nearer to black.
bool Dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Whether a dark pixel lies within one pixel of `at`.
bool DarkNear(const QImage& image, QPointF at) {
    // toPoint() rounds to the nearest pixel, so the computed edge and the painted one can differ
    // by a pixel. The 3 by 3 search absorbs that.
    const QPoint centre = at.toPoint();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            // The bounds test has to come first: a point on the image's border has neighbours
            // outside it, and pixel() is not valid there.
            if (image.rect().contains(p) && Dark(image.pixel(p))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Each test builds its own Program and works it through clicks and typed fields, then looks at the
// window, the messages collected by the desktop, or CHAMBER.BMP. The bitmap goes to the current
// directory, which belongs to the whole process, so init() moves it to a temporary folder and
// cleanup() moves it back.
class PictureWindowTest : public QObject {
    Q_OBJECT

  private:
    // Replaced in init(), which deletes the folder of the test before. By then cleanup() has
    // already left that folder.
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;

    void ShowMeThePipe(Program& program) {
        program.Click(program.In(&program.results(), "Command3"));
    }
    // Needs an open picture window, as the button is looked up inside it. ShowMeThePipe() has to
    // come first.
    void SavePicture(Program& program) {
        program.Click(program.In(program.module->PictureWindow(), "Command2"));
    }
    // Worked out at each call, so it follows a test that changes the current directory.
    static QString BitmapPath() { return QDir::current().filePath(QStringLiteral("CHAMBER.BMP")); }

  private slots:
    void init() {
        previousFolder_ = QDir::currentPath();
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(QDir::setCurrent(folder_->path()));
    }
    // Qt Test runs this after a failed test too, so a test that stops while in /proc does not pass
    // that directory on to the next.
    void cleanup() { QDir::setCurrent(previousFolder_); }

    void TheWindowIsSizedFromTheScreen() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        Form3* form3 = program.module->PictureWindow();
        QVERIFY(form3 && form3->isVisible());
        QCOMPARE(form3->windowTitle(), QStringLiteral("Picture"));
        // The offscreen screen is 800 pixels, 12000 twips: window 9600, box 9300 twips.
        QCOMPARE(form3->screen()->geometry().width(), 800);
        // 12000 twips on 800 pixels make 15 twips to the pixel, so the window is 9600 / 15 = 640
        // pixels wide.
        QCOMPARE(form3->width(), 9600 / kTwipsPerPixel);
        PictureBox* box = form3->Picture1();
        // In pixels the box is 9300 / 15 = 620 wide and 3615 / 15 = 241 high, with its corner at
        // (8, 40).
        QCOMPARE(box->geometry(), QRect(Px(120), Px(600), 9300 / kTwipsPerPixel, Px(3615)));
        QCOMPARE(box->Image().size(), box->DrawingArea().size());
        QCOMPARE(program.In(form3, "Command1")->geometry(), TwipsRect(120, 120, 855, 375));
        QVERIFY(program.desktop.messages.empty());
    }

    void SaveWritesTheWholeDrawingAsABitmap() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        Form3* form3 = program.module->PictureWindow();
        form3->move(-2000, -2000);  // off the screen: the file is still complete
        SavePicture(program);
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].text,
                 QStringLiteral("Choose OK to save the graphics from this form to a bitmap file "
                                "named CHAMBER.BMP."));
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));

        QImage saved;
        QVERIFY(saved.load(BitmapPath(), "BMP"));
        const QImage& drawn = form3->Picture1()->Image();
        QCOMPARE(saved.size(), drawn.size());
        // Images in different pixel formats do not compare equal, and the BMP reader chooses its
        // own, so the loaded image is converted before the comparison.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), drawn);
        QCOMPARE(saved.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(saved.pixel(saved.width() - 1, saved.height() - 1), qRgb(255, 255, 255));

        // Dark along the outline's top and bottom edges, half-way along every section. Where
        // they lie is worked out here from the design: the box is 1.3 Lt wide in millimetres
        // and as many down as keep the axes alike (its 3615 twips in 9300), the header's bottom
        // edge on the middle line, each diameter change shared half above and half below.
        const DesignState& s = program.module->State();
        // Both scales are rounded to single precision. For an Lt of 1000 the box would be 1300 mm
        // wide and 1300 * 3615 / 9300, about 505.3 mm, high.
        const float scaleWidth = static_cast<float>(1.3 * s.Lt);
        const float scaleHeight = static_cast<float>(scaleWidth * (3615.0 / 9300.0));
        const double yc = scaleHeight / 2;
        const double lengths[] = {s.L01, s.L12, s.L23, s.L34, s.L45, s.L56, s.L67};
        // Seven sections have eight ends, so this list is one longer than the lengths. A repeated
        // diameter marks a section with parallel sides: L01 at D1, L45 at D4 and L67 at D5.
        const double diameters[] = {s.D1, s.D1, s.D2, s.D3, s.D4, s.D4, s.D5, s.D5};
        auto pixel = [&](double x, double y) {
            return QPointF(x * saved.width() / scaleWidth, y * saved.height() / scaleHeight);
        };
        double x = 0;
        // y grows downwards, so starting D1 above the middle puts the header's bottom edge exactly
        // on it.
        double top = yc - s.D1;
        for (int k = 0; k < 7; ++k) {
            const double nextX = x + lengths[k];
            // With a change from 40 to 60 the top moves up by 10 and the bottom, at top + 60,
            // moves down by 10, which keeps the axis level.
            const double nextTop = top - (diameters[k + 1] - diameters[k]) / 2;
            const double midX = (x + nextX) / 2;
            const double midTop = (top + nextTop) / 2;
            const double midBottom = (top + diameters[k] + nextTop + diameters[k + 1]) / 2;
            QVERIFY2(DarkNear(saved, pixel(midX, midTop)), qPrintable(QString::number(k)));
            QVERIFY2(DarkNear(saved, pixel(midX, midBottom)), qPrintable(QString::number(k)));
            const double inside = (midTop + midBottom) / 2;
            // The point on the axis must stay light, so a shape filled in solid would not pass for
            // an outline.
            QVERIFY(!Dark(saved.pixel(pixel(midX, inside).toPoint())));
            x = nextX;
            top = nextTop;
        }
    }

    void SaveReplacesTheFileAndKeepsTheOldPictureUntilItIsDrawnAgain() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        QFile old(BitmapPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The file starts with bytes no BMP reader accepts, so the load below succeeds only if the
        // save really replaced them.
        old.write("not a bitmap");
        old.close();
        SavePicture(program);
        QImage first;
        QVERIFY(first.load(BitmapPath(), "BMP"));

        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();  // the design changes, the open picture does not
        SavePicture(program);
        QImage second;
        QVERIFY(second.load(BitmapPath(), "BMP"));
        // Equality here shows that the save takes the picture held by the box and does not draw
        // the current design afresh.
        QCOMPARE(second, first);

        ShowMeThePipe(program);
        SavePicture(program);
        QImage third;
        QVERIFY(third.load(BitmapPath(), "BMP"));
        QVERIFY(third != first);
    }

    void DrawingTwiceLeavesOnePicture() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        // Held by value: QImage shares its pixels until one side is written to, so this copy keeps
        // the first drawing when the box is drawn again.
        const QImage once = program.module->PictureWindow()->Picture1()->Image();
        ShowMeThePipe(program);
        QCOMPARE(program.module->PictureWindow()->Picture1()->Image(), once);
    }

    void CloseDiscardsTheWindowAndTheNextDrawingOpensANewOne() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        // A QPointer turns null when its object is destroyed, which lets the test look at the
        // window after the close without touching freed memory.
        QPointer<Form3> first = program.module->PictureWindow();
        const QImage drawn = first->Picture1()->Image();
        program.Click(program.In(first, "Command1"));
        QVERIFY(program.module->PictureWindow() == nullptr);
        QVERIFY(!first || !first->isVisible());
        // The window may outlive the click and be deleted from the event loop, so this waits while
        // events are processed.
        QTRY_VERIFY(first.isNull());

        ShowMeThePipe(program);
        Form3* second = program.module->PictureWindow();
        QVERIFY(second && second->isVisible());
        QCOMPARE(second->Picture1()->Image(), drawn);
    }

    void CloseWhileTheDrawingWaitsForEventsStopsIt() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        QPointer<Form3> window = program.module->PictureWindow();
        const QImage before = window->Picture1()->Image();
        QImage atClose;
        // Runs in the drawing's first pass over pending events, after the outline.
        QTimer::singleShot(0, window, [&] {
            atClose = window->Picture1()->Image();
            window->Command1_Click();
        });
        program.module->DrawChamber();
        QVERIFY(program.module->PictureWindow() == nullptr);
        QVERIFY(!atClose.isNull());
        QVERIFY(atClose != before);  // the outline without its texts
        // The window may already be deleted at this point, and its picture can be compared only
        // while it exists.
        if (window) {
            QCOMPARE(window->Picture1()->Image(), atClose);  // nothing drawn after the close
        }
        QTRY_VERIFY(window.isNull());
        ShowMeThePipe(program);
        // A drawing cut short must leave nothing behind that spoils the next one, which has to be
        // complete again, texts included.
        QCOMPARE(program.module->PictureWindow()->Picture1()->Image(), before);
    }

    void ABitmapThatCannotBeWrittenIsTold() {
        Program program;
        program.Calculate();
        ShowMeThePipe(program);
        const QImage drawn = program.module->PictureWindow()->Picture1()->Image();
        // /proc accepts no new files, not even from root, so the write fails whoever runs the
        // test.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        SavePicture(program);
        // The first message is the announcement that comes before each save, the second the
        // failure.
        QCOMPARE(program.desktop.messages.size(), std::size_t{2});
        const QString told = program.desktop.messages[1].text;
        QVERIFY2(told.startsWith(QStringLiteral("/proc/CHAMBER.BMP could not be saved: ")),
                 qPrintable(told));
        QCOMPARE(program.desktop.messages[1].title, QStringLiteral("Ostivo"));
        QVERIFY(program.module->PictureWindow()->isVisible());
        QCOMPARE(program.module->PictureWindow()->Picture1()->Image(), drawn);
    }

    void NoTunedLengthNoDrawing() {
        Program program;
        program.StartEditMode();
        program.Click(program.ResultField("Text16"));
        program.TypeOver(program.ResultField("Text16"), QStringLiteral("0"));
        // The edited field reaches the state at once, without a calculation, so the drawing meets
        // a length of exactly zero.
        QCOMPARE(program.module->State().Lt, 0.0);
        ShowMeThePipe(program);
        QVERIFY(program.module->PictureWindow() == nullptr);
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
        QVERIFY(program.desktop.messages[0].text.contains(QStringLiteral("tuned length Lt is 0")));
    }

    void ATunedLengthWhoseScaleRoundsToZeroIsToldAsOneOfZero() {
        Program program;
        program.StartEditMode();
        program.Click(program.ResultField("Text16"));
        // The smallest single-precision number is about 1.4e-45. 1.3 * 1e-46 is less than half of
        // that and rounds to zero as a float, while the double stays above zero, so a test of Lt >
        // 0 alone would let it through.
        program.TypeOver(program.ResultField("Text16"), QStringLiteral("1e-46"));
        QVERIFY(program.module->State().Lt > 0);
        ShowMeThePipe(program);
        QVERIFY(program.module->PictureWindow() == nullptr);
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
        QCOMPARE(program.desktop.messages[0].text,
                 QStringLiteral("The chamber cannot be drawn: the tuned length Lt is 1E-46, too "
                                "small for a drawing to scale."));
    }
};

}  // namespace ostivo

// The test class is declared in this source file, so its moc output has to be included below or
// the members that Q_OBJECT declares would be undefined.
QTEST_MAIN(ostivo::PictureWindowTest)
#include "PictureWindowTest.moc"
