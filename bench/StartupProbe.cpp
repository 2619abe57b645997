// Started by the start-up benchmark: shows Ostivo's input window, an empty Qt Widgets window, or a
// window with one label in the application's font, and at the first paint of the window (the
// first expose of its backing store, once handled) writes the monotonic clock's reading in
// nanoseconds to standard output and ends at once; what the process does after its first paint
// is no part of starting it.
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "Form1.h"
#include "Coordinator.h"
#include "NullDesktop.h"

namespace {

class ProbeApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    QWidget* watched = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool handled = QApplication::notify(receiver, event);
        if (event->type() == QEvent::Expose && watched && receiver == watched->windowHandle() &&
            watched->windowHandle()->isExposed()) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("%lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            _exit(0);
        }
        return handled;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "ostivo";
    ProbeApplication application(argc, argv);
    if (std::strcmp(mode, "empty") == 0 || std::strcmp(mode, "label") == 0) {
        if (std::strcmp(mode, "label") == 0) {
            // The application's font, as Ostivo sets it.
            QFont font(QStringLiteral("Liberation Sans"), 8);
            font.setStyleHint(QFont::SansSerif);
            QApplication::setFont(font);
        }
        QWidget window;
        if (std::strcmp(mode, "label") == 0) {
            new QLabel(QStringLiteral("Vantorel"), &window);
        }
        window.show();
        application.watched = &window;
        return QApplication::exec();
    }
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module(desktop, QLocale::system().decimalPoint().toStdString());
    module.Start();
    application.watched = &module.InputWindow();
    return QApplication::exec();
}
