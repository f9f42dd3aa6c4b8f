// "保存(&E)": the dialog of each format, Cancel, the file written, and a failed save that keeps the old
// file and says so.
#include "point_list_output_fixture.h"
#include "core/work_files.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "support/file_size_limit.h"

namespace ui_test {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

class SavePointListTest : public PointListOutputTest {};

// An empty list: clicking the save button shows neither a file dialog nor a message box.
TEST_F(SavePointListTest, EmptyListOpensNoDialog)
{
    frmMain& w = start();
    w.Command4->click();
    EXPECT_TRUE(sp.dialogs.empty());
    EXPECT_TRUE(sp.boxes.empty());
}

// Each case is one Option1 index and the dialog title and filter that this format must give the
// save dialog.
TEST_F(SavePointListTest, DialogOfEachFormatAndCancelKeepsTheFile)
{
    struct Case {
        int option;
        const char* title;
        const char* filter;
    };
    const Case cases[] = {
        {0, "TEXT保存", "ｽﾍﾟｰｽ区切り (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"},
        {1, "TEXT保存", "ｶﾝﾏ区切り (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"},
        {2, "TEXT保存", "ﾀﾌﾞ区切り (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"},
        {3, "SIMA保存", "SIMAﾌｧｲﾙ (*.sim)|*.sim|全てのﾌｧｲﾙ (*.*)|*.*"},
        {4, "APA保存", "APAﾌｧｲﾙ (*.apa)|*.apa|全てのﾌｧｲﾙ (*.*)|*.*"},
    };
    // The third argument is the row count, so the list is not empty and the dialog does open.
    frmMain& w = startWithRows(0, &frmMain::optXy, 3);
    // This file is never chosen; its bytes are compared at the end to show that a cancelled dialog
    // writes nothing.
    const std::string kept = path("kept.txt");
    writeLines(kept, {"old"});
    const std::string before = rt::readFileBytes(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        w.Option1[static_cast<size_t>(c.option)]->setChecked(true);
        // With std::nullopt the dialog is answered with Cancel. The callback checks the dialog as
        // it was set up: first filter entry, overwrite prompt on, no default extension and no name
        // filled in.
        sp.chooseNextFile(std::nullopt, [&](const platform::CommonDialog& d) {
            EXPECT_EQ(d.dialogTitle, c.title);
            EXPECT_EQ(d.filter, c.filter);
            EXPECT_EQ(d.filterIndex, 1);
            EXPECT_TRUE(d.overwritePrompt);
            EXPECT_EQ(d.defaultExt, "");
            EXPECT_EQ(d.fileName, "");
        });
        w.Command4->click();
    }
    // scriptDone confirms that every scripted dialog answer was consumed, so the loop reached all
    // five cases.
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(sp.dialogs.size(), std::size(cases));
    EXPECT_TRUE(sp.boxes.empty()) << "Cancel is silent";
    EXPECT_EQ(rt::readFileBytes(kept), before);
}

TEST_F(SavePointListTest, WritesTheListInTheChosenFormatUnderTheTypedName)
{
    frmMain& w = startWithRows(1, &frmMain::optXy2, 5);
    // Option 2 is not among these formats; the expected bytes for each come from expectedFile with
    // the save report form.
    for (int option : {0, 1, 3, 4}) {
        SCOPED_TRACE(option);
        w.Option1[static_cast<size_t>(option)]->setChecked(true);
        // The name is typed without an extension, and since defaultExt is empty the file is
        // written under exactly that name.
        const std::string target = path("list" + std::to_string(option));  // typed without extension
        // The target is filled with 500 longer lines first, so any old bytes left behind the new
        // content would make the comparison fail.
        writeLines(target, std::vector<std::string>(500, "an older and longer content"));
        sp.chooseNextFile(target);
        w.Command4->click();
        EXPECT_EQ(rt::readFileBytes(target), expectedFile(w, output::ReportForm::Save));
        EXPECT_EQ(w.List1->count(), 5) << "the list stays";
    }
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(SavePointListTest, FailureShowsTheMessageAndKeepsTheOldFile)
{
    // With 200 rows the output is larger than the 4096-byte limit of the full-disk case, so that
    // save cannot complete.
    frmMain& w = startWithRows(0, &frmMain::optXy, 200);
    const std::string work = path("work");
    // named.txt is made a folder, so saving to that path fails; the case expects error code 75.
    std::filesystem::create_directories(work + "/named.txt");
    const std::string old = work + "/old.txt";
    writeLines(old, {"the user's", "old file"});
    const std::string oldBytes = rt::readFileBytes(old);

    struct Case {
        const char* what;
        std::string target;
        int error;
        rlim_t limit;  // 0: none
    };
    // The full-disk case targets the old file itself, so the check below shows that a failed
    // overwrite keeps its former contents.
    const Case cases[] = {
        {"a missing folder", work + "/missing/list.txt", rt::errPathNotFound, 0},
        {"a path that names a folder", work + "/named.txt", 75, 0},
        {"a full disk", old, rt::errDiskFull, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each failure box is answered Ok.
        sp.chooseNextFile(c.target);
        sp.answerNext(platform::MsgResult::Ok);
        {
            // The limit object exists only inside this block, around the click.
            std::optional<testing_support::FileSizeLimit> limit;
            if (c.limit) {
                limit.emplace(c.limit);
                ASSERT_TRUE(limit->ok());
            }
            w.Command4->click();
        }
        ASSERT_FALSE(sp.boxes.empty());
        EXPECT_EQ(sp.boxes.back().text, "「" + c.target + "」に保存できませんでした。\r\n" + rt::errorDescription(c.error));
        // The text is checked both literally and against core::saveFailedMessage, so the helper
        // and the expected wording must agree.
        EXPECT_EQ(sp.boxes.back().text, core::saveFailedMessage(c.target, rt::errorDescription(c.error)));
        EXPECT_EQ(sp.boxes.back().buttons, MsgButtons::Ok);
        EXPECT_EQ(sp.boxes.back().icon, MsgIcon::Exclamation);
        EXPECT_EQ(sp.boxes.back().title, "Tolv TOOL 4");
        EXPECT_EQ(rt::readFileBytes(old), oldBytes);
        // Only the two names made by the test remain, so no partial or temporary file is left in
        // the folder.
        EXPECT_EQ(namesIn(work), (std::vector<std::string>{"named.txt", "old.txt"})) << "no partial file";
    }
    EXPECT_EQ(sp.boxes.size(), std::size(cases));
}

// The exit deletes the work files "temp", "temp2" and "temp.txt" of the work folder, and runs and the
// hand-over overwrite them: a list saved under one of those names would be lost.
TEST_F(SavePointListTest, AWorkFileOfTheWorkFolderIsRefusedAndAskedAgain)
{
    frmMain& w = startWithRows(0, &frmMain::optXy, 3);
    const std::string work = path("work");
    std::filesystem::create_directories(work);
    core::workFolder = work;
    const std::string target = path("list.txt");
    // Each refused name gets its own box, answered Ok, and the dialog opens again; the third
    // choice is finally saved.
    sp.chooseNextFile(core::workFilePath(work, "temp"));
    sp.answerNext(platform::MsgResult::Ok);
    // The dot segment means the refusal must compare resolved paths, not the text as typed.
    sp.chooseNextFile(core::workFilePath(work, "./temp.txt"));
    sp.answerNext(platform::MsgResult::Ok);
    sp.chooseNextFile(target);
    w.Command4->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 2u);
    for (const auto& box : sp.boxes) {
        EXPECT_EQ(box.text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
        EXPECT_EQ(box.title, "Tolv TOOL 4");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    }
    // the work files live in the session's folder inside the work folder
    const std::string session = core::sessionFolderOf(work).value_or(work);
    EXPECT_EQ(namesIn(session), std::vector<std::string>{}) << "no work file written";
    EXPECT_EQ(rt::readFileBytes(target), expectedFile(w, output::ReportForm::Save));
}

// Not only the work files' own names: the session's folder is its runs', which replace and remove the work
// files there, and the exit removes whatever lies under their names, so no list is saved anywhere inside
// it. Each such name is refused and the dialog comes again.
TEST_F(SavePointListTest, ANameAnywhereInTheSessionFolderIsRefusedAndAskedAgain)
{
    frmMain& w = startWithRows(0, &frmMain::optXy, 3);
    const std::string work = path("work");
    std::filesystem::create_directories(work);
    core::workFolder = work;
    // The session folder is taken as the parent of the work file "temp".
    const std::string session = std::filesystem::path(core::workFilePath(work, "temp")).parent_path().string();
    std::filesystem::create_directories(session + "/inner");
    // The third path reaches the session folder through "work/./<name>", so it is refused only if
    // the dot segment is resolved.
    const std::string refused[] = {session + "/list.txt", session + "/inner/list.sim", work + "/./" +
                                   std::filesystem::path(session).filename().string() + "/list.csv"};
    for (const std::string& target : refused) {
        sp.chooseNextFile(target);
        sp.answerNext(platform::MsgResult::Ok);
    }
    const std::string target = path("list.txt");
    sp.chooseNextFile(target);
    w.Command4->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), std::size(refused));
    for (const auto& box : sp.boxes) EXPECT_EQ(box.text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
    // Only the "inner" folder made by the test remains.
    EXPECT_EQ(namesIn(session), std::vector<std::string>{"inner"}) << "nothing written";
    EXPECT_EQ(namesIn(session + "/inner"), std::vector<std::string>{});
    EXPECT_EQ(rt::readFileBytes(target), expectedFile(w, output::ReportForm::Save));
}

}  // namespace
}  // namespace ui_test
