/*
 * Builds and runs the Hokkaido conversion window: target buttons, old-system choice, false-origin
 * boxes, unit check, parameter-file labels, point boxes and the result list. The constructor
 * places the controls, connects each button to its handler, and then loadSettings restores the
 * stored old system and unit. Changing the target or the unit rewrites the list titles.
 * lockSettings and returnToOpenedState turn the settings controls off and back on. The selected
 * old system is saved as setting OG and the unit as KN when either is changed. The unit is also
 * held in the shared hk::kenUnit, which the conversions read.
 */
#include "tools/hokkaido/window/frmD.h"

#include "core/angles.h"
#include "core/parfile.h"
#include "core/point_list_row.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/readers.h"
#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/par_files.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

using namespace widgets;
using tools::hokkaido::HokkaidoTarget;
namespace hk = tools::hokkaido;

namespace {

const char* const toolCaption = "道庁座標変換";

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The list titles of a target: blanks before each word.
std::string spaced(std::initializer_list<std::pair<int, const char*>> words)
{
    std::string s;
    for (const auto& [gap, word] : words) s += blanks(gap) + word;
    return s;
}

// Only OldHokkaido depends on the unit: "道庁座標(間)" follows 21 blanks where "道庁座標" follows 23.
std::string groupTitles(HokkaidoTarget t, int16_t unit)
{
    switch (t) {
    case HokkaidoTarget::TokyoDatum: return spaced({{31, "道庁座標"}, {24, "日本測地系"}});
    case HokkaidoTarget::Jgd2000:
        return spaced({{31, "道庁座標"}, {24, "日本測地系"}, {18, "世界測地系(地殻変動前)"}});
    case HokkaidoTarget::CrustalCorrected:
        return spaced({{31, "道庁座標"}, {24, "日本測地系"}, {18, "世界測地系(地殻変動前)"}, {19, "世界測地系(地殻変動後)"}});
    case HokkaidoTarget::OldHokkaido:
        return unit == 1 ? spaced({{30, "日本測地系"}, {21, "道庁座標(間)"}}) : spaced({{30, "日本測地系"}, {23, "道庁座標"}});
    }
    return {};
}

// Jgd2000 extends the five titles and CrustalCorrected extends Jgd2000's. OldHokkaido matches the
// five except for a last gap of 10 rather than 12.
std::string columnTitles(HokkaidoTarget t)
{
    const std::string five = spaced({{6, "点名"}, {13, "Ｘ座標"}, {11, "Ｙ座標"}, {10, "Ｘ座標"}, {12, "Ｙ座標"}});
    const std::string jgd = five + spaced({{11, "Ｘ座標"}, {11, "Ｙ座標"}, {6, "結果"}});
    switch (t) {
    case HokkaidoTarget::TokyoDatum: return five;
    case HokkaidoTarget::Jgd2000: return jgd;
    case HokkaidoTarget::CrustalCorrected: return jgd + spaced({{8, "Ｘ座標"}, {11, "Ｙ座標"}, {6, "結果"}});
    case HokkaidoTarget::OldHokkaido:
        return spaced({{6, "点名"}, {13, "Ｘ座標"}, {11, "Ｙ座標"}, {10, "Ｘ座標"}, {10, "Ｙ座標"}});
    }
    return {};
}

std::string setting(const char* key, const char* defaultValue)
{
    return platform::getSetting(core::appTitle, "Startup", key, defaultValue);
}

}  // namespace

// buildControls must come first, because loadSettings checks oldgen, sets Check1 and writes
// Label4.
frmD::frmD(tools::ToolHost& host) : ToolWindow(host, toolCaption, "終了してもよろしいですか？", toolCaption)
{
    setObjectName("frmD");
    setStyleSheet("frmD { background-color: #E0E0E0; }");
    setAutoFillBackground(true);
    buildControls();
    installKeyFilter();
    loadSettings();
}

void frmD::buildControls()
{
    Frame1 = new QGroupBox("変換先", this);
    place(Frame1, 120, 120, 1695, 1455);
    const char* targets[4][2] = {{"日本測地系", "道庁座標→日本測地系"},
                                 {"世界測地系", "道庁座標→日本測地系→世界測地系"},
                                 {"地殻変動補正", "道庁座標→日本測地系→世界測地系→地震補正（一括変換のみ対応）"},
                                 {"道庁座標", "日本測地系→道庁座標"}};
    // Button i calls setHokkaidoTarget(i), so i is the HokkaidoTarget value: 0 TokyoDatum through
    // 3 OldHokkaido. The first two buttons are narrower, 1335 against 1455.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(targets[i][0], Frame1);
        Option1[i]->setToolTip(targets[i][1]);
        place(Option1[i], 120, 240 + 280 * i, i < 2 ? 1335 : 1455, 255);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { setHokkaidoTarget(i); });
    }
    Option1[0]->setChecked(true);

    Frame11 = new QGroupBox("旧座標系(北海道のみ)", this);
    Frame11->setFont(fixedFont());
    place(Frame11, 1920, 120, 7575, 1455);
    Label11[0] = caption(Frame11, "第2期(大正7年～昭和4年)", 120, 240, 2655);
    Label11[1] = caption(Frame11, "第3期(昭和5年～昭和20年)", 2760, 240, 2655);
    const double tops[3] = {520, 840, 1120};
    // oldgen is indexed by the same 5 to 10 that oldSystem takes.
    for (int i = 5; i <= 10; ++i) {
        oldgen[i] = new QRadioButton(hk::oldSystem(i).caption, Frame11);
        // west, central, east from the top; the second period in the left column
        const int row = (i <= 7) ? 7 - i : 10 - i;
        if (i <= 7)
            place(oldgen[i], 3105, tops[row], 1935, 255);
        else
            place(oldgen[i], 405, tops[row], 2175, 255);
        connect(oldgen[i], &QRadioButton::clicked, this, [this, i] { setHokkaidoOldSystem(i); });
    }
    Label13 = caption(Frame11, "旧原点座標", 5520, 240, 900, 180);
    Label13->adjustSize();
    Label25 = caption(Frame11, "Xo =", 5640, 585, 495);
    Label26 = caption(Frame11, "Yo =", 5640, 885, 495);
    auto originBox = [this](double top, const char* text) {
        auto* box = new QLineEdit(text, Frame11);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(12);
        box->setFont(fixedFont());
        place(box, 6120, top, 1335, 285);
        return box;
    };
    // These are the metre defaults; loadSettings replaces them through setHokkaidoUnit when the
    // stored unit is 1.
    txtXo = originBox(520, hk::defaultXo(0));
    txtYo = originBox(840, hk::defaultYo(0));
    Check1 = new QCheckBox(" 単位：ｍ", Frame11);
    Check1->setToolTip("座標値の単位を m / 間 に切り替えます");
    place(Check1, 6120, 1140, 1215, 255);
    connect(Check1, &QCheckBox::clicked, this, [this] { setHokkaidoUnit(); });

    Command5 = new QPushButton("測地系変換ﾊﾟﾗﾒｰﾀ(&G)", this);
    place(Command5, 9600, 240, 2175, 340);
    Command6 = new QPushButton("地殻変動補正ﾊﾟﾗﾒｰﾀ(&H)", this);
    place(Command6, 9600, 960, 2175, 340);
    // Label5[0] sits under Command5 and Label5[1] under Command6; showParLabels fills them from
    // par1Path and par2Path.
    for (int i = 0; i < 2; ++i) {
        Label5[i] = new QLabel(this);
        Label5[i]->setAlignment(Qt::AlignCenter);
        Label5[i]->setFrameShape(QFrame::Box);
        Label5[i]->setStyleSheet("background-color: white;");
        place(Label5[i], 9600, i == 0 ? 600 : 1320, 2175, 320);
    }
    connect(Command5, &QPushButton::clicked, this, [this] { chooseHokkaidoDatumPar(); });
    connect(Command6, &QPushButton::clicked, this, [this] { chooseHokkaidoCrustalPar(); });

    Label1[0] = caption(this, "点名                X 座 標              Y 座 標", 120, 1635, 4695);
    // Left edge and width of the name, X and Y boxes. The name box takes 16 characters and the
    // others 15.
    const double boxes[3][2] = {{120, 1575}, {1800, 1455}, {3360, 1455}};
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setMaxLength(i == 0 ? 16 : 15);
        place(Text1[i], boxes[i][0], 1880, boxes[i][1], 270);
    }

    auto button = [this](const char* text, double left) {
        auto* b = new QPushButton(text, this);
        place(b, left, 1800, 1095, 375);
        return b;
    };
    Command1 = button("変換(&A)", 4920);
    Command2 = button("一括変換(&B)", 6072);
    Command8 = button("印刷(&C)", 7224);
    Command3 = button("保存(&D)", 8376);
    Command4 = button("消去(&E)", 9528);
    Command7 = button("戻る(&F)", 10680);
    connect(Command1, &QPushButton::clicked, this, [this] { convertHokkaidoPoint(); });
    connect(Command2, &QPushButton::clicked, this, [this] { runHokkaidoFile(); });
    connect(Command8, &QPushButton::clicked, this, [this] { printHokkaidoResult(); });
    connect(Command3, &QPushButton::clicked, this, [this] { saveHokkaidoResult(); });
    connect(Command4, &QPushButton::clicked, this, [this] { eraseHokkaidoList(); });
    connect(Command7, &QPushButton::clicked, this, [this] { leaveHokkaidoTool(); });

    Label3 = caption(this, "", 120, 2240, 14415);
    Label3->setFont(fixedFont());
    Label2 = caption(this, "", 120, 2475, 15615);
    Label2->setFont(fixedFont());
    Label4[0] = caption(this, "座標系", 120, 2235, 615);
    Label4[1] = caption(this, "", 720, 2200, 375, 240);
    Label4[1]->setAlignment(Qt::AlignCenter);
    Label4[1]->setFrameShape(QFrame::Box);
    Label4[1]->setStyleSheet("background-color: #808080; color: white; font-weight: bold;");

    // Created before List1, then lowered, so the list covering it from 2715 to 8355 hides it.
    Label1[1] = caption(this, "道庁座標→日本測地系→世界測地系の変換をしています....", 120, 4800, 11655, 375);
    Label1[1]->setAlignment(Qt::AlignCenter);
    QFont notice = fixedFont();
    notice.setPointSize(18);
    Label1[1]->setFont(notice);
    List1 = new QListWidget(this);
    List1->setFont(fixedFont());
    List1->setStyleSheet("QListWidget { background-color: white; color: black; }");
    place(List1, 120, 2715, 11655, 5640);
    List2 = new QListWidget(this);
    place(List2, 120, 7320, 975, 960);
    List2->hide();
    Label1[1]->lower();
    // Runs last, because it writes Label3, Label2 and Command1 and focuses Text1[0] or Command2,
    // all created above.
    setHokkaidoTarget(0);
}

void frmD::loadSettings()
{
    // a stored value edited beyond any number, or beyond the systems, opens the default system
    const double stored = rt::leadingNumberOrZero(setting("OG", "6"));
    oldgenIndex = stored >= 5 && stored < 11 ? static_cast<int>(stored) : hk::defaultOldSystemIndex;
    // Only a stored 1 selects 間; any other value selects metres.
    hk::kenUnit = rt::leadingNumberOrZero(setting("KN", "0")) == 1 ? 1 : 0;
    Label4[1]->setText(QString::number(core::zoneNo));
    tools::readParPaths();
    showParLabels();
    // setChecked does not emit clicked, so setHokkaidoUnit is called directly. It puts the 間
    // defaults in the origin boxes, relabels the check box and saves KN again.
    oldgen[oldgenIndex]->setChecked(true);
    if (hk::kenUnit == 1) {
        Check1->setChecked(true);
        setHokkaidoUnit();
    }
}

// The first checked button of the four; TokyoDatum when none is checked.
hk::HokkaidoTarget frmD::target() const
{
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked()) return static_cast<HokkaidoTarget>(i);
    return HokkaidoTarget::TokyoDatum;
}

// A window smaller than 12000 × 9000 twips is enlarged and the layout is skipped for this event.
// Otherwise List1 keeps margins of 345 twips across and 3360 down.
void frmD::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    const int minW = px(12000), minH = px(9000);
    if (width() < minW || height() < minH) {
        resize(std::max(width(), minW), std::max(height(), minH));
        return;
    }
    setWidthTwips(List1, twips(width()) - 345);
    setHeightTwips(List1, twips(height()) - 3360);
}

// Checks the button itself, so the call from buildControls shows the selection. CrustalCorrected
// disables Command1, since its tooltip offers batch conversion only, and moves focus to Command2
// rather than the name box.
void frmD::setHokkaidoTarget(int index)
{
    Option1[index]->setChecked(true);
    const HokkaidoTarget t = static_cast<HokkaidoTarget>(index);
    Label3->setText(q(groupTitles(t, hk::kenUnit)));
    Label2->setText(q(columnTitles(t)));
    const bool crustal = t == HokkaidoTarget::CrustalCorrected;
    Command1->setEnabled(!crustal);
    (crustal ? static_cast<QWidget*>(Command2) : Text1[0])->setFocus();
}

// Only the index is kept and saved; the origin values are copied later by takeOriginAndUnit.
void frmD::setHokkaidoOldSystem(int index)
{
    oldgenIndex = index;
    platform::saveSetting(core::appTitle, "Startup", "OG", std::to_string(index));
}

// Changing the unit replaces any typed false origin with that unit's defaults. Label3 is rewritten
// only for OldHokkaido, the one target whose titles depend on the unit.
void frmD::setHokkaidoUnit()
{
    const int16_t unit = Check1->isChecked() ? 1 : 0;
    Check1->setText(unit ? " 単位：間" : " 単位：ｍ");
    txtXo->setText(hk::defaultXo(unit));
    txtYo->setText(hk::defaultYo(unit));
    hk::kenUnit = unit;
    if (target() == HokkaidoTarget::OldHokkaido) Label3->setText(q(groupTitles(HokkaidoTarget::OldHokkaido, unit)));
    platform::saveSetting(core::appTitle, "Startup", "KN", std::to_string(unit));
}

// Command1 and Command8 are left alone here; returnToOpenedState sets them separately.
void frmD::lockSettings(bool locked)
{
    Frame1->setEnabled(!locked);
    Frame11->setEnabled(!locked);
    Command2->setEnabled(!locked);
    Command5->setEnabled(!locked);
    Command6->setEnabled(!locked);
}

// Xo is checked before Yo. Only the first box that is not a number gets the message and the focus.
bool frmD::falseOriginValid()
{
    for (QLineEdit* box : {txtXo, txtYo}) {
        if (!rt::isNumeric(s(box->text()))) {
            platform::msgBox("旧原点座標を正しく入力して下さい。", platform::MsgButtons::Ok, platform::MsgIcon::None,
                             core::appTitle);
            box->setFocus();
            return false;
        }
    }
    return true;
}

hk::FalseOrigin frmD::falseOrigin() const { return {s(txtXo->text()), s(txtYo->text())}; }

// Calls selectHokkaidoOrigin for each checked system from 10 down to 5. When none is checked, the
// previous origin stays. kenUnit is read again from Check1.
void frmD::takeOriginAndUnit()
{
    for (int i = 10; i >= 5; --i)
        if (oldgen[i]->isChecked()) hk::selectHokkaidoOrigin(i);
    hk::kenUnit = Check1->isChecked() ? 1 : 0;
}

// Scrolls so that the newest row sits at the top of the list.
void frmD::appendRow(const std::string& row)
{
    List1->addItem(q(row));
    List1->scrollToItem(List1->item(List1->count() - 1), QAbstractItemView::PositionAtTop);
}

// An empty list returns without asking. Only a Yes clears the point boxes and the list.
void frmD::eraseHokkaidoList()
{
    if (List1->count() == 0) return;
    if (platform::msgBox("すべて消去します。よろしいですか？", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         "確認") != platform::MsgResult::Yes)
        return;
    for (QLineEdit* box : Text1) box->clear();
    returnToOpenedState();
}

// Clears both lists, the held records and core::scratchText, and unlocks the settings. Command1 is
// enabled again unless the target is CrustalCorrected.
void frmD::returnToOpenedState()
{
    List1->clear();
    List2->clear();
    heldRecords_.clear();
    core::scratchText.clear();
    lockSettings(false);
    Command1->setEnabled(target() != HokkaidoTarget::CrustalCorrected);
    Command8->setEnabled(true);
    Text1[0]->setFocus();
}

// Each label shows the file name, with the full path as its tooltip: par1Path under Command5 and
// par2Path under Command6.
void frmD::showParLabels()
{
    const std::string* paths[2] = {&tools::par1Path, &tools::par2Path};
    for (int i = 0; i < 2; ++i) {
        Label5[i]->setText(q(core::extractFileName(*paths[i])));
        Label5[i]->setToolTip(q(*paths[i]));
    }
}
