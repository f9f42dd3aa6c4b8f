// A main window started on the scripted platform, with a fresh program folder of its own.
#pragma once

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/frmMain.h"
#include "widgets/twips.h"
#include "runtime/textfile.h"
#include "support/scripted_platform.h"
#include "support/without_permission_override.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_test {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        sp.info.folder = folder.path().toStdString() + "/program";
        // the grid is shared by the whole program: every test starts without one
        core::parHeader[1].clear();
        core::parCount = 0;
        core::parVersion.clear();
        core::batchMode = 0;
        core::elevationMode = 0;
    }

    // Runs start-up; the window is not shown.
    frmMain& start()
    {
        window = std::make_unique<frmMain>();
        started = window->loadMainWindow();
        return *window;
    }

    // Runs start-up while the file at path cannot be read (also when the tests run as root); afterwards
    // the file is readable again, so that its bytes can be compared.
    frmMain& startWithUnreadable(const std::string& path)
    {
        const QString file = QString::fromStdString(path);
        const QFile::Permissions readable = QFile::permissions(file);
        EXPECT_TRUE(QFile::setPermissions(file, QFile::Permissions()));
        {
            testing_support::WithoutPermissionOverride asAnyUser;
            start();
        }
        EXPECT_TRUE(QFile::setPermissions(file, readable));
        return *window;
    }

    std::string programPath(const std::string& name) const { return sp.info.folder + "/" + name; }
    // Writes a text file (UTF-8 lines, CP932 and CRLF on disk).
    static void writeLines(const std::string& path, const std::vector<std::string>& lines)
    {
        rt::TextFileWriter w(path, rt::TextFileWriter::Mode::Output);
        for (const std::string& l : lines) w.writeLine(l);
        w.close();
    }
    void store(const std::string& key, const std::string& value) { sp.settings["Tolv TOOL 4/Startup/" + key] = value; }
    bool stored(const std::string& key) const { return sp.settings.count("Tolv TOOL 4/Startup/" + key) > 0; }
    std::string setting(const std::string& key) const { return sp.setting(key); }

    QTemporaryDir folder;
    testing_support::ScriptedPlatform sp;
    std::unique_ptr<frmMain> window;
    bool started = false;
};

// Twips of a widget's geometry, to the pixel.
inline double leftOf(const QWidget* w) { return widgets::leftTwips(w); }
inline double topOf(const QWidget* w) { return widgets::topTwips(w); }
inline double widthOf(const QWidget* w) { return widgets::widthTwips(w); }
inline double heightOf(const QWidget* w) { return widgets::heightTwips(w); }
// A left click on a widget, as the mouse gives it.
inline void click(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Twips compared to the nearest pixel (15 twips).
#define EXPECT_TWIPS(actual, expected) EXPECT_NEAR((actual), (expected), 7.5)

}  // namespace ui_test
