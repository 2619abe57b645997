// The pipe window's 3D view on a display with OpenGL (run it under tests/ui/WithXvfb.sh with
// QT_QPA_PLATFORM=xcb): the first showing of the 3D tab (its module loaded, the scene made and
// drawn once), and an edit of the pipe with four bends of four cuts until the view has drawn it
// anew; the goal for the edit is 50 ms.
#include <benchmark/benchmark.h>

#include <QTabWidget>
#include <QtTest>
#include <chrono>

#include "BentPipe.h"
#include "Coordinator.h"
#include "DesignSession.h"
#include "Form1.h"
#include "Module1.h"
#include "NullDesktop.h"
#include "PipeView3D.h"
#include "PipeWindow.h"

namespace {

struct Opened {
    ostivo::NullDesktop desktop;
    ostivo::Coordinator module{desktop, "."};
    ostivo::PipeView3D* page = nullptr;
    double firstShowMs = 0;

    Opened() {
        module.Start();
        module.InputWindow().Command1_Click();
        module.OpenPipe();
        ostivo::PipeWindow* window = module.PipeView();
        ostivo::BuiltPipe pipe = module.Session().PipeInUse();
        pipe.bends = ostivo::FourBends(window->Built());
        module.Session().SetPipe(pipe, QStringLiteral("Bends"));
        page = window->View3D();
        const auto start = std::chrono::steady_clock::now();
        window->findChild<QTabWidget*>(QStringLiteral("Views"))->setCurrentWidget(page);
        if (page->Scene() != nullptr) {
            page->Scene()->Grab();
        }
        firstShowMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
};

void FirstShowOfThe3DView(benchmark::State& run) {
    for (auto _ : run) {
        Opened opened;
        if (opened.page->Scene() == nullptr) {
            run.SkipWithError(qPrintable(opened.page->Problem()));
            return;
        }
        run.counters["first_show_ms"] = opened.firstShowMs;
    }
}

void EditUntilThe3DViewHasRepainted(benchmark::State& run) {
    Opened opened;
    if (opened.page->Scene() == nullptr) {
        run.SkipWithError(qPrintable(opened.page->Problem()));
        return;
    }
    ostivo::DesignSession& session = opened.module.Session();
    // The grab draws the scene anew: an edit shows in the very next image.
    const auto edited = [&](double angle) {
        ostivo::BuiltPipe pipe = session.PipeInUse();
        pipe.bends[0].angle = angle;
        session.SetPipe(pipe, QStringLiteral("Bend"));
        return opened.page->Scene()->Grab();
    };
    if (edited(80) == edited(90)) {
        run.SkipWithError("an edit did not change the grabbed image");
        return;
    }
    bool wider = false;
    for (auto _ : run) {
        ostivo::BuiltPipe pipe = session.PipeInUse();
        pipe.bends[0].angle = wider ? 90 : 80;
        wider = !wider;
        session.SetPipe(pipe, QStringLiteral("Bend"));
        benchmark::DoNotOptimize(opened.page->Scene()->Grab().width());
    }
}

}  // namespace

BENCHMARK(FirstShowOfThe3DView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EditUntilThe3DViewHasRepainted)->Unit(benchmark::kMillisecond);
