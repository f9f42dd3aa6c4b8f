// Choosing the main parameter file: the file dialog, the load into the one grid with its progress and its
// stop button, and the keys that bring the file back at the next start. The file counts as the main
// window's parameter file (parPath, parPathPrev, the keys) only once it has been loaded completely: a
// refused, unreadable or stopped file leaves the previous one named, so that the tools reload and the
// next start loads the last file that was loaded whole.
#include "mainwindow/frmMain.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <vector>

using namespace mainwindow;
using namespace widgets;

namespace {
bool canOpen(const std::string& path)
{
    try {
        rt::TextFileReader probe(path);
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}
}  // namespace

platform::CommonDialog frmMain::parFileOpenDialog()
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ読込";
    dialog.fileName.clear();
    dialog.filter = "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par";
    dialog.filterIndex = 1;
    return dialog;
}

void frmMain::chooseParFile()
{
    core::elevationMode = 0;
    Check1->setChecked(false);
    ProgressBar1->setValue(0);

    platform::CommonDialog dialog = parFileOpenDialog();
    if (!platform::showOpen(dialog)) {
        cmdBreak->hide();
        return;
    }
    const std::string chosen = dialog.fileName;
    if (!canOpen(chosen)) {  // ends quietly, as a cancel does
        cmdBreak->hide();
        return;
    }

    // the detail panel comes back also after a load that an error none of the loader's handlers catches
    // has ended
    const rt::UndoOnEscape showDetail([this] { Check1->setChecked(true); });
    const bool loaded = loadChosenParFile(chosen);
    Check1->setChecked(true);
    if (loaded) {
        saveKey("ParFile", core::parFileName);
        saveKey("ParFileFull", core::parPath);
    }
    cmdBreak->hide();
}

bool frmMain::loadChosenParFile(const std::string& chosen)
{
    // The loader names the file after parPath and, refusing an elevation file, puts parPathPrev back.
    const std::string confirmed = core::parPath;
    core::parPath = chosen;

    // The load yields to the event loop: nothing that could start another load, a conversion, a tool or
    // the end of the program may run meanwhile. The about button is held too: its second click unlocks
    // the window (unlockMainForm), which would free the commands on a half-loaded grid. The stop button
    // lies over "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ(&I)".
    std::vector<std::pair<QWidget*, bool>> held;
    const auto release = [&held] {
        for (const auto& [w, enabled] : held) w->setEnabled(enabled);
    };
    // a load that an error none of the loader's handlers catches has ended is a failed load
    const rt::UndoOnEscape abandon([&] {
        release();
        cmdBreak->hide();
        core::parPath = confirmed;
        lblParFile->setToolTip(q(core::parPath));
    });
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                       Command7, cmdIkkatsu, cmdClear, Check1, Check4, Command9,
                                                       Command14, Frame8, Frame21}) {
        held.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    cmdBreak->show();
    cmdBreak->raise();
    cmdBreak->setFocus();
    const std::string version = core::loadParFile(chosen);
    release();

    if (version.empty()) {
        core::parPath = confirmed;
    } else {
        core::parPathPrev = core::parPath;
    }
    lblParFile->setToolTip(q(core::parPath));
    return !version.empty();
}

void frmMain::abortParLoad()
{
    // the loader sees the flag at its next 2,000-record step and ends the load itself
    core::breakFlag = true;
    cmdBreak->hide();
    lblParFile->setText(QString());
    core::parHeader[1].clear();
    Check1->setText("詳細");
    Check1->setChecked(false);
    selectWorkOption(core::optWorkPlaneGeographic);
    setWorkOptionEnabled(core::optWorkCrustalCorrection, false);
}
