// Start-up time: from the start of a process to the first paint of its window, for Ostivo's
// input window, an empty Qt Widgets window and a window with one label in the application's
// font. The three are run in turn, in a rotating order, round after round, so that whatever the
// machine is doing weighs on all alike; the figures are medians and ratios of medians.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string probe;

// Milliseconds from the spawn to the probe's first paint, or a negative number on failure.
double FirstPaint(const char* mode) {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {probe.data(), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        return -1;
    }
    const long long painted = std::strtoll(text.c_str(), nullptr, 10);
    const long long started =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    return static_cast<double>(painted - started) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void FirstPaintOfTheInputWindow(benchmark::State& run) {
    constexpr std::array<const char*, 3> modes = {"ostivo", "label", "empty"};
    constexpr int kRounds = 30;
    for (auto _ : run) {
        std::array<std::vector<double>, 3> times;
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t i = 0; i < modes.size(); ++i) {
                const std::size_t m = (i + static_cast<std::size_t>(round)) % modes.size();
                const double ms = FirstPaint(modes[m]);
                if (ms < 0) {
                    run.SkipWithError("the probe failed");
                    return;
                }
                times[m].push_back(ms);
            }
        }
        const double ostivo = Median(times[0]);
        const double label = Median(times[1]);
        const double empty = Median(times[2]);
        run.counters["ostivo_ms"] = ostivo;
        run.counters["one_label_ms"] = label;
        run.counters["empty_ms"] = empty;
        run.counters["ostivo_to_one_label"] = ostivo / label;
        run.counters["ostivo_to_empty"] = ostivo / empty;
    }
}

}  // namespace

BENCHMARK(FirstPaintOfTheInputWindow)->Iterations(1)->Unit(benchmark::kSecond);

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
