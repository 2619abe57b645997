#include "QtDesktop.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace ostivo {

void QtDesktop::ShowMessage(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<SaveChoice> QtDesktop::ChooseSaveFile(QWidget* parent,
                                                    const SaveDialogRequest& request) {
    QString selected = request.filters.value(request.selectedFilter);
    // No title, no folder of our own, no default suffix; an existing file is replaced without a
    // question, as the report's users expect from this program.
    const QString path = QFileDialog::getSaveFileName(parent, QString(), request.fileName,
                                                      request.filters.join(QStringLiteral(";;")),
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return SaveChoice{path, std::max(0, static_cast<int>(request.filters.indexOf(selected)))};
}

bool QtDesktop::ChoosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::EndProgram() {
    QCoreApplication::exit(0);
}

}  // namespace ostivo
