// The chain tool's file step and list step behind a fake list, and what it writes of its rows: the
// warnings of a file outside Japan once a run, the decimals read for every point, the yields of the
// list step, the report header of both directions and both uses, the listing and the SIMA bytes.
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/kml_check.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/chain/chain_report.h"
#include "tools/chain/chain_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace tools::chain;

// FakeList stands in for the tool's list. It keeps every row and point number added, lets a test
// change the decimal choice while rows arrive, and logs the row count at each pumpEvents call, so
// a test can count where a step yields.
class FakeList : public ChainRunList {
public:
    size_t rowCount() const override { return rows.size(); }
    std::string row(size_t i) const override { return rows[i]; }
    // Rows and numbers are pushed together so index i of each belongs to the same point. onAdd
    // runs after the push, so the hook already sees the new size.
    void addRow(const std::string& r, const std::string& n) override
    {
        rows.push_back(r);
        numbers.push_back(n);
        if (onAdd) onAdd(*this);
    }
    // Step 2 rewrites rows in place through this, so rows keeps its length and only the text
    // changes.
    void replaceRow(size_t i, const std::string& r) override { rows[i] = r; }
    OutDecimals outDecimals() const override { return decimals; }
    // The stored value is the row count at the moment of the yield. Tests here only check how many
    // yields there were.
    void pumpEvents() override { pumped.push_back(rows.size()); }

    std::vector<std::string> rows, numbers;
    std::vector<size_t> pumped;
    OutDecimals decimals = OutDecimals::Eight;
    // Left empty, the decimals stay at whatever the test set.
    std::function<void(FakeList&)> onAdd;
};

// Each test gets its own temporary folder, named from the process id and the test name, so tests
// and parallel runs never share files. It also gets the zone 9 origin, batch mode and an empty
// parameter grid.
class ChainRunTest : public ::testing::Test {
protected:
    ChainRunTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("tolv_chain_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        core::zoneOriginLat = 360000;
        core::fillEllipsoids();
        core::zoneOriginLon = 1395000;
        core::batchMode = 1;
        // The count is emptied and then the index is rebuilt, so the index matches an empty grid
        // and no grid another test filled is still in force.
        core::parCount = 0;
        core::rebuildParIndex();
    }
    ~ChainRunTest() override { std::filesystem::remove_all(dir); }

    // Lines are converted to CP932 and ended with CRLF before writing, so the input files are in
    // the encoding and line ends the tool reads.
    std::string put(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& l : lines) bytes += rt::utf8ToCp932(l) + "\r\n";
        const std::string path = (dir / name).string();
        testing_support::writeFileBytes(path, bytes);
        return path;
    }
    std::string slurp(const std::string& path) { return testing_support::readBytes(path); }

    std::filesystem::path dir;
    testing_support::ScriptedPlatform sp;
};

// Forty points, every one well south of Japan. Each step may show one or two message boxes in all,
// but never one or more for each point.
TEST_F(ChainRunTest, AFileOutsideJapanWarnsOncePerStep)
{
    sp.allowUnscriptedBoxes(true);
    // The file starts with an A00 record. Each A01 record then gives a point number, a name, X =
    // -2,000,000 and Y = i × 10.
    std::vector<std::string> lines{"A00,"};
    // zone 9 shifted 2,000 km south: latitudes near 18 degrees
    for (int i = 1; i <= 40; ++i)
        lines.push_back("A01," + std::to_string(i) + ",P" + std::to_string(i) + ",-2000000," + std::to_string(i * 10) + ",,");
    FakeList list;
    runChainStep1(ChainDirection::Forward, put("far.sim", lines), {}, 3, list);
    ASSERT_EQ(list.rows.size(), 40u);
    const size_t afterStep1 = sp.boxes.size();
    EXPECT_GE(afterStep1, 1u);
    EXPECT_LE(afterStep1, 2u) << "not two boxes a point";
    for (const auto& b : sp.boxes) EXPECT_EQ(b.title, "TKY2JGD");
    runChainStep2(ChainDirection::Forward, list);
    EXPECT_LE(sp.boxes.size() - afterStep1, 2u);
    // The first row's number is the "1" taken from the A01 record's number field.
    EXPECT_EQ(list.numbers.front(), "1");
}

// 401 APA-style "G" records. The hook switches to four decimals once the list holds two rows.
TEST_F(ChainRunTest, DecimalsReadPerPointAndTheListStepYields)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 401; ++i) lines.push_back("G,Q" + std::to_string(i) + ",-11000.123456,5000.5,,");
    FakeList list;
    // Trace: after row 0 is added the size is 1, so the choice stays Eight. After row 1 the size
    // is 2, so it becomes Four. Row 2 is therefore the first row computed with four decimals.
    list.onAdd = [](FakeList& l) { l.decimals = l.rows.size() >= 2 ? OutDecimals::Four : OutDecimals::Eight; };
    EXPECT_EQ(runChainStep1(ChainDirection::Forward, put("p.apa", lines), {}, 1, list), tools::ToolReadEnd::EndOfFile);
    ASSERT_EQ(list.rows.size(), 401u);
    // Field 4 is 16 characters wide. Eight decimals put the point at index 16 − 9 = 7; four
    // decimals put it at 16 − 5 = 11.
    EXPECT_EQ(chainRowField(list.rows[0], 4).find('.'), 16u - 9) << "8 decimals for the first point";
    EXPECT_EQ(chainRowField(list.rows[2], 4).find('.'), 16u - 5) << "4 decimals once the choice changed";
    EXPECT_EQ(list.numbers[0], "1");
    EXPECT_EQ(list.numbers[400], "401") << "an APA point gets its ordinal";
    // Input code 1 lists the input with three decimals, so -11000.123456 shows as -11000.123.
    EXPECT_EQ(chainRowField(list.rows[0], 2), "      -11000.123");

    list.pumped.clear();
    runChainStep2(ChainDirection::Forward, list);
    EXPECT_EQ(list.pumped.size(), 4u) << "after rows 0, 5, 200 and 400";
    for (const std::string& r : list.rows) EXPECT_EQ(r.back(), ',') << "no crustal grid: marker and an empty note";
}

// Builds report info with fixed file labels and versions; the zone defaults to 9.
ChainReportInfo info(ChainDirection dir, int zone = 9)
{
    ChainReportInfo i;
    i.dir = dir;
    i.zone = zone;
    i.datumLabel = "TKY2JGD.par";
    i.datumVersion = "Ver.2.1.1";
    i.crustalLabel = "touhokutaiheiyouoki2011.par";
    i.crustalVersion = "Ver.1.0.0";
    return i;
}

TEST(ChainReport, HeaderLinesOfBothDirectionsAndUses)
{
    const auto fwd = chainReportHeader(info(ChainDirection::Forward, 13), ChainHeaderUse::Save);
    ASSERT_EQ(fwd.size(), 14u);
    const std::vector<std::string> want = {
        "",  // the banner, below
        " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
        " 平面直角座標系： 13 系",
        " 測地系変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
        " 地殻変動補正パラメータファイル:touhokutaiheiyouoki2011.par (Ver.1.0.0)",
        " 日本測地系→世界測地系(地殻変動前)→世界測地系(地殻変動後)",
        " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 結果欄の [3par] は、「東京大正」測地原点における3パラメータで変換したものです。",
    };
    // The banner is 66 pairs of "_/", which is 132 characters. This is the same width as the dash
    // rule and the byte length of the column line checked below.
    std::string banner;
    for (int i = 0; i < 66; ++i) banner += "_/";
    EXPECT_EQ(fwd[0], banner);
    EXPECT_EQ(fwd[10], banner);
    for (size_t i = 1; i < want.size(); ++i) EXPECT_EQ(fwd[i], want[i]) << i + 1;
    EXPECT_EQ(fwd[8][0], ' ');
    EXPECT_EQ(fwd[9][0], ' ');
    EXPECT_EQ(fwd[13], std::string(132, '-'));
    // Width is counted in CP932 bytes, where each double-byte character counts as two. The UTF-8
    // length of the line would be different.
    EXPECT_EQ(rt::utf8ToCp932(fwd[12]).size(), 132u);
    EXPECT_EQ(fwd[12].back(), ' ');

    struct Case {
        ChainDirection dir;
        ChainHeaderUse use;
        int lead, gap1, gap2;
        size_t bytes;
    } const cases[] = {
        {ChainDirection::Forward, ChainHeaderUse::Save, 28, 18, 19, 119},
        {ChainDirection::Forward, ChainHeaderUse::Print, 28, 18, 19, 119},
        {ChainDirection::Inverse, ChainHeaderUse::Save, 23, 11, 25, 113},
        {ChainDirection::Inverse, ChainHeaderUse::Print, 22, 12, 25, 113},
    };
    for (const Case& c : cases) {
        const auto h = chainReportHeader(info(c.dir), c.use);
        const bool f = c.dir == ChainDirection::Forward;
        const std::string t1 = f ? "日本測地系" : "世界測地系(地殻変動後)";
        const std::string t3 = f ? "世界測地系(地殻変動後)" : "日本測地系";
        EXPECT_EQ(h[11], std::string(c.lead, ' ') + t1 + std::string(c.gap1, ' ') + "世界測地系(地殻変動前)" +
                             std::string(c.gap2, ' ') + t3);
        EXPECT_EQ(rt::utf8ToCp932(h[11]).size(), c.bytes);
    }
    const auto inv = chainReportHeader(info(ChainDirection::Inverse), ChainHeaderUse::Save);
    EXPECT_EQ(inv[3], fwd[4]) << "the crustal file first";
    EXPECT_EQ(inv[4], fwd[3]);
    EXPECT_EQ(inv[5], " 世界測地系(地殻変動後)→世界測地系(地殻変動前)→日本測地系");
    EXPECT_EQ(inv[2], " 平面直角座標系： 9 系");
}

// Four rows: both steps converted, the crustal step failed, the first step failed, and step 1
// only. The numbers vector, not the rows, supplies the A01 point numbers, and the carried text is
// written after A99.
TEST_F(ChainRunTest, SimaBytesWholeAndTheListingOfBothDirections)
{
    const std::string f = "          -9999.";
    const std::string ok = "P1              ,           1.000,           2.000,      3.00000000,      4.00000000,      ,"
                           "      5.00000000,      6.00000000,      ";
    const std::string crustFailed =
        "P2              ,           1.000,           2.000,      3.00000000,      4.00000000,      ," + f + "," + f + ",";
    const std::string firstFailed = "P3              ,           1.000,           2.000," + f + "," + f + ",," + f + "," + f + ",";
    const std::string stepOneOnly = "P4              ,           1.000,           2.000,      3.00000000,      4.00000000,      ";
    const std::vector<std::string> rows{ok, crustFailed, firstFailed, stepOneOnly};
    const std::vector<std::string> numbers{"10", "12", "13", "14"};
    // The carried text begins with CRLF. In the expected bytes it follows "A99,\r\n" unchanged,
    // and one more CRLF ends the file.
    const std::string carried = "\r\nD00,1,ﾌﾞﾛｯｸ,1,\r\nB01,1,P1,\r\n";

    struct Case {
        ChainDirection dir;
        const char* title;
        const char* p2;
        const char* p3;
    } const cases[] = {
        {ChainDirection::Forward, "世界測地系座標データ", "A01,12,P2,,,,", "A01,13,P3,,,,"},
        {ChainDirection::Inverse, "日本測地系座標データ", "A01,12,P2,-9999.,-9999.,,", "A01,13,P3,,,,"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / "out.sim").string();
        {
            rt::ReplacingFileWriter out(path);
            writeChainSima(out, info(c.dir), rows, numbers, carried);
            out.commit();
        }
        // Only P1 carries coordinates, taken from its step 2 fields 7 and 8. The P2 line differs
        // by direction, as the cases give. P3 and P4 get empty coordinate fields.
        const std::string want = "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系：9系\r\nZ00,/" + std::string(c.title) +
                                 "/,\r\nA00,\r\nA01,10,P1,5.00000000,6.00000000,,\r\n" + c.p2 + "\r\n" + c.p3 +
                                 "\r\nA01,14,P4,,,,\r\nA99,\r\n\r\nD00,1,ﾌﾞﾛｯｸ,1,\r\nB01,1,P1,\r\n\r\n";
        EXPECT_EQ(slurp(path), rt::utf8ToCp932(want));

        const std::string csv = (dir / "out.csv").string();
        {
            rt::ReplacingFileWriter out(csv);
            writeChainListing(out, info(c.dir), rows);
            out.commit();
        }
        const std::string bytes = slurp(csv);
        std::string expect;
        // The listing is the Save header followed by the rows as they stand, each ended with CRLF
        // and encoded in CP932.
        for (const auto& l : chainReportHeader(info(c.dir), ChainHeaderUse::Save)) expect += l + "\r\n";
        for (const auto& r : rows) expect += r + "\r\n";
        EXPECT_EQ(bytes, rt::utf8ToCp932(expect)) << "14 + n lines, rows as they stand";
    }
}

}  // namespace
