// The drive list, the folder tree, the program-folder box and the folder label of the work-folder frame,
// kept consistent with each other: the box is ticked exactly when the tree shows the program folder, and
// the label shows the tree's folder.
#include "mainwindow/frmMain.h"

#include "mainwindow/dir_controls.h"
#include "mainwindow/startup_settings.h"
#include "mainwindow/twips.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>

using namespace mainwindow;

void frmMain::dirChanged()
{
    const QString path = Dir1->path();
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
