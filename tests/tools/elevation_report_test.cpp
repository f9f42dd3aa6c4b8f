// The elevation tool's point correction (against a hand-worked linear grid and cs2cs), the report header
// and the list's SIMA file.
#include "elevation_fixture.h"
#include "core/current_point.h"
#include "tools/height/elevation_report.h"

using namespace elevation_test;

namespace {

tools::height::ElevationListRow corrected(double x, double y, double h, const std::string& name = "P")
{
    tools::height::ElevationListRow row;
    tools::height::correctElevationPoint(name, x, y, h, row);
    return row;
}

}  // namespace

// X 2000, Y 1000 in zone 9 is B 36.0180259380, L 139.8444279073 by
//   echo "1000 2000" | cs2cs -f "%.10f" +proj=tmerc +lat_0=36 +lon_0=139.8333333333333 +k=0.9999 +x_0=0 +y_0=0
//     +ellps=GRS80 +to +proj=longlat +ellps=GRS80
// On the grid dH = 0.5 + (I - 4320)/64 + (J - 3184)/128: I = 120 B = 4322.163112556, J = 80 (L - 100) =
// 3187.554232584, dH = 0.5 + 0.033798634 + 0.027767442 = 0.561566076.
TEST_F(ElevationTest, CorrectsByTheInterpolatedGridInBothDirections)
{
    fillElevationGrid(0.5, 1.0 / 64, 1.0 / 128);
    const tools::height::ElevationListRow forward = corrected(2000, 1000, 10);
    EXPECT_NEAR(core::curPoint.side[2].latDeg, 36.0180259380, 1e-9);
    EXPECT_NEAR(core::curPoint.side[2].lonDeg, 139.8444279073, 1e-9);
    EXPECT_NEAR(core::curPoint.heightOut, 10.561566076, 1e-8);
    EXPECT_EQ(forward.listText(), "P               ,   2000.00000000,   1000.00000000,  10.000,  10.562");
    box.reverse = true;
    EXPECT_EQ(corrected(2000, 1000, 10).heightOut, "   9.438");
}

TEST_F(ElevationTest, NoGridValueGivesABlankCorrectedHeight)
{
    struct Case {
        const char* what;
        double x, y;
        int hole;
    };
    // the cell of X 2000, Y 1000 has its south-west corner at node 4322/3187
    const Case cases[] = {
        {"outside the grid", 100000, 1000, -1},
        {"a corner missing", 2000, 1000, 4323 * 10000 + 3188},
        {"refused by the projection", 9e6, 1000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillElevationGrid(0.5, 0, 0, c.hole);
        corrected(0, 0, 10);  // an earlier point with a value
        const tools::height::ElevationListRow row = corrected(c.x, c.y, 10);
        EXPECT_EQ(row.heightOut, "        ");
        EXPECT_EQ(core::curPoint.heightOut, core::noGridValue);
    }
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ElevationTest, ReportHeaderHasTwelveLinesInTheDirectionOfTheMoment)
{
    tools::height::ElevationReportInfo info{4, 7, 2, 9, "height.par", "Ver.1.0.0", false};
    std::string bannerLine;
    for (int i = 0; i < 51; ++i) bannerLine += "_/";
    const std::vector<std::string> forward = {
        bannerLine,
        " 変換プログラム：Tolv TOOL 4 Ver.4.7.2",
        " 平面直角座標系： 9 系",
        " 変換パラメータファイル:height.par (Ver.1.0.0)",
        " 地殻変動前標高 → 地殻変動後標高",
        "",
        " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。",
        " 国土地理院長の承認は受けていません。 標高補正 (承認番号 未取得 承認日 なし)",
        bannerLine,
        "",
        "      点名      ,     Ｘ座標     ,     Ｙ座標     ,変動前Ｈ,変動後Ｈ",
        std::string(102, '-'),
    };
    EXPECT_EQ(tools::height::elevationReportHeader(info), forward);
    EXPECT_EQ(rt::utf8ToCp932(forward[10]).size(), 68u);
    info.reverse = true;
    std::vector<std::string> reverse = forward;
    reverse[4] = " 地殻変動後標高 → 地殻変動前標高";
    reverse[10] = "      点名      ,     Ｘ座標     ,     Ｙ座標     ,変動後Ｈ,変動前Ｈ";
    EXPECT_EQ(tools::height::elevationReportHeader(info), reverse);
}

TEST_F(ElevationTest, ListSavesAsSimaFromTheRowFields)
{
    tools::height::ElevationListRow blank = corrected(100000, 1000, 10, cp932("遠い点"));
    tools::height::ElevationListRow uncorrected;
    tools::height::uncorrectedElevationRow("P2", 2000, 1000, "abc", uncorrected);
    const std::vector<tools::height::ElevationListRow> rows = {corrected(2000, -1000, 10, " A,B "), blank, uncorrected};
    EXPECT_EQ(tools::height::elevationSimaText(9, rows),
              cp932("G00,03,平面直角座標系：9系\r\n"
                    "Z00,/Tolv TOOL 4 標高補正DATA/,\r\n"
                    "A00,\r\n"
                    "A01,1, A､B,2000.00000000,-1000.00000000,10.500,\r\n"
                    "A01,2,遠い点,100000.00000000,1000.00000000,,\r\n"
                    "A01,3,P2,2000.00000000,1000.00000000,,\r\n"
                    "A99,\r\n"));
}

// The list's rows as they stand: an uncorrected SIMA point ends with its fourth comma, unlike the file
// run's report.
TEST_F(ElevationTest, ListReportIsTheHeaderAndOneRowALine)
{
    tools::height::ElevationListRow uncorrected;
    tools::height::uncorrectedElevationRow("P2", 2000, 1000, "", uncorrected);
    const std::vector<tools::height::ElevationListRow> rows = {corrected(2000, 1000, 10, "A,B"), uncorrected};
    EXPECT_EQ(tools::height::elevationReportText({"一", "two"}, rows),
              cp932("一\r\ntwo\r\n") +
                  "A,B             ,   2000.00000000,   1000.00000000,  10.000,  10.500\r\n"
                  "P2              ,   2000.00000000,   1000.00000000,        ,\r\n");
}
