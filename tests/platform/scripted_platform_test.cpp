#include "platform/platform.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

TEST(ScriptedPlatform, RecordsEveryBoxAndAnswersFromTheScript)
{
    testing_support::ScriptedPlatform p;
    // Queued answers are used first in, first out, so No answers the first box and Yes the second.
    p.answerNext(MsgResult::No);
    p.answerNext(MsgResult::Yes);
    EXPECT_EQ(platform::msgBox("削除しますか？", MsgButtons::YesNo, MsgIcon::Question, "確認"), MsgResult::No);
    EXPECT_EQ(platform::msgBox("終了しますか？", MsgButtons::YesNo, MsgIcon::Question, "確認"), MsgResult::Yes);
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, "削除しますか？");
    EXPECT_EQ(p.boxes[1].title, "確認");
    EXPECT_EQ(p.boxes[1].icon, MsgIcon::Question);
    // scriptDone holds here because both queued answers were consumed.
    EXPECT_TRUE(p.scriptDone());
}

TEST(ScriptedPlatform, AnUnexpectedBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::ScriptedPlatform p;
            platform::msgBox("予期しないメッセージ");
        },
        "unexpected message box");
}

TEST(ScriptedPlatform, FileDialogsChooseOrCancel)
{
    testing_support::ScriptedPlatform p;
    p.chooseNextFile("/data/in/points.sim", [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "入力ファイル");
        EXPECT_EQ(d.filterIndex, 2);
    });
    platform::CommonDialog d;
    d.dialogTitle = "入力ファイル";
    d.filterIndex = 2;
    ASSERT_TRUE(platform::showOpen(d));
    EXPECT_EQ(d.fileName, "/data/in/points.sim");
    EXPECT_EQ(d.fileTitle, "points.sim");

    // cancel: false, never an error
    p.chooseNextFile(std::nullopt);
    platform::CommonDialog quiet;
    // The nullopt queued above makes this dialog report a cancel, and the dialog count covers both
    // the open and the save.
    EXPECT_FALSE(platform::showSave(quiet));
    EXPECT_EQ(p.dialogs.size(), 2u);
}

TEST(ScriptedPlatform, SettingsStoreKeepsStringsPerApplicationAndSection)
{
    testing_support::ScriptedPlatform p;
    // An absent key gives back the default passed in, and since settings are kept per application
    // and section, the Other section still falls back to 13.
    EXPECT_EQ(platform::getSetting("Tolv TOOL 4", "Startup", "Kei", "13"), "13");
    platform::saveSetting("Tolv TOOL 4", "Startup", "Kei", "9");
    EXPECT_EQ(platform::getSetting("Tolv TOOL 4", "Startup", "Kei", "13"), "9");
    EXPECT_EQ(platform::getSetting("Tolv TOOL 4", "Other", "Kei", "13"), "13");
    EXPECT_EQ(p.setting("Kei"), "9");
}

}  // namespace
