// The exit question by the exit button and the close box, and the about panel with the window lock.
#include "ui_fixture.h"

#include "core/work_files.h"
#include "support/kml_check.h"

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace ui_test;
using platform::MsgResult;

namespace {

class ExitTest : public MainWindowTest {
protected:
    // The session's work files, in its folder inside the work folder.
    void touch(const std::string& name) { writeLines(core::workFilePath(name), {"x"}); }
    bool exists(const std::string& name)
    {
        const std::optional<std::string> folder = core::sessionFolderOf(core::workFolder);
        return folder && QFile::exists(QString::fromStdString(*folder + "/" + name));
    }
};

TEST_F(ExitTest, NoLeavesEverythingAsItWas)
{
    frmMain& w = start();
    touch("temp");
    touch("temp.txt");
    sp.settings.erase("Tolv TOOL 4/Startup/Kei");
    w.List1->addItem("row");
    sp.answerNext(MsgResult::No);
    w.Command6->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].title, "終了");
    EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Question);
    const std::string& text = sp.boxes[0].text;
    EXPECT_EQ(text.rfind("\r\n終了してもよろしいですか？\r\n\r\n        Tolv TOOL 4\r\n-----------------------------\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 29), "-----------------------------");
    EXPECT_FALSE(w.ended());
    EXPECT_TRUE(exists("temp"));
    EXPECT_TRUE(exists("temp.txt"));
    EXPECT_FALSE(stored("Kei"));
    EXPECT_FALSE(stored("MainLeft"));
    EXPECT_EQ(w.List1->count(), 1);
}

TEST_F(ExitTest, YesSavesTheRectangleAndDeletesTheWorkFiles)
{
    frmMain& w = start();
    w.move(70, 40);
    w.setOuterSizeTwips(14000, 10500);
    w.cmbPara->setCurrentIndex(4);
    touch("temp");
    touch("temp.txt");  // no "temp2": nothing is said about it
    sp.answerNext(MsgResult::Yes);
    w.Command6->click();
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_FALSE(exists("temp"));
    EXPECT_FALSE(exists("temp.txt"));
    EXPECT_EQ(setting("Kei"), "5");
    EXPECT_EQ(setting("MainLeft"), "1050");
    EXPECT_EQ(setting("MainTop"), "600");
    EXPECT_EQ(setting("MainWidth"), "13995");  // to the pixel: 933 pixels of 15 twips
    EXPECT_EQ(setting("MainHeight"), "10500");
}

// The user's own files named like work files are no work files: the exit leaves them byte for byte and
// takes away only the session's work files, and its folder, empty then.
TEST_F(ExitTest, YesLeavesTheUsersOwnFilesOfWorkFileNames)
{
    const char* const names[] = {"temp", "temp2", "temp.txt", "kanri.apa", "kml.txt"};
    frmMain& w = start();
    for (const char* name : names) testing_support::writeBytes(core::workFolder + "/" + name, std::string("mine ") + name);
    touch("temp");
    const std::string session = *core::sessionFolderOf(core::workFolder);
    sp.answerNext(MsgResult::Yes);
    w.Command6->click();
    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(std::filesystem::exists(session));
    for (const char* name : names)
        EXPECT_EQ(testing_support::readBytes(core::workFolder + "/" + name), std::string("mine ") + name) << name;
}

TEST_F(ExitTest, CloseBoxAsksTheSameQuestion)
{
    frmMain& w = start();
    w.toggleAboutPanel();  // the panel shown: the close box still asks
    bool cancel = false;
    sp.answerNext(MsgResult::No);
    w.queryCloseMainWindow(cancel, 0);
    EXPECT_TRUE(cancel);
    sp.answerNext(MsgResult::Yes);
    w.queryCloseMainWindow(cancel, 0);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(setting("Kei"), "13");
    // closed by the system or the program: no question, nothing written
    sp.settings.clear();
    cancel = false;
    w.queryCloseMainWindow(cancel, 1);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_TRUE(sp.settings.empty());
}

TEST_F(ExitTest, AboutPanelLocksAndUnlocksTheWindow)
{
    frmMain& w = start();
    w.Command14->click();
    EXPECT_FALSE(w.Frame19->isHidden());
    EXPECT_TWIPS(leftOf(w.Frame19), 4440);
    EXPECT_TWIPS(topOf(w.Frame19), 0);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command1, w.Command6, w.Command7, w.cmdIkkatsu, w.cmdClear,
                                                       w.Frame3, w.Frame7, w.Frame9, w.frm0, w.txtP, w.List1, w.cmdPara})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(w.Command14->isEnabled());
    EXPECT_TRUE(w.Command17->isEnabled());
    EXPECT_TRUE(w.Text6->isEnabled());
    EXPECT_TRUE(w.Label23[1]->text().contains("未取得")) << "no approval is claimed";
    EXPECT_FALSE(w.Label17[0]->text().isEmpty());

    w.Command14->click();  // a second click closes it
    EXPECT_TRUE(w.Frame19->isHidden());
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_TRUE(w.List1->isEnabled());

    // during a file run the panel shows progress and a click on it does not close it
    w.toggleAboutPanel();
    core::batchMode = 1;
    click(w.Label23[0]);
    EXPECT_FALSE(w.Frame19->isHidden());
    core::batchMode = 0;
    click(w.Image3);
    EXPECT_TRUE(w.Frame19->isHidden());
}

// The three lines of the bottom row stand alike, each centred on its grey box and inside it.
TEST_F(ExitTest, AboutPanelBottomLinesSitCentredOnTheirBoxes)
{
    frmMain& w = start();
    w.toggleAboutPanel();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(w.Label17[i]->text().toStdString());
        const QRect line = w.Label17[i]->geometry();
        const QRect box = w.Label17[i + 3]->geometry();
        EXPECT_TRUE(box.contains(line)) << "the line stays inside its box";
        EXPECT_EQ(line.center().y(), box.center().y());
        EXPECT_EQ(line.top(), w.Label17[0]->geometry().top());
        EXPECT_EQ(line.height(), w.Label17[0]->geometry().height());
        EXPECT_TRUE(w.Label17[i]->alignment() & Qt::AlignVCenter);
    }
}

TEST_F(ExitTest, UnlockEnablesWhatTheListLockDisabled)
{
    frmMain& w = start();
    for (QWidget* f : std::initializer_list<QWidget*>{w.Frame1, w.Frame4, w.Frame5, w.Frame15}) f->setEnabled(false);
    w.lockMainForm();
    w.lockMainForm();  // not counted
    w.ProgressBar1->setValue(30);
    w.cmdBreak2->show();
    w.unlockMainForm();
    for (QWidget* f : std::initializer_list<QWidget*>{w.Frame1, w.Frame4, w.Frame5, w.Frame15, w.Frame3, w.Command1})
        EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(w.cmdBreak2->isHidden());
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_TWIPS(leftOf(w.Frame19), 4440) << "the hidden panel keeps its place";
}

}  // namespace
