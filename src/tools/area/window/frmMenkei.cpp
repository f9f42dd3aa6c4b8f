// The area window: its controls at their twips, the settings it forces and gives back, the conditions
// list, the digit and column choices, the lot-number box and the way back.
#include "tools/area/window/frmMenkei.h"

#include "core/batch_options.h"
#include "core/shared_state.h"
#include "widgets/input_boxes.h"
#include "widgets/option_groups.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "tools/condition_lines.h"
#include "tools/window/default_button_tracker.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using core::ConversionKind;
using widgets::place;
using widgets::q;

namespace {

// Passed to ToolWindow twice, and used as the caption of the return question in goBack.
constexpr const char* areaTitle = "面積計算";
const QColor windowColour(0xE0, 0xE0, 0xE0);
const QColor greyList(0x80, 0x80, 0x80);
const QColor conditionText(0x00, 0x40, 0x40);  // &H00404000&: blue 0x40, green 0x40, red 0

// Only the Base and Text roles change, which are the list's background and item text.
void setColours(QWidget* w, const QColor& base, const QColor& text)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    w->setPalette(palette);
}

// Lists get the fixed-pitch font so that byte-counted table columns line up; positions and sizes
// are in twips.
QListWidget* fixedList(QWidget* parent, double left, double top, double width, double height)
{
    auto* list = new QListWidget(parent);
    list->setFont(widgets::fixedFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    place(list, left, top, width, height);
    return list;
}

// Buttons are 375 twips high and 2055 wide unless a width is given.
QPushButton* button(QWidget* parent, const char* text, double left, double top, double width = 2055)
{
    auto* b = new QPushButton(text, parent);
    place(b, left, top, width, 375);
    return b;
}

}  // namespace

frmMenkei::frmMenkei(tools::ToolHost& host) : ToolWindow(host, areaTitle, "終了してもよろしいですか？", areaTitle)
{
    setObjectName("frmMenkei");
    setFixedSize(widgets::px(11910), widgets::px(8520));
    // Without the minimize and maximize hints, the window can be neither minimized nor maximized.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowColour);
    palette.setColor(QPalette::Button, windowColour);
    setPalette(palette);
    setAutoFillBackground(true);

    List1 = fixedList(this, 120, 120, 7335, 2400);
    setColours(List1, Qt::white, Qt::black);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    place(ProgressBar1, 120, 2520, 7335, 255);
    List5 = fixedList(this, 7560, 120, 4215, 1140);
    setColours(List5, windowColour, conditionText);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 7560, 1280, 4215, 1455);
    // The same three captions label the coordinate decimals in Option1 and the distance decimals
    // in Option2.
    const char* const digits[] = {"小数２位", "小数３位", "小数４位"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(digits[i], Frame1);
        place(Option1[i], 120 + 1350.0 * i, 90, 1300, 300);
    }
    Label1[0] = new QLabel("地番", Frame1);
    place(Label1[0], 120, 540, 600, 300);
    Text1 = new QLineEdit(Frame1);
    Text1->setAlignment(Qt::AlignCenter);
    QFont lotFont(widgets::fixedFontFace);
    lotFont.setPointSizeF(11.25);
    Text1->setFont(lotFont);
    place(Text1, 720, 450, 3375, 420);
    Command1 = button(Frame1, "読込(&A)", 120, 960, 1275);
    Command1->setToolTip("使用できるのは、区画ﾃﾞｰﾀのあるSIMAﾌｧｲﾙです。");
    Command2 = button(Frame1, "計算(&B)", 1470, 960, 1275);
    Command3[2] = button(Frame1, "戻る(&C)", 2820, 960, 1275);

    Check1 = new QCheckBox("点間距離", this);
    place(Check1, 1680, 2860, 1150, 300);
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(digits[i], this);
        place(Option2[i], 2880 + 1200.0 * i, 2860, 1150, 300);
    }
    Check2 = new QCheckBox("方向角", this);
    place(Check2, 6600, 2860, 900, 300);
    Label1[1] = new QLabel(this);
    place(Label1[1], 120, 2900, 1500, 255);
    Command3[3] = button(this, "印刷(&D)", 7560, 2760);
    Command3[0] = button(this, "複写(&E)", 9720, 2760);
    List2 = fixedList(this, 120, 3200, 11655, 2400);
    Label1[2] = new QLabel(this);
    place(Label1[2], 120, 5720, 1500, 255);
    Command3[4] = button(this, "印刷(&F)", 7560, 5620);
    Command3[1] = button(this, "複写(&G)", 9720, 5620);
    List4 = fixedList(this, 120, 6020, 11655, 2400);
    // List3 is placed below the window's fixed height and is hidden.
    List3 = new QListWidget(this);
    place(List3, 120, 8600, 1000, 300);
    List3->hide();

    // Index 1 in both groups matches the selectXyDecimals(1, 1) made below.
    Option1[1]->setChecked(true);
    Option2[1]->setChecked(true);
    Check1->setChecked(true);
    Check2->setChecked(true);
    widgets::groupOptionButtons(this);

    for (int i = 0; i < 3; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { chooseDigits(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] { toggleDistance(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { toggleAngle(); });
    connect(Command1, &QPushButton::clicked, this, [this] { readSimaFile(); });
    connect(Command2, &QPushButton::clicked, this, [this] { runAreaCalculation(); });
    // All five Command3 buttons exist by this point. Indexes 0 and 1 copy, 2 goes back, and 3 and
    // 4 print, with the index passed unchanged to copyTable or printTable.
    for (int i = 0; i < 5; ++i) {
        connect(Command3[i], &QPushButton::clicked, this, [this, i] {
            if (i <= 1) copyTable(i);
            else if (i == 2) goBack();
            else printTable(i);
        });
    }
    (new widgets::InputBoxes(this))->add(Text1, {.typed = {}});
    // Enter in the lot box runs the calculation
    (new tools::DefaultButtonTracker(this))->bind(Text1, Command2);

    // Opening: what the main window holds now is given back on a confirmed close.
    in0 = core::inXyDecimals;
    // The decimals are taken before the selectXyDecimals call below.
    out0 = core::outXyDecimals;
    savedChoice_ = host.conversionChoice();
    // The save format is taken from the choice before forceSaveFormat replaces it.
    savedSaveFormat = static_cast<int>(savedChoice_.saveFormat);
    // Only a datum change or a crustal correction is kept, and any other kind is switched to datum
    // change, which is the kind the side captions then read.
    if (savedChoice_.kind != ConversionKind::DatumChange && savedChoice_.kind != ConversionKind::CrustalCorrection)
        host.chooseConversionKind(ConversionKind::DatumChange);
    // the conversion reads back the space-separated listing at 3 places until the user chooses others
    host.selectXyDecimals(1, 1);
    host.forceSaveFormat(static_cast<int>(core::SaveFormat::Space));
    // Captions and list colours follow the choice now in force, so they are set after the kind is
    // chosen.
    setSideCaptions();
    fillConditions();
}

frmMenkei::~frmMenkei() = default;

void frmMenkei::leaving()
{
    // the kind first: its handler starts the route, the direction and the save format afresh
    host().selectConversionChoice(savedChoice_);
    host().selectXyDecimals(in0, out0);
    // Restored last, since selecting the choice starts the save format afresh.
    host().forceSaveFormat(savedSaveFormat);
}

// Label1[1] sits above List2 and Label1[2] above List4. For a crustal correction that is not
// inverse, List2 is captioned with the before text and greyed, and List4 gets the after text in
// white; inverse swaps both the captions and the colours.
void frmMenkei::setSideCaptions()
{
    const tools::ToolHost::ConversionChoice c = host().conversionChoice();
    const bool datum = c.kind == ConversionKind::DatumChange;
    const char* before = datum ? "日本測地系" : "地殻変動前";
    const char* after = datum ? "世界測地系" : "地殻変動後";
    Label1[1]->setText(c.inverse ? after : before);
    Label1[2]->setText(c.inverse ? before : after);
    // the grey list always holds the old datum or the state before the deformation
    setColours(c.inverse ? List4 : List2, greyList, Qt::white);
    setColours(c.inverse ? List2 : List4, Qt::white, Qt::black);
}

// Rebuilt from scratch on each call from the current choice, the batch datum method, the host's
// parFileCaption, the zone number and the core decimals.
void frmMenkei::fillConditions()
{
    const tools::ToolHost::ConversionChoice c = host().conversionChoice();
    List5->clear();
    std::vector<std::string> lines = tools::conditionHeadLines(c.kind, c.inverse, host().batchOptions().datumMethod,
                                                               host().parFileCaption(), core::zoneNo);
    tools::appendDigitLines(lines, core::inXyDecimals, core::outXyDecimals, 2);
    for (const std::string& line : lines) List5->addItem(q(line));
}

// The host and the core globals both get the index, the globals because fillConditions reads them,
// so input and output decimals always match.
void frmMenkei::chooseDigits(int index)
{
    host().selectXyDecimals(index, index);
    core::inXyDecimals = static_cast<int16_t>(index);
    core::outXyDecimals = static_cast<int16_t>(index);
    fillConditions();
}

// Unticking the distance also unticks the angle and disables the distance decimals, and ticking it
// enables them again. setChecked does not emit clicked, so toggleAngle is not re-entered.
void frmMenkei::toggleDistance()
{
    const bool ticked = Check1->isChecked();
    if (!ticked) Check2->setChecked(false);
    for (QRadioButton* o : Option2) o->setEnabled(ticked);
}

void frmMenkei::toggleAngle()
{
    // Only ticking matters here: the angle column exists only together with the distance, since
    // AreaColumnSet has no angle-only set.
    if (!Check2->isChecked()) return;
    Check1->setChecked(true);
    toggleDistance();
}

void frmMenkei::goBack()
{
    // The question is asked only when List1 holds lines, so an empty window is left at once.
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, areaTitle) != platform::MsgResult::Yes)
        return;
    leave();
}
