// Pictures of the main window in its states, for a person to look at: written only when
// TOLV_SCREENSHOT_DIR names a folder.
#include "ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

using namespace ui_test;

namespace {

class ScreenshotTest : public MainWindowTest {};

TEST_F(ScreenshotTest, MainWindowStates)
{
    // Without the variable the test is skipped, so ordinary runs write no pictures.
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmMain& w = start();
    w.show();
    QApplication::processEvents();
    // A sample row, so that the list is not empty in the pictures.
    w.List1->addItem("1               -12345.678       23456.789     353015.12345    1394512.54321 +01234.567 0.99990000 ");
    // Pending events are processed before each grab so the last changes are laid out and painted;
    // the PNG is named after the state.
    auto shot = [&](const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString("%1/%2.png").arg(dir, name)));
    };
    shot("main");
    w.optWork[0]->setEnabled(true);
    w.optWork[0]->setChecked(true);
    w.chkInv->setChecked(true);
    w.Option1[3]->setChecked(true);
    shot("main_datum_inverse");
    w.Check4->setChecked(true);
    shot("area_panel");
    w.Check4->setChecked(false);
    // raise puts each frame above its overlapping siblings so the picture shows it.
    w.Frame8->show();
    w.Frame8->raise();
    w.Frame21->show();
    w.Frame21->raise();
    w.Combo3->addItem("設定");
    shot("options_page");
    w.Frame22->show();
    w.Frame22->setEnabled(true);
    shot("work_folder");
    w.Frame22->hide();
    w.Frame8->hide();
    w.Frame21->hide();
    w.Frame16->show();
    w.Frame16->raise();
    shot("map_panel");
    w.Frame16->hide();
    // The panel is toggled on for its picture and toggled off again right after.
    w.toggleAboutPanel();
    shot("about_panel");
    w.toggleAboutPanel();
    // The enlarged size is given in twips: 15000 by 11000.
    w.setOuterSizeTwips(15000, 11000);
    shot("enlarged");
    w.hide();
}

}  // namespace
