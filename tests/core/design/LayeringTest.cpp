// The layers as the includes show them: the core builds without Qt, so that it can be used and
// tested without any window; the session and the file shells use no widget; a window reaches
// another window and the program only through DesignActions.
//
// Includes name a header by its file name alone (every folder is an include path), so the test
// first maps each header's name to the one folder that holds it; an include is then an arrow
// from the includer's folder to that folder, and a table lists the arrows that are forbidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

// The folders whose sources are held to the layers.
constexpr std::string_view kLayers[] = {"core", "io", "session", "ui", "app"};
// The folders whose headers includes name: the layers, and the tests, benchmarks and desktop
// tools, whose includes reach the same names.
constexpr std::string_view kHeaderFolders[] = {"core", "io",    "session", "ui",
                                               "app",  "tests", "bench",   "desktop"};

// An arrow that no include may draw. A folder stands for itself and every folder below it;
// "ui/<window>" stands for each folder of ui/ but ui/shared, and an arrow from one window to
// "ui/<window>" means another window. "<Qt>" is any Qt header; "<Qt Widgets>" a header of Qt
// Widgets, of a Qt module built on it, or of QCustomPlot.
struct Arrow {
    std::string_view from;
    std::string_view to;
    std::string_view why;
};

constexpr std::string_view kCoreWhy = "the core is plain C++ under every shell";
constexpr std::string_view kShellWhy = "the file shells serve every caller, ostivo export too";
constexpr std::string_view kSessionWhy = "the session shows nothing: the windows follow it";
constexpr Arrow kForbidden[] = {
    {"core", "io", kCoreWhy},
    {"core", "session", kCoreWhy},
    {"core", "ui", kCoreWhy},
    {"core", "app", kCoreWhy},
    {"core", "<Qt>", "the core builds and is tested without Qt"},
    {"io", "session", kShellWhy},
    {"io", "ui", kShellWhy},
    {"io", "app", kShellWhy},
    {"io", "<Qt Widgets>", kShellWhy},
    {"session", "ui", kSessionWhy},
    {"session", "app", kSessionWhy},
    {"session", "<Qt Widgets>", kSessionWhy},
    {"ui", "app", "a window asks the program through DesignActions"},
    {"ui/shared", "ui/<window>", "what the windows share knows no window"},
    {"ui/<window>", "ui/<window>", "a window opens another through DesignActions"},
};

// Folders that are part of a window's own: the tuning window's simulation tab.
constexpr std::pair<std::string_view, std::string_view> kWindowParts[] = {
    {"ui/simulation", "ui/tuning"},
};

// The Qt modules built on Qt Widgets, whose headers are widgets' too.
constexpr std::string_view kWidgetModules[] = {"QtWidgets", "QtPrintSupport", "QtSvgWidgets",
                                               "QtOpenGLWidgets", "QCustomPlot"};

bool Within(std::string_view folder, std::string_view top) {
    return folder == top || (folder.size() > top.size() && folder.substr(0, top.size()) == top &&
                             folder[top.size()] == '/');
}

// The window a folder of ui/ belongs to, if it belongs to one.
std::optional<std::string> WindowOf(const std::string& folder) {
    if (!Within(folder, "ui") || folder == "ui" || Within(folder, "ui/shared")) {
        return std::nullopt;
    }
    const std::size_t end = folder.find('/', 3);
    std::string window = folder.substr(0, end);
    for (const auto& [part, owner] : kWindowParts) {
        if (window == part) {
            window = owner;
        }
    }
    return window;
}

// Where an include leads: a folder of the tree, or a Qt module ("QCustomPlot" included).
struct Target {
    std::string folder;
    std::string module;
};

bool Matches(std::string_view pattern, const std::string& folder, const std::string& module) {
    if (pattern == "<Qt>") {
        return !module.empty();
    }
    if (pattern == "<Qt Widgets>") {
        return std::find(std::begin(kWidgetModules), std::end(kWidgetModules), module) !=
               std::end(kWidgetModules);
    }
    if (pattern == "ui/<window>") {
        return WindowOf(folder).has_value();
    }
    return !folder.empty() && Within(folder, pattern);
}

// The forbidden arrow an include from `from` to `to` draws, if it draws one.
const Arrow* ForbiddenArrow(const std::string& from, const Target& to) {
    for (const Arrow& arrow : kForbidden) {
        if (!Matches(arrow.from, from, {}) || !Matches(arrow.to, to.folder, to.module)) {
            continue;
        }
        if (arrow.from == "ui/<window>" && arrow.to == "ui/<window>" &&
            WindowOf(from) == WindowOf(to.folder)) {
            continue;  // within one window
        }
        return &arrow;
    }
    return nullptr;
}

struct Findings {
    std::vector<std::string> clashes;       // "Name.h: folder, folder"
    std::vector<std::string> unattributed;  // "file:line: #include ..."
    std::vector<std::string> forbidden;     // "file:line: #include ...: from -> to, the arrow"
    int headers = 0;
    int includes = 0;
};

std::string Folder(const fs::path& root, const fs::path& file) {
    return file.parent_path().lexically_relative(root).generic_string();
}

// The Qt module of an angled include, "QCustomPlot" for QCustomPlot's header, or nothing for
// the standard library and other libraries. `qtHeaders` holds a folder per Qt module.
std::string ModuleOf(const std::string& header, const fs::path& qtHeaders) {
    if (header == "qcustomplot.h") {
        return "QCustomPlot";
    }
    const std::size_t slash = header.find('/');
    if (slash != std::string::npos) {
        const std::string first = header.substr(0, slash);
        return first.rfind("Qt", 0) == 0 && fs::is_directory(qtHeaders / first) ? first
                                                                                : std::string();
    }
    std::error_code error;
    for (const auto& module : fs::directory_iterator(qtHeaders, error)) {
        const std::string name = module.path().filename().string();
        if (name.rfind("Qt", 0) == 0 && fs::exists(module.path() / header)) {
            return name;
        }
    }
    // A Qt name that no module of this Qt holds still counts as Qt's.
    return header.rfind('Q', 0) == 0 || header.rfind("qt", 0) == 0 ? "Qt" : std::string();
}

// Every include of the layers' sources below `root`, attributed and checked against the arrows.
Findings CheckLayers(const fs::path& root, const fs::path& qtHeaders) {
    Findings findings;
    std::map<std::string, std::vector<std::string>> folders;  // header name -> its folders
    std::vector<fs::path> sources;
    for (const std::string_view top : kHeaderFolders) {
        const fs::path folder = root / top;
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            if (entry.path().extension() == ".h") {
                folders[entry.path().filename().string()].push_back(Folder(root, entry.path()));
                ++findings.headers;
            }
            const bool layer =
                std::find(std::begin(kLayers), std::end(kLayers), top) != std::end(kLayers);
            if (layer && IsSource(entry.path())) {
                sources.push_back(entry.path());
            }
        }
    }
    for (auto& [name, where] : folders) {
        if (where.size() > 1) {
            std::sort(where.begin(), where.end());
            std::string clash = name + ':';
            for (const std::string& folder : where) {
                clash += ' ' + folder + (&folder == &where.back() ? "" : ",");
            }
            findings.clashes.push_back(clash);
        }
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string from = Folder(root, source);
        const std::string file = source.lexically_relative(root).generic_string();
        std::ifstream in(source);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) {
                continue;
            }
            const std::size_t word = line.find_first_not_of(" \t", hash + 1);
            if (word == std::string::npos || line.compare(word, 7, "include") != 0) {
                continue;
            }
            const std::size_t open = line.find_first_of("\"<", word + 7);
            if (open == std::string::npos) {
                continue;
            }
            const std::size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
            if (close == std::string::npos) {
                continue;
            }
            ++findings.includes;
            const std::string header = line.substr(open + 1, close - open - 1);
            const std::string where =
                file + ':' + std::to_string(number) + ": " + line.substr(hash, close + 1 - hash);
            Target to;
            if (line[open] == '<') {
                to.module = ModuleOf(header, qtHeaders);
                if (to.module.empty()) {
                    continue;  // the standard library, POSIX, dxflib
                }
            } else {
                const std::string name = fs::path(header).filename().string();
                const auto found = folders.find(name);
                if (found == folders.end()) {
                    findings.unattributed.push_back(where);
                    continue;
                }
                to.folder = found->second.front();
            }
            if (const Arrow* arrow = ForbiddenArrow(from, to)) {
                findings.forbidden.push_back(
                    where + ": " + from + " -> " + (to.folder.empty() ? to.module : to.folder) +
                    " is forbidden (" + std::string(arrow->from) + " -> " + std::string(arrow->to) +
                    ": " + std::string(arrow->why) + ')');
            }
        }
    }
    return findings;
}

const fs::path kQtHeaders = OSTIVO_QT_HEADERS;

TEST(Layering, EveryHeaderNameBelongsToOneFolder) {
    const Findings findings = CheckLayers(kSource, kQtHeaders);
    EXPECT_EQ(findings.clashes, std::vector<std::string>{});
    EXPECT_GT(findings.headers, 50);
}

TEST(Layering, EveryIncludeIsAttributedToAFolder) {
    ASSERT_TRUE(fs::exists(kQtHeaders / "QtCore" / "QString")) << kQtHeaders;
    const Findings findings = CheckLayers(kSource, kQtHeaders);
    EXPECT_EQ(findings.unattributed, std::vector<std::string>{});
    EXPECT_GT(findings.includes, 500);
}

TEST(Layering, NoIncludeDrawsAForbiddenArrow) {
    const Findings findings = CheckLayers(kSource, kQtHeaders);
    EXPECT_EQ(findings.forbidden, std::vector<std::string>{});
}

// A small tree of its own, with a Qt of three modules, removed at the end.
class Tree {
  public:
    Tree() {
        static int count = 0;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = fs::temp_directory_path() /
                ("ostivo-layering-" + std::to_string(stamp) + '-' + std::to_string(++count));
        Write("qt/QtCore/QString", "");
        Write("qt/QtWidgets/QLabel", "");
        Write("qt/QtPrintSupport/QPrintDialog", "");
    }
    ~Tree() { fs::remove_all(root_); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    Findings Check() const { return CheckLayers(root_, root_ / "qt"); }

  private:
    fs::path root_;
};

struct Planted {
    const char* header;    // the header, where it lives ("" for none of the tree's)
    const char* includer;  // the file that includes it
    const char* include;   // its include line, after a first line of its own
    const char* found;     // what the check says, or "" where the arrow is allowed
};

const Planted kPlanted[] = {
    // The two includes the windows had before the manual went through DesignActions and the
    // spin box into ui/shared.
    {"ui/manual/ManualWindow.h", "ui/input/Form1.cpp", "#include \"ManualWindow.h\"",
     "ui/input/Form1.cpp:2: #include \"ManualWindow.h\": ui/input -> ui/manual is forbidden "
     "(ui/<window> -> ui/<window>: a window opens another through DesignActions)"},
    {"ui/templates/NumberSpinBox.h", "ui/tuning/SimulationPanelControls.cpp",
     "#include \"NumberSpinBox.h\"",
     "ui/tuning/SimulationPanelControls.cpp:2: #include \"NumberSpinBox.h\": ui/tuning -> "
     "ui/templates is forbidden (ui/<window> -> ui/<window>: a window opens another through "
     "DesignActions)"},
    {"ui/shared/NumberSpinBox.h", "ui/tuning/SimulationPanelControls.cpp",
     "#include \"NumberSpinBox.h\"", ""},
    {"ui/shared/Controls.h", "ui/templates/ConeTemplatesControls.cpp",
     "  #  include \"Controls.h\"", ""},
    {"ui/results/Form2.h", "ui/shared/SaveFlow.cpp", "#include \"Form2.h\"",
     "ui/shared/SaveFlow.cpp:2: #include \"Form2.h\": ui/shared -> ui/results is forbidden "
     "(ui/shared -> ui/<window>: what the windows share knows no window)"},
    {"app/Coordinator.h", "ui/picture/Form3.cpp", "#include \"Coordinator.h\"",
     "ui/picture/Form3.cpp:2: #include \"Coordinator.h\": ui/picture -> app is forbidden "
     "(ui -> app: a window asks the program through DesignActions)"},
    {"ui/input/Form1.h", "app/Coordinator.cpp", "#include \"Form1.h\"", ""},
    // The simulation tab is part of the tuning window, both ways.
    {"ui/simulation/SimulationPanel.h", "ui/tuning/TuningWindow.cpp",
     "#include \"SimulationPanel.h\"", ""},
    {"ui/tuning/PlotStyle.h", "ui/simulation/SimulationPlots.cpp", "#include \"PlotStyle.h\"", ""},
    {"ui/simulation/SimulationPanel.h", "ui/templates/ConeTemplatesWindow.cpp",
     "#include \"SimulationPanel.h\"",
     "ui/templates/ConeTemplatesWindow.cpp:2: #include \"SimulationPanel.h\": ui/templates -> "
     "ui/simulation is forbidden (ui/<window> -> ui/<window>: a window opens another through "
     "DesignActions)"},
    {"session/sweep/ParallelSweep.h", "session/Module1.cpp", "#include \"ParallelSweep.h\"", ""},
    {"ui/input/Form1.h", "session/Module1.cpp", "#include \"Form1.h\"",
     "session/Module1.cpp:2: #include \"Form1.h\": session -> ui/input is forbidden (session -> "
     "ui: the session shows nothing: the windows follow it)"},
    {"session/DesignSession.h", "io/DesignFile.cpp", "#include \"DesignSession.h\"",
     "io/DesignFile.cpp:2: #include \"DesignSession.h\": io -> session is forbidden (io -> "
     "session: the file shells serve every caller, ostivo export too)"},
    {"io/WholeFile.h", "core/report/ReportText.cpp", "#include \"WholeFile.h\"",
     "core/report/ReportText.cpp:2: #include \"WholeFile.h\": core/report -> io is forbidden "
     "(core -> io: the core is plain C++ under every shell)"},
    {"core/design/DesignState.h", "core/geometry/SideView.h", "#include \"DesignState.h\"", ""},
    {"", "core/design/Quantities.h", "#include <QString>",
     "core/design/Quantities.h:2: #include <QString>: core/design -> QtCore is forbidden (core "
     "-> <Qt>: the core builds and is tested without Qt)"},
    {"", "core/design/Fields.h", "#include <QtWidgets/QLabel>",
     "core/design/Fields.h:2: #include <QtWidgets/QLabel>: core/design -> QtWidgets is "
     "forbidden (core -> <Qt>: the core builds and is tested without Qt)"},
    {"", "core/design/CheckedMath.h", "#include <cmath>", ""},
    {"", "io/DesignFile.cpp", "#include <QString>", ""},
    {"", "io/DrawingPainter.cpp", "#include <QLabel>",
     "io/DrawingPainter.cpp:2: #include <QLabel>: io -> QtWidgets is forbidden (io -> <Qt "
     "Widgets>: the file shells serve every caller, ostivo export too)"},
    {"", "session/DesignSession.cpp", "#include <QPrintDialog>",
     "session/DesignSession.cpp:2: #include <QPrintDialog>: session -> QtPrintSupport is "
     "forbidden (session -> <Qt Widgets>: the session shows nothing: the windows follow it)"},
    {"", "session/Module1.cpp", "#include <qcustomplot.h>",
     "session/Module1.cpp:2: #include <qcustomplot.h>: session -> QCustomPlot is forbidden "
     "(session -> <Qt Widgets>: the session shows nothing: the windows follow it)"},
    {"", "ui/tuning/TuningWindow.cpp", "#include <qcustomplot.h>", ""},
};

TEST(LayeringCheck, APlantedIncludeIsFoundWithItsFileLineAndArrow) {
    for (const Planted& planted : kPlanted) {
        const Tree tree;
        if (*planted.header != '\0') {
            tree.Write(planted.header, "#pragma once\n");
        }
        tree.Write(planted.includer, std::string("// first line\n") + planted.include + '\n');
        const Findings findings = tree.Check();
        EXPECT_EQ(findings.unattributed, std::vector<std::string>{}) << planted.include;
        EXPECT_EQ(findings.forbidden, *planted.found == '\0'
                                          ? std::vector<std::string>{}
                                          : std::vector<std::string>{planted.found})
            << planted.includer << ": " << planted.include;
    }
}

TEST(LayeringCheck, TwoHeadersOfOneNameCannotBeTold) {
    const Tree tree;
    tree.Write("ui/input/Labels.h", "");
    tree.Write("ui/results/Labels.h", "");
    tree.Write("tests/ui/Program.h", "");
    tree.Write("session/Program.h", "");
    EXPECT_EQ(tree.Check().clashes, (std::vector<std::string>{"Labels.h: ui/input, ui/results",
                                                              "Program.h: session, tests/ui"}));
}

TEST(LayeringCheck, AHeaderOfNoFolderIsNamed) {
    const Tree tree;
    tree.Write("ui/input/Form1.cpp", "#include \"Form1.h\"\n#include \"Form1.h\"\n");
    tree.Write("ui/input/Form1.h", "#pragma once\n#include \"Generated.h\"\n");
    EXPECT_EQ(tree.Check().unattributed,
              std::vector<std::string>{"ui/input/Form1.h:2: #include \"Generated.h\""});
}

}  // namespace
