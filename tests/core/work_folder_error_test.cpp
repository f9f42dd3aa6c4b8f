// The report of a run's error: a full disk or a missing folder speaks of the folder the run writes in (with
// no icon), any other error shows the run's own text with the run's icon.
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace {

using platform::MsgIcon;

struct ErrorCase {
    int number;
    bool ownFolder;  // the overload that names the folder and the icon (a folder of the run's own, Exclamation)
    std::string text;
    MsgIcon icon;
};

TEST(WorkFolderErrorTest, EachNumberGivesItsMessageForTheRightFolder)
{
    const std::string work = "/nowhere/work", own = "/nowhere/program";
    const ErrorCase cases[] = {
        {rt::errDiskFull, false, core::workFolderFullMessage(work), MsgIcon::None},
        {rt::errPathNotFound, false, core::workFolderMissingMessage(work), MsgIcon::None},
        {75, false, "other", MsgIcon::None},
        {rt::errDiskFull, true, core::workFolderFullMessage(own), MsgIcon::None},
        {rt::errPathNotFound, true, core::workFolderMissingMessage(own), MsgIcon::None},
        {75, true, "other", MsgIcon::Exclamation},
    };
    const std::string kept = core::workFolder;
    core::workFolder = work;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << (c.ownFolder ? " own folder" : " work folder"));
        testing_support::ScriptedPlatform sp;
        sp.answerNext(platform::MsgResult::Ok);
        if (c.ownFolder)
            core::showWorkFolderError(c.number, "other", MsgIcon::Exclamation, own);
        else
            core::showWorkFolderError(c.number, "other");
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.text);
        EXPECT_EQ(sp.boxes[0].icon, c.icon);
        EXPECT_EQ(sp.boxes[0].title, core::appTitle);
        EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
    }
    core::workFolder = kept;
}

}  // namespace
