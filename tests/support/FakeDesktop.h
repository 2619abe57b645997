#pragma once

#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "Desktop.h"


namespace ostivo {

// Answers the program's message boxes and Save As dialogs at once, and records what they showed.
class FakeDesktop final : public Desktop {
  public:
    struct Message {
        QString text;
        QString title;
    };

    std::vector<Message> messages;
    std::vector<Message> questions;
    std::deque<bool> yesNoAnswers;  // the next questions' answers; none: No
    std::vector<SaveDialogRequest> saveRequests;
    std::deque<QString> saveAnswers;  // the next dialogs' answers; an empty one, or none: cancel
    std::optional<int> filterAnswer;  // the filter chosen with them; by default the one offered
    std::deque<QString> openAnswers;  // the next Open dialogs' answers; none: cancel
    std::vector<SaveDialogRequest> openRequests;
    std::function<bool(QPrinter&)> printerAnswer;  // sets the printer up; none: cancel
    int printDialogs = 0;
    int printPreviews = 0;
    QString previewFile;  // where a preview's pages are drawn, as PDF; empty: not drawn
    int endProgramCalls = 0;
    std::function<void()> whileMessageShown;           // runs while a message box would be open
    std::vector<QString> saveChangesQuestions;         // the names asked about
    std::deque<SaveChangesAnswer> saveChangesAnswers;  // the next answers; none: Discard
    std::vector<Message> textPrompts;                  // the prompts asked, with their titles
    std::deque<QString> textAnswers;                   // the next prompts' answers; none: cancel

    void ShowMessage(QWidget*, const QString& text, const QString& title) override {
        messages.push_back({text, title});
        if (whileMessageShown) {
            whileMessageShown();
        }
    }

    bool AskYesNo(QWidget*, const QString& text, const QString& title) override {
        questions.push_back({text, title});
        if (yesNoAnswers.empty()) {
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    std::optional<SaveChoice> ChooseSaveFile(QWidget*, const SaveDialogRequest& request) override {
        saveRequests.push_back(request);
        if (saveAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        if (answer.isEmpty()) {
            return std::nullopt;
        }
        return SaveChoice{answer, filterAnswer.value_or(request.selectedFilter)};
    }

    std::optional<QString> ChooseOpenFile(QWidget*, const SaveDialogRequest& request) override {
        openRequests.push_back(request);
        if (openAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    }

    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        ++printDialogs;
        return printerAnswer && printerAnswer(printer);
    }

    void ShowPrintPreview(QWidget*, QPrinter& printer,
                          const std::function<void(QPrinter&)>& paint) override {
        ++printPreviews;
        if (!previewFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(previewFile);
            paint(printer);
        }
    }

    std::optional<QString> AskText(QWidget*, const QString& prompt, const QString& title,
                                   const QString&) override {
        textPrompts.push_back({prompt, title});
        if (textAnswers.empty()) {
            return std::nullopt;
        }
        const QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    SaveChangesAnswer AskSaveChanges(QWidget*, const QString& name) override {
        saveChangesQuestions.push_back(name);
        if (saveChangesAnswers.empty()) {
            return SaveChangesAnswer::Discard;
        }
        const SaveChangesAnswer answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return answer;
    }

    void EndProgram() override { ++endProgramCalls; }
};

}  // namespace ostivo
