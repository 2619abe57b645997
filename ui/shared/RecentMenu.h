#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace ostivo {

// The names the Open Recent menu gives design files: the file name, and where two files of the
// list share one, the fewest last folders of each one's path that tell it from the others, the
// home folder written "~": "engine.ostivo (…/a)" and "engine.ostivo (…/b)" for
// ~/pipes/a/engine.ostivo and ~/pipes/b/engine.ostivo, "engine.ostivo (~)" for one in the home
// folder itself.
QStringList RecentMenuNames(const QStringList& paths, const QString& home);

// Fills `menu` with an item per design file of `paths` (newest first, numbered, the whole path
// as its tool tip, `open` when chosen) and then Clear list (`clear`); greyed while the list is
// empty.
void FillRecentMenu(QMenu* menu, const QStringList& paths,
                    const std::function<void(const QString&)>& open,
                    const std::function<void()>& clear);

}  // namespace ostivo
