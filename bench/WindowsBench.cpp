// The windows at work on the offscreen platform: a keystroke in edit mode until every results
// field is rewritten, and a drawing of the chamber with its bitmap written.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Module1.h"
#include "NullDesktop.h"

namespace {

void KeystrokeInEditMode(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::Module1 module(desktop, ".");
    module.Start();
    module.InputWindow().Command1_Click();
    ostivo::Form2& results = module.ResultsWindow();
    results.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    results.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    auto* text8 = results.findChild<QLineEdit*>(QStringLiteral("Text8"));
    QTest::mouseClick(text8, Qt::LeftButton);
    text8->setFocus();
    text8->end(false);
    auto* text21 = results.findChild<QLineEdit*>(QStringLiteral("Text21"));
    bool typed = false;
    for (auto _ : run) {
        // Alternately a digit and a deletion: every keystroke changes the text and reruns.
        QTest::keyClick(text8, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        benchmark::DoNotOptimize(text21->text().size());
    }
}
BENCHMARK(KeystrokeInEditMode)->Unit(benchmark::kMicrosecond);

void DrawChamberAndSaveBitmap(benchmark::State& run) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    ostivo::NullDesktop desktop;
    ostivo::Module1 module(desktop, ".");
    module.Start();
    module.InputWindow().Command1_Click();
    for (auto _ : run) {
        module.DrawChamber();
        module.PictureWindow()->Command2_Click();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(DrawChamberAndSaveBitmap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
