#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "CommandLine.h"
#include "Coordinator.h"
#include "QtDesktop.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name shows in no window caption: captions are exactly as the windows set them.
    QApplication::setApplicationName(QStringLiteral("Ostivo"));
    QApplication::setApplicationVersion(QStringLiteral(OSTIVO_VERSION));

    const ostivo::CommandLine line = ostivo::ParseCommandLine(QApplication::arguments());
    if (line.exitStatus) {
        std::fputs(line.output.toLocal8Bit().constData(), line.toStandardError ? stderr : stdout);
        return *line.exitStatus;
    }

    ostivo::QtDesktop desktop;
    ostivo::Coordinator module(desktop, QLocale::system().decimalPoint().toStdString());
    module.Start();
    if (line.designFile) {
        module.OpenDesignFile(*line.designFile);
    }
    return QApplication::exec();
}
