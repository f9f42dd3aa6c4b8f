// The elevation correction window: its controls, the elevation parameter file, the direction, the
// guards of the two conversions, clearing and leaving. The runs are in frmH_run.cpp, the save and the
// print in frmH_output.cpp.
#include "tools/height/window/frmH.h"

#include "core/angles.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "widgets/input_boxes.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/window/default_button_tracker.h"
#include "tools/height/elevation_par.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using widgets::place;
using widgets::q;
using widgets::s;

namespace {

constexpr const char* caption = "標高補正";
constexpr const char* parSetting = "Par3Full";
constexpr const char* clearListQuestion = "リストボックスの内容は消去されます。実行してもよろしいですか？";
constexpr const char* noElevationParMessage = "標高補正パラメータファイルが読み込まれていません。";
constexpr const char* labelCaptions =
    "                点名                           Ｘ座標                        Ｙ座標                         標高       "
    "               パラメータファイル             バージョン";

QPushButton* button(QWidget* parent, const char* text, double left, double width)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    place(b, left, 120, width, 375);
    b->setAutoDefault(false);
    b->setStyleSheet("background-color: #E0E0E0;");
    return b;
}

bool yes(const char* question, const char* title)
{
    return platform::msgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question, title) ==
           platform::MsgResult::Yes;
}

}  // namespace

frmH::frmH(tools::ToolHost& host) : ToolWindow(host, caption, "終了してもよろしいですか？", caption)
{
    setObjectName("frmH");
    buildControls();
    core::setHeightToolView(this);

    // Load: the window's elevation file into the grid; the labels name it only when it is one
    par3Path = platform::current().getSetting(core::appTitle, "Startup", parSetting, "");
    loadElevationPar(par3Path);
    if (tools::height::isElevationParLine(core::parHeader[1])) showParLabels();
}

frmH::~frmH()
{
    if (core::heightToolView() == this) core::setHeightToolView(nullptr);
}

void frmH::buildControls()
{
    setAutoFillBackground(true);
    setStyleSheet("frmH { background-color: #808080; }");
    Command1 = button(this, "変換(&A)", 120, 1215);
    Command2 = button(this, "一括変換(&B)", 1440, 1215);
    Command8 = button(this, "印刷(&C)", 2760, 1215);
    Command3 = button(this, "保存(&D)", 4080, 1215);
    Command4 = button(this, "消去(&E)", 5400, 1215);
    Command7 = button(this, "戻る(&F)", 6720, 1215);
    Command5 = button(this, "標高補正ﾊﾟﾗﾒｰﾀ(&G)", 8040, 3735);
    connect(Command1, &QPushButton::clicked, this, &frmH::convertElevationPoint);
    connect(Command2, &QPushButton::clicked, this, &frmH::runElevationFile);
    connect(Command8, &QPushButton::clicked, this, &frmH::printElevationList);
    connect(Command3, &QPushButton::clicked, this, &frmH::saveElevationList);
    connect(Command4, &QPushButton::clicked, this, &frmH::clearElevationList);
    connect(Command7, &QPushButton::clicked, this, &frmH::leaveElevationTool);
    connect(Command5, &QPushButton::clicked, this, &frmH::chooseElevationPar);

    Label1 = new QLabel(QString::fromUtf8(labelCaptions), this);
    place(Label1, 120, 555, 11655, 255);
    Label1->setStyleSheet("color: white; background: transparent;");

    const double lefts[4] = {120, 2400, 4320, 6240};
    const double widths[4] = {2175, 1815, 1815, 1695};
    QFont boxFont("ＭＳ Ｐゴシック");
    boxFont.setPointSize(9);
    boxFont.setBold(true);
    // Enter walks name -> X -> Y -> height; in Y it makes "変換(&A)" the default button, which Enter in the
    // height box then presses (the tracker, bound after, sees Enter first)
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    const InputBoxes::Next enter[4] = {
        [this] { return Text1[1]; },
        [this] { return Text1[2]; },
        [this] {
            defaults_->setDefault(Command1);
            return Text1[3];
        },
        InputBoxes::nowhere(),
    };
    for (size_t i = 0; i < Text1.size(); ++i) {
        QLineEdit* box = new QLineEdit(this);
        place(box, lefts[i], 795, widths[i], 270);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(i == 3 ? 8 : 16);
        box->setFont(boxFont);
        boxes->add(box, {.enter = enter[i], .numbersOnly = i == 1 || i == 2});
        box->installEventFilter(this);  // after the rule: a key typed while a run is busy goes no further
        Text1[i] = box;
    }
    const double labelLefts[2] = {8040, 10680};
    const double labelWidths[2] = {2535, 1095};
    for (size_t i = 0; i < Label3.size(); ++i) {
        Label3[i] = new QLabel(this);
        place(Label3[i], labelLefts[i], 795, labelWidths[i], 255);
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setFrameShape(QFrame::Box);
    }

    Check1 = new QCheckBox("逆方向の変換", this);
    place(Check1, 6480, 1160, 1455, 255);
    Check1->setStyleSheet("color: white;");
    Check1->setProperty("usable", true);  // false from a conversion until the list is cleared
    connect(Check1, &QCheckBox::clicked, this, &frmH::setElevationDirection);

    QFont listFont(widgets::fixedFont());
    listFont.setPointSize(9);
    Label2 = new QLabel(QString::fromUtf8(tools::height::elevationListHeader(false)), this);
    place(Label2, 120, 1200, 6135, 255);
    Label2->setFont(listFont);
    Label2->setStyleSheet("color: white; background: transparent;");
    List1 = new QListWidget(this);
    place(List1, 120, 1440, 11655, 6900);
    List1->setFont(listFont);
    List1->setUniformItemSizes(true);
    defaults_ = new tools::DefaultButtonTracker(this);
    defaults_->watch(Text1[3]);
    setElevationDirection();
}

bool frmH::reverseChecked() const { return Check1->isChecked(); }

// ---- the elevation parameter file ----

void frmH::loadElevationPar(const std::string& path)
{
    // the loader yields while it reads: a click meanwhile would convert by a half-loaded grid
    setRunning(true);
    core::loadParFile(path);
    setRunning(false);
}

void frmH::showParLabels()
{
    Label3[0]->setText(q(core::extractFileName(par3Path)));
    Label3[0]->setToolTip(q(par3Path));
    Label3[1]->setText(q(core::parVersion));
}

void frmH::chooseElevationPar()
{
    if (isBusy()) return;
    // No keeps the rows and the file they were computed with
    if (!rows_.empty()) {
        if (!yes(clearListQuestion, "パラメータ読込")) return;
        emptyList();
    }
    platform::CommonDialog dialog;
    dialog.dialogTitle = "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ読込";
    dialog.filter = "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par";
    dialog.filterIndex = 1;
    if (!platform::showOpen(dialog)) return;
    std::string line1;
    try {
        rt::TextFileReader reader(dialog.fileName);
        if (!reader.readLine(line1)) return;  // an empty file
    } catch (const rt::RuntimeError&) {
        return;  // the file cannot be read
    }
    if (!tools::height::isElevationParLine(line1)) {
        platform::msgBox("標高補正用パラメータファイルではありません。\r\n読込を中止します。", platform::MsgButtons::Ok,
                         platform::MsgIcon::None, core::appTitle);
        return;
    }
    par3Path = dialog.fileName;
    loadElevationPar(par3Path);
    showParLabels();
    platform::current().saveSetting(core::appTitle, "Startup", parSetting, par3Path);
}

// ---- direction, list and guards ----

void frmH::setElevationDirection()
{
    if (isBusy()) return;
    const bool reverse = Check1->isChecked();
    Label2->setText(QString::fromUtf8(tools::height::elevationListHeader(reverse)));
    const QString colours = reverse ? "background-color: black; color: white;" : "background-color: white; color: black;";
    List1->setStyleSheet("QListWidget { " + colours + " }");
    for (QLineEdit* box : Text1) box->setStyleSheet("QLineEdit { " + colours + " }");
    for (QLabel* label : Label3) label->setStyleSheet("QLabel { " + colours + " }");
    Text1[0]->setFocus();
}

size_t frmH::listCount() const { return rows_.size(); }

void frmH::appendRow(const tools::height::ElevationListRow& row) { appendListRow(row); }

void frmH::yield() { platform::pumpEvents(); }

void frmH::appendListRow(const tools::height::ElevationListRow& row)
{
    rows_.push_back(row);
    List1->addItem(q(rt::cp932ToUtf8(row.listText())));
}

void frmH::emptyList()
{
    rows_.clear();
    List1->clear();
}

void frmH::setCommandsEnabled(bool enabled)
{
    for (QPushButton* b : {Command1, Command2, Command8, Command3, Command4, Command7, Command5}) b->setEnabled(enabled);
    for (QLabel* label : Label3) label->setEnabled(enabled);
}

void frmH::setRunning(bool running)
{
    // a close, a click or a tick while a run or a load yields would change the grid or the direction
    // under it
    setBusy(running);
    for (QLineEdit* box : Text1) box->setReadOnly(running);
    Check1->setEnabled(!running && Check1->property("usable").toBool());
}

void frmH::convertElevationPoint()
{
    if (isBusy()) return;
    if (rows_.size() == tools::height::elevationMaxListRows) return;
    if (!tools::height::isElevationGridLine(core::parHeader[1])) {
        platform::msgBox(noElevationParMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return;
    }
    const size_t before = rows_.size();
    keisan();
    // a refused point changes nothing: the direction stays free and the focus in the box named
    if (rows_.size() == before) return;
    Check1->setProperty("usable", false);
    Check1->setEnabled(false);
    defaults_->setDefault(nullptr);
    Text1[0]->setFocus();
}

void frmH::runElevationFile()
{
    if (isBusy()) return;
    if (!tools::height::isElevationGridLine(core::parHeader[1])) {
        platform::msgBox(noElevationParMessage, platform::MsgButtons::Ok, platform::MsgIcon::Critical, core::appTitle);
        return;
    }
    if (!rows_.empty() && !yes(clearListQuestion, "一括変換")) return;
    emptyList();
    // before the window is set up for the run, which may fail halfway too
    const rt::UndoOnEscape abandon([this] {
        // as a failed run ends (keisan1), then as every run ends
        core::runStopped = true;
        platform::current().setBusyCursor(false);
        setRunning(false);
        setCommandsEnabled(true);
        List1->show();
    });
    setCommandsEnabled(false);
    core::runStopped = false;
    core::batchMode = 1;
    Check1->setProperty("usable", false);
    setRunning(true);
    keisan1();
    setRunning(false);
    setCommandsEnabled(true);
    Text1[0]->setFocus();
}

void frmH::clearElevationList()
{
    if (isBusy()) return;
    if (!rows_.empty()) {
        if (!yes("すべて消去します。よろしいですか？", "確認")) return;
        emptyList();
        for (QLineEdit* box : Text1) box->clear();
        Text1[0]->setFocus();
    }
    Check1->setProperty("usable", true);
    Check1->setEnabled(true);
}

// ---- leaving ----

void frmH::leaveElevationTool()
{
    if (isBusy()) return;
    if (!rows_.empty() && !yes("メイン画面に戻ります。よろしいですか？", caption)) return;
    leave();
}

void frmH::leaving()
{
    core::elevationMode = 0;
    host().restoreMainParFile(core::parPathPrev);
}

// ---- size and input boxes ----

void frmH::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    const int minWidth = widgets::px(12000), minHeight = widgets::px(9000);
    if (width() < minWidth || height() < minHeight) {
        resize(std::max(width(), minWidth), std::max(height(), minHeight));
        return;
    }
    List1->resize(width() - widgets::px(345), height() - widgets::px(2100));
}

bool frmH::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isBusy() && std::find(Text1.begin(), Text1.end(), watched) != Text1.end())
        return true;
    return ToolWindow::eventFilter(watched, event);
}
