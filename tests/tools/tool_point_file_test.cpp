// The tools' reading rule of SIMA and APA point files: records by position, the non-numeric points
// passed over, the naming, the carry-over of the other SIMA records into scratchText, the yields, the
// 32,000-point limit and the errors of a file that cannot be read.
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/tool_point_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tools::ToolReadEnd;

// A copy of each point passed to the callback, so the tests can check it after the read returns.
struct Got {
    std::string number, name;  // name in UTF-8, as the rows show it
    double x, y;
};

// scratchText is preset, so every test also shows what the read leaves there: the carried SIMA
// records, or empty.
class ToolPointFileTest : public ::testing::Test {
protected:
    ToolPointFileTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("tolv_toolpoints_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Any other value would do; the tests only check that the read replaces it.
        core::scratchText = "left by another tool";
    }
    ~ToolPointFileTest() override { std::filesystem::remove_all(dir); }

    // Writes UTF-8 lines as CP932 with the line end given.
    std::string put(const std::string& name, const std::vector<std::string>& lines, const char* eol = "\r\n")
    {
        std::string bytes;
        for (const std::string& l : lines) bytes += rt::utf8ToCp932(l) + eol;
        const std::string path = (dir / name).string();
        testing_support::writeFileBytes(path, bytes);
        return path;
    }
    // Clears the points from any earlier read, then reads with the given naming options. Every
    // name the callback sees must be exactly 16 bytes of CP932, which the callback checks before
    // storing the name in UTF-8.
    ToolReadEnd read(const std::string& path, const core::BatchOptions& naming = {})
    {
        got.clear();
        return tools::readToolPointFile(path, naming, [this](const tools::ToolPoint& p) {
            EXPECT_EQ(p.name.size(), 16u);
            got.push_back({std::string(p.number), rt::cp932ToUtf8(p.name), p.x, p.y});
        });
    }

    std::filesystem::path dir;
    testing_support::ScriptedPlatform sp;
    std::vector<Got> got;
};

TEST_F(ToolPointFileTest, SimaPointsAndTheCarriedRecords)
{
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        const std::string path = put("a.sim",
                                     {"Z00,/現場/,", "G00,03,平面直角座標系：12系", "A00,", "A01,1,P1,100.5,200.25,,",
                                      "A01,2,境界杭,-300,400,12.5,", "A01,3,P3,1e2,5,,", "A99,", "D00,1,ﾌﾞﾛｯｸ,1,",
                                      "B01,1,P1,", "", "B01,2,境界杭,"},
                                     eol);
        // The height in the sixth field and the empty fields after it do not stop a point being
        // listed.
        EXPECT_EQ(read(path), ToolReadEnd::EndOfFile);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0].number, "1");
        EXPECT_EQ(got[0].name, "P1              ");
        EXPECT_EQ(got[0].x, 100.5);
        EXPECT_EQ(got[0].y, 200.25);
        EXPECT_EQ(got[1].name, "境界杭          ") << "16 bytes, 3 double-byte characters";
        EXPECT_EQ(got[1].x, -300);
        EXPECT_EQ(got[1].y, 400) << "the height never takes Y's place";
        EXPECT_EQ(got[2].x, 100);
        // Z00, G00, A00 and A99 are not carried, but the D00 and B01 lines and the empty line are,
        // each after a CR LF. The carried text uses CR LF even when the file has LF ends.
        EXPECT_EQ(core::scratchText, "\r\nD00,1,ﾌﾞﾛｯｸ,1,\r\nB01,1,P1,\r\n\r\nB01,2,境界杭,");
        // scratchCounter holds the number of points listed: three here.
        EXPECT_EQ(core::scratchCounter, 3);
    }
}

TEST_F(ToolPointFileTest, RecordsAreReadByPosition)
{
    struct Case {
        const char* line;
        bool listed;
        const char* number;
        const char* name;
        double x, y;
    };
    // Fields are taken by their position between commas. An empty name or number keeps its place,
    // blanks around the coordinates are allowed, and a missing or non-numeric X or Y passes the
    // point over. The record type is matched as a case-sensitive prefix.
    const Case cases[] = {
        {"A01,7,,10,20,30,", true, "7", "                ", 10, 20},  // empty name keeps its place
        {"A01,,P,10,20,,", true, "", "P               ", 10, 20},      // empty number
        {"A01,8,P,  10 ,  20 ,,", true, "8", "P               ", 10, 20},
        {"A01,8,P,10,abc,,", false, "", "", 0, 0},
        {"A01,8,P,,20,,", false, "", "", 0, 0},
        {"A01,8,P,10", false, "", "", 0, 0},  // a short line: no Y
        {"a01,8,P,10,20,,", false, "", "", 0, 0},  // another record: carried
        {"A011,8,P,10,20,,", true, "8", "P               ", 10, 20},  // the record's prefix decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        read(put("p.sim", {"A00,", c.line, "A99,"}));
        ASSERT_EQ(got.size(), c.listed ? 1u : 0u);
        // Only the lower-case line is carried; A01 lines are never carried, whether they are
        // listed or passed over.
        const bool other = c.line[0] == 'a';
        EXPECT_EQ(core::scratchText, other ? "\r\n" + std::string(c.line) : "") << "an A01 record is never carried";
        if (!c.listed) continue;
        EXPECT_EQ(got[0].number, c.number);
        EXPECT_EQ(got[0].name, c.name);
        EXPECT_EQ(got[0].x, c.x);
        EXPECT_EQ(got[0].y, c.y);
    }
}

// In an APA file only G lines are points. "G,bad" is passed over and takes no number, so the
// empty-named point that follows is numbered 2. The A, D00 and Z lines are ignored.
TEST_F(ToolPointFileTest, ApaPointsTakeTheirOrdinalAsNumber)
{
    const std::string path = put("b.APA", {"A,02,Tolv TOOL 4,Ver.4.0.0,", "G,P1,1.5,2.5,,#,", "G,bad,x,2,,#,",
                                           "G,,3,4,", "D00,1,x,", "Z,&,"});
    EXPECT_EQ(read(path), ToolReadEnd::EndOfFile);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].number, "1");
    EXPECT_EQ(got[0].name, "P1              ");
    EXPECT_EQ(got[1].number, "2") << "the ordinal of the listed points, not of the lines";
    EXPECT_EQ(got[1].x, 3);
    EXPECT_EQ(got[1].y, 4);
    EXPECT_EQ(core::scratchText, "") << "APA input carries nothing";
}

// The kind of file comes from the extension, compared without regard to case. For .SIM, the G and
// X00 lines are carried; for .Apa, the A01 line is not a point. A .txt or .sima file, or a name
// that is only "sim", reads no points.
TEST_F(ToolPointFileTest, KindOfFileByTheNamesEnding)
{
    const std::vector<std::string> lines = {"A01,1,P,1,2,,", "G,P,1,2,,", "X00,"};
    struct Case {
        const char* name;
        size_t points;
        const char* carried;
    };
    const Case cases[] = {{"c.SIM", 1, "\r\nG,P,1,2,,\r\nX00,"}, {"c.Apa", 1, ""}, {"c.txt", 0, ""},
                          {"c.sima", 0, ""}, {"sim", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(put(c.name, lines)), ToolReadEnd::EndOfFile);
        EXPECT_EQ(got.size(), c.points);
        EXPECT_EQ(core::scratchText, c.carried);
    }
}

// The base of each name is either a serial number counting from startNumber or the SIMA name field
// cut to 16 bytes and trimmed; the prefix and suffix then go around it. For example, "
// ABCDEFGHIJKLMNOPQ" is cut to two blanks and 14 letters, trimmed to 14 letters, and "<" and ">"
// bring it back to 16.
TEST_F(ToolPointFileTest, Naming)
{
    struct Case {
        const char* what;
        bool serial;
        double start;
        const char* prefix;
        const char* suffix;
        const char* field;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"serial numbers", true, 10, "P", "-a", "x", "P10-a           ", "P11-a           "},
        {"a long name cut at 16, then trimmed", false, 1, "", "", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP",
         "ABCDEFGHIJKLMNOP"},
        {"the cut before the prefix", false, 1, "<", ">", "  ABCDEFGHIJKLMNOPQ", "<ABCDEFGHIJKLMN>",
         "<ABCDEFGHIJKLMN>"},
        {"a double-byte character cut in half", false, 1, "", "", "ABCDEFGHIJKLMNO杭", "ABCDEFGHIJKLMNO ",
         "ABCDEFGHIJKLMNO "},
        {"a comma in prefix or suffix", false, 1, "A,", ",Z", "P", "A､P､Z           ", "A､P､Z           "},
        {"the whole name cut to 16 bytes", true, 1, "境界杭境界杭", "", "x", "境界杭境界杭1   ", "境界杭境界杭2   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The middle line has a non-numeric Y, so it is passed over: with serial numbers the third
        // line gets 11, not 12.
        core::BatchOptions o;
        o.serialNumbering = c.serial;
        o.startNumber = c.start;
        o.namePrefix = c.prefix;
        o.nameSuffix = c.suffix;
        read(put("n.sim", {std::string("A01,1,") + c.field + ",1,2,,", "A01,2,P,1,bad,,",
                           std::string("A01,3,") + c.field + ",1,2,,"}),
             o);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].name, c.first);
        EXPECT_EQ(got[1].name, c.second) << "a passed-over point takes no serial number";
    }
}

TEST_F(ToolPointFileTest, YieldsWhileNothingIsListedAndAtFiveAndEvery200)
{
    // The three lines before the first A01 go with the three yields at count 0. After that the
    // yields come at 5, 200 and 400, and none at 401.
    std::vector<std::string> lines = {"Z00,/x/,", "G00,03,", "A00,"};
    for (int i = 1; i <= 401; ++i) lines.push_back("A01," + std::to_string(i) + ",P,1,2,,");
    lines.push_back("A99,");
    lines.push_back("D00,");
    std::vector<int32_t> counts;
    // Each yield records how many points had been listed when it happened.
    sp.onPump = [&] { counts.push_back(core::scratchCounter); };
    read(put("y.sim", lines));
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 0, 5, 200, 400}));
}

TEST_F(ToolPointFileTest, TheLimitEndsTheRunAtOnce)
{
    std::vector<std::string> lines;
    // One point more than the limit, followed by a record that would be carried if it were ever
    // read.
    for (int i = 1; i <= tools::maxToolPoints + 1; ++i) lines.push_back("A01," + std::to_string(i) + ",P,1,2,,");
    lines.push_back("D00,after the limit,");
    // The read stops as soon as the 32,000th point is listed and returns Limit; point 32,001 is
    // never passed to the callback.
    EXPECT_EQ(read(put("l.sim", lines)), ToolReadEnd::Limit);
    EXPECT_EQ(got.size(), static_cast<size_t>(tools::maxToolPoints));
    EXPECT_EQ(got.back().number, "32000");
    EXPECT_EQ(core::scratchCounter, 32000);
    // The preset text is gone, so the read cleared scratchText before stopping, and the D00 line
    // was never reached.
    EXPECT_EQ(core::scratchText, "") << "the rest of the file is not read";

    sp.answerNext(platform::MsgResult::Ok);
    // The read shows nothing itself; the caller shows the limit message.
    tools::showToolPointLimit();
    EXPECT_EQ(sp.boxes.back().text, "制限点数 32,000点に達しました。");
    EXPECT_EQ(sp.boxes.back().title, "Tolv TOOL 4");
}

TEST_F(ToolPointFileTest, OddBytesNeitherCrashNorHideTheCoordinates)
{
    // A 100,000-byte name is cut to 16 bytes, and its X and Y are still found after it.
    std::string bytes = "A01,1," + std::string(100000, 'N') + ",5,6,,\r\n";
    // The length is given explicitly because the literal contains a zero byte, which would
    // otherwise end the string there.
    bytes += std::string("A01,2,\x81\xFF\x00\x82,7,8,,\r\n", 19);
    // A line starting with the UTF-8 byte-order mark does not begin with "A01", so it is carried
    // as another record.
    bytes += "\xEF\xBB\xBF" "A01,3,utf8,9,10,,\r\n";  // a UTF-8 mark: not an A01 record any more
    bytes += "\xEF\xBB\xBFZ99,\x81\r\n";
    const std::string path = (dir / "odd.sim").string();
    testing_support::writeFileBytes(path, bytes);
    read(path);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "NNNNNNNNNNNNNNNN");
    EXPECT_EQ(got[0].x, 5);
    EXPECT_EQ(got[1].x, 7);
    EXPECT_EQ(got[1].y, 8);
    EXPECT_EQ(core::scratchText.substr(0, 2), "\r\n");
    // The two lines with the mark are the only ones carried, giving two line feeds.
    EXPECT_EQ(std::count(core::scratchText.begin(), core::scratchText.end(), '\n'), 2);
}

TEST_F(ToolPointFileTest, AFileThatCannotBeOpenedRaisesTheRunTimeError)
{
    try {
        // The folder does not exist, so the file cannot be opened at all.
        read((dir / "missing" / "x.sim").string());
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    // No point reaches the callback before the error is raised.
    EXPECT_TRUE(got.empty());
}

}  // namespace
