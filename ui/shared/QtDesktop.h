/*
 * Declares the Desktop that shows real Qt dialogs. It holds no data, so one object can serve
 * several windows and its methods need no order among themselves. They create widgets, so they
 * must be called on the GUI thread while a QApplication exists.
 */
#pragma once

#include "Desktop.h"

namespace ostivo {

// The real desktop: Qt's message box and the platform's Save As dialog.
class QtDesktop final : public Desktop {
  public:
    void ShowMessage(QWidget* parent, const QString& text, const QString& title) override;
    bool AskYesNo(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<SaveChoice> ChooseSaveFile(QWidget* parent,
                                             const SaveDialogRequest& request) override;
    std::optional<QString> ChooseOpenFile(QWidget* parent,
                                          const SaveDialogRequest& request) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    // `paint` is called only while this call runs, so it may refer to the caller's locals.
    void ShowPrintPreview(QWidget* parent, QPrinter& printer,
                          const std::function<void(QPrinter&)>& paint) override;
    std::optional<QString> AskText(QWidget* parent, const QString& prompt, const QString& title,
                                   const QString& text) override;
    SaveChangesAnswer AskSaveChanges(QWidget* parent, const QString& name) override;
    void EndProgram() override;
};

}  // namespace ostivo
