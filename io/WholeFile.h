#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QImage;

namespace ostivo {

// Files written whole or not at all: the data go to a temporary file in the target's folder,
// which takes the target's place only once everything was written and flushed. An existing file
// is either replaced whole or left as it was; a device or a pipe is written to as it stands. On
// failure the result is the system's reason.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// How a failed save reads, wherever it is told: "WHAT could not be saved to PATH: REASON" for a
// file named by what it holds ("The results"), "PATH could not be saved: REASON" when `what` is
// empty.
QString SaveFailure(const QString& what, const QString& path, const QString& reason);

// The image as a Windows bitmap, written whole in the same way.
std::optional<QString> SaveBitmap(const QImage& image, const QString& path);

}  // namespace ostivo
