#include "Form3.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

#include "Controls.h"
#include "Desktop.h"
#include "Module1.h"
#include "PictureBox.h"
#include "Twips.h"
#include "WholeFile.h"

namespace ostivo {

Form3::Form3(Module1& module) : QWidget(nullptr), module_(module) {
    SetUpWindow(this, QStringLiteral("Form3"), QStringLiteral("Picture"),
                QSize(Px(4650), Px(4335)));

    auto* command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                TwipsRect(120, 120, 855, 375), QStringLiteral("Close this window"));
    auto* command2 = MakeButton(
        this, QStringLiteral("Command2"), QStringLiteral("Save"), TwipsRect(1200, 120, 855, 375),
        QStringLiteral("Save the picture to a bitmap. You can then print the file "
                       "from a program such as MS Paint."));
    connect(command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &Form3::Command2_Click);

    picture1_ = new PictureBox(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(TwipsRect(120, 600, 3495, 3615));
    picture1_->setToolTip(QStringLiteral(
        "This shows the chamber in real proportions. Note that header begins from piston."));

    setTabOrder(picture1_, command1);
    setTabOrder(command1, command2);
    FitCaptions(this);
    Form_Load();
}

void Form3::Form_Load() {
    // The picture box keeps its persistent image from the start: it is cleared to white here,
    // before anything is drawn.
    picture1_->Image().fill(Qt::white);
}

void Form3::Command1_Click() {
    closing_ = true;
    module_.DiscardPictureWindow();
}

void Form3::Command2_Click() {
    module_.desktop().ShowMessage(this,
                                  QStringLiteral("Choose OK to save the graphics from this form "
                                                 "to a bitmap file named CHAMBER.BMP."),
                                  kApplicationTitle);
    const QString path = QDir::current().absoluteFilePath(kBitmapName);
    if (const auto failure = SaveBitmap(picture1_->Image(), path)) {
        module_.desktop().ShowMessage(this,
                                      QStringLiteral("%1 could not be saved: %2")
                                          .arg(QDir::toNativeSeparators(path), *failure),
                                      kApplicationTitle);
    }
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closed by the desktop rather than its Close button: discard it the same way.
    event->accept();
    if (!closing_) {
        Command1_Click();
    }
}

}  // namespace ostivo
