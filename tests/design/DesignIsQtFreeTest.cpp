// The calculation must build without Qt, so that it can be used and tested without any window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Looks at the text of each line from "#include" onwards, so `#include <QString>` is caught by
// "<Q" and a lower-case `<qt...>` header by "<qt". Lines are counted from 1 to give the place in
// the failure message.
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
    // Without this, a wrong or empty directory would pass with nothing examined.
    EXPECT_GT(files, 0);
}

}  // namespace
