// The calculation and the pure parts of the outputs (report lines, geometry, sheet layouts) must
// build without Qt, so that they can be used and tested without any window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void ExpectNoQtInclude(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto include = line.find("#include");
        if (include == std::string::npos) {
            continue;
        }
        const std::string header = line.substr(include);
        EXPECT_EQ(header.find("<Q"), std::string::npos) << file << ':' << number;
        EXPECT_EQ(header.find("<qt"), std::string::npos) << file << ':' << number;
    }
}

TEST(Layering, DesignIncludesNothingFromQt) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OSTIVO_DESIGN_DIR)) {
        if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp") {
            ExpectNoQtInclude(entry.path());
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(Layering, PureOutputPartsIncludeNothingFromQt) {
    const std::filesystem::path output = OSTIVO_OUTPUT_DIR;
    for (const char* name :
         {"ReportText.h", "ReportText.cpp", "ChamberGeometry.h", "ChamberGeometry.cpp",
          "ChamberSheet.h", "ChamberSheet.cpp", "Drawing.h"}) {
        ASSERT_TRUE(std::filesystem::exists(output / name)) << name;
        ExpectNoQtInclude(output / name);
    }
}

}  // namespace
