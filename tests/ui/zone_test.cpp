// Zone choice by the list and by the numbers on the map, and the area panel.
#include "ui_fixture.h"

#include "mainwindow/data/zone_table.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace ui_test;

namespace {

// Adds nothing to the main window fixture.
class ZoneTest : public MainWindowTest {};

// The map number of the chosen zone is drawn in blue, read here from the label's WindowText
// colour.
QColor foreground(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

TEST_F(ZoneTest, ListChoiceAppliesTheZone)
{
    frmMain& w = start();
    // Index 0 is zone 1; its origin numbers come from its list item and "Kei" stores the number as
    // text.
    w.cmbPara->setCurrentIndex(0);
    EXPECT_EQ(core::zoneNo, 1);
    EXPECT_DOUBLE_EQ(core::zoneOriginLat, 330000.0);
    EXPECT_DOUBLE_EQ(core::zoneOriginLon, 1293000.0);
    EXPECT_EQ(setting("Kei"), "1");
    EXPECT_EQ(foreground(w.Label15[0]), QColor(0, 0, 255));
    EXPECT_NE(foreground(w.Label15[12]), QColor(0, 0, 255));
    EXPECT_TWIPS(leftOf(w.Label14), 360 + 430);
    EXPECT_TWIPS(topOf(w.Label14), 120 + 2000);
    EXPECT_TRUE(w.Label13->text().startsWith("長崎県 鹿児島県のうち"));
}

TEST_F(ZoneTest, MapLabelChoosesTheZoneOnlyWhileTheListIsEnabled)
{
    frmMain& w = start();
    // The map labels count from 0 like the list, so Label15[18] selects index 18, zone 19.
    click(w.Label15[18]);
    EXPECT_EQ(w.cmbPara->currentIndex(), 18);
    EXPECT_EQ(core::zoneNo, 19);
    EXPECT_EQ(setting("Kei"), "19");
    EXPECT_DOUBLE_EQ(core::zoneOriginLon, 1540000.0);
    EXPECT_TWIPS(leftOf(w.Label14), 360 + 3380);

    w.optBl2->setChecked(true);  // BL -> BL needs no zone: the list is disabled
    ASSERT_FALSE(w.cmbPara->isEnabled());
    // While the list is disabled the map choice is ignored: zone and index stay at 19 and 18.
    w.selectZoneOnMap(4);
    EXPECT_EQ(core::zoneNo, 19);
    EXPECT_EQ(w.cmbPara->currentIndex(), 18);
}

TEST_F(ZoneTest, EveryZoneReadsItsOriginFromItsItem)
{
    frmMain& w = start();
    for (int i = 0; i < 19; ++i) {
        w.cmbPara->setCurrentIndex(i);
        // Each item is 21 characters: the latitude origin is read from characters 4 to 10, the
        // longitude from 13 to 20, as the 330000 and 1293000 of zone 1.
        const std::string item = mainwindow::zoneTable()[static_cast<size_t>(i)].item;
        EXPECT_EQ(item.size(), 21u);
        EXPECT_EQ(core::zoneNo, i + 1);
        EXPECT_DOUBLE_EQ(core::zoneOriginLat, std::stod(item.substr(4, 7)));
        EXPECT_DOUBLE_EQ(core::zoneOriginLon, std::stod(item.substr(13, 8)));
    }
}

TEST_F(ZoneTest, AreaPanelFollowsTheZoneAndTheWindow)
{
    frmMain& w = start();
    // The panel follows the outer size: 15000 by 11000 gives a frame 14685 wide and 5405 high.
    w.setOuterSizeTwips(15000, 11000);
    w.Check1->setChecked(true);  // the parameter-file details first
    EXPECT_EQ(w.Label13->text(), "パラメータファイルが読み込まれていません。");
    w.Check4->setChecked(true);  // replaces them with the zone's area
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_FALSE(w.Frame11->isHidden());
    EXPECT_TRUE(w.Label13->text().startsWith("北見市"));
    EXPECT_TWIPS(widthOf(w.Frame11), 15000 - 315);
    EXPECT_TWIPS(heightOf(w.Frame11), 11000 - 5595);
    EXPECT_TWIPS(topOf(w.Frame11), 4590);

    // While the panel is open a new zone replaces its text at once.
    w.cmbPara->setCurrentIndex(2);  // the open panel shows the new zone's area
    EXPECT_EQ(w.Label13->text(), "山口県 島根県 広島県");
    w.setOuterSizeTwips(16000, 12000);
    EXPECT_TWIPS(widthOf(w.Frame11), 16000 - 315);
    EXPECT_TWIPS(heightOf(w.Label13), 12000 - 5955);

    // A click on the text hides the panel and unticks Check4.
    click(w.Label13);  // a click on the text closes it
    EXPECT_TRUE(w.Frame11->isHidden());
    EXPECT_FALSE(w.Check4->isChecked());
}

}  // namespace
