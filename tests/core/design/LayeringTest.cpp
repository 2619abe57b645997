// The layers as the includes show them: the core builds without Qt, so that it can be used and
// tested without any window; the session and the file shells use no widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

// Each line of the files below `folder` (C++ sources, or files of the given name) that holds
// one of `needles`, as "file:line".
std::vector<std::string> Hits(const fs::path& folder, const std::vector<std::string>& needles,
                              const std::string& onlyName = {}, int* files = nullptr) {
    std::vector<std::string> hits;
    if (!fs::exists(folder)) {
        return hits;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() ||
            (onlyName.empty() ? !IsSource(file) : file.filename() != onlyName)) {
            continue;
        }
        if (files != nullptr) {
            ++*files;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (const std::string& needle : needles) {
                if (line.find(needle) != std::string::npos) {
                    hits.push_back(file.string() + ':' + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return hits;
}

const fs::path kSource = OSTIVO_SOURCE_DIR;

TEST(Layering, DesignIncludesNothingFromQt) {
    int files = 0;
    EXPECT_EQ(Hits(kSource / "core/design", {"#include <Q", "#include <qt"}, {}, &files),
              std::vector<std::string>{});
    EXPECT_GT(files, 0);
}

TEST(Layering, TheWholeCoreIncludesAndLinksNothingFromQt) {
    int files = 0;
    EXPECT_EQ(Hits(kSource / "core", {"#include <Q", "#include <qt"}, {}, &files),
              std::vector<std::string>{});
    EXPECT_GT(files, 20);
    EXPECT_EQ(Hits(kSource / "core", {"Qt6::", "find_package(Qt"}, "CMakeLists.txt"),
              std::vector<std::string>{});
}

TEST(Layering, SessionAndFileShellsUseNoWidget) {
    const std::vector<std::string> widgets = {"<QtWidgets",    "<QWidget>",     "<QApplication>",
                                              "<QDialog>",     "<QMessageBox>", "<QFileDialog>",
                                              "<QMainWindow>", "<QPushButton>", "<QLineEdit>",
                                              "<QLabel>",      "Qt6::Widgets",  "<QPrintDialog>"};
    for (const char* folder : {"session", "io"}) {
        EXPECT_EQ(Hits(kSource / folder, widgets), std::vector<std::string>{}) << folder;
        EXPECT_EQ(Hits(kSource / folder, {"Qt6::Widgets"}, "CMakeLists.txt"),
                  std::vector<std::string>{})
            << folder;
    }
}

}  // namespace
