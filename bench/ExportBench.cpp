// One whole process of ostivo export writing every output of the default design: the report,
// the picture as BMP, PDF and SVG, the templates as PDF, SVG and DXF, the values as JSON and CSV.
// The time is the wall time from the spawn to the exit, Qt's start included, as a Makefile or a
// batch script sees it. Run without a display, so the command takes Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kDesign =
    R"({"format": "ostivo-design", "version": 1, "P": "24", "V": "167", "r": "7500", )"
    R"("Qep": "185", "ExhaustWidth": "35", "ExhaustHeight": "25", "ExhaustDiameter": "33.4", )"
    R"("Port": "diameter"})";

std::string Folder() {
    char pattern[] = "/tmp/ostivo-export-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string();
}

void ExportEverything(benchmark::State& state) {
    const std::string folder = Folder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string design = folder + "/default.ostivo";
    std::ofstream(design) << kDesign;

    std::vector<std::string> words = {OSTIVO_BINARY, "export", design};
    const char* outputs[][2] = {
        {"--report", "report.txt"},       {"--picture", "picture.bmp"},
        {"--picture", "picture.pdf"},     {"--picture", "picture.svg"},
        {"--templates", "templates.pdf"}, {"--templates", "templates.svg"},
        {"--templates", "templates.dxf"}, {"--values", "values.json"},
        {"--values", "values.csv"},
    };
    for (const auto& output : outputs) {
        words.emplace_back(output[0]);
        words.push_back(folder + "/" + output[1]);
    }
    std::vector<char*> args;
    for (std::string& word : words) {
        args.push_back(word.data());
    }
    args.push_back(nullptr);
    // The environment without a display.
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0 &&
            std::strncmp(*variable, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);

    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environment.data()) != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    for (const auto& output : outputs) {
        std::remove((folder + "/" + output[1]).c_str());
    }
    std::remove(design.c_str());
    rmdir(folder.c_str());
}
BENCHMARK(ExportEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
