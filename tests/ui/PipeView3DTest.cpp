// The pipe window's 3D view on a real display (Xvfb, Mesa's software renderer): it shows the
// pipe, follows a new bend, looks from the side, from above and from the port, turns with the
// keys, and saves what it shows as a PNG image.
#include <dlfcn.h>
#include <link.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "PipeTableModel.h"
#include "PipeView3D.h"
#include "PipeWindow.h"
#include "Program.h"

namespace ostivo {

class PipeView3DTest : public QObject {
    Q_OBJECT

  private:
    // Keeps every library loaded by now (the scene's module, Qt's plugins, Mesa's driver) to the
    // end of the process, so that the leak checker at exit names the library a block came from
    // rather than the address of one already unloaded.
    static void KeepLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
                return 0;
            },
            nullptr);
    }
    // Opens the pipe window on its 3D page and waits for the scene.
    static PipeView3D* Open(Program& program) {
        program.Calculate();
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        PipeWindow* window = program.module->PipeView();
        auto* views = program.In<QTabWidget>(window, "Views");
        PipeView3D* page = window->View3D();
        views->setCurrentWidget(page);
        if (!QTest::qWaitFor(
                [&] { return page->Scene() != nullptr || !page->Problem().isEmpty(); })) {
            qFatal("the 3D page did not load its scene");
        }
        if (page->Scene() == nullptr) {
            qFatal("no scene: %s", qPrintable(page->Problem()));
        }
        page->Scene()->Grab();
        KeepLoaded();
        return page;
    }
    static QImage Grab(PipeView3D* page) {
        QTest::qWait(50);
        return page->Scene()->Grab().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels of the pipe's shaded blue (blue well above red, not the grey background or the
    // dark lines) in the middle third of the rows: where the side view puts the pipe.
    static int PipePixels(const QImage& image) {
        int count = 0;
        for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qBlue(c) > qRed(c) + 25 && qBlue(c) > 90) {
                    ++count;
                }
            }
        }
        return count;
    }
    // The share of pixels in which two images of one size differ.
    static double Differing(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) {
            return 1;
        }
        long long differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                differ += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
    }
    static void Press(PipeView3D* page, const char* name) {
        page->findChild<QPushButton*>(QLatin1String(name))->click();
    }

  private slots:
    void ShowsThePipeAndFollowsABend() {
        Program program;
        PipeView3D* page = Open(program);
        const QImage straight = Grab(page);
        QVERIFY(!straight.isNull());
        QVERIFY2(straight.width() > 200 && straight.height() > 150,
                 qPrintable(QStringLiteral("%1x%2").arg(straight.width()).arg(straight.height())));
        const int pipe = PipePixels(straight);
        // The side view of the straight pipe fills a good part of the middle band's width.
        QVERIFY2(pipe > straight.width() * 5, qPrintable(QString::number(pipe)));

        program.In<QPushButton>(program.module->PipeView(), "AddBend")->click();
        auto* bends = qobject_cast<PipeTableModel*>(
            program.In<QTableView>(program.module->PipeView(), "Bends")->model());
        QCOMPARE(bends->Rows(), 1);
        bends->setData(bends->index(0, PipeWindow::Angle), QStringLiteral("40"), Qt::EditRole);
        const QImage bent = Grab(page);
        QVERIFY2(Differing(straight, bent) > 0.01,
                 qPrintable(QString::number(Differing(straight, bent))));
        QVERIFY(PipePixels(bent) > 0);
    }

    void LooksFromTheSideFromAboveAndFromThePort() {
        Program program;
        PipeView3D* page = Open(program);
        program.In<QPushButton>(program.module->PipeView(), "AddBend")->click();
        auto* bends = qobject_cast<PipeTableModel*>(
            program.In<QTableView>(program.module->PipeView(), "Bends")->model());
        bends->setData(bends->index(0, PipeWindow::Angle), QStringLiteral("40"), Qt::EditRole);
        Press(page, "Side");
        const QImage side = Grab(page);
        Press(page, "Above");
        const QImage above = Grab(page);
        Press(page, "FromThePort");
        const QImage port = Grab(page);
        QVERIFY(Differing(side, above) > 0.01);
        QVERIFY(Differing(side, port) > 0.01);
        QVERIFY(Differing(above, port) > 0.01);
        // From the port the pipe is seen end on: its round outline is narrower than its side.
        QVERIFY(PipePixels(port) < PipePixels(side));
        Press(page, "Side");
        QCOMPARE(Grab(page), side);
    }

    void TurnsPansAndZoomsWithTheKeysAndTheMouse() {
        Program program;
        PipeView3D* page = Open(program);
        QWidget* scene = page->Scene()->Widget();
        const QImage before = Grab(page);
        struct Step {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Step& step : {Step{"orbit", Qt::Key_Left, Qt::NoModifier},
                                 Step{"pan", Qt::Key_Up, Qt::ShiftModifier},
                                 Step{"zoom", Qt::Key_Plus, Qt::NoModifier}}) {
            Press(page, "Side");
            QCOMPARE(Grab(page), before);
            scene->setFocus();
            QTest::keyClick(scene, step.key, step.modifiers);
            QVERIFY2(Differing(before, Grab(page)) > 0.005, step.what);
        }
        Press(page, "Side");
        const QPoint middle(scene->width() / 2, scene->height() / 2);
        QTest::mousePress(scene, Qt::LeftButton, {}, middle);
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(60, 20)),
                         QPointF(scene->mapToGlobal(middle + QPoint(60, 20))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scene, &move);
        QTest::mouseRelease(scene, Qt::LeftButton, {}, middle + QPoint(60, 20));
        QVERIFY2(Differing(before, Grab(page)) > 0.005, "drag");
    }

    void ExportPngSavesTheView() {
        Program program;
        PipeView3D* page = Open(program);
        const QImage shown = Grab(page);
        const QString path = QDir::current().filePath(QStringLiteral("view.png"));
        QFile::remove(path);
        program.desktop.saveAnswers.push_back(path);
        Press(page, "ExportPng");
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{1});
        QCOMPARE(program.desktop.saveRequests[0].filters,
                 QStringList{QStringLiteral("PNG image (*.png)")});
        // The design's name is proposed, as every save dialog does.
        QCOMPARE(QFileInfo(program.desktop.saveRequests[0].fileName).fileName(),
                 QStringLiteral("Untitled.png"));
        QImage saved(path, "PNG");
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), shown);
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::PipeView3DTest)
#include "PipeView3DTest.moc"
