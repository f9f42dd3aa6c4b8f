// The coordinate geometry tool's files: the coordinate list read from SIMA files with bad records
// skipped and reported, both lists written over old files, and the pages of a printed result list.
#include "tools/cogo/coord_list_file.h"
#include "tools/cogo/coord_list_row.h"

#include "batch/point_file_fixture.h"
#include "runtime/errors.h"
#include "support/file_size_limit.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tools::cogo;

namespace {

// The fixture takes its path and file helpers from PointFileTest. The scripted platform records
// message boxes and answers them, so tests can check whether a box appeared and what it said.
class CogoFilesTest : public batch_test::PointFileTest {
protected:
    testing_support::ScriptedPlatform platform;
};


// One row read from a SIMA record and one registered row are written. The file's bytes must match
// exactly: point numbers right-aligned in 5 columns, names padded to 16 bytes, and coordinates
// right-aligned in 16 columns with 8 decimals.
TEST_F(CogoFilesTest, SaveAndReadBack)
{
    const std::vector<std::string> rows = {
        readSimaPointRecord("A01,3,P3,100,200,,").row.value(),
        registeredCoordListRow(12, "境界点ア", -1.5, 2.25, "0.00000000"),
    };
    const std::string file = path("list.sim");
    writeCogoList(file, coordListSimaLines(rows));
    // the bytes, as python's cp932 codec writes "Z00,/座標データ/," and "境界点ア"
    const std::string expected = "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,\r\n"
                                 "Z00,/\x8d\xc0\x95\x57\x83\x66\x81\x5b\x83\x5e/,\r\nA00,\r\n"
                                 "A01,    3,P3              ,    100.00000000,    200.00000000,,\r\n"
                                 "A01,   12,\x8b\xab\x8a\x45\x93\x5f\x83\x41        ,     -1.50000000,      2.25000000,,\r\n"
                                 "A99,\r\n";
    EXPECT_EQ(bytesOf(file), expected);

    bool opened = false;
    // The callback runs once the file has been opened; the flag shows that it ran.
    const CogoSimaRead read = readCogoSimaFile(file, [&] { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0], rows[0]);
    // Read back, the number is zero-padded to five digits. The name "境界点ア" is four characters plus
    // 12 spaces, which is 16 characters, while in the file it took 8 bytes plus 8 spaces.
    EXPECT_EQ(read.rows[1], "00012,境界点ア            ,     -1.50000000,      2.25000000");
    EXPECT_TRUE(read.skippedLines.empty());
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(CogoFilesTest, BadRecordsAreSkippedAndReadingGoesOn)
{
    const std::string file = writeBytes("bad.sim", "A00,\r\n"
                                                   "A01,1,P1,10,20,\r\n"
                                                   "A01,12,P12,10,2\r\n"    // no comma after Y
                                                   "B01,5,X,\r\n"           // no point record: not counted
                                                   "A01,2\r\n"              // fields missing
                                                   "A01,3,P3,1e999,0,\r\n"  // beyond a double
                                                   "A01,4,P4,30,40,,\r\n");
    const CogoSimaRead read = readCogoSimaFile(file, [] {});
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_TRUE(read.rows[1].starts_with("00004,P4"));
    EXPECT_EQ(read.skippedLines, (std::vector<int64_t>{3, 5, 6}));
    const auto message = skippedRecordsMessage(read.skippedLines);
    EXPECT_EQ(message.text, "次の行は座標データとして読めないため、読み飛ばしました。\r\n3, 5, 6");
    EXPECT_EQ(message.title, "座標計算");

    // With 53 skipped lines, the message lists the first 50 and counts the remaining 53 − 50 = 3.
    std::vector<int64_t> many;
    for (int64_t i = 1; i <= 53; ++i) many.push_back(i);
    EXPECT_TRUE(skippedRecordsMessage(many).text.ends_with(", 49, 50 …ほか3行"));
}

TEST_F(CogoFilesTest, AFileThatCannotBeOpenedLeavesTheListAlone)
{
    bool opened = false;
    // Opening fails before the callback runs, so nothing the caller does in it happens.
    EXPECT_THROW(readCogoSimaFile(path("missing.sim"), [&] { opened = true; }), rt::RuntimeError);
    EXPECT_FALSE(opened);
}

TEST_F(CogoFilesTest, FortyThousandLinesGiveTheFirst32000)
{
    std::string bytes;
    for (int i = 1; i <= 40000; ++i) bytes += "A01," + std::to_string(i) + ",P,1,2,\r\n";
    // Scripts the answer to the single box that appears when reading stops at 32,000 rows.
    platform.answerNext(platform::MsgResult::Ok);
    const CogoSimaRead read = readCogoSimaFile(writeBytes("big.sim", bytes), [] {});
    EXPECT_EQ(read.rows.size(), 32000u);
    EXPECT_TRUE(read.rows.back().starts_with("32000,"));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "32,000行に達しました。\r\nこれ以降は読み込めません。");
}

TEST_F(CogoFilesTest, AFailingSaveKeepsTheOldFile)
{
    const std::string file = writeBytes("old.txt", "old content\r\n");
    {
        // While this object is in scope, writes beyond 100 bytes fail. The 50 lines exceed that,
        // so the write throws errDiskFull.
        testing_support::FileSizeLimit full(100);
        ASSERT_TRUE(full.ok());
        const std::vector<std::string> lines(50, "a line longer than the room left on the disk");
        try {
            writeCogoList(file, lines);
            ADD_FAILURE() << "the write did not fail";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::errDiskFull);
        }
    }
    EXPECT_EQ(bytesOf(file), "old content\r\n");
    // A count of one entry means the folder holds only the old file and no leftover from the
    // failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
    EXPECT_THROW(writeCogoList(path("no/such/folder/x.txt"), {"new"}), rt::RuntimeError);
}

// Each block is a title line followed by length − 1 lines. The expected page sizes always add up
// to the whole: 7 × 12 = 84, and 1 × 70 = 70.
TEST(CogoResultPages, BreakBeforeATitleOrAtTheBottom)
{
    auto blocks = [](int count, int length) {
        std::vector<std::string> lines;
        for (int b = 0; b < count; ++b) {
            lines.push_back("【計算】");
            for (int i = 1; i < length; ++i) lines.push_back(" line");
        }
        return lines;
    };
    auto sizes = [](const std::vector<ResultPage>& pages) {
        std::vector<size_t> out;
        for (const auto& p : pages) out.push_back(p.lineCount);
        return out;
    };
    // twelve-line blocks: six on the first page, the seventh title starts page two
    EXPECT_EQ(sizes(resultListPages(blocks(7, 12), 100)), (std::vector<size_t>{72, 12}));
    // a page that holds fewer lines breaks inside a block rather than print below the sheet
    EXPECT_EQ(sizes(resultListPages(blocks(7, 12), 40)), (std::vector<size_t>{40, 40, 4}));
    EXPECT_EQ(sizes(resultListPages(blocks(1, 70), 100)), (std::vector<size_t>{70}));
    // An empty list gives no pages at all, not one empty page.
    EXPECT_TRUE(resultListPages({}, 50).empty());
}

}  // namespace
