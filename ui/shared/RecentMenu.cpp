/*
 * Builds the Open Recent menu and the names shown in it. RecentMenuNames splits each path into
 * folders, then seeks for each file with namesakes the shortest run of last folders that sets it
 * apart. FillRecentMenu empties the menu and builds it anew from those names, tying each item to
 * its path. The items hold copies of the paths, so a changed list needs another filling.
 */
#include "RecentMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <vector>

namespace ostivo {

namespace {

// The folders of a file's path, the home folder as one "~" and the root as an empty first one.
QStringList Folders(const QString& path, const QString& home) {
    QString folder = QFileInfo(path).path();
    const QString homeFolder = QDir::cleanPath(home);
    // The slash after the home folder keeps /home/u from matching /home/user2. A home of "/" is
    // not shortened, or every absolute path would begin with "~".
    if (!homeFolder.isEmpty() && homeFolder != QStringLiteral("/") &&
        (folder == homeFolder || folder.startsWith(homeFolder + QLatin1Char('/')))) {
        folder.replace(0, homeFolder.size(), QStringLiteral("~"));
    }
    return folder.split(QLatin1Char('/'));
}

// The last `count` folders, written whole where in front of them stands at most the root or
// the home folder, else after an ellipsis.
QString Tail(const QStringList& folders, qsizetype count) {
    const qsizetype front = folders.size() - count;
    // For ~/pipes/a the folders are "~", "pipes" and "a": a count of 1 leaves two in front and
    // gives "…/a", a count of 2 leaves only "~" and gives "~/pipes/a".
    if (front <= 0 || (front == 1 && (folders[0].isEmpty() || folders[0] == QStringLiteral("~")))) {
        const QString whole = folders.join(QLatin1Char('/'));
        return whole.isEmpty() ? QStringLiteral("/") : whole;
    }
    return QString(QChar(0x2026)) + QLatin1Char('/') + folders.mid(front).join(QLatin1Char('/'));
}

QString LastFolders(const QStringList& folders, qsizetype count) {
    // A path with fewer than `count` folders is taken whole, so a short path can still be compared
    // with a deeper one.
    return folders.mid(std::max<qsizetype>(0, folders.size() - count)).join(QLatin1Char('/'));
}

}  // namespace

QStringList RecentMenuNames(const QStringList& paths, const QString& home) {
    QStringList names;
    std::vector<QStringList> folders;
    for (const QString& path : paths) {
        names << QFileInfo(path).fileName();
        folders.push_back(Folders(path, home));
    }
    // The comparison below reads `names`, which stays bare; folders added to `shown` therefore
    // never hide a namesake from a later file.
    QStringList shown = names;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        std::vector<qsizetype> namesakes;
        for (qsizetype j = 0; j < paths.size(); ++j) {
            if (j != i && names[j] == names[i]) {
                namesakes.push_back(j);
            }
        }
        if (namesakes.empty()) {
            continue;
        }
        const QStringList& mine = folders[static_cast<std::size_t>(i)];
        qsizetype count = 1;
        // For /x/a/b/f and /x/c/b/f, one folder gives "b" twice, and two give "a/b" against "c/b",
        // which ends the search. If no shorter tail differs, as when a path is listed twice,
        // `count` reaches the full size and the whole folder is shown.
        for (; count < mine.size(); ++count) {
            const QString tail = LastFolders(mine, count);
            const bool told = std::none_of(namesakes.begin(), namesakes.end(), [&](qsizetype j) {
                return LastFolders(folders[static_cast<std::size_t>(j)], count) == tail;
            });
            if (told) {
                break;
            }
        }
        shown[i] +=
            QStringLiteral(" (") + QDir::toNativeSeparators(Tail(mine, count)) + QLatin1Char(')');
    }
    return shown;
}

void FillRecentMenu(QMenu* menu, const QStringList& paths,
                    const std::function<void(const QString&)>& open,
                    const std::function<void()>& clear) {
    // Deletes the menu's own actions of the last filling together with their connections, so a
    // second filling leaves no doubles.
    menu->clear();
    // A menu shows its items' tool tips only when asked to.
    menu->setToolTipsVisible(true);
    const QStringList names = RecentMenuNames(paths, QDir::homePath());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // The number becomes the item's access key, and an ampersand in the name is doubled to
        // show as itself: "a&b" turns into "&1 a&&b". The name goes in last, so a "%1" inside it
        // is not taken for a placeholder.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(names[i]).replace(QLatin1Char('&'), QLatin1String("&&"))));
        item->setToolTip(QDir::toNativeSeparators(path));
        // `open` and `path` are captured by copy because the action outlives this call and its
        // arguments.
        QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
    }
    if (!paths.isEmpty()) {
        menu->addSeparator();
    }
    QAction* clearList = menu->addAction(QStringLiteral("&Clear list"));
    clearList->setObjectName(QStringLiteral("mnuClearRecent"));
    clearList->setEnabled(!paths.isEmpty());
    QObject::connect(clearList, &QAction::triggered, menu, [clear] { clear(); });
    menu->setEnabled(!paths.isEmpty());
}

}  // namespace ostivo
