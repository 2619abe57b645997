/*
 * Keeps the list of recent designs in the user's settings. Add and Remove read the stored list
 * through List, change the copy and write it back whole through Store, so no second list in memory
 * can fall out of step.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace ostivo {

namespace {

const QString kKey = QStringLiteral("RecentDesigns");

QString Canonical(const QString& path) {
    // canonicalFilePath() resolves links but is empty for a missing file, hence the absolute path
    // as fallback.
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

}  // namespace

RecentFiles::RecentFiles() = default;
RecentFiles::~RecentFiles() = default;

QSettings& RecentFiles::Settings() const {
    if (!settings_) {
        settings_ = std::make_unique<QSettings>();
    }
    return *settings_;
}

QStringList RecentFiles::List() const {
    QStringList paths = Settings().value(kKey).toStringList();
    paths.removeAll(QString());
    // Also trims a stored list that is longer than kMost.
    while (paths.size() > kMost) {
        paths.removeLast();
    }
    return paths;
}

void RecentFiles::Add(const QString& path) {
    const QString file = Canonical(path);
    QStringList paths = List();
    // Removing before prepending moves a known file to the front without a duplicate.
    paths.removeAll(file);
    paths.prepend(file);
    while (paths.size() > kMost) {
        paths.removeLast();
    }
    Store(paths);
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = List();
    // A file that is gone may no longer resolve to its stored path, so the path as given is
    // removed too.
    paths.removeAll(path);
    paths.removeAll(Canonical(path));
    Store(paths);
}

void RecentFiles::Clear() {
    Store({});
}

void RecentFiles::Store(const QStringList& paths) {
    Settings().setValue(kKey, paths);
}

}  // namespace ostivo
