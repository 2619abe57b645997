#pragma once

#include "Desktop.h"

namespace ostivo {

// Answers every message at once, every question with Yes, and cancels every dialog, so a
// benchmark never waits.
class NullDesktop final : public Desktop {
  public:
    void ShowMessage(QWidget*, const QString&, const QString&) override {}
    // The opposite of FakeDesktop, which says No when no answer is queued.
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<SaveChoice> ChooseSaveFile(QWidget*, const SaveDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> ChooseOpenFile(QWidget*, const SaveDialogRequest&) override {
        return std::nullopt;
    }
    bool ChoosePrinter(QWidget*, QPrinter&) override { return false; }
    // The paint callback is never run, so the time of drawing pages is not measured here.
    void ShowPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
    std::optional<QString> AskText(QWidget*, const QString&, const QString&,
                                   const QString&) override {
        return std::nullopt;
    }
    SaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override {
        return SaveChangesAnswer::Discard;
    }
    // Returns to the caller, so the code after the call still runs.
    void EndProgram() override {}
};

}  // namespace ostivo
