// The geoid program's end and output as the tool checks them, the average rows and the names refused.
#include "tools/height/geoid_output.h"
#include "tools/geoid_fixture.h"

#include <gtest/gtest.h>

namespace {

using geoid_testing::ScratchFolder;
using geoid_testing::writeBytes;

// Output rows are the 52-character input line followed by a 15-character geoid height, 67
// characters in all.
const std::string row1 = "   1                 A    350100.0000   1390130.0000        14.0000";
const std::string row2 = "   2                 B    350030.0000   1390045.0000        11.7501";
// 999.0000 marks a point without a height; such a row still reads as a sound line.
const std::string miss = "   3                 C    340000.0000   1390045.0000       999.0000";

// Rows load only when the file exists, holds exactly as many lines as were sent and each line's
// last 15 characters read as a number; otherwise a problem text comes back.
TEST(GeoidOutput, OnlyOneReadableLinePerLineSentIsLoaded)
{
    ScratchFolder folder;
    const struct {
        const char* what;
        std::string bytes;  // "none": no file
        int64_t sent;
        bool sound;
        size_t rows;
    } cases[] = {
        {"two lines for two", row1 + "\r\n" + row2 + "\r\n", 2, true, 2},
        {"LF and a 999 row", row1 + "\n" + miss + "\n", 2, true, 2},
        {"no file", "none", 1, false, 0},
        {"zero lines", "", 2, false, 0},
        {"fewer lines", row1 + "\r\n", 2, false, 0},
        {"more lines", row1 + "\r\n" + row2 + "\r\n" + row2 + "\r\n", 2, false, 0},
        {"a line shorter than 15", row1 + "\r\n" + "  14.0000\r\n", 2, false, 0},
        {"a column that is no number", row1 + "\r\n" + row2.substr(0, 52) + "     fourteen  \r\n", 2, false, 0},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file("geoid.txt");
        // Removes the previous case's output so that the no-file case finds none.
        std::remove(path.c_str());
        if (c.bytes != "none") writeBytes(path, c.bytes);
        // rows starts with a stale entry; a sound load must leave exactly the loaded lines, so
        // that entry goes.
        std::vector<std::string> rows{"old"};
        const std::optional<std::string> problem = tools::height::readGeoidOutput(path, c.sent, rows);
        EXPECT_EQ(!problem, c.sound) << c.what << ": " << problem.value_or("");
        if (c.sound) {
            EXPECT_EQ(rows.size(), c.rows) << c.what;
        }
    }
}

TEST(GeoidOutput, TheListShowsTheFirst32000LinesOfALongerOutput)
{
    ScratchFolder folder;
    std::string bytes;
    for (int k = 0; k < 32001; ++k) bytes += row1 + "\r\n";
    writeBytes(folder.file("geoid.txt"), bytes);
    std::vector<std::string> rows;
    // 32,001 lines match 32,001 sent, so no problem comes back, yet only the first 32,000 become
    // rows.
    EXPECT_FALSE(tools::height::readGeoidOutput(folder.file("geoid.txt"), 32001, rows));
    EXPECT_EQ(rows.size(), 32000u);
}

TEST(GeoidOutput, TheAverageRowsFollowOnlyRowsThatAllHaveAHeight)
{
    const auto avg = tools::height::geoidAverageRows({row1, row2});
    ASSERT_TRUE(avg);
    EXPECT_EQ(avg->first, std::string(67, '-'));
    // (14 + 11.7501) / 2 = 12.87505, written with four decimals as 12.8751 after 43 blanks.
    EXPECT_EQ(avg->second, std::string(43, ' ') + "平均ジオイド高 = 12.8751");  // (14 + 11.7501) / 2 up
    // A single 999.0000 row, or no rows at all, gives no average rows.
    EXPECT_FALSE(tools::height::geoidAverageRows({row1, miss, row2}));
    EXPECT_FALSE(tools::height::geoidAverageRows({}));
}

TEST(GeoidOutput, TheProgramsEndIsASuccessOnlyWithCodeZero)
{
    using platform::ProcessEnd;
    const struct {
        ProcessEnd end;
        std::optional<std::string> problem;
    } cases[] = {
        {{true, false, 0, ""}, std::nullopt},
        {{true, false, 0, "warning only\n"}, std::nullopt},
        {{true, false, 1, "tolv-geoid: bad model\nmore\n"}, "tolv-geoid: bad model"},
        {{true, false, 3, ""}, "「geo」が終了コード 3 で終了しました。"},
        {{true, true, 0, ""}, "「geo」が異常終了しました。"},
        {{false, false, 0, "No such file"}, "「geo」を起動できませんでした。 No such file"},
    };
    // Code 0 succeeds whatever error text comes with it; a nonzero code reports the first line of
    // that text, or the code itself when the text is empty; an abnormal end and a failed start
    // each get their own message, the latter followed by the text.
    for (const auto& c : cases) EXPECT_EQ(tools::height::geoidEndProblem(c.end, "geo"), c.problem);
    EXPECT_EQ(tools::height::geoidFailedMessage("x"), "ジオイド高の計算に失敗しました。\r\nx");
}

TEST(GeoidOutput, NamesThatWouldBePathsAreRefused)
{
    // Names with a slash or backslash, and the names . and .., are refused, while blanks, shell
    // characters, a name starting with .. and non-ASCII names pass.
    for (const char* bad : {"a/b", "..\\x", ".", "..", "/"}) EXPECT_TRUE(tools::height::geoidNameProblem(bad)) << bad;
    for (const char* good : {"geoid", "a b;$(x)", "gsigeo2011_ver2.asc", "..a", "測点"})
        EXPECT_FALSE(tools::height::geoidNameProblem(good)) << good;
}

}  // namespace
