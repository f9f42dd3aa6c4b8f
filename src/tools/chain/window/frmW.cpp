/*
 * Builds the chain tool window and handles its direction, parameter-file labels, erasing and
 * leaving. The constructor places every control in twips and then calls setChainDirection, so the
 * title, group titles and list colours match Check2. Last, it reads the shared parameter paths
 * into the two labels. The rows' direction, rowsDirection_, follows Check2 only while List1 is
 * empty, so erasing the list frees it again. Leaving reloads the main window's parameter file,
 * because the tool's runs load their own files into the one grid.
 */
#include "tools/chain/window/frmW.h"

#include "core/angles.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "tools/par_files.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

using namespace widgets;
using tools::chain::ChainDirection;

namespace {

const char* const toolTitle = "測地系変換＋地殻変動補正";
const char* const forwardCaption = "日本測地系⇒世界測地系(地殻変動前)⇒世界測地系(地殻変動後)";
const char* const inverseCaption = "世界測地系(地殻変動後)⇒世界測地系(地殻変動前)⇒日本測地系";

// n is never negative here, since every call passes a count from 11 to 30.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The three group titles follow the order the row's coordinates run: old datum, then new datum
// before the correction, then new datum after it. The inverse lists them backwards, each with its
// own spacing for the fixed font.
QString groupTitles(bool inverse)
{
    const std::string s = inverse ? blanks(23) + "世界測地系(地殻変動後)" + blanks(11) + "世界測地系(地殻変動前)" +
                                        blanks(26) + "日本測地系"
                                  : blanks(30) + "日本測地系" + blanks(17) + "世界測地系(地殻変動前)" + blanks(19) +
                                        "世界測地系(地殻変動後)";
    return QString::fromStdString(s);
}

// Headings for the name, X1/Y1, X2/Y2, note1, X3/Y3 and note2, spaced in the fixed font to sit
// over the 16-character fields.
const char* const columnTitles = "      点名             Ｘ座標           Ｙ座標          Ｘ座標            Ｙ座標      結果 "
                                 "       Ｘ座標           Ｙ座標      結果 ";

}  // namespace

frmW::frmW(tools::ToolHost& host) : ToolWindow(host, forwardCaption, "終了してもよろしいですか？", toolTitle)
{
    setObjectName("frmW");
    setStyleSheet("frmW { background-color: #E0E0E0; }");
    setAutoFillBackground(true);
    // Every place() call is in twips, and px turns twips into pixels, so 12000 by 9000 twips is
    // the smallest window.
    setMinimumSize(px(12000), px(9000));

    Check2 = new QCheckBox("逆方向の変換", this);
    place(Check2, 120, 120, 1455, 255);
    connect(Check2, &QCheckBox::clicked, this, &frmW::setChainDirection);
    const char* decimals[3] = {"8", "4", "4→3"};
    const double lefts[3] = {2040, 2520, 3000};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(decimals[i], this);
        // The third option's text "4→3" is longer, so it gets 735 twips instead of 375.
        place(Option1[i], lefts[i], 120, i == 2 ? 735 : 375, 255);
    }
    // Eight decimals is the default, and outDecimals falls back to it when neither other option is
    // checked.
    Option1[0]->setChecked(true);

    auto button = [this](const char* text, double left, double top, double width, double height) {
        auto* b = new QPushButton(text, this);
        place(b, left, top, width, height);
        return b;
    };
    Command1 = button("一括変換(&A)", 120, 480, 1335, 375);
    Command2 = button("保存(&B)", 1560, 480, 1335, 375);
    Command7 = button("印刷(&C)", 3000, 480, 1335, 375);
    Command3 = button("消去(&D)", 4440, 480, 1335, 375);
    Command6 = button("戻る(&E)", 5880, 480, 1335, 375);
    Command4 = button("測地系変換ﾊﾟﾗﾒｰﾀ(&F)", 7560, 180, 2055, 320);
    Command5 = button("地殻変動補正ﾊﾟﾗﾒｰﾀ(&G)", 7560, 580, 2055, 320);
    connect(Command1, &QPushButton::clicked, this, &frmW::runChainConversion);
    connect(Command2, &QPushButton::clicked, this, &frmW::saveChainResult);
    connect(Command7, &QPushButton::clicked, this, &frmW::printChainResult);
    connect(Command3, &QPushButton::clicked, this, &frmW::eraseChainList);
    connect(Command6, &QPushButton::clicked, this, &frmW::leaveChainTool);
    connect(Command4, &QPushButton::clicked, this, &frmW::chooseChainDatumPar);
    connect(Command5, &QPushButton::clicked, this, &frmW::chooseChainCrustalPar);

    for (int i = 0; i < 2; ++i) {
        Label4[i] = new QLabel(this);
        Label4[i]->setAlignment(Qt::AlignCenter);
        Label4[i]->setFrameShape(QFrame::Box);
        Label4[i]->setStyleSheet("background-color: white;");
        place(Label4[i], 9720, i == 0 ? 180 : 580, 2055, 320);
    }
    // Line1[1] at 960 lies above the group titles, Line1[0] at 1200 lies under them, and Line1[2]
    // at 1440 sits just over the top of the list at 1480.
    const double ys[3] = {1200, 960, 1440};  // Line1(0), (1), (2)
    for (int i = 0; i < 3; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setStyleSheet("color: #808080;");
        place(Line1[i], 120, ys[i], 11880, 15);
    }
    Label3 = new QLabel(groupTitles(false), this);
    Label3->setFont(fixedFont());
    place(Label3, 165, 1005, 11655, 255);
    Label2 = new QLabel(columnTitles, this);
    Label2->setFont(fixedFont());
    place(Label2, 120, 1245, 11895, 255);

    // Label1 is created before List1, so the list covers it; it shows only while setRunning hides
    // the list.
    Label1 = new QLabel("地殻変動補正をしています....", this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = fixedFont();
    big.setPointSize(18);
    Label1->setFont(big);
    place(Label1, 120, 4320, 11655, 375);
    // List2 holds each row's point number at the same index as List1. It stays hidden and is read
    // only by the SIMA save.
    List2 = new QListWidget(this);
    place(List2, 120, 7800, 855, 600);
    List2->hide();
    List1 = new QListWidget(this);
    List1->setFont(fixedFont());
    place(List1, 120, 1480, 11655, 6900);
    // This call comes after List1 exists because it restyles the list and, with the list still
    // empty, sets rowsDirection_ from Check2.
    setChainDirection();

    // The paths are read only after both labels exist, since showParLabels writes into them.
    tools::readParPaths();
    showParLabels();
}

// Each label shows only the file name, with the full path as its tooltip. runChainConversion
// treats an empty label as a missing parameter setting.
void frmW::showParLabels()
{
    const std::string* paths[2] = {&tools::par1Path, &tools::par2Path};
    for (int i = 0; i < 2; ++i) {
        Label4[i]->setText(QString::fromStdString(core::extractFileName(*paths[i])));
        Label4[i]->setToolTip(QString::fromStdString(*paths[i]));
    }
}

// Example: an outer frame of 12000 by 9000 twips leaves the list at px(11655) by px(6900), the
// size it was placed at. std::max keeps a frame smaller than the margins at zero.
void frmW::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    // the list keeps 2100 twips below and 345 beside it of the window's outer size
    const QSize outer = frameGeometry().size();
    List1->resize(std::max(0, outer.width() - px(345)), std::max(0, outer.height() - px(2100)));
}

// The options are exclusive radio buttons in one parent, so at most one of these tests passes.
tools::chain::OutDecimals frmW::outDecimals() const
{
    if (Option1[1]->isChecked()) return tools::chain::OutDecimals::Four;
    if (Option1[2]->isChecked()) return tools::chain::OutDecimals::FourThenThree;
    return tools::chain::OutDecimals::Eight;
}

// Title, group titles and list colours follow Check2 at once. rowsDirection_ follows it only while
// no rows are listed, because listed rows keep the direction they were made in for save and print.
void frmW::setChainDirection()
{
    const bool inverse = Check2->isChecked();
    setWindowTitle(inverse ? inverseCaption : forwardCaption);
    Label3->setText(groupTitles(inverse));
    List1->setStyleSheet(inverse ? "QListWidget { background-color: #808080; color: white; }"
                                 : "QListWidget { background-color: white; color: palette(button-text); }");
    if (List1->count() == 0) rowsDirection_ = inverse ? ChainDirection::Inverse : ChainDirection::Forward;
}

void frmW::chooseChainDatumPar()
{
    // The labels are refreshed only when a file was chosen; a cancelled choice leaves them as they
    // were.
    if (tools::chooseParFile(tools::ParSlot::Datum)) showParLabels();
}

void frmW::chooseChainCrustalPar()
{
    if (tools::chooseParFile(tools::ParSlot::Crustal)) showParLabels();
}

// Rows, point numbers, held records and the shared scratch text are cleared together, because the
// SIMA save reads all four as one set. The run, parameter and direction controls that finishRun
// disabled are then re-enabled.
void frmW::eraseChainList()
{
    if (List1->count() == 0) return;
    if (platform::msgBox("すべて消去します。よろしいですか？", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         "確認") != platform::MsgResult::Yes)
        return;
    List1->clear();
    List2->clear();
    heldRecords_.clear();
    core::scratchText.clear();
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command5), static_cast<QWidget*>(Check2)})
        w->setEnabled(true);
    // With the list now empty, this frees rowsDirection_ to follow Check2 again.
    setChainDirection();
}

void frmW::leaveChainTool()
{
    // With an empty list the window leaves without asking; with rows listed, only a Yes answer
    // leaves.
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         toolTitle) != platform::MsgResult::Yes)
        return;
    leave();
}

// The runs load their own parameter files into the one grid, so the main window's file is reloaded
// from core::parPath on the way back.
void frmW::leaving() { host().restoreMainParFile(core::parPath); }
