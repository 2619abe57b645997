// Started by the start-up benchmark: shows Ostivo's input window, an empty Qt Widgets window, or a
// window with one label (which, unlike the empty one, loads the font database as every window
// with text must), waits until it is on the screen, and ends.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QtTest>
#include <cstring>

#include "Form1.h"
#include "Module1.h"
#include "NullDesktop.h"

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "ostivo";
    QApplication application(argc, argv);
    if (std::strcmp(mode, "empty") == 0 || std::strcmp(mode, "label") == 0) {
        QWidget window;
        if (std::strcmp(mode, "label") == 0) {
            new QLabel(QStringLiteral("Vantorel"), &window);
        }
        window.show();
        return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
    }
    ostivo::NullDesktop desktop;
    ostivo::Module1 module(desktop, QLocale::system().decimalPoint().toStdString());
    module.Start();
    return QTest::qWaitForWindowExposed(&module.InputWindow()) ? 0 : 1;
}
