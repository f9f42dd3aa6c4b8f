// The end of the program (the exit button and the close box, both through the exit question), and the
// lock of the main window with its notice panel, which the about button and the file runs share.
#include "mainwindow/frmMain.h"

#include "core/approval_notice.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/format.h"
#include "runtime/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace mainwindow;
using namespace widgets;

namespace {
const char* const rule = "-----------------------------";
// The signature lines of the exit question and the about panel. No approval is claimed: the program
// has none.
const char* const rightsLine = "(C) Tolv TOOL 4 の作者";
const char* const makerLine = "作成: Tolv TOOL 開発グループ";
// The footer row of the notice panel, short enough for its three boxes.
const char* const footerLines[] = {"(C) Tolv TOOL 4", "Tolv TOOL 開発", "無保証・承認なし"};

std::string exitQuestion()
{
    return std::string("\r\n終了してもよろしいですか？\r\n\r\n") + "        " + core::appTitle + "\r\n" + rule + "\r\n" +
           rightsLine + "\r\n" + makerLine + "\r\n" + rule;
}

// The rectangle the next start restores: the normal one, also while the window is maximised.
QRect restorableRect(const QWidget* w)
{
    if (w->isMaximized() || w->isMinimized() || w->isFullScreen()) {
        const QPoint frameOffset = w->geometry().topLeft() - w->frameGeometry().topLeft();
        const QRect normal = w->normalGeometry();
        return QRect(normal.topLeft() - frameOffset, normal.size());
    }
    return QRect(w->frameGeometry().topLeft(), w->size());
}
}  // namespace

bool frmMain::askExit()
{
    return platform::msgBox(exitQuestion(), platform::MsgButtons::YesNo, platform::MsgIcon::Question, "終了") ==
           platform::MsgResult::Yes;
}

void frmMain::saveStateAndWorkFiles()
{
    saveKey("Kei", std::to_string(cmbPara->currentIndex() + 1));
    const QRect r = restorableRect(this);
    saveKey("MainLeft", rt::numberText(static_cast<float>(twips(r.x()))));
    saveKey("MainTop", rt::numberText(static_cast<float>(twips(r.y()))));
    saveKey("MainWidth", rt::numberText(static_cast<float>(twips(r.width()) + (outerWidthTwips() - widthTwips(this)))));
    saveKey("MainHeight", rt::numberText(static_cast<float>(twips(r.height()) + (outerHeightTwips() - heightTwips(this)))));

    // whatever lies under the names of the work files this session handed out goes, whoever put it there,
    // a file in use too; then each of its folders where nothing else is left
    core::removeSessionFolders();
}

bool frmMain::confirmExit()
{
    if (!askExit()) return false;
    saveStateAndWorkFiles();
    return true;
}

void frmMain::endProgram()
{
    ended_ = true;
    exiting_ = true;
    close();
    QCoreApplication::quit();
}

void frmMain::exitProgram()
{
    if (confirmExit()) endProgram();
}

void frmMain::queryCloseMainWindow(bool& cancel, int unloadMode)
{
    if (engineRunning_) {
        // the engine still writes the work file: the window stays until it has returned, and the
        // settings and work files are dealt with then
        cancel = true;
        if (unloadMode == 0 && !askExit()) return;
        exitAfterRun_ = true;
        stopBatch();
        return;
    }
    if (unloadMode != 0) return;
    cancel = !confirmExit();
    if (!cancel) ended_ = true;
}

void frmMain::lockMainForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                       Command7, cmdIkkatsu, cmdClear})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Frame7, Frame9, Frame10, Frame11, Frame13, frm0})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtP, txtX, txtY, Check1, cmdBreak, cmdPara, List1})
        w->setEnabled(false);
    setTop(Frame19, 0);
    setLeft(Frame19, 4440);
    Frame19->show();
    Frame19->raise();
    // the approval notice shared with every header: document and status, then one line a kind
    Label23[0]->setText(QString("%1\n\n%2").arg(core::approvalDocumentLine, core::approvalStatusLine));
    const core::ApprovalKind kinds[] = {core::ApprovalKind::DatumChange, core::ApprovalKind::CrustalDeformation,
                                        core::ApprovalKind::Elevation};
    for (size_t i = 1; i <= 3; ++i) Label23[i]->setText(core::approvalKindLine(kinds[i - 1]));
    for (size_t i = 0; i < 3; ++i) Label17[i]->setText(footerLines[i]);
}

void frmMain::unlockMainForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                       Command7, cmdIkkatsu, cmdClear})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame3, Frame4, Frame5, Frame7, Frame9, Frame10,
                                                       Frame11, Frame13, Frame15, frm0})
        w->setEnabled(true);
    txtP->setEnabled(true);
    txtX->setEnabled(true);
    txtY->setEnabled(true);
    Check1->setEnabled(true);
    cmdBreak->setEnabled(true);
    cmdBreak2->hide();
    cmdPara->setEnabled(true);
    List1->setEnabled(true);
    Frame19->hide();
    platform::current().setBusyCursor(false);
    ProgressBar1->setValue(0);
}

void frmMain::toggleAboutPanel()
{
    if (Frame19->isVisibleTo(this)) {
        unlockMainForm();
    } else {
        core::batchMode = 0;
        lockMainForm();
    }
}

void frmMain::closeAboutPanel()
{
    if (core::batchMode == 0) unlockMainForm();
}
