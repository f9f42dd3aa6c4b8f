// The accuracy table's point reader on small files of each kind.
#include "tools/accuracy/accuracy_reader.h"

#include "runtime/sjis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// One file and the rows the reader must pass on. Each row is the name padded to 16 bytes, then X
// and Y right-aligned in 16, joined by single blanks, as row builds it.
struct ReadCase {
    const char* what;
    const char* fileName;
    std::string bytes;  // CP932 written as it stands
    core::Delimiter delimiter;
    int decimals;
    std::vector<std::string> rows;
};

std::string pad16(const std::string& s) { return s + std::string(16 - s.size(), ' '); }
std::string right16(const std::string& s) { return std::string(16 - s.size(), ' ') + s; }
std::string row(const std::string& name, const std::string& x, const std::string& y)
{
    return pad16(name) + " " + right16(x) + " " + right16(y);
}

TEST(AccuracyReader, PointsOfEachKindOfFile)
{
    const std::string kanji9 = rt::utf8ToCp932("一二三四五六七八九");
    // The decimals argument maps to output places: 0 gives 2, 1 gives 3, 2 gives 4 and 3 gives 8.
    // Lines without a numeric X and Y give no row: the title line, the blank line, P3 with no Y,
    // and B with an empty X. A nine-character double-byte name of 18 bytes is cut to 16.
    const ReadCase cases[] = {
        {"space text with a title line and runs of blanks", "p.txt",
         "name  X   Y\r\nP1   100.5    200.25\r\n\r\nP2 -3 4\nP3 5\r\n", core::Delimiter::Space, 1,
         {row("P1", "100.500", "200.250"), row("P2", "-3.000", "4.000")}},
        {"comma text keeps empty fields in place", "p.csv", "A,1,2\n,3,4\nB,,5\n", core::Delimiter::Comma, 0,
         {row("A", "1.00", "2.00"), row("", "3.00", "4.00")}},
        {"SIMA: only records with numeric fields 4 and 5", "p.SIM",
         "G00,01,x,\r\nZ00,座標,\r\nA00,\r\nA01,1,T1,12345.6789,-10,\r\nA99,\r\nB01,1,\r\n", core::Delimiter::Space,
         1, {row("T1", "12345.679", "-10.000")}},
        {"APA: header and end line passed over", "p.apa", "H,header\r\nG,N1,1,2,,\r\nG,,3,4\r\nE,\r\n",
         core::Delimiter::Space, 3, {row("N1", "1.00000000", "2.00000000"), row("", "3.00000000", "4.00000000")}},
        {"a name of nine double-byte characters keeps eight", "k.sim", "A01,1," + kanji9 + ",1,2,\r\n",
         core::Delimiter::Space, 2, {"一二三四五六七八 " + right16("1.0000") + " " + right16("2.0000")}},
        {"an empty file", "e.txt", "", core::Delimiter::Space, 1, {}},
        {"binary bytes and a long line", "b.txt", std::string("\x81\x00\xff x y\n", 8) + std::string(100000, '9'),
         core::Delimiter::Space, 1, {}},
    };
    const auto dir = std::filesystem::temp_directory_path() / "accuracy_reader_test";
    std::filesystem::create_directories(dir);
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / c.fileName).string();
        // The bytes go to disk unchanged; binary mode keeps the CRLFs and NUL bytes as given.
        std::ofstream(path, std::ios::binary) << c.bytes;
        core::BatchOptions o;
        o.delimiter = c.delimiter;
        // Name, X and Y are read from columns 1, 2 and 3. The SIMA and APA cases are set to Space
        // but are split on commas all the same.
        o.nameColumn = 1, o.xbColumn = 2, o.ylColumn = 3;
        std::vector<std::string> rows;
        int pumps = 0;
        // The callbacks are, in order: a warning, the progress maximum, the progress value, each
        // finished row, and an event pump. The pump runs once per row, so its count must equal the
        // row count.
        const int64_t n = tools::accuracy::readAccuracyInput(path, o, c.decimals,
                                                   {nullptr, nullptr, nullptr,
                                                    [&](const std::string& r) { rows.push_back(r); },
                                                    [&] { ++pumps; }});
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(n, static_cast<int64_t>(c.rows.size()));
        EXPECT_EQ(pumps, n);
    }
    std::filesystem::remove_all(dir);
}

TEST(AccuracyReader, TenLinesOverTheLimit)
{
    const auto path = (std::filesystem::temp_directory_path() / "accuracy_limit.apa").string();
    {
        std::ofstream out(path, std::ios::binary);
        // 32010 APA lines against a limit of 32000. The expected result is one warning and a
        // maximum of all 32010 lines, while reading stops at 32000 rows and the progress value
        // ends there.
        for (int i = 0; i < 32010; ++i) out << "G,P" << i << "," << i << ".5,1,,\r\n";
    }
    int warned = 0;
    int64_t maximum = 0, value = 0, rows = 0;
    const int64_t n = tools::accuracy::readAccuracyInput(
        path, {}, 1,
        {[&] { ++warned; }, [&](int64_t m) { maximum = m; }, [&](int64_t v) { value = v; },
         [&](const std::string&) { ++rows; }, [] {}});
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(n, 32000);
    EXPECT_EQ(rows, 32000);
    EXPECT_EQ(maximum, 32010);
    EXPECT_EQ(value, 32000);
    std::remove(path.c_str());
}

}  // namespace
