// Start-up time: a process that shows Ostivo's input window against one that shows an empty Qt
// Widgets window (and one with a single label), all measured in the same run, from the start to
// the end of the process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

extern char** environ;

namespace {

std::string probe;

void StartProbe(benchmark::State& run, const char* mode) {
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        char* args[] = {probe.data(), const_cast<char*>(mode), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, probe.c_str(), nullptr, nullptr, args, environ) != 0) {
            run.SkipWithError("cannot start the probe");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            run.SkipWithError("the probe failed");
            return;
        }
        run.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void EmptyQtWindow(benchmark::State& run) {
    StartProbe(run, "empty");
}
void QtWindowWithOneLabel(benchmark::State& run) {
    StartProbe(run, "label");
}
void OstivoInputWindow(benchmark::State& run) {
    StartProbe(run, "ostivo");
}

}  // namespace

BENCHMARK(EmptyQtWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);
BENCHMARK(QtWindowWithOneLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);
BENCHMARK(OstivoInputWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);

int main(int argc, char** argv) {
    if (getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    probe = std::string(argv[0]);
    probe = probe.substr(0, probe.rfind('/') + 1) + "startup_probe";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
