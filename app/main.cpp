#include <QApplication>
#include <QLocale>

#include "Module1.h"
#include "QtDesktop.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name shows in no window caption: captions are exactly as the windows set them.
    QApplication::setApplicationName(QStringLiteral("Ostivo"));

    ostivo::QtDesktop desktop;
    ostivo::Module1 module(desktop, QLocale::system().decimalPoint().toStdString());
    module.Start();
    return QApplication::exec();
}
