#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace ostivo {

namespace {

template <typename Write>
std::optional<QString> WriteWhole(const QString& path, Write write) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return QSaveFile::tr("Filename refers to a directory");
    }
    if (info.exists() && !info.isFile()) {
        // A device or a pipe (/dev/null, a FIFO, /dev/stdout): written as it stands, since a
        // temporary file renamed onto it would put a plain file in its place.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly) || !write(device) || !device.flush()) {
            return device.errorString();
        }
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // Flushed here, not left to commit(): commit does not report a failure of its own flush,
    // and a file cut short by a full disk would take the target's place.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return WriteWhole(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

std::optional<QString> SaveBitmap(const QImage& image, const QString& path) {
    return WriteWhole(path, [&](QIODevice& file) { return image.save(&file, "BMP"); });
}

QString SaveFailure(const QString& what, const QString& path, const QString& reason) {
    const QString shown = QDir::toNativeSeparators(path);
    return what.isEmpty()
               ? QStringLiteral("%1 could not be saved: %2").arg(shown, reason)
               : QStringLiteral("%1 could not be saved to %2: %3").arg(what, shown, reason);
}

}  // namespace ostivo
