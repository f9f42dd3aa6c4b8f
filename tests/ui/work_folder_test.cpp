// The work folder: the frame's controls, the commit that makes the shown folder the work folder and
// writes "tmp", and the fall-back to the program folder.
#include "ui_fixture.h"

#include "core/work_files.h"
#include "mainwindow/dir_controls.h"
#include "runtime/paths.h"
#include "support/kml_check.h"
#include "support/second_instance.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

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
    // Starts on the options page with `work` made and committed as the work folder.
    frmMain& startWithWorkFolder(const std::string& work)
    {
        QDir().mkpath(QString::fromStdString(work));
        frmMain& w = startOnPage();
        w.Command19->click();
        w.Dir1->setPath(QString::fromStdString(work));
        w.Command20->click();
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

// A session's work-file folder, ours or another live instance's on the same work folder, is refused as work
// folder, and so is a folder inside one: the session's runs replace and remove the work files there, and its
// exit whatever lies under their names. Such a folder is refused as any folder that cannot be used, once:
// the work folder stays what it was, and the frame shows it again. The exit takes away only the work
// files, and leaves what else it finds there.
TEST_F(WorkFolderTest, ASessionFolderOrAFolderInsideOneIsRefusedAndTheExitRemovesOnlyThose)
{
    const std::string other = folder.path().toStdString() + "/other";
    frmMain& w = startWithWorkFolder(other);
    ASSERT_EQ(core::workFolder, other);
    testing_support::writeBytes(other + "/mine.txt", "mine");
    const std::string session = std::filesystem::path(core::workFilePath("temp")).parent_path().string();
    std::filesystem::create_directories(session + "/inner/deeper");
    std::filesystem::create_directory_symlink(session, other + "/to-session");
    testing_support::SecondInstance second(other);
    ASSERT_FALSE(second.folder().empty());
    std::filesystem::create_directories(second.folder() + "/inner");

    const struct {
        const char* what;
        std::string chosen;
    } cases[] = {
        {"the session folder", session},
        {"a folder inside it", session + "/inner/deeper"},
        {"a link to it", other + "/to-session"},
        {"another instance's session folder", second.folder()},
        {"a folder inside that", second.folder() + "/inner"},
    };
    for (const auto& c : cases) {
        sp.boxes.clear();
        w.Command19->click();
        ASSERT_TRUE(w.Frame22->isVisibleTo(&w)) << c.what;
        w.Dir1->setPath(QString::fromStdString(c.chosen));
        ASSERT_EQ(w.Label6->text().toStdString(), c.chosen) << c.what;
        sp.answerNext(platform::MsgResult::Ok);
        w.Command20->click();
        ASSERT_EQ(sp.boxes.size(), 1u) << c.what;
        EXPECT_EQ(sp.boxes[0].text, "指定のフォルダは設定できません。") << c.what;
        EXPECT_EQ(sp.boxes[0].title, "エラー");
        EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(core::workFolder, other) << c.what;
        EXPECT_EQ(setting("tmp"), other) << c.what;
        EXPECT_TRUE(w.Frame22->isVisibleTo(&w)) << "the frame stays open for another choice: " << c.what;
        EXPECT_EQ(w.Label6->text().toStdString(), other) << "the frame shows the work folder again: " << c.what;
        EXPECT_EQ(w.Dir1->path().toStdString(), other) << c.what;
        EXPECT_FALSE(w.Check6->isChecked()) << c.what;

        // leaving the options page keeps the work folder without a second word
        w.Command7->click();
        EXPECT_EQ(sp.boxes.size(), 1u) << c.what;
        EXPECT_EQ(core::workFolder, other) << c.what;
        EXPECT_FALSE(w.Frame22->isVisibleTo(&w)) << c.what;
        w.Command7->click();
        w.Command13->click();
    }
    // the session folder's parent is an ordinary folder, and so is the folder a killed instance left
    second.kill();
    for (const std::string& chosen : {folder.path().toStdString(), second.folder()}) {
        w.Command19->click();
        w.Dir1->setPath(QString::fromStdString(chosen));
        w.Command20->click();
        EXPECT_EQ(core::workFolder, chosen);
    }
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(sp.boxes.size(), 1u);

    w.Command7->click();  // off the options page, then 終了 → はい
    sp.answerNext(platform::MsgResult::Yes);
    w.Command6->click();
    ASSERT_TRUE(w.ended());
    EXPECT_FALSE(std::filesystem::exists(session + "/temp")) << "the work file goes";
    EXPECT_TRUE(std::filesystem::exists(session + "/inner/deeper")) << "what is not the session's stays, with its folder";
    EXPECT_EQ(testing_support::readBytes(other + "/mine.txt"), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(other + "/to-session")) << "the user's link stays, dangling";
    EXPECT_TRUE(std::filesystem::exists(second.folder() + "/temp")) << "the leftover is not ours to remove";
}

// A refused choice while the work folder itself has been taken away meanwhile: the frame goes back to the
// work folder, which cannot be shown, without refusing it a second time. One box for one choice.
TEST_F(WorkFolderTest, ARefusedChoiceIsSaidOnceWhenTheWorkFolderHasGone)
{
    const std::string other = folder.path().toStdString() + "/other";
    frmMain& w = startWithWorkFolder(other);
    ASSERT_EQ(core::workFolder, other);
    core::workFilePath("temp");  // a session folder inside the work folder, as after a run
    const std::string moved = folder.path().toStdString() + "/moved";
    std::filesystem::rename(other, moved);  // the work folder gone, its session folder with it

    testing_support::SecondInstance second(folder.path().toStdString());
    ASSERT_FALSE(second.folder().empty());
    w.Command19->click();
    w.Dir1->setPath(QString::fromStdString(second.folder()));
    sp.answerNext(platform::MsgResult::Ok);
    w.Command20->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "指定のフォルダは設定できません。");
    EXPECT_EQ(core::workFolder, other);
    EXPECT_EQ(w.Label6->text().toStdString(), other) << "the frame names the work folder again";
    EXPECT_TRUE(w.Frame22->isVisibleTo(&w));

    // the next choice is an ordinary one
    w.Dir1->setPath(QString::fromStdString(moved));
    w.Command20->click();
    EXPECT_EQ(core::workFolder, moved);
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
