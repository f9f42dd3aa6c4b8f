// The window tests run headless (QT_QPA_PLATFORM=offscreen) in one QApplication, on one screen of
// 1920 x 1080 pixels: a common desktop, larger than the main window in its designed and stored sizes.
// (The headless platform's own screen of 800 x 800 pixels is barely wider than the window.)
#include "mainwindow/application.h"
#include "widgets/ui_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
constexpr const char* screenConfig =
    R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
}

int main(int argc, char** argv)
{
    const QByteArray given = qgetenv("QT_QPA_PLATFORM");
    QByteArray qpa = given.isEmpty() ? QByteArray("offscreen") : given;
    std::filesystem::path config;
    if (qpa == "offscreen") {
        config = std::filesystem::temp_directory_path() / ("tolv-ui-screen-" + std::to_string(getpid()) + ".json");
        std::ofstream(config) << screenConfig;
        qpa += ":configfile=" + QByteArray::fromStdString(config.string());
    }
    qputenv("QT_QPA_PLATFORM", qpa);
    mainwindow::Application app(argc, argv);  // the program's, so that errors end as they do there
    if (!config.empty()) std::filesystem::remove(config);  // read while the platform started
    // a test that starts this program again (a death test's child) makes its own screen file
    if (given.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", given);
    widgets::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
