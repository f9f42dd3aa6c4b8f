/*
 * Builds the main window on the scripted platform, runs its load step, and checks that the window
 * title carries the version string.
 */
#include "mainwindow/frmMain.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(frmMainCaption, CaptionCarriesTheVersion)
{
    testing_support::ScriptedPlatform p;
    p.allowUnscriptedBoxes(true);
    frmMain w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle().toStdString(), "Tolv TOOL Ver.4.7.0");
}

}  // namespace
