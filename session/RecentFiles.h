#pragma once

#include <QString>
#include <QStringList>

namespace ostivo {

// The design files last opened or saved, newest first, kept in the user's settings: the one
// thing the program keeps by itself between runs.
class RecentFiles {
  public:
    static constexpr int kMost = 8;

    QStringList List() const;
    // Puts `path` first, once, and forgets the oldest beyond kMost.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

  private:
    void Store(const QStringList& paths);
};

}  // namespace ostivo
