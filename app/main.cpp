#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CommandLine.h"
#include "Coordinator.h"
#include "DesignFont.h"
#include "ExportCommand.h"
#include "QtDesktop.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

bool PlatformChosen() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform != nullptr && *platform != '\0';
}

// An export or a comparison opens no window: without a display it draws on Qt's offscreen
// platform. Qt reads no option of its own from their arguments, so a file named like one stays a
// file.
template <typename Run>
int WithoutWindows(bool widgets, char* program, Run run) {
    if (!HasDisplay() && !PlatformChosen()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Its messages are its own, one line each: Qt's notes on the environment stay out of them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        }
    });
    int argc = 1;
    char* argv[] = {program, nullptr};
    // The tuning's plots are drawn by a widget: only they need a QApplication, which takes longer
    // to start than a QGuiApplication.
    std::unique_ptr<QGuiApplication> application =
        widgets ? std::make_unique<QApplication>(argc, argv)
                : std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Ostivo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(OSTIVO_VERSION));
    // The windows' font: the picture's texts and the sheets' layout are measured in it.
    QGuiApplication::setFont(ostivo::DesignFont());
    return run();
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const ostivo::CommandLine line = ostivo::ParseCommandLine(arguments);
    if (line.exitStatus) {
        std::fputs(line.output.toLocal8Bit().constData(), line.toStandardError ? stderr : stdout);
        return *line.exitStatus;
    }
    if (line.exportRequest) {
        const ostivo::ExportRequest& request = *line.exportRequest;
        return WithoutWindows(ostivo::NeedsWidgets(request), argv[0],
                              [&] { return ostivo::RunExport(request, stdout, stderr); });
    }
    if (line.compareRequest) {
        const ostivo::CompareRequest& request = *line.compareRequest;
        return WithoutWindows(false, argv[0],
                              [&] { return ostivo::RunCompare(request, stdout, stderr); });
    }
    if (line.retargetRequest) {
        const ostivo::RetargetRequest& request = *line.retargetRequest;
        return WithoutWindows(false, argv[0],
                              [&] { return ostivo::RunRetarget(request, stdout, stderr); });
    }
    if (!HasDisplay() && !PlatformChosen()) {
        std::fputs(
            "Ostivo needs a display to show its windows (DISPLAY is not set); "
            "ostivo export makes its files without one.\n",
            stderr);
        return 1;
    }

    QApplication application(argc, argv);
    // The name shows in no window caption: captions are exactly as the windows set them.
    QApplication::setApplicationName(QStringLiteral("Ostivo"));
    QApplication::setApplicationVersion(QStringLiteral(OSTIVO_VERSION));

    ostivo::QtDesktop desktop;
    ostivo::Coordinator module(desktop, QLocale::system().decimalPoint().toStdString());
    module.Start();
    if (line.designFile) {
        module.OpenDesignFile(*line.designFile);
    }
    return QApplication::exec();
}
