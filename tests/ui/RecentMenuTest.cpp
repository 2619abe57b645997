// Open Recent: each design file told from the others of its name by its folder, and its whole
// path shown as the item's tool tip.
#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "DesignSession.h"
#include "Program.h"
#include "RecentFiles.h"
#include "RecentMenu.h"

namespace ostivo {

// Checks the naming rule by itself first, then the menu built on it. The table feeds lists of
// paths to RecentMenuNames with a fixed home folder, so those rows need no files on disk. The menu
// test saves three designs into a temporary folder, opens the menu by signal, and reads the items'
// order, names and tool tips before choosing one. The list of recent files outlives a single test,
// so it is emptied before each.
class RecentMenuTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test function and data row; a path left from an earlier one
    // would break the count of five items below.
    void init() { RecentFiles().Clear(); }

    void NamesTellFilesOfOneNameByTheirFolders_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("names");
        const QString dots = QString(QChar(0x2026));
        // The last folder, a or b, is enough to tell the two engines apart, so the folders before
        // it shrink to dots. The muffler has no namesake and gets no folder.
        QTest::newRow("two folders of one parent")
            << QStringList{"/home/u/pipes/a/engine.ostivo", "/home/u/pipes/b/engine.ostivo",
                           "/home/u/muffler.ostivo"}
            << QStringList{"engine.ostivo (" + dots + "/a)", "engine.ostivo (" + dots + "/b)",
                           "muffler.ostivo"};
        QTest::newRow("folders of the home folder")
            << QStringList{"/home/u/a/engine.ostivo", "/home/u/b/engine.ostivo"}
            << QStringList{"engine.ostivo (~/a)", "engine.ostivo (~/b)"};
        QTest::newRow("the home folder itself and the root")
            << QStringList{"/home/u/engine.ostivo", "/engine.ostivo", "/tmp/engine.ostivo"}
            << QStringList{"engine.ostivo (~)", "engine.ostivo (/)", "engine.ostivo (/tmp)"};
        // Both files lie in a folder x, so one folder name is not enough. Adding the next one
        // reaches the root in both paths, which leaves nothing to replace by dots.
        QTest::newRow("one folder name under two others")
            << QStringList{"/x/engine.ostivo", "/y/x/engine.ostivo"}
            << QStringList{"engine.ostivo (/x)", "engine.ostivo (/y/x)"};
        // The count of folders is chosen per file: c is shared by the first two, which need a/c
        // and b/c, while d is already unique for the third.
        QTest::newRow("as many folders as each one needs")
            << QStringList{"/p/a/c/e.ostivo", "/p/b/c/e.ostivo", "/p/b/d/e.ostivo"}
            << QStringList{"e.ostivo (" + dots + "/a/c)", "e.ostivo (" + dots + "/b/c)",
                           "e.ostivo (" + dots + "/d)"};
        // The text /home/u2 begins with /home/u, so the home folder must be matched by whole
        // folder names, not by leading characters.
        QTest::newRow("a home folder's namesake is not the home folder")
            << QStringList{"/home/u2/e.ostivo", "/home/u/e.ostivo"}
            << QStringList{"e.ostivo (" + dots + "/u2)", "e.ostivo (~)"};
        QTest::newRow("names apart by case do not clash")
            << QStringList{"/a/Engine.ostivo", "/b/engine.ostivo"}
            << QStringList{"Engine.ostivo", "engine.ostivo"};
        QTest::newRow("no clash") << QStringList{"/a/one.ostivo", "/b/two.ostivo"}
                                  << QStringList{"one.ostivo", "two.ostivo"};
    }
    void NamesTellFilesOfOneNameByTheirFolders() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, names);
        QCOMPARE(RecentMenuNames(paths, QStringLiteral("/home/u")), names);
    }

    void TheMenuTellsTwoDesignsOfOneNameAndShowsTheirPaths() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("a")));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("b")));
        Program program;
        const QString first = folder.filePath(QStringLiteral("a/engine.ostivo"));
        const QString second = folder.filePath(QStringLiteral("b/engine.ostivo"));
        const QString other = folder.filePath(QStringLiteral("b/muffler.ostivo"));
        // Saving puts a path into the recent list, newest first: saved as first, second, other,
        // they come out as items 3, 2 and 1.
        for (const QString& path : {first, second, other}) {
            program.desktop.saveAnswers = {path};
            QVERIFY(program.module->SaveDesignAs());
        }

        auto* file = program.In<QMenu>(&program.input(), "mnuFile");
        auto* recent = program.In<QMenu>(&program.input(), "mnuRecent");
        // Stands in for a person opening the File menu; the items are read after it.
        emit file->aboutToShow();
        const QList<QAction*> items = recent->actions();
        QCOMPARE(items.size(), 5);  // three files, the separator, Clear list
        const QString dots = QString(QChar(0x2026));
        QCOMPARE(items[0]->text(), QStringLiteral("&1 muffler.ostivo"));
        QCOMPARE(items[1]->text(), "&2 engine.ostivo (" + dots + "/b)");
        QCOMPARE(items[2]->text(), "&3 engine.ostivo (" + dots + "/a)");
        // The temporary folder may be reached through a symbolic link, so the expected path is
        // resolved before the comparison.
        QCOMPARE(items[1]->toolTip(),
                 QDir::toNativeSeparators(QFileInfo(second).canonicalFilePath()));
        QCOMPARE(items[2]->toolTip(),
                 QDir::toNativeSeparators(QFileInfo(first).canonicalFilePath()));

        // The tool tip shows when the pointer rests on the item.
        recent->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(recent));
        const QPoint at = recent->actionGeometry(items[2]).center();
        // The event is built by hand instead of waiting for a resting pointer. Its position lies
        // inside the third item, because the menu finds the action under that point.
        QHelpEvent rest(QEvent::ToolTip, at, recent->mapToGlobal(at));
        QApplication::sendEvent(recent, &rest);
        QTRY_COMPARE(QToolTip::text(), items[2]->toolTip());
        recent->hide();

        // Choosing the item opens that file.
        items[2]->trigger();
        QCOMPARE(program.module->DesignPath(), QFileInfo(first).canonicalFilePath());
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::RecentMenuTest)
#include "RecentMenuTest.moc"
