#pragma once

#include "Desktop.h"

namespace ostivo {

// The real desktop: Qt's message box and the platform's Save As dialog.
class QtDesktop final : public Desktop {
  public:
    void ShowMessage(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> ChooseSaveFile(QWidget* parent,
                                          const SaveDialogRequest& request) override;
    void EndProgram() override;
};

}  // namespace ostivo
