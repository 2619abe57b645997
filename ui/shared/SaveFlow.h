#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "Desktop.h"

class QWidget;

namespace ostivo {

// The Save As dialog for `request`; the chosen path, with `suffix` added when it has none (an
// empty one adds nothing), and the filter chosen. The request remembers the path for the next
// dialog. Nothing after a cancel.
std::optional<SaveChoice> AskSavePath(Desktop& desktop, QWidget* parent, SaveDialogRequest& request,
                                      const QString& suffix = {});

// The name a Save As dialog proposes for a file of the design at `designPath` (empty while it
// has none): the design's name ("Untitled" without a file) with `suffix`, in the folder last
// chosen in `request`, else in the design's own folder.
QString ProposedName(const SaveDialogRequest& request, const QString& designPath,
                     const QString& suffix);

// Writes `bytes` to `path` whole or not at all; a failure is told in a message box in the words
// of SaveFailure. True when the file was written.
bool WriteAndTell(Desktop& desktop, QWidget* parent, const QString& path, const QByteArray& bytes,
                  const QString& what = {});
// The same for a failure found otherwise (`reason`, in words).
void TellSaveFailure(Desktop& desktop, QWidget* parent, const QString& path, const QString& reason,
                     const QString& what = {});

}  // namespace ostivo
