// Coming back from a tool that loads its own parameter file: the main window's file is reloaded, and a
// reload that fails is reported only when the main window had a file in use before the tool opened.
#include "ui_fixture.h"

#include "core/parfile.h"
#include "support/elevation_grid.h"
#include "tools/height/window/frmH.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace ui_test;

namespace {

constexpr int heightItem = 6;  // "標高補正" in the tool list

class ToolReturnTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(sp.info.folder));
        writeLines(programPath("height.par"), testing_support::elevationParFileLines("for PatchJGD(H) Ver.1.0.0", 0.5));
        store("Par3Full", programPath("height.par"));
        store("ParFileFull", programPath("missing.par"));  // no main file: the first start without one
    }

    // Opens the elevation tool (which loads its own file into the one grid) and leaves it at once.
    void openAndLeaveTheElevationTool(frmMain& w)
    {
        w.Command7->click();
        w.Combo3->setCurrentIndex(heightItem);
        w.Command13->click();
        ASSERT_NE(w.toolWindow(), nullptr);
        ASSERT_FALSE(core::parHeader[1].empty()) << "the tool's file is in the grid";
        sp.boxes.clear();
        auto* tool = qobject_cast<frmH*>(w.toolWindow());
        ASSERT_NE(tool, nullptr);
        tool->Command7->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(w.toolWindow(), nullptr);
    }
};

// With no main file loaded there is nothing to give back, also after the detail panel has said so (its
// text then stands as the first header line): leaving the tool reports no failed reload. The tool's file
// is gone from the window all the same: no label names it and no conversion kind it allowed stays
// chosen, or the crustal-deformation correction would read the tool's grid.
TEST_F(ToolReturnTest, NoMainFileMeansNoReloadFailureOnReturn)
{
    for (const bool panelOpened : {false, true}) {
        SCOPED_TRACE(panelOpened ? "after the detail panel" : "panel never opened");
        frmMain& w = start();
        ASSERT_TRUE(started);
        w.show();
        ASSERT_TRUE(core::parHeader[1].empty());
        if (panelOpened) {
            w.Check1->setChecked(true);
            ASSERT_EQ(core::parHeader[1], "パラメータファイルが読み込まれていません。");
            w.Check1->setChecked(false);
        }
        openAndLeaveTheElevationTool(w);
        EXPECT_TRUE(sp.boxes.empty()) << sp.boxes.front().text;
        EXPECT_TRUE(core::parHeader[1].empty()) << "the tool's file does not stay in the grid";
        EXPECT_EQ(w.lblParFile->text(), "");
        EXPECT_TRUE(w.optWork[2]->isChecked());
        EXPECT_FALSE(w.optWork[1]->isEnabled());
        window.reset();
        sp.boxes.clear();
    }
}

}  // namespace
