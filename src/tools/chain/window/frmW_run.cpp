// The chain tool's run: the checks of the two parameter files, then the two steps of the direction.
#include "tools/chain/window/frmW.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/chain/chain_run.h"
#include "tools/par_files.h"
#include "tools/tool_point_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using tools::chain::ChainDirection;

namespace {

// List1 and List2 of the window as the steps see them.
class WindowList : public tools::chain::ChainRunList {
public:
    // Lets the plain-C++ steps read and rewrite List1, add each point number to List2 in step with
    // its row, and read the decimals option live for every point.
    explicit WindowList(frmW& w) : w_(w) {}
    size_t rowCount() const override { return static_cast<size_t>(w_.List1->count()); }
    // Callers pass i below rowCount(), since item gives no row past the end.
    std::string row(size_t i) const override { return w_.List1->item(static_cast<int>(i))->text().toStdString(); }
    void addRow(const std::string& row, const std::string& number) override
    {
        w_.List1->addItem(QString::fromStdString(row));
        w_.List2->addItem(QString::fromStdString(number));
    }
    // Only List1 changes here, so the number added in step 1 stays with its row in List2.
    void replaceRow(size_t i, const std::string& row) override
    {
        w_.List1->item(static_cast<int>(i))->setText(QString::fromStdString(row));
    }
    tools::chain::OutDecimals outDecimals() const override { return w_.outDecimals(); }
    void pumpEvents() override { platform::pumpEvents(); }

private:
    frmW& w_;
};

}  // namespace

// Checks, in order, that both labels are set, that both files exist and that both are of their
// kind, stopping at the first failure with its message. It then runs step 1 of the direction
// Check2 shows and, unless runStopped was set, step 2.
void frmW::runChainConversion()
{
    if (Label4[0]->text().isEmpty()) {
        platform::msgBox("測地系変換用のパラメータの設定がありません。", platform::MsgButtons::Ok, platform::MsgIcon::None,
                         core::appTitle);
        return;
    }
    if (Label4[1]->text().isEmpty()) {
        platform::msgBox("地殻変動補正用のパラメータの設定がありません。", platform::MsgButtons::Ok,
                         platform::MsgIcon::None, core::appTitle);
        return;
    }
    if (!tools::parFileThere(tools::par1Path, "測地系変換用のパラメータファイルがありません。")) return;
    if (!tools::parFileThere(tools::par2Path, "地殻変動補正用のパラメータファイルがありません。")) return;
    // both files must be of their kind before a point is read
    if (!tools::checkParKinds(true, true)) return;

    // runStopped is the shared flag each step sets on a cancel or failure, which makes the run
    // skip step 2.
    core::runStopped = false;
    core::batchMode = 1;
    const ChainDirection dir = Check2->isChecked() ? ChainDirection::Inverse : ChainDirection::Forward;
    // The abandon action ends the run as a failed step would: runStopped is set, finishRun
    // restores the controls and the detail panel is hidden.
    const rt::UndoOnEscape abandon([this] {
        // as a step that failed ends
        core::runStopped = true;
        finishRun();
        host().hideDetailPanel();
    });
    // Check2 is disabled before the file dialog so the direction cannot change under the steps;
    // setRunning disables the rest later.
    Check2->setEnabled(false);
    if (dir == ChainDirection::Forward) {
        keisan1();
        if (!core::runStopped) keisan2();
    } else {
        keisan3();
        if (!core::runStopped) keisan4();
    }
    // This runs whether the steps finished or stopped, and finishRun settles the controls on
    // whatever the list now holds.
    finishRun();
    host().hideDetailPanel();
}

// keisan1 and keisan2 are the forward pair and keisan3 and keisan4 the inverse; each step's
// routine is told apart only by its direction.
void frmW::keisan1() { runStep1(ChainDirection::Forward); }
void frmW::keisan2() { runStep2(ChainDirection::Forward); }
void frmW::keisan3() { runStep1(ChainDirection::Inverse); }
void frmW::keisan4() { runStep2(ChainDirection::Inverse); }

// While busy, every button and Check2 is disabled, List1 is hidden so Label1 shows, and the busy
// cursor is on. The decimals options stay enabled because each point reads them.
void frmW::setRunning(bool running)
{
    setBusy(running);
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6),
                       static_cast<QWidget*>(Command7), static_cast<QWidget*>(Check2)})
        w->setEnabled(!running);
    List1->setVisible(!running);
    platform::current().setBusyCursor(running);
}

void frmW::runStep1(ChainDirection dir)
{
    core::scratchCounter = 0;
    platform::CommonDialog dialog;
    dialog.dialogTitle = "座標ﾌｧｲﾙ読込";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa";
    dialog.filterIndex = 1;
    // A cancelled dialog or an empty name stops the run before any row, direction or parameter
    // file changes.
    if (!platform::showOpen(dialog) || dialog.fileName.empty()) {
        core::runStopped = true;
        return;
    }
    const std::string inputPath = dialog.fileName;
    // rowsDirection_ is set only once a file is chosen, so save and print follow the rows this
    // step makes.
    rowsDirection_ = dir;
    const bool forward = dir == ChainDirection::Forward;
    setRunning(true);
    Label1->setText(forward ? "日本測地系→世界測地系の変換をしています...." : "地殻変動補正(逆変換)をしています....");
    // Step 1 loads the datum file going forward and the crustal file going back. A failed load
    // stops the run, and the window stays busy until finishRun.
    if (!tools::loadSlotParFile(forward ? tools::ParSlot::Datum : tools::ParSlot::Crustal)) {
        core::runStopped = true;
        return;
    }
    WindowList list(*this);
    // Read errors arrive as rt::RuntimeError after the rows listed so far. Those rows are kept,
    // and the run stops before step 2.
    try {
        const tools::ToolReadEnd end = tools::chain::runChainStep1(dir, inputPath, host().batchOptions(),
                                                                   core::inXyDecimals, list, &heldRecords_);
        // On Limit the busy cursor is dropped for the notice, and step 2 still runs because
        // runStopped is left unset.
        if (end == tools::ToolReadEnd::Limit) {
            platform::current().setBusyCursor(false);
            tools::showToolPointLimit();
        }
    } catch (const rt::RuntimeError& e) {
        platform::current().setBusyCursor(false);
        core::showWorkFolderError(e.number(), "ファイルが開けません。");
        core::runStopped = true;
    }
}

// Step 2 loads the other file of the pair and rewrites each listed row. It opens no dialog, and
// the list stays hidden until finishRun.
void frmW::runStep2(ChainDirection dir)
{
    const bool forward = dir == ChainDirection::Forward;
    platform::current().setBusyCursor(true);
    Label1->setText(forward ? "地殻変動補正をしています...." : "世界測地系→日本測地系の変換をしています....");
    List1->hide();
    // a load that fails leaves the rows of step 1 as a failed step 1 does
    if (!tools::loadSlotParFile(forward ? tools::ParSlot::Crustal : tools::ParSlot::Datum)) {
        core::runStopped = true;
        return;
    }
    WindowList list(*this);
    tools::chain::runChainStep2(dir, list);
}

// When nothing was listed, the window returns to its opened state with the direction free.
// Otherwise it scrolls so the last row is at the top and keeps the run, parameter and direction
// controls disabled, so new rows cannot mix with these.
void frmW::finishRun()
{
    setRunning(false);
    if (List1->count() == 0) {
        // nothing listed: the window as it opened, the direction free again
        setChainDirection();
        return;
    }
    List1->scrollToItem(List1->item(List1->count() - 1), QAbstractItemView::PositionAtTop);
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    // the rows belong to the direction they were made in
    Check2->setEnabled(false);
}
