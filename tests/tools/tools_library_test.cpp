// The tools library stands without Qt: this suite links it with the core alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#ifdef QT_VERSION
#error "the tools library is reached without Qt"
#endif

namespace tools {
void toolsLibraryAnchor();
}

TEST(ToolsLibrary, LinksWithoutQt) { tools::toolsLibraryAnchor(); }

namespace {

namespace fs = std::filesystem;

// The folders (from the source root) whose files need no window; below them, a window/ folder and
// platform/qt/ hold the windows. The libraries built from these folders link without Qt; the scan also
// reaches the headers that no file of those libraries includes.
constexpr std::string_view qtFreeFolders[] = {"runtime", "platform", "core",  "batch",
                                              "geoid",   "output",   "tools", "mainwindow/data"};

fs::path qtFreeSourceRoot() { return fs::path(TOLV_TEST_DATA).parent_path().parent_path() / "src"; }

// relative: a path from the source root, '/'-separated
bool isQtFreePath(const std::string& relative)
{
    if (relative.starts_with("platform/qt/")) return false;
    bool inFolder = false;
    for (const std::string_view folder : qtFreeFolders)
        if (relative.starts_with(std::string(folder) + "/")) inFolder = true;
    if (!inFolder) return false;
    const fs::path folders = fs::path(relative).parent_path();
    for (const fs::path& part : folders)
        if (part == "window") return false;
    return true;
}

// A Qt header (<QString>, <QtCore/QString>, <qglobal.h>) or one of the program's own window headers.
bool includesQt(const std::string& line, const fs::path& root)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    static const std::regex lowerQtHeader(R"(q[a-z0-9_]*\.h)");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return false;
    const std::string name = m[2];
    if (m[1] == "<") return name.starts_with("Q") || std::regex_match(name, lowerQtHeader);
    return fs::is_regular_file(root / name) && !isQtFreePath(name);
}

}  // namespace

TEST(ToolsLibrary, QtFreeFoldersIncludeNoQt)
{
    const fs::path root = qtFreeSourceRoot();
    std::vector<std::string> found;
    for (const std::string_view folder : qtFreeFolders) {
        int files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || !isQtFreePath(relative)) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (includesQt(line, root)) found.push_back(relative + ":" + std::to_string(number) + ": " + line);
        }
        EXPECT_GT(files, 0) << "no source file found in " << (root / folder);
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

// The tools and the print service reach the main window's folder only for its Qt-free records
// (mainwindow/data/); the pieces every window uses (twips, fonts, input boxes, option groups) are in
// widgets/, so that the folders point one way: the main window opens the tools, never the reverse.
TEST(ToolsLibrary, ToolsIncludeOnlyTheMainWindowsRecords)
{
    const fs::path root = qtFreeSourceRoot();
    static const std::regex include(R"re(^\s*#\s*include\s*"(mainwindow/[^"]+)")re");
    std::vector<std::string> found;
    int files = 0;
    for (const char* folder : {"tools", "widgets"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::regex_search(line, m, include) && !std::string(m[1]).starts_with("mainwindow/data/"))
                    found.push_back(fs::relative(entry.path(), root).generic_string() + ":" +
                                    std::to_string(number) + ": " + line);
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(found, std::vector<std::string>{});
}
