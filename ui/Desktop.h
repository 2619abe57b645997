#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ostivo {

// What a Save As dialog is asked to show.
struct SaveDialogRequest {
    QStringList filters;     // "Description (pattern)" entries, in order
    int selectedFilter = 0;  // index into filters, from 0
    QString fileName;        // the name the file-name box starts with
};

// The parts of the desktop that stop and wait for the user, or end the program. The windows
// reach them only through this interface, so tests can answer a dialog without a person.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // A modal message box with an OK button only and no icon.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& title) = 0;

    // The standard Save As dialog; the chosen path unchanged, or nothing after a cancel.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent,
                                                  const SaveDialogRequest& request) = 0;

    // Ends the process's event loop; nothing is asked and nothing is saved.
    virtual void EndProgram() = 0;
};

// The title of every message box that has no title of its own.
inline const QString kApplicationTitle = QStringLiteral("Ostivo");

}  // namespace ostivo
