// The options page and the tool navigation. The page opens locked, with the tool panel over the command
// bar: the user looks at the settings, chooses a tool or leaves; "設定" unlocks the page for editing.
// Leaving the page checks the extraction columns and commits the work folder. A tool opens in a window
// of its own at the main window's place while the main window hides, keeping its list and settings.
#include "mainwindow/frmMain.h"

#include "core/parfile.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "mainwindow/par_panel_text.h"
#include "mainwindow/data/pattern_record.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/accuracy/window/frmK.h"
#include "tools/area/window/frmMenkei.h"
#include "tools/chain/window/frmW.h"
#include "tools/cogo/window/frmC.h"
#include "tools/height/window/frmG.h"
#include "tools/height/window/frmH.h"
#include "tools/hokkaido/window/frmD.h"
#include "tools/par_files.h"
#include "tools/simakml/window/frmKML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace mainwindow;
using namespace widgets;

namespace {

// What "次へ(&N)" checks before a tool opens.
enum Needs : unsigned {
    nothing = 0,
    workFolderNeeded = 1,     // the tool writes its work files into the work folder
    datumParNeeded = 2,       // the tool converts through the datum change
    listLostAsked = 4,        // the tool loads its own parameter files: the point list goes
    elevationFileAllowed = 8  // the loader may accept an elevation file while the tool is open
};

struct ToolItem {
    const char* text;
    unsigned needs;
    tools::ToolWindow* (*make)(tools::ToolHost&);  // null: no window ("設定")
};

template <typename Tool>
tools::ToolWindow* makeTool(tools::ToolHost& host)
{
    return new Tool(host);
}

// The tool list of Combo3, in its order.
const ToolItem toolItems[] = {
    {"設定", nothing, nullptr},
    {"精度管理表", workFolderNeeded | datumParNeeded, &makeTool<frmK>},
    {"測地系変換＋地殻変動補正", listLostAsked, &makeTool<frmW>},
    {"北海道仕様(道庁座標変換)", listLostAsked, &makeTool<frmD>},
    {"面積計算", workFolderNeeded | datumParNeeded, &makeTool<frmMenkei>},
    {"座標計算", nothing, &makeTool<frmC>},
    {"標高補正", listLostAsked | elevationFileAllowed, &makeTool<frmH>},
    {"ジオイド高の計算", workFolderNeeded, &makeTool<frmG>},
    {"SIMA→KML コンバータ", nothing, &makeTool<frmKML>},
};

const char* const optionsCaption = "ｵﾌﾟｼｮﾝ(&H)";
const char* const backCaption = "戻る(&H)";
}  // namespace

void frmMain::connectPageHandlers()
{
    connect(Command7, &QPushButton::clicked, this, [this] { toggleOptionsPage(); });
    connect(Command13, &QPushButton::clicked, this, [this] { openTool(); });
    connect(Command18, &QPushButton::clicked, this, [this] { closeToolPanel(); });
    connect(Command19, &QPushButton::clicked, this, [this] { workFolderButton(); });
    connect(Command20, &QPushButton::clicked, this, [this] { commitWorkFolder(); });
    connect(Command12[0], &QPushButton::clicked, this, [this] { registerPattern(); });
    connect(Command12[1], &QPushButton::clicked, this, [this] { deletePattern(); });
    connect(Command12[2], &QPushButton::clicked, this, [this] { clearExclusions(); });
    connect(cmdPara, &QPushButton::clicked, this, [this] { chooseParFile(); });
    connect(cmdBreak, &QPushButton::clicked, this, [this] { abortParLoad(); });
}

void frmMain::kankyou4()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                       cmdIkkatsu, cmdClear, txtP, txtX, txtY})
        w->setEnabled(false);
}

void frmMain::kankyou5()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                       cmdIkkatsu, cmdClear, txtP, txtX, txtY})
        w->setEnabled(true);
}

void frmMain::setPageFramesEnabled(bool enabled)
{
    Frame9->setEnabled(enabled);
    Frame10->setEnabled(enabled);
    Frame13->setEnabled(enabled);
    // Rows of the point list were made under the zone and kind shown now, and the readers of the list
    // take its layout and zone from them: while rows exist the two frames stay under the list's lock.
    const bool listEmpty = List1->count() == 0;
    Frame3->setEnabled(enabled && listEmpty);
    Frame7->setEnabled(enabled && listEmpty);
}

void frmMain::toggleOptionsPage()
{
    if (Frame8->isHidden()) {
        Command7->setText(backCaption);
        Combo3->clear();
        Check1->setChecked(false);
        Check4->setChecked(false);
        kankyou4();
        setLeft(Frame8, 120);
        setTop(Frame8, 0);
        Frame8->show();
        Frame8->raise();
        Frame8->setEnabled(false);
        for (const ToolItem& item : toolItems) Combo3->addItem(item.text);
        setLeft(Frame21, 9200);
        setTop(Frame21, 3390);
        Frame21->show();
        Frame21->raise();
        Combo3->setCurrentIndex(0);
        setPageFramesEnabled(false);
        return;
    }

    // Columns that fail on the locked page can only come from a pattern file edited by hand; the page is
    // unlocked so that the user can correct them.
    if (!Frame8->isEnabled() &&
        firstBadColumn({s(Text7[0]->text()), s(Text7[1]->text()), s(Text7[2]->text())}) >= 0) {
        Frame21->hide();
        Frame8->setEnabled(true);
    }
    if (!checkPatternColumns()) return;
    startRowAtLeastOne();
    if (!patternChoiceKept_) saveKey("pat", std::to_string(Combo2->currentIndex()));
    Command7->setText(optionsCaption);
    Frame8->hide();
    Frame21->hide();  // also when the page is left by the options button's access key
    kankyou5();
    setPageFramesEnabled(true);
    commitWorkFolder();
}

void frmMain::closeToolPanel()
{
    Frame21->hide();
    toggleOptionsPage();
}

void frmMain::openTool()
{
    const int index = Combo3->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(toolItems))) return;
    const ToolItem& item = toolItems[index];

    if ((item.needs & workFolderNeeded) && !rt::folderExists(core::workFolder)) {
        core::showWorkFolderMissing(core::workFolder);
        Frame21->hide();
        Frame8->setEnabled(true);
        openWorkFolderFrame();
        return;
    }
    if (!item.make) {  // "設定"
        Frame21->hide();
        Frame8->setEnabled(true);
        return;
    }
    // the tools that need the datum file select the datum change unless the kind is one of the two they run
    core::ConversionKind toolKind = conversionKind();
    if (toolKind != core::ConversionKind::DatumChange && toolKind != core::ConversionKind::CrustalCorrection)
        toolKind = core::ConversionKind::DatumChange;
    if ((item.needs & datumParNeeded) && !core::datumParAvailable(toolKind, datumMethod())) {
        core::showDatumParMissing();
        return;
    }
    if ((item.needs & listLostAsked) && List1->count() > 0) {
        const std::string question =
            std::string("「") + item.text + "」へ進むと作業中のデータは失われます。\r\n実行してもよろしいですか？";
        if (platform::msgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question, "確認") !=
            platform::MsgResult::Yes)
            return;
        ToOption();
    }
    if (item.needs & elevationFileAllowed) core::elevationMode = 1;

    Frame21->hide();
    toggleOptionsPage();  // the tool opens also when the column check keeps the page open

    // the detail panel's text for "no file" is not a file
    parInUseAtToolOpen_ = !core::parHeader[1].empty() && core::parHeader[1] != noParFileText;
    tools::ToolWindow* tool = item.make(*this);
    toolWindow_ = tool;
    tool->show();
    hide();
}

tools::ScreenPoint frmMain::mainWindowPosition() const { return {pos().x(), pos().y()}; }

void frmMain::showMainWindow()
{
    show();
    raise();
    activateWindow();
}

void frmMain::restoreMainParFile(const std::string& path)
{
    // An error that none of the load's handlers catches ends it as a load that did not complete ends, the
    // last resort showing the error instead of the failure's message: no grid usable, and nothing of the
    // tool's file left in the label or the conversion kinds.
    const rt::UndoOnEscape failed([this] {
        core::parHeader[1].clear();
        core::parVersion.clear();
        forgetToolParFile();
    });
    if (!path.empty()) {
        std::string version;
        const tools::ParLoadFailure failure = tools::loadParFileChecked(path, std::nullopt, version);
        if (failure == tools::ParLoadFailure::None) {
            lblParFile->setToolTip(q(path));
            return;
        }
        // The grid holds what the tool loaded, or part of the main file: none of it is the user's choice,
        // and the label and conversion kinds the tool's load set must not offer it.
        core::parVersion.clear();
        forgetToolParFile();
        // A file that was not in use when the tool opened (it failed at start) is not reported again.
        if (parInUseAtToolOpen_) tools::showParLoadFailure(path, failure);
        return;
    }
    forgetToolParFile();
}

void frmMain::forgetToolParFile()
{
    lblParFile->setText(QString());
    lblParFile->setToolTip(QString());
    selectWorkOption(core::optWorkPlaneGeographic);
    setWorkOptionEnabled(core::optWorkCrustalCorrection, false);
}

std::string frmMain::zoneListText() const { return s(cmbPara->currentText()); }

void frmMain::hideDetailPanel() { Frame11->hide(); }

int frmMain::forceSaveFormat(int saveFormat)
{
    const int previous = static_cast<int>(batchOptions().saveFormat);
    if (saveFormat < 0 || saveFormat > static_cast<int>(core::SaveFormat::Apa)) return previous;
    chooseOption(Option1[static_cast<size_t>(saveFormat)], [this, saveFormat] { selectSaveFormat(saveFormat); });
    return previous;
}

tools::ToolHost::ConversionChoice frmMain::conversionChoice() const
{
    const core::BatchOptions o = batchOptions();
    return {o.conversionKind, o.planeDatum, o.route, o.inverse, o.formatDataKind, o.saveFormat, o.saveSide};
}

void frmMain::chooseConversionKind(core::ConversionKind kind)
{
    const int index = static_cast<int>(kind);
    chooseOption(optWork[static_cast<size_t>(index)], [this, index] { selectConversionKind(index); });
}

void frmMain::selectConversionChoice(const ConversionChoice& c)
{
    chooseConversionKind(c.kind);
    const int datum = static_cast<int>(c.planeDatum);
    chooseOption(optWork[static_cast<size_t>(datum)], [this, datum] { selectConversionKind(datum); });
    // the plane datum's handler starts the options afresh too; everything else comes after it
    QRadioButton* const routes[] = {optXy, optXy2, optBl, optBl2};
    chooseOption(routes[static_cast<int>(c.route)], [this, &c] { selectRoute(c.route); });
    if (chkInv->isChecked() != c.inverse) chkInv->setChecked(c.inverse);
    const int data = static_cast<int>(c.formatDataKind);
    chooseOption(Option7[static_cast<size_t>(data)], [this, data] { selectFormatDataKind(data); });
    forceSaveFormat(static_cast<int>(c.saveFormat));
    const int side = static_cast<int>(c.saveSide);
    chooseOption(Option1[static_cast<size_t>(side)], [this, side] { selectSaveFormat(side); });
}

void frmMain::selectXyDecimals(int inCode, int outCode)
{
    chooseOption(Option2[static_cast<size_t>(inCode)], [this, inCode] { selectNumberFormat(0, inCode); });
    chooseOption(Option3[static_cast<size_t>(outCode)], [this, outCode] { selectNumberFormat(1, outCode); });
}

std::string frmMain::parFileCaption() const { return s(lblParFile->text()); }

void frmMain::resetMainProgress()
{
    // a tool's run that ended by an error leaves what the paced view kept since its last yield: shown
    // now, as the batch button's runs show the progress they reached, and not by the next run's start
    pacedView_.flush();
    ProgressBar1->setValue(0);
}
