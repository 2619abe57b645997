#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace ostivo {

namespace {

const QString kKey = QStringLiteral("RecentDesigns");

QString Canonical(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

}  // namespace

QStringList RecentFiles::List() const {
    QStringList paths = QSettings().value(kKey).toStringList();
    paths.removeAll(QString());
    while (paths.size() > kMost) {
        paths.removeLast();
    }
    return paths;
}

void RecentFiles::Add(const QString& path) {
    const QString file = Canonical(path);
    QStringList paths = List();
    paths.removeAll(file);
    paths.prepend(file);
    while (paths.size() > kMost) {
        paths.removeLast();
    }
    Store(paths);
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = List();
    paths.removeAll(path);
    paths.removeAll(Canonical(path));
    Store(paths);
}

void RecentFiles::Clear() {
    Store({});
}

void RecentFiles::Store(const QStringList& paths) {
    QSettings settings;
    settings.setValue(kKey, paths);
    settings.sync();
}

}  // namespace ostivo
