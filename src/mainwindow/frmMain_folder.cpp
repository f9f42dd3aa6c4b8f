// The drive list, the folder tree, the program-folder box and the folder label of the work-folder frame,
// kept consistent with each other: the box is ticked exactly when the tree shows the program folder, and
// the label shows the tree's folder. Browsing changes only the frame; the work folder and its key "tmp"
// change when the choice is committed ("設定(&W)", "作業ﾌｫﾙﾀﾞ(&V)" pressed again, or leaving the options
// page). The commit refuses a folder that is a session's own, where its runs replace and remove the work
// files and its exit removes whatever lies under their names: a work-file folder of this session or of
// another live instance, or a folder inside one; the frame then shows the work folder again, so that the
// refusal is said once for each choice.
#include "mainwindow/frmMain.h"

#include "core/shared_state.h"
#include "core/work_files.h"
#include "mainwindow/dir_controls.h"
#include "mainwindow/data/startup_settings.h"
#include "widgets/twips.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>

using namespace mainwindow;
using namespace widgets;

namespace {

void refuseFolder()
{
    platform::msgBox("指定のフォルダは設定できません。", platform::MsgButtons::Ok, platform::MsgIcon::Information, "エラー");
}

}  // namespace

void frmMain::dirChanged()
{
    const QString path = Dir1->path();
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable()) {
        if (!showingWorkFolder_) refuseFolder();
        return;
    }
    Check6->setChecked(path == q(programFolder_));
    Label6->setText(q(folderLabelText(s(path))));
}

void frmMain::driveChanged()
{
    const QString drive = Drive1->drive();
    if (!QDir(drive).exists()) {
        platform::msgBox("指定のドライブは設定できません。", platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         "エラー");
        return;
    }
    if (!Dir1->path().startsWith(drive)) Dir1->setPath(drive);
}

void frmMain::programFolderClicked()
{
    if (Check6->isChecked()) {
        Drive1->setDrive(q(programFolder_));
        Dir1->setPath(q(programFolder_));
        Label6->setText(q(folderLabelText(programFolder_)));
    } else {
        Drive1->setDrive(Dir1->path());
        Label6->setText(q(folderLabelText(s(Dir1->path()))));
    }
}

// ------------------------------------------------------------------------------- committing the choice

void frmMain::showWorkFolderInFrame()
{
    const QScopedValueRollback<bool> quiet(showingWorkFolder_, true);
    Drive1->setDrive(q(core::workFolder));
    Dir1->setPath(q(core::workFolder));
    Check6->setChecked(core::workFolder == programFolder_);
    Label6->setText(q(folderLabelText(core::workFolder)));
}

void frmMain::openWorkFolderFrame()
{
    Frame22->show();
    Frame22->raise();
    Frame22->setEnabled(true);
}

void frmMain::workFolderButton()
{
    if (Frame22->isHidden())
        openWorkFolderFrame();
    else
        commitWorkFolder();
}

void frmMain::commitWorkFolder()
{
    // an empty label falls back to the program folder
    if (Label6->text().isEmpty() && !Check6->isChecked()) Check6->setChecked(true);
    if (Label6->text().isEmpty() && Check6->isChecked()) Label6->setText(q(programFolder_));
    const std::string chosen = Check6->isChecked() ? programFolder_ : s(Label6->text());
    // in a work-file folder the runs replace and remove the work files and the exit removes whatever lies
    // under their names, a tool's result of such a name too; the frame stays open for another choice
    if (core::isInSessionFolder(chosen)) {
        refuseFolder();
        showWorkFolderInFrame();
        return;
    }
    core::workFolder = chosen;
    saveKey("tmp", core::workFolder);
    Frame22->setEnabled(false);
    Frame22->hide();
}
