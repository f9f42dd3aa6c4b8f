// The work folder: the frame's controls, the commit that makes the shown folder the work folder and
// writes "tmp", and the fall-back to the program folder.
#include "ui_fixture.h"

#include "mainwindow/dir_controls.h"
#include "runtime/paths.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace ui_test;

namespace {

class WorkFolderTest : public MainWindowTest {
protected:
    frmMain& startOnPage()
    {
        frmMain& w = start();
        w.Command7->click();
        w.Combo3->setCurrentIndex(0);  // "設定"
        w.Command13->click();
        return w;
    }
};

TEST_F(WorkFolderTest, BrowsingChangesTheFrameAndCommittingTheWorkFolder)
{
    const std::string other = folder.path().toStdString() + "/other";
    QDir().mkpath(QString::fromStdString(other));
    frmMain& w = startOnPage();
    ASSERT_TRUE(w.Check6->isChecked());
    ASSERT_EQ(core::workFolder, sp.info.folder);

    w.Command19->click();
    EXPECT_TRUE(w.Frame22->isVisibleTo(&w));
    EXPECT_TRUE(w.Frame22->isEnabled());
    w.Dir1->setPath(QString::fromStdString(other));
    EXPECT_FALSE(w.Check6->isChecked());
    EXPECT_EQ(w.Label6->text().toStdString(), other);
    EXPECT_EQ(core::workFolder, sp.info.folder) << "browsing commits nothing";
    EXPECT_FALSE(stored("tmp"));

    // leaving the page without "設定(&W)" commits what the frame shows
    w.Command7->click();
    EXPECT_EQ(core::workFolder, other);
    EXPECT_EQ(setting("tmp"), other);
    EXPECT_FALSE(w.Frame22->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame22->isEnabled());

    // choosing the program folder in the tree ticks the box; "設定(&W)" commits
    w.Command7->click();
    w.Command13->click();
    w.Command19->click();
    w.Dir1->setPath(QString::fromStdString(sp.info.folder));
    EXPECT_TRUE(w.Check6->isChecked());
    w.Command20->click();
    EXPECT_EQ(core::workFolder, sp.info.folder);
    EXPECT_EQ(setting("tmp"), sp.info.folder);
    EXPECT_FALSE(w.Frame22->isVisibleTo(&w));

    // "作業ﾌｫﾙﾀﾞ(&V)" pressed again commits as well
    w.Command19->click();
    w.Dir1->setPath(QString::fromStdString(other));
    w.Command19->click();
    EXPECT_EQ(setting("tmp"), other);
    EXPECT_FALSE(w.Frame22->isVisibleTo(&w));
}

TEST_F(WorkFolderTest, EmptyLabelFallsBackToTheProgramFolderAndTheRootKeepsItsSlash)
{
    const std::string other = folder.path().toStdString() + "/other";
    QDir().mkpath(QString::fromStdString(other));
    frmMain& w = startOnPage();
    w.Command19->click();
    w.Dir1->setPath(QString::fromStdString(other));
    w.Label6->clear();
    w.Command20->click();
    EXPECT_TRUE(w.Check6->isChecked());
    EXPECT_EQ(core::workFolder, sp.info.folder);
    EXPECT_EQ(setting("tmp"), sp.info.folder);

    // a folder that cannot be read is refused; the frame keeps what it showed
    w.Command19->click();
    sp.answerNext(platform::MsgResult::Ok);
    w.Dir1->setPath(QString::fromStdString(folder.path().toStdString() + "/gone"));
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "指定のフォルダは設定できません。");
    EXPECT_EQ(sp.boxes[0].title, "エラー");
    EXPECT_EQ(w.Label6->text().toStdString(), sp.info.folder);

    w.Dir1->setPath("/");
    EXPECT_EQ(w.Label6->text(), "/");
    w.Command20->click();
    EXPECT_EQ(core::workFolder, "/");
    EXPECT_EQ(rt::joinPath(core::workFolder, "temp"), "/temp");
}

}  // namespace
