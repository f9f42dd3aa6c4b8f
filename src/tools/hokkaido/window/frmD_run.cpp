// The parameter files of the Hokkaido tool, its file runs and the way back to the main window.
#include "tools/hokkaido/window/frmD.h"

#include "core/parfile.h"
#include "core/run_warnings.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/hokkaido/hokkaido_run.h"
#include "tools/par_files.h"
#include "tools/tool_point_file.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace widgets;
using tools::hokkaido::HokkaidoTarget;
namespace hk = tools::hokkaido;

namespace {

const char* const datumNotSet = "測地系変換用のパラメータの設定がありません。";
const char* const crustalNotSet = "地殻変動補正用のパラメータの設定がありません。";
const char* const datumMissing = "測地系変換用のパラメータファイルがありません。";
const char* const crustalMissing = "地殻変動補正用のパラメータファイルがありません。";

void showRunSetupMessage(const char* text)
{
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, core::appTitle);
}

// The window's two lists as a run sees them: rows in List1, the point numbers in List2.
class WindowRunList : public hk::HokkaidoRunList {
public:
    WindowRunList(QListWidget& rows, QListWidget& numbers) : rows_(rows), numbers_(numbers) {}
    size_t rowCount() const override { return static_cast<size_t>(rows_.count()); }
    std::string row(size_t i) const override { return s(rows_.item(static_cast<int>(i))->text()); }
    void addRow(const std::string& row, const std::string& number) override
    {
        rows_.addItem(q(row));
        numbers_.addItem(q(number));
    }
    void replaceRow(size_t i, const std::string& row) override { rows_.item(static_cast<int>(i))->setText(q(row)); }
    void pumpEvents() override { platform::pumpEvents(); }

private:
    QListWidget& rows_;
    QListWidget& numbers_;
};

}  // namespace

bool frmD::prepareDatumParForPoint()
{
    if (Label5[0]->text().isEmpty()) {
        platform::msgBox(datumNotSet, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return false;
    }
    if (!tools::parFileThere(tools::par1Path, datumMissing)) return false;
    if (!Frame1->isEnabled()) return true;  // loaded by the list's first point
    // the loader yields to the event loop: nothing may be clicked or closed meanwhile
    setBusy(true);
    setEnabled(false);
    const bool loaded = tools::loadSlotParFile(tools::ParSlot::Datum);
    setEnabled(true);
    setBusy(false);
    return loaded;
}

void frmD::chooseHokkaidoDatumPar()
{
    if (tools::chooseParFile(tools::ParSlot::Datum)) showParLabels();
}

void frmD::chooseHokkaidoCrustalPar()
{
    if (tools::chooseParFile(tools::ParSlot::Crustal)) showParLabels();
}

void frmD::leaveHokkaidoTool()
{
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, "道庁座標変換") != platform::MsgResult::Yes)
        return;
    leave();
}

void frmD::leaving() { host().restoreMainParFile(core::parPath); }

void frmD::runHokkaidoFile()
{
    const HokkaidoTarget t = target();
    const bool datum = t == HokkaidoTarget::Jgd2000 || t == HokkaidoTarget::CrustalCorrected;
    const bool crustal = t == HokkaidoTarget::CrustalCorrected;
    if (datum && Label5[0]->text().isEmpty()) return showRunSetupMessage(datumNotSet);
    if (crustal && Label5[1]->text().isEmpty()) return showRunSetupMessage(crustalNotSet);
    if (!falseOriginValid()) return;
    core::runStopped = false;
    core::batchMode = 1;
    hk::kenUnit = Check1->isChecked() ? 1 : 0;
    if (datum && !tools::parFileThere(tools::par1Path, datumMissing)) return;
    if (crustal && !tools::parFileThere(tools::par2Path, crustalMissing)) return;
    // a crustal file chosen as the datum file (or the reverse) would shift every point by the wrong grid
    if (!tools::checkParKinds(datum, crustal)) return;

    const auto finish = [this, crustal] {
        setBusy(false);
        core::batchMode = 0;
        // a run that listed nothing leaves nothing to save or erase: the window takes new settings at once
        if (List1->count() == 0) returnToOpenedState();
        if (!(crustal && core::runStopped)) host().hideDetailPanel();
    };
    const rt::UndoOnEscape abandon([&] {
        // as a run whose file could not be read ends
        core::runStopped = true;
        endRun();
        finish();
    });
    if (t == HokkaidoTarget::OldHokkaido) {
        keisan5();
    } else {
        keisan2();
        if (crustal && !core::runStopped) keisan3();
    }
    finish();
}

void frmD::keisan2() { runPointFile(false); }
void frmD::keisan5() { runPointFile(true); }

void frmD::runPointFile(bool toOldHokkaido)
{
    const HokkaidoTarget t = target();
    takeOriginAndUnit();
    takeZoneOrigin();

    platform::CommonDialog dialog;
    dialog.dialogTitle = "座標ﾌｧｲﾙ読込";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa";
    dialog.filterIndex = 1;
    if (!platform::showOpen(dialog)) {
        endRun();
        core::runStopped = true;
        return;
    }
    // from here to the end of the run nothing may be clicked, nor the window closed
    setBusy(true);
    const char* notice = toOldHokkaido                      ? "日本測地系→道庁座標の変換をしています...."
                         : t == HokkaidoTarget::TokyoDatum ? "道庁座標→日本測地系の変換をしています...."
                                                           : "道庁座標→日本測地系→世界測地系の変換をしています....";
    lockForRun(notice);
    const bool crustalFollows = t == HokkaidoTarget::CrustalCorrected;
    if (!toOldHokkaido && t != HokkaidoTarget::TokyoDatum && !tools::loadSlotParFile(tools::ParSlot::Datum)) {
        endRun();
        setBusy(false);
        core::runStopped = true;
        return;
    }
    // the load gives the pointer back when it ends: the run keeps the hourglass
    platform::current().setBusyCursor(true);

    WindowRunList list(*List1, *List2);
    hk::HokkaidoFileRun run{t, falseOrigin(), list};
    tools::ToolReadEnd end = tools::ToolReadEnd::EndOfFile;
    try {
        core::WarnOncePerRun once({core::RunWarning::OutsideJapan});
        end = tools::readToolPointFile(dialog.fileName, host().batchOptions(), [&](const tools::ToolPoint& p) {
            hk::listHokkaidoPoint(run, tools::toolPointName(p), p.number, p.x, p.y);
        }, &heldRecords_);
    } catch (const rt::RuntimeError& e) {
        endRun();
        setBusy(false);
        core::showWorkFolderError(e.number(), "ファイルが開けません。");
        core::runStopped = true;
        return;
    }
    endRun();
    if (!crustalFollows) setBusy(false);
    if (end == tools::ToolReadEnd::Limit) tools::showToolPointLimit();
}

void frmD::keisan3()
{
    setBusy(true);
    Label1[1]->setText("地殻変動補正をしています....");
    lockForRun(nullptr);
    if (tools::loadSlotParFile(tools::ParSlot::Crustal)) {
        platform::current().setBusyCursor(true);
        WindowRunList list(*List1, *List2);
        core::WarnOncePerRun once({core::RunWarning::OutsideJapan});
        hk::runCrustalPass(list);
    }
    endRun();
    setBusy(false);
}

void frmD::lockForRun(const char* notice)
{
    if (notice) Label1[1]->setText(notice);
    Frame1->setEnabled(false);
    Frame11->setEnabled(false);
    for (QLineEdit* box : Text1) box->setEnabled(false);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8})
        b->setEnabled(false);
    List1->hide();
    platform::current().setBusyCursor(true);
}

void frmD::endRun()
{
    // what needs no memory first: a run that an escaped error ends comes here while it may still be short
    for (QLineEdit* box : Text1) box->setEnabled(true);
    for (QPushButton* b : {Command3, Command4, Command7, Command8}) b->setEnabled(true);
    platform::current().setBusyCursor(false);
    List1->show();
    if (List1->count() > 0)
        List1->scrollToItem(List1->item(List1->count() - 1), QAbstractItemView::PositionAtTop);
}
