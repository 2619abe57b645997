/*
 * Takes a save from the proposed name to the written file. ProposedName supplies the name a dialog
 * starts with, AskSavePath asks and stores the answer in the request, and WriteAndTell writes the
 * bytes and reports a failure through the desktop. A request kept between saves carries the last
 * folder along in its fileName.
 */
#include "SaveFlow.h"

#include <QDir>
#include <QFileInfo>

#include "WholeFile.h"

namespace ostivo {

std::optional<SaveChoice> AskSavePath(Desktop& desktop, QWidget* parent, SaveDialogRequest& request,
                                      const QString& suffix) {
    auto choice = desktop.ChooseSaveFile(parent, request);
    if (!choice) {
        return std::nullopt;
    }
    // `suffix` is appended as it stands, so it must bring its own dot. A name like "pipe.v2"
    // already has a suffix and stays as typed.
    if (!suffix.isEmpty() && QFileInfo(choice->path).suffix().isEmpty()) {
        choice->path += suffix;
    }
    request.fileName = choice->path;
    return choice;
}

QString ProposedName(const SaveDialogRequest& request, const QString& designPath,
                     const QString& suffix) {
    QString name = QFileInfo(designPath).completeBaseName();
    if (name.isEmpty()) {
        name = QStringLiteral("Untitled");
    }
    // A bare name has no folder of its own ("." in QFileInfo's words).
    const auto folderOf = [](const QString& path) {
        const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
        return folder == QStringLiteral(".") ? QString() : folder;
    };
    // The folder last chosen goes before the design's: /out/a.txt with the design /d/pipe.ostivo
    // and the suffix ".txt" proposes /out/pipe.txt.
    QString folder = folderOf(request.fileName);
    if (folder.isEmpty()) {
        folder = folderOf(designPath);
    }
    return folder.isEmpty() ? name + suffix : QDir(folder).filePath(name + suffix);
}

void TellSaveFailure(Desktop& desktop, QWidget* parent, const QString& path, const QString& reason,
                     const QString& what) {
    desktop.ShowMessage(parent, SaveFailure(what, path, reason), kApplicationTitle);
}

bool WriteAndTell(Desktop& desktop, QWidget* parent, const QString& path, const QByteArray& bytes,
                  const QString& what) {
    // WriteWholeFile returns a reason only when it fails.
    if (const auto failure = WriteWholeFile(path, bytes)) {
        TellSaveFailure(desktop, parent, path, *failure, what);
        return false;
    }
    return true;
}

}  // namespace ostivo
