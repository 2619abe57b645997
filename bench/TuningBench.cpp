// The tuning at work: every curve of the window computed from the design and the inputs, and
// on the offscreen platform, one field changed until the plots have repainted.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>

#include <QLineEdit>
#include <QtTest>
#include <variant>

#include "CalculatedDesign.h"
#include "NullDesktop.h"
#include "TuningModel.h"
#include "TuningSettings.h"
#include "TuningWindow.h"

namespace {

void AllCurves(benchmark::State& run) {
    const ostivo::DesignState design = ostivo::Calculated();
    const ostivo::TuningSettings settings;
    for (auto _ : run) {
        const auto pipe = ostivo::ReadTuningPipe(design, settings, ".");
        auto curves = ostivo::ComputeTuningCurves(std::get<ostivo::TuningPipe>(pipe));
        benchmark::DoNotOptimize(curves);
    }
}
BENCHMARK(AllCurves)->Unit(benchmark::kMicrosecond);

void FieldChangeUntilRepainted(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::TuningWindow window(desktop, ".");
    window.ShowDesign(ostivo::Calculated(), true, {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        run.SkipWithError("the window is not exposed");
        return;
    }
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("TransferDuration"));
    field->setFocus();
    bool typed = false;
    for (auto _ : run) {
        // The last digit typed over, alternately 5 and 0 ("135", "130"): each keystroke a good
        // transfer duration that changes the plots' inputs.
        field->setSelection(2, 1);
        QTest::keyClick(field, typed ? Qt::Key_0 : Qt::Key_5);
        typed = !typed;
        window.Plot()->repaint();
        benchmark::DoNotOptimize(window.Curves()->band.low);
    }
    if (!window.Reason().isEmpty()) {
        run.SkipWithError(qPrintable(window.Reason()));
    }
}
BENCHMARK(FieldChangeUntilRepainted)->Unit(benchmark::kMillisecond);

}  // namespace
