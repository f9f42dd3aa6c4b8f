// The tools' result save: the dialog, the output chosen by the name's ending alone, the old file kept
// whole when the write fails, and the failed-save message; a cancel stays silent.
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/tool_save.h"

#include "core/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using tools::ToolSaveKind;

// Each test gets its own temporary folder, removed afterwards, and a scripted platform that
// answers the file dialog and message boxes.
class ToolSaveTest : public ::testing::Test {
protected:
    ToolSaveTest()
    {
        // The pid and the test name keep folders of parallel runs and of different tests apart.
        dir = std::filesystem::temp_directory_path() /
              ("tolv_toolsave_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    ~ToolSaveTest() override { std::filesystem::remove_all(dir); }
    // Reads in binary mode, so that CR LF line ends compare byte for byte.
    static std::string bytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
    testing_support::ScriptedPlatform sp;
};

TEST_F(ToolSaveTest, TheNameAloneDecides)
{
    struct Case {
        const char* name;
        int filterIndex;
        ToolSaveKind kind;
    };
    // Only the last ending counts, in any case. "x.csv.Sim" is SIMA, while "a.sima" and "sim",
    // which has no dot, get the listing.
    const Case cases[] = {{"a.sim", 1, ToolSaveKind::Sima},     {"A.SIM", 2, ToolSaveKind::Sima},
                          {"x.csv.Sim", 2, ToolSaveKind::Sima}, {"a.csv", 1, ToolSaveKind::Listing},
                          {"a", 1, ToolSaveKind::Listing},      {"a.sima", 1, ToolSaveKind::Listing},
                          {"sim", 1, ToolSaveKind::Listing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        // Every dialog offers the same title, both filters with SIMA first, the overwrite prompt
        // and an empty name.
        sp.chooseNextFile(path, [](const platform::CommonDialog& d) {
            EXPECT_EQ(d.dialogTitle, "保存");
            EXPECT_EQ(d.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim|ｶﾝﾏ区切り (*.csv)|*.csv");
            EXPECT_EQ(d.filterIndex, 1);
            EXPECT_TRUE(d.overwritePrompt);
            EXPECT_EQ(d.fileName, "");
        });
        std::optional<ToolSaveKind> written;
        // The callback receives the kind chosen from the name. Its writeLine ends the line with CR
        // LF, as the bytes read back show.
        EXPECT_EQ(tools::saveToolResult([&](ToolSaveKind kind, rt::ReplacingFileWriter& out) {
                      written = kind;
                      out.writeLine("A99,");
                  }),
                  path);
        EXPECT_EQ(written, c.kind);
        EXPECT_EQ(bytesOf(path), "A99,\r\n");
    }
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(ToolSaveTest, AWorkFileOfTheWorkFolderIsRefusedAndAskedAgain)
{
    // runs overwrite the work files and the exit deletes them: a result saved there would be lost
    const std::filesystem::path work = dir / "work";
    std::filesystem::create_directories(work);
    // The work folder is a global, kept here and restored once the save returns.
    const std::string keptFolder = core::workFolder;
    core::workFolder = work.string();
    const std::string target = (dir / "result.sim").string();
    // Each reopened dialog offers an empty name, not the refused one.
    const auto offeredEmpty = [](const platform::CommonDialog& d) { EXPECT_EQ(d.fileName, ""); };
    // the session's work files, in its folder inside the work folder
    const std::filesystem::path session = std::filesystem::path(core::workFilePath("temp")).parent_path();
    sp.chooseNextFile((session / "temp2").string(), offeredEmpty);
    sp.answerNext(platform::MsgResult::Ok);
    // A "." in the path still names the session's work file and is refused.
    sp.chooseNextFile((session / "." / "temp").string(), offeredEmpty);
    sp.answerNext(platform::MsgResult::Ok);
    sp.chooseNextFile(target, offeredEmpty);
    const std::string saved =
        tools::saveToolResult([](ToolSaveKind, rt::ReplacingFileWriter& out) { out.writeLine("A99,"); });
    core::workFolder = keptFolder;
    EXPECT_EQ(saved, target);
    EXPECT_TRUE(sp.scriptDone());
    // Both refusals are the same warning; the third choice is saved.
    ASSERT_EQ(sp.boxes.size(), 2u);
    for (const auto& box : sp.boxes) {
        EXPECT_EQ(box.text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    }
    EXPECT_TRUE(std::filesystem::is_empty(session)) << "no work file written";
    EXPECT_EQ(bytesOf(target), "A99,\r\n");
}

TEST_F(ToolSaveTest, CancelWritesNothingAndSaysNothing)
{
    // A cancelled dialog returns an empty path, and the content callback is never called.
    sp.chooseNextFile(std::nullopt);
    bool called = false;
    EXPECT_EQ(tools::saveToolResult([&](ToolSaveKind, rt::ReplacingFileWriter&) { called = true; }), "");
    EXPECT_FALSE(called);
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(ToolSaveTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const std::string old = (dir / "old.sim").string();
    // The old file's known bytes must survive every failed case.
    testing_support::writeFileBytes(old, "the user's file\r\n");
    struct Case {
        const char* what;
        std::string path;
        int error;  // raised by the content, 0: none
    };
    // The cases are an error raised after one line is written, a missing folder, and a folder's
    // own name.
    const Case cases[] = {
        {"full disk in the middle", old, 61},
        {"a folder that is not there", (dir / "gone" / "x.sim").string(), 0},
        {"the name of a folder", dir.string(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.chooseNextFile(c.path);
        // This answer acknowledges the failed-save message.
        sp.answerNext(platform::MsgResult::Ok);
        EXPECT_EQ(tools::saveToolResult([&](ToolSaveKind, rt::ReplacingFileWriter& out) {
                      out.writeLine("A00,");
                      if (c.error) throw rt::RuntimeError(c.error);
                  }),
                  "");
        ASSERT_FALSE(sp.boxes.empty());
        // A prefix test: the message starts with the failed-save text for this path.
        EXPECT_EQ(sp.boxes.back().text.rfind(core::saveFailedMessage(c.path, ""), 0), 0u) << sp.boxes.back().text;
        EXPECT_EQ(sp.boxes.back().title, "Tolv TOOL 4");
        // Even the first case, which targets the old file itself, leaves its bytes as they were.
        EXPECT_EQ(bytesOf(old), "the user's file\r\n");
    }
    EXPECT_EQ(sp.boxes.size(), 3u);
    // Only old.sim remains, so no failed write left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

}  // namespace
