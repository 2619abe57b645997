// The comparison window with four designs (the one on screen and three variants): from opening
// until it is painted, and painting each of its tabs once more. The goal is 100 ms to open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>

#include "CompareWindow.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NullDesktop.h"

namespace {

ostivo::DesignDocument FourDesigns() {
    ostivo::DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    const char* speeds[] = {"8000", "8500", "9000"};
    // Each copy takes the design as it stands, so the second already lists the first variant. Only
    // the speed, input 2, is replaced: 7500 on screen beside 8000, 8500 and 9000.
    for (const char* speed : speeds) {
        ostivo::DesignDocument variant = design;
        variant.inputs[2] = speed;
        design.variants.push_back(ostivo::VariantOf(std::string(speed) + " rpm", variant));
    }
    return design;
}

void OpenCompareWindowUntilPainted(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::DesignSession session;
    ostivo::Module1 module(session, ".");
    module.Open(FourDesigns(), QString());
    for (auto _ : run) {
        // Built inside the loop, so construction and destruction count in the time as well as the
        // painting.
        ostivo::CompareWindow window(module, desktop);
        window.show();
        // grab() renders the widget at once, so the painting is measured without running an event
        // loop.
        benchmark::DoNotOptimize(window.grab().width());
        // Stops the benchmark if the base design and its three variants are not all shown, as the
        // time would then stand for less work.
        if (window.Designs().size() != 4) {
            run.SkipWithError("the window does not show four designs");
            return;
        }
    }
}
BENCHMARK(OpenCompareWindowUntilPainted)->Unit(benchmark::kMillisecond);

void PaintEveryTab(benchmark::State& run) {
    ostivo::NullDesktop desktop;
    ostivo::DesignSession session;
    ostivo::Module1 module(session, ".");
    module.Open(FourDesigns(), QString());
    // Opened before the loop, so only switching and painting are timed. One iteration covers all
    // the tabs, and its time is their sum.
    ostivo::CompareWindow window(module, desktop);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("CompareTabs"));
    for (auto _ : run) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            benchmark::DoNotOptimize(window.grab().width());
        }
    }
}
BENCHMARK(PaintEveryTab)->Unit(benchmark::kMillisecond);

}  // namespace
