// The Hokkaido tool's report header (comma listing and printed pages) and its SIMA file, against lines
// written out by hand.
#include "tools/hokkaido/hokkaido_report.h"

#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace tools::hokkaido;
using Target = HokkaidoTarget;

// Gives n spaces, so the expected title lines below carry their padding exactly and are compared
// byte for byte.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Repeats s n times. The rule rep("_/", 49) is 98 characters, the same width as the 98-dash line
// under cols5; 63 gives 126 for cols8 and 83 gives 166 for cols11.
std::string rep(const char* s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Builds the report description for one target and unit. A nonzero unit picks the 間 false origin
// texts and zero picks the metre ones. Every other field is fixed, so the tests below vary only
// the target, the unit and the header use.
HokkaidoReportInfo info(Target target, int16_t unit)
{
    HokkaidoReportInfo i;
    i.target = target;
    i.unit = unit;
    i.oldSystemCaption = "道庁座標 中部原点";
    i.xo = unit ? "250000.000" : "454545.455";
    i.yo = unit ? "100000.000" : "181818.182";
    i.zone = 12;
    i.par1Label = "TKY2JGD.par";
    i.par1Version = "Ver.2.1.1";
    i.par2Label = "touhoku.par";
    i.par2Version = "Ver.1.0.0";
    return i;
}

// Column heading for the name and two coordinate pairs. cols8 adds one more pair and a result
// column for Jgd2000, and cols11 adds two pairs and results for CrustalCorrected. The width of
// each heading's table is matched by its dash line.
const std::string cols5 = "      点名      ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,     Ｙ座標";
const std::string cols8 = cols5 + "     ,     Ｘ座標     ,     Ｙ座標     , 結果";
const std::string cols11 = cols5 + "     ,     Ｘ座標     ,     Ｙ座標     , 結果 ,     Ｘ座標     ,     Ｙ座標     , 結果";
// Lines shared by several expected headers. The datum approval line gets a crustal clause appended
// only in the CrustalCorrected header.
const std::string version = " 変換プログラム：Tolv TOOL 4 Ver.4.7.0";
const std::string approval1 = " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。";
const std::string approvalDatum = " 国土地理院長の承認は受けていません。 測地系の変換 (承認番号 未取得 承認日 なし)";

// Compares each target's whole Save header line by line. OldHokkaido is the only one with no
// leading rule: it starts with the version, and its zone line comes before the old-system line.
TEST(HokkaidoReportHeader, WholeHeadersOfEachTarget)
{
    // Nine lines: rule, version, old system with its metre origin, zone, conversion path, rule,
    // title, columns and dashes.
    const std::vector<std::string> tokyo = {
        rep("_/", 49), version, " 旧座標系：道庁座標 中部原点 原点座標：X=454545.455 Y=181818.182",
        " 平面直角座標系： 12 系", " 道庁座標→日本測地系", rep("_/", 49),
        sp(29) + "道庁座標" + sp(26) + "日本測地系", cols5, std::string(98, '-')};
    EXPECT_EQ(hokkaidoReportHeader(info(Target::TokyoDatum, 0), HeaderUse::Save), tokyo);

    // Fourteen lines. Over the Tokyo header it adds the parameter file line, the -9999. note, the
    // [3par] note and the two approval lines.
    const std::vector<std::string> jgd = {
        rep("_/", 63), version, " 旧座標系：道庁座標 中部原点 原点座標：X=454545.455 Y=181818.182",
        " 平面直角座標系： 12 系", " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
        " 道庁座標→日本測地系→世界測地系(地殻変動前)", " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 結果欄の [3par] は、「東京大正」測地原点における3パラメータで変換したものです。", approval1, approvalDatum,
        rep("_/", 63), sp(29) + "道庁座標" + sp(25) + "日本測地系" + sp(24) + "世界測地系", cols8,
        std::string(126, '-')};
    EXPECT_EQ(hokkaidoReportHeader(info(Target::Jgd2000, 0), HeaderUse::Save), jgd);

    // Fifteen lines. With unit 1 the origin is the 間 one and the old-system line ends in " (間)".
    // Both parameter files are named, and the approval line carries the extra crustal clause.
    const std::vector<std::string> crustal = {
        rep("_/", 83), version, " 旧座標系：道庁座標 中部原点 原点座標：X=250000.000 Y=100000.000 (間)",
        " 平面直角座標系： 12 系", " 測地系変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
        " 地殻変動補正パラメータファイル:touhoku.par (Ver.1.0.0)",
        " 道庁座標→日本測地系→世界測地系(地殻変動前)→世界測地系(地殻変動後)",
        " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 結果欄の [3par] は、「東京大正」測地原点における3パラメータで変換したものです。", approval1,
        approvalDatum + " 地殻変動の補正 (承認番号 未取得 承認日 なし)", rep("_/", 83),
        sp(28) + "道庁座標(間)" + sp(22) + "日本測地系" + sp(18) + "世界測地系(地殻変動前)" + sp(19) +
            "世界測地系(地殻変動後)",
        cols11, std::string(166, '-')};
    EXPECT_EQ(hokkaidoReportHeader(info(Target::CrustalCorrected, 1), HeaderUse::Save), crustal);

    // Eight lines. In Save use the title keeps 24 trailing spaces after the 間-marked old system.
    const std::vector<std::string> old = {
        version, " 平面直角座標系： 12 系", " 旧座標系：道庁座標 中部原点 原点座標：X=250000.000 Y=100000.000 (間)",
        " 日本測地系→道庁座標", rep("_/", 49), sp(28) + "日本測地系(m)" + sp(21) + "道庁座標(間)" + sp(24), cols5,
        std::string(98, '-')};
    EXPECT_EQ(hokkaidoReportHeader(info(Target::OldHokkaido, 1), HeaderUse::Save), old);
}

// Checks the line count and the title for every target, unit and use. The print titles are spaced
// differently from the save titles.
TEST(HokkaidoReportHeader, TitlesByTargetUnitAndUse)
{
    struct Case {
        Target target;
        int16_t unit;
        HeaderUse use;
        std::string title;
        size_t lines;
    } cases[] = {
        {Target::TokyoDatum, 1, HeaderUse::Save, sp(28) + "道庁座標(間)" + sp(23) + "日本測地系", 9},
        {Target::Jgd2000, 1, HeaderUse::Save, sp(28) + "道庁座標(間)" + sp(22) + "日本測地系" + sp(24) + "世界測地系", 14},
        {Target::CrustalCorrected, 0, HeaderUse::Save,
         sp(29) + "道庁座標" + sp(25) + "日本測地系" + sp(18) + "世界測地系(地殻変動前)" + sp(19) + "世界測地系(地殻変動後)", 15},
        {Target::OldHokkaido, 0, HeaderUse::Save, sp(28) + "日本測地系(m)" + sp(21) + "道庁座標(m)" + sp(25), 8},
        // the print's own titles, 間 marked as in the file
        {Target::TokyoDatum, 0, HeaderUse::Print, sp(29) + "道庁座標" + sp(26) + "日本測地系", 9},
        {Target::TokyoDatum, 1, HeaderUse::Print, sp(28) + "道庁座標(間)" + sp(23) + "日本測地系", 9},
        {Target::Jgd2000, 0, HeaderUse::Print, sp(29) + "道庁座標" + sp(26) + "日本測地系" + sp(23) + "世界測地系", 14},
        {Target::Jgd2000, 1, HeaderUse::Print, sp(28) + "道庁座標(間)" + sp(23) + "日本測地系" + sp(23) + "世界測地系", 14},
        {Target::CrustalCorrected, 0, HeaderUse::Print,
         sp(29) + "道庁座標" + sp(26) + "日本測地系" + sp(18) + "世界測地系(地殻変動前)" + sp(18) + "世界測地系(地殻変動後)", 15},
        {Target::CrustalCorrected, 1, HeaderUse::Print,
         sp(28) + "道庁座標(間)" + sp(23) + "日本測地系" + sp(18) + "世界測地系(地殻変動前)" + sp(18) +
             "世界測地系(地殻変動後)",
         15},
        {Target::OldHokkaido, 0, HeaderUse::Print, sp(29) + "日本測地系(m)" + sp(22) + "道庁座標(m)", 8},
        {Target::OldHokkaido, 1, HeaderUse::Print, sp(29) + "日本測地系(m)" + sp(22) + "道庁座標(間)", 8},
    };
    // For each case, the title is third from the end, because every header closes with the title,
    // the column heading and the dash line.
    for (const Case& c : cases) {
        const auto lines = hokkaidoReportHeader(info(c.target, c.unit), c.use);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[lines.size() - 3], c.title);
        const std::string& oldLine = lines[2];  // after the zone line in OldHokkaido, the version elsewhere
        // The " (間)" suffix is present exactly when the unit is 1, in both uses.
        EXPECT_EQ(oldLine.ends_with(" (間)"), c.unit == 1) << oldLine;
    }
    // the save's titles of a target have one width in CP932 bytes in both units
    for (Target t : {Target::TokyoDatum, Target::Jgd2000, Target::CrustalCorrected, Target::OldHokkaido}) {
        // In CP932, 道庁座標 is 8 bytes and (間) adds 4. For Tokyo, 29+8+26 spaces and bytes equal
        // 28+8+4+23, both 63 before the 10-byte datum name, so the metre and 間 titles line up.
        const auto m = hokkaidoReportHeader(info(t, 0), HeaderUse::Save), k = hokkaidoReportHeader(info(t, 1), HeaderUse::Save);
        EXPECT_EQ(rt::sjisByteWidth(m[m.size() - 3]), rt::sjisByteWidth(k[k.size() - 3]));
    }
    // Page length depends on the target: 50 rows for CrustalCorrected and 80 for OldHokkaido.
    EXPECT_EQ(hokkaidoRowsPerPage(Target::CrustalCorrected), 50);
    EXPECT_EQ(hokkaidoRowsPerPage(Target::OldHokkaido), 80);
}

// Each test writes into its own temporary directory, named from the random seed and the test name
// so runs do not share files. TearDown removes the directory.
class HokkaidoSimaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("hokkaido_sima_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "out.sim").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the SIMA file through a replacing writer and commits it. It then reads the bytes back
    // and converts them from CP932 to UTF-8, so the expectations can be UTF-8 literals.
    std::string sima(const HokkaidoReportInfo& i, const std::vector<std::string>& rows,
                     const std::vector<std::string>& numbers, const std::string& carried)
    {
        rt::ReplacingFileWriter out(path);
        writeHokkaidoSima(out, i, rows, numbers, carried);
        out.commit();
        return rt::cp932ToUtf8(rt::readFileBytes(path));
    }

    std::filesystem::path dir;
    std::string path;
};

// A typed-style row: the name padded to 16, the old X and Y, then the zone X and Y in fields 4 and
// 5, which the A01 records take. failedRow has -9999. there and yields empty coordinates in its
// record.
const std::string tokyoRow = "P1              , 504545.45500000, 211818.18200000,161095.39650000 ,30370.85870000  ";
const std::string jgdTail = ", 161353.25770000,  30059.01420000,[3par]";
const std::string failedRow = "P2              , 504545.45500000,1000000000.00000,          -9999.,          -9999.";

// Expected layout: Z00 program title, G00 with the zone, Z00 datum title, A00, one A01 per row,
// A99 and a blank line. The carried text follows verbatim. A row with a number uses it: 7 and 8
// here.
TEST_F(HokkaidoSimaTest, RecordsOfEachTarget)
{
    // a file run's numbers and carried records
    EXPECT_EQ(sima(info(Target::TokyoDatum, 0), {tokyoRow, failedRow}, {"7", "8"}, "\r\nD00,1,A,\r\nB01,7,P1,"),
              "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系：12系\r\nZ00,/日本測地系座標データ/,\r\nA00,\r\n"
              "A01,7,P1,161095.39650000,30370.85870000,,\r\nA01,8,P2,,,,\r\nA99,\r\n\r\nD00,1,A,\r\nB01,7,P1,\r\n");
    // typed rows carry no number: their ordinal in the list
    EXPECT_EQ(sima(info(Target::Jgd2000, 0), {tokyoRow + jgdTail, tokyoRow + jgdTail}, {}, ""),
              "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系：12系\r\nZ00,/世界測地系座標データ/,\r\nA00,\r\n"
              "A01,1,P1,161353.25770000,30059.01420000,,\r\nA01,2,P1,161353.25770000,30059.01420000,,\r\nA99,\r\n\r\n");
    // old coordinates are labelled with the old system, not a zone; no data title
    EXPECT_EQ(sima(info(Target::OldHokkaido, 1), {tokyoRow}, {""}, ""),
              "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,道庁座標 中部原点 (間)\r\nA00,\r\n"
              "A01,1,P1,161095.39650000,30370.85870000,,\r\nA99,\r\n\r\n");
    // In metres the G00 line has the old system's caption with no " (間)" suffix, and the listed
    // number 5 is the point's number.
    EXPECT_TRUE(sima(info(Target::OldHokkaido, 0), {tokyoRow}, {"5"}, "")
                    .starts_with("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,道庁座標 中部原点\r\nA00,\r\nA01,5,"));
}

// CrustalCorrected takes fields 9 and 10 when they hold numbers. A -9999. pair, or a row that
// stops after the JGD2000 fields, gives an A01 with empty coordinates.
TEST_F(HokkaidoSimaTest, CrustalRowsTakeTheCorrectedFieldsOrNone)
{
    const std::string row = tokyoRow + jgdTail;
    const std::string text = sima(info(Target::CrustalCorrected, 0),
                                  {row + ", 161368.70000000,  30054.10000000,      ",
                                   row + ",          -9999.,          -9999.,      ",
                                   row},  // a row that never got its corrected fields
                                  {"1", "2", "3"}, "");
    // The datum title names the post-crustal system, and only row 1 keeps its coordinates.
    EXPECT_NE(text.find("Z00,/世界測地系(地殻変動後)座標データ/,\r\nA00,\r\nA01,1,P1,161368.70000000,30054.10000000,,\r\n"
                        "A01,2,P1,,,,\r\nA01,3,P1,,,,\r\nA99,"),
              std::string::npos)
        << text;
}

}  // namespace
