// Clearing the point list and the setting lock: while the list holds rows the settings that shaped them
// cannot change, so that every row has the layout the current settings describe.
#include "mainwindow/frmMain.h"

#include "widgets/twips.h"
#include "platform/platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace mainwindow;
using namespace widgets;

namespace {
// The captions of the detail panel's four corners before any lookup.
const char* const cornerCaptions[] = {"3次ﾒｯｼｭｺｰﾄﾞ", "緯度差", "経度差"};
constexpr double markerTopTwips = 1020;
}  // namespace

void frmMain::initialisePointList()
{
    if (platform::msgBox("初期化してもよろしいですか？", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         "確認") == platform::MsgResult::Yes)
        ToOption();
    focusPointName();
}

void frmMain::ToOption()
{
    unlockMainForm();
    Command14->setEnabled(true);
    List1->clear();
    Label10[25]->clear();
    txtX->clear();
    txtY->clear();
    for (size_t i = 0; i < 10; ++i) Label10[i]->clear();
    clear1();
    txtP->clear();
}

void frmMain::kankyou3()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame3, Frame4, Frame5, Frame7, Frame15, frm0, cmdBreak,
                                                       cmdPara})
        w->setEnabled(false);
}

void frmMain::clear1()
{
    lblBdata->clear();
    lblLdata->clear();
    for (size_t i = 0; i < cornerLabelCount; ++i) Label1[i]->setText(cornerCaptions[i % 3]);
    Label20[4]->clear();
    Label20[6]->clear();
    lblDX->clear();
    lblDY->clear();
    setTop(shp1, markerTopTwips);
    Text6->clear();
}
