/*
 * Puts the desktop's questions to the user through Qt's dialogs. Each dialog method waits until
 * the user has answered, then turns Qt's result into a bool, an optional or an enum. The dialogs
 * live only as long as the call, and nothing is remembered between calls. Timers and other events
 * can still run while a dialog is open, so a caller's state may have changed on return.
 */
#include "QtDesktop.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace ostivo {

void QtDesktop::ShowMessage(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDesktop::AskYesNo(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box or pressing Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<SaveChoice> QtDesktop::ChooseSaveFile(QWidget* parent,
                                                    const SaveDialogRequest& request) {
    // An index outside the list gives an empty string here, which leaves the first choice of
    // filter to the dialog.
    QString selected = request.filters.value(request.selectedFilter);
    // No title, no folder of our own, no default suffix; the report replaces an existing file
    // without a question, as its users expect from this program.
    const QString path = QFileDialog::getSaveFileName(
        parent, QString(), request.fileName, request.filters.join(QStringLiteral(";;")), &selected,
        request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The dialog hands back the filter's text, so its index is looked up; a text that is not in
    // the list gives -1, which becomes 0.
    return SaveChoice{path, std::max(0, static_cast<int>(request.filters.indexOf(selected)))};
}

std::optional<QString> QtDesktop::ChooseOpenFile(QWidget* parent,
                                                 const SaveDialogRequest& request) {
    QString selected = request.filters.value(request.selectedFilter);
    // The filter the user ends on is written to `selected` but goes no further: only the path is
    // returned.
    const QString path = QFileDialog::getOpenFileName(
        parent, QString(), request.fileName, request.filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> QtDesktop::AskText(QWidget* parent, const QString& prompt,
                                          const QString& title, const QString& text) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &accepted);
    // The flag tells an empty text confirmed with OK from a cancel, as getText returns an empty
    // string for both.
    return accepted ? std::optional<QString>(answer) : std::nullopt;
}

bool QtDesktop::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::ShowPrintPreview(QWidget* parent, QPrinter& printer,
                                 const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview can ask for its pages several times while exec() runs. Holding `paint` by
    // reference works because the connection goes with the dialog, before this method returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* shown) { paint(*shown); });
    dialog.exec();
}

SaveChangesAnswer QtDesktop::AskSaveChanges(QWidget* parent, const QString& name) {
    QMessageBox box(QMessageBox::Warning, kApplicationTitle,
                    QStringLiteral("Save changes to %1?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the closing of the box end in the default case, so changes are given up only
    // after an explicit Discard.
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChangesAnswer::Save;
        case QMessageBox::Discard:
            return SaveChangesAnswer::Discard;
        default:
            return SaveChangesAnswer::Cancel;
    }
}

void QtDesktop::EndProgram() {
    // Only asks the event loop to leave with code 0: the call returns, and the caller's remaining
    // code still runs.
    QCoreApplication::exit(0);
}

}  // namespace ostivo
