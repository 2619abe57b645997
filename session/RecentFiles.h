#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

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

    RecentFiles();
    ~RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

  private:
    QSettings& Settings() const;
    void Store(const QStringList& paths);

    // Opened at the first use; Qt writes it out from the event loop and when it closes, so an
    // Open does not wait for the disk.
    mutable std::unique_ptr<QSettings> settings_;
};

}  // namespace ostivo
