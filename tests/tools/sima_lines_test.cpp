// The SIMA line read of the tool windows: line ends, the 32,000-line limit with its message, progress and
// pumping, and what happens before and after the file is opened.
#include "tools/sima_lines.h"

#include "batch/point_file_fixture.h"
#include "runtime/errors.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedPlatform;

// The base fixture supplies writeBytes and path for files in a scratch folder; the scripted
// platform records message boxes and pumps.
class SimaLinesTest : public batch_test::PointFileTest {
protected:
    // Each line carries its own number, so the last line kept shows exactly where reading stopped.
    std::string numberedFile(int lines)
    {
        std::string bytes;
        for (int i = 1; i <= lines; ++i) bytes += "A01," + std::to_string(i) + ",P,1,2,\r\n";
        return writeBytes("n.sim", bytes);
    }
    ScriptedPlatform platform;
};

TEST_F(SimaLinesTest, LineEndsAndBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // An end at the last line adds no empty line, but empty lines at the start are kept; a lone CR
    // also ends a line.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "D00,1,12-3,\r\nD99,\r\n", {"D00,1,12-3,", "D99,"}},
        {"LF", "D00,1,12-3,\nD99,\n", {"D00,1,12-3,", "D99,"}},
        {"last line without its end", "A,\r\nB", {"A,", "B"}},
        {"empty lines count", "\r\n\r\nX", {"", "", "X"}},
        {"CP932 in, UTF-8 out", rt::utf8ToCp932("A01,1,境界点ア,1,2,\r\n"), {"A01,1,境界点ア,1,2,"}},
        // a three-byte UTF-8 character decides for UTF-8, though its bytes are valid CP932 too
        {"a UTF-8 kanji read as UTF-8", "\xE7\x82\xB9\r\n", {"点"}},
        {"CP932 bytes that are two-byte UTF-8 too read as CP932", "\xC3\xBD\r\n", {"ﾃｽ"}},
        {"a lone CR", "D00,1,12-3,\rD99,\r", {"D00,1,12-3,", "D99,"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools::readLinesLimited(writeBytes("f.sim", c.bytes)), c.lines) << c.what;
    }
    // None of these reads reaches the limit, so no box is shown.
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SimaLinesTest, StopsAfterTheLimitLineWithTheMessage)
{
    struct Case {
        int lines;
        size_t kept;
        bool message;
    };
    const Case cases[] = {{31999, 31999, false}, {32000, 32000, true}, {32001, 32000, true}, {40000, 32000, true}};
    for (const auto& c : cases) {
        platform.boxes.clear();
        // An answer is queued only when a box is expected.
        if (c.message) platform.answerNext(platform::MsgResult::Ok);
        const auto lines = tools::readLinesLimited(numberedFile(c.lines));
        ASSERT_EQ(lines.size(), c.kept) << c.lines;
        EXPECT_EQ(lines.back(), "A01," + std::to_string(c.kept) + ",P,1,2,");
        ASSERT_EQ(platform.boxes.size(), c.message ? 1u : 0u) << c.lines;
        if (c.message) {
            EXPECT_EQ(platform.boxes[0].text, "32,000行に達しました。\r\nこれ以降は読み込めません。");
            EXPECT_EQ(platform.boxes[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(platform.boxes[0].buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(platform.boxes[0].title, "表示上の制限");
        }
    }
}

TEST_F(SimaLinesTest, CountsFirstThenReportsEveryHundredLinesBeforePumping)
{
    const std::string file = numberedFile(40000);
    platform.answerNext(platform::MsgResult::Ok);
    std::vector<std::string> calls;
    size_t linesAtPump = 0;
    std::vector<std::string> lines;
    // Each pump records its place in the call order and how many lines the callback had received
    // by then.
    platform.onPump = [&] {
        calls.push_back("pump");
        linesAtPump = lines.size();
    };
    tools::LimitedLineRead options;
    options.opened = [&] { calls.push_back("opened"); };
    options.setMaximum = [&](int64_t n) { calls.push_back("max " + std::to_string(n)); };
    options.setProgress = [&](int64_t n) { calls.push_back("value " + std::to_string(n)); };
    // The callback overload hands each line over as an rvalue, so it is moved into the vector.
    tools::readLinesLimited(file, options, [&](std::string&& line) { lines.push_back(std::move(line)); });

    ASSERT_EQ(lines.size(), 32000u);
    // the maximum is the whole file's count; the counter goes 100, 200, ... 32,000 (after line 31,999)
    ASSERT_EQ(calls.size(), 2u + 2 * 320);
    EXPECT_EQ(calls[0], "opened");
    EXPECT_EQ(calls[1], "max 40000");
    EXPECT_EQ(calls[2], "value 100");
    EXPECT_EQ(calls[3], "pump");
    EXPECT_EQ(calls[calls.size() - 2], "value 32000");
    EXPECT_EQ(platform.pumpCount, 320);
    // At the last pump 31,999 lines had been delivered, so each report and pump comes before the
    // line that reaches the hundred is handed on.
    EXPECT_EQ(linesAtPump, 31999u);
}

// With no progress callbacks set, there is no counting pass, but the pump still runs every 100
// lines: 250 lines give two pumps.
TEST_F(SimaLinesTest, WithoutProgressNoCountingPassButStillPumping)
{
    tools::LimitedLineRead options;
    options.opened = [] {};
    tools::readLinesLimited(numberedFile(250), options);
    EXPECT_EQ(platform.pumpCount, 2);  // counter 100 and 200
}

// A missing file and a missing folder raise RuntimeError with different numbers, and the opened
// callback never runs, so no caller step tied to it takes place.
TEST_F(SimaLinesTest, AFileThatCannotBeOpenedLeavesTheCallerUntouched)
{
    bool opened = false;
    tools::LimitedLineRead options;
    options.opened = [&] { opened = true; };
    struct Case {
        std::string path;
        int number;
    };
    const Case cases[] = {{path("missing.sim"), rt::errFileNotFound}, {path("no/folder.sim"), rt::errPathNotFound}};
    for (const auto& c : cases) {
        try {
            tools::readLinesLimited(c.path, options);
            ADD_FAILURE() << c.path;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << c.path;
        }
    }
    EXPECT_FALSE(opened);
}

}  // namespace
