/*
 * Shows the manual as HTML in a top-level window of its own, and ShowManual keeps to one such
 * window per owner by looking for an existing child before it makes another.
 */
#include "ManualWindow.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ChamberIcon.h"
#include "ManualPage.h"

namespace ostivo {

ManualWindow::ManualWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Manual"));
    setWindowTitle(QStringLiteral("Ostivo manual"));
    setWindowIcon(ChamberIcon());
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("ManualText"));
    // A click on a link leaves the manual's text in place.
    browser_->setOpenLinks(false);
    browser_->setHtml(
        QString::fromStdString(ManualHtml(QCoreApplication::applicationVersion().toStdString())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

}  // namespace ostivo

namespace ostivo {

ManualWindow& ShowManual(QWidget* owner) {
    auto* window = owner->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new ManualWindow(owner);
    }
    // Closing has merely hidden the window, as WA_DeleteOnClose is not set, so the same one comes
    // back.
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

}  // namespace ostivo
