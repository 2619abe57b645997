#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace ostivo {

// What a Save As dialog is asked to show.
struct SaveDialogRequest {
    QStringList filters;            // "Description (pattern)" entries, in order
    int selectedFilter = 0;         // index into filters, from 0
    QString fileName;               // the name the file-name box starts with
    bool confirmOverwrite = false;  // ask before an existing file is replaced
};

// What the user chose in a Save As dialog.
struct SaveChoice {
    QString path;            // unchanged, as the dialog returned it
    int selectedFilter = 0;  // index into the request's filters
};

// The answers to "Save changes to NAME?".
enum class SaveChangesAnswer { Save, Discard, Cancel };

// The parts of the desktop that stop and wait for the user, or end the program. The windows
// reach them only through this interface, so tests can answer a dialog without a person.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // A modal message box with an OK button only and no icon.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& title) = 0;

    // A modal question with Yes and No buttons, No the default; true after Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& title) = 0;

    // The standard Save As dialog; the chosen path and filter, or nothing after a cancel.
    virtual std::optional<SaveChoice> ChooseSaveFile(QWidget* parent,
                                                     const SaveDialogRequest& request) = 0;

    // The standard Open dialog; the chosen path, or nothing after a cancel.
    virtual std::optional<QString> ChooseOpenFile(QWidget* parent,
                                                  const SaveDialogRequest& request) = 0;

    // The system's print dialog for `printer`, which it sets up as the user chooses; false
    // after a cancel.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;

    // Qt's print preview of `printer`, whose pages `paint` draws each time the preview asks for
    // them; the user may print from it. Returns when it is closed.
    virtual void ShowPrintPreview(QWidget* parent, QPrinter& printer,
                                  const std::function<void(QPrinter&)>& paint) = 0;

    // A modal prompt for one line of text, starting with `text`, with OK and Cancel; the text
    // as the user left it, or nothing after a cancel.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& text) = 0;

    // Asks "Save changes to NAME?" with Save, Discard and Cancel.
    virtual SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& name) = 0;

    // Ends the process's event loop; nothing is asked and nothing is saved.
    virtual void EndProgram() = 0;
};

// The title of every message box that has no title of its own.
inline const QString kApplicationTitle = QStringLiteral("Ostivo");

}  // namespace ostivo
