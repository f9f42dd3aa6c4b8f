// The crustal-deformation correction of plane-coordinate files, with and without latitude and
// longitude: headers typed line by line for every direction, delimiter and notation; rows of a linear
// grid read back by their fixed widths; failed points; the SIMA data title of the side written.
#include "batch/crust_xy2xy.h"
#include "batch/grid_shift.h"
#include "batch/listing.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/shared_state.h"
#include "plane_grid_fixture.h"
#include "runtime/format.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"

#include <gtest/gtest.h>

namespace {

using batch_test::cp932;
using core::SaveFormat;

using batch_test::blanks;
using batch_test::rep;

// Indexed by the notation value 0 to 3. Input notation n is paired with output notation 3 - n so
// that both names appear in the wide header.
const char* const notations[] = {"ddmmss.sssss", "dd.mmsssssss", "dd.dddddddddddd", "dd-mm-ss.sssss"};

using CrustXyTest = batch_test::PlaneGridTest;

TEST_F(CrustXyTest, HeadersByDirectionDelimiterAndNotation)
{
    const std::string wideSpace =
        blanks(6) + "点名" + blanks(12) + "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(13) + "緯度" + blanks(13) + "経度" +
        blanks(7) + "真北方向角" + blanks(3) + "縮尺係数" + blanks(7) + "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(13) +
        "緯度" + blanks(12) + "経度" + blanks(8) + "真北方向角" + blanks(3) + "縮尺係数";
    const std::string wideComma =
        "      点名      ,     Ｘ座標     ,     Ｙ座標     ,       緯度     ,       経度     , 真北方向角 , 縮尺係数 ,"
        "     Ｘ座標     ,     Ｙ座標     ,       緯度     ,      経度      , 真北方向角 , 縮尺係数";
    const std::string wideTab = "点名\tＸ座標\tＹ座標\t緯度\t経度\t真北方向角\t縮尺係数\tＸ座標\tＹ座標\t緯度\t経度\t"
                                "真北方向角\t縮尺係数";
    // Checks the Space title row's width in Shift-JIS bytes, since the engine lays out its columns
    // by bytes, not by characters.
    EXPECT_EQ(rt::sjisByteWidth(wideSpace), 199);
    // 2 directions × 3 delimiters × 4 notations, each run through both engines.
    for (bool inverse : {false, true}) {
        for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
            for (int16_t n = 0; n < 4; ++n) {
                SCOPED_TRACE(::testing::Message() << inverse << int(format) << n);
                options.inverse = inverse;
                options.saveFormat = format;
                settings.inBlFormat = n;
                settings.outBlFormat = static_cast<int16_t>(3 - n);
                // The labels for the two sides swap when the run is inverse.
                const char* before = inverse ? "変動後" : "変動前";
                const char* after = inverse ? "変動前" : "変動後";
                const std::vector<std::string> wide = {
                    rep("_/", 100),
                    " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                    " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
                    " 平面直角座標系： 6 系",
                    " 測地系：世界測地系",
                    " 変換元ファイル：in.txt",
                    std::string(" ") + before + "角度ﾌｫｰﾏｯﾄ：" + notations[n],
                    std::string(" ") + after + "角度ﾌｫｰﾏｯﾄ：" + notations[3 - n],
                    " 計算値に「-9999.」がある行は，補正されなかった行です。",
                    " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
                    "",
                    core::approvalNoticeLine(core::ApprovalKind::CrustalDeformation),
                    rep("_/", 100),
                    "",
                    blanks(21) + before + " " + std::string(82, '>') + " " + after + " " + std::string(82, '>'),
                    "",
                    format == SaveFormat::Comma ? wideComma : format == SaveFormat::Tab ? wideTab : wideSpace,
                    std::string(200, '-'),
                };
                const std::vector<std::string> narrow = {
                    rep("_/", 42),
                    " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                    " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
                    " 平面直角座標系： 6 系",
                    " 測地系：世界測地系",
                    " 変換元ファイル：in.txt",
                    " 計算値に「-9999.」がある行は，変換されなかった行です。",
                    " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
                    "",
                    " ",
                    " ",
                    std::string(" ") + core::approvalKindLine(core::ApprovalKind::CrustalDeformation),
                    rep("_/", 42),
                    "",
                    blanks(28) + before + "（入力値）" + blanks(17) + after + "（計算値）",
                    blanks(5) + "点名" + blanks(14) + "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(11) + "Ｘ座標" + blanks(11) +
                        "Ｙ座標",
                    std::string(84, '-'),
                };
                for (const auto& [engine, expected] :
                     {std::pair<batch::FileEngine, std::vector<std::string>>{batch::crustXy2xyAndBlFile, wide},
                      std::pair<batch::FileEngine, std::vector<std::string>>{batch::crustXy2xyFile, narrow}}) {
                    std::vector<std::string> typed;
                    // run returns raw lines, so the expected text is typed to cp932 before it is
                    // compared.
                    for (const std::string& line : expected) typed.push_back(cp932(line));
                    // A comment-only input gives exactly the header.
                    EXPECT_EQ(run(engine, "# heading\r\n"), typed);
                    // One data row adds exactly one line, and that line begins with the point
                    // name.
                    const auto withRow = run(engine, "# heading\r\n-1000 2000 P1\r\n");
                    ASSERT_EQ(withRow.size(), typed.size() + 1);
                    EXPECT_EQ(withRow.back().substr(0, 2), "P1");
                }
            }
        }
    }
}

// Forward and inverse by the grid, both engines: output X, Y of the shifted point projected back; a point
// off the grid and one with an absurd X are marked, and the point after them has its own values.
TEST_F(CrustXyTest, RowsOfBothEnginesAndFailedPoints)
{
    settings.inXyDecimals = core::Places8;
    settings.outXyDecimals = core::Places3;
    settings.inBlFormat = core::DecimalDeg;
    settings.outBlFormat = core::DecimalDeg;
    batch::PlanePoint in, off;
    // The rows are a point inside the grid, one at (30, 135) off it, one whose X is 1e20, and the
    // inside point again under another name.
    const std::string input = pointLine(inside, insideL, "P1", in) + pointLine(30.0, 135.0, "OFF", off) +
                              "1e20 0 BAD\r\n" + pointLine(inside, insideL, "P4", in);
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        options.inverse = inverse;
        double b = 0, l = 0;
        // The expected shift is computed in the run's own direction and projected on GRS-80, as
        // the engine does for its output side.
        ASSERT_TRUE(batch::gridShift(inside, insideL, inverse, batch::ShiftKind::Crustal, b, l));
        batch::PlanePoint out;
        ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(b, l, out));

        const auto wide = run(batch::crustXy2xyAndBlFile, input);
        // 18 header lines plus the four points.
        ASSERT_EQ(wide.size(), 22u);
        const auto w1 = batch_test::rowValuesOf(wide[18], ' ', core::RowLayout::FullPair);
        ASSERT_EQ(w1.size(), 12u);
        // Wide Space rows have a fixed width of 201 bytes and end with a blank.
        EXPECT_EQ(wide[18].size(), 201u);
        EXPECT_EQ(wide[18].back(), ' ');
        EXPECT_NEAR(std::stod(w1[2]), inside, 1e-9);
        EXPECT_NEAR(std::stod(w1[3]), insideL, 1e-9);
        EXPECT_EQ(w1[6], rt::formatNumber(out.X, "0.000"));
        EXPECT_EQ(w1[7], rt::formatNumber(out.Y, "0.000"));
        // Side 2's latitude and longitude are compared within 0.00001 seconds, because the engine
        // works them out from its packed text, not from the full values.
        EXPECT_NEAR(std::stod(w1[8]), b, 0.00001 / 3600);  // from the packed text
        EXPECT_NEAR(std::stod(w1[9]), l, 0.00001 / 3600);
        // Every failed field is "-9999." right-aligned. Latitude and longitude take 16 bytes each,
        // the bearing 12 and the scale 10, so failedAngles is 58 bytes and a whole failed side is
        // 16 + 1 + 16 + 1 + 58 = 92.
        const std::string marker = "          -9999.";
        const std::string failedAngles = marker + " " + marker + " " + marker.substr(4) + " " + marker.substr(6) + " ";
        const std::string failedSide = marker + " " + marker + " " + failedAngles;
        // For the off-grid point, the last 92 bytes, which make up the whole output side, are
        // markers.
        EXPECT_EQ(wide[19].substr(201 - failedSide.size()), failedSide);
        EXPECT_EQ(wide[19].size(), 201u);
        // the absurd X: no angles on the input side either
        EXPECT_EQ(wide[20].substr(51), failedAngles + failedSide);
        // Past its 16-byte name column, P4's row equals P1's, so nothing is carried over from the
        // two failed rows.
        EXPECT_EQ(wide[21].substr(16), wide[18].substr(16));
        // Two failed points are counted, the off-grid one and the one with the absurd X.
        EXPECT_EQ(result.failedPoints, 2);

        options.saveFormat = SaveFormat::Comma;
        const auto narrow = run(batch::crustXy2xyFile, input);
        // 17 header lines plus the four points.
        ASSERT_EQ(narrow.size(), 21u);
        // Narrow Comma rows are 85 bytes wide and end with the delimiter.
        EXPECT_EQ(narrow[17].size(), 85u);
        EXPECT_EQ(narrow[17].back(), ',');
        const auto n1 = batch_test::rowValuesOf(narrow[17], ',', core::RowLayout::ShortPair);
        ASSERT_EQ(n1.size(), 4u);
        EXPECT_EQ(n1[2], rt::formatNumber(out.X, "0.000"));
        EXPECT_EQ(n1[3], rt::formatNumber(out.Y, "0.000"));
        // From byte 51 onward, the off-grid row has only the two output markers: 51 + 17 + 1 + 17
        // = 85 bytes in all.
        EXPECT_EQ(narrow[18].substr(51), marker + "," + marker + ",");
        EXPECT_EQ(narrow[20], "P4" + narrow[17].substr(2));
        // The wide run at the top of the loop parses with blanks, so the format is set back to
        // Space before the next direction.
        options.saveFormat = SaveFormat::Space;
    }
}

// The data title names the side written; failed points are left out when the output side is written.
TEST_F(CrustXyTest, SimaTitlesBySideAndDirection)
{
    batch::PlanePoint in, off;
    const std::string input = pointLine(inside, insideL, "P1", in) + pointLine(30.0, 135.0, "OFF", off);
    options.saveFormat = SaveFormat::Sima;
    for (bool inverse : {false, true}) {
        for (core::SaveSide side : {core::SaveSide::InputSide, core::SaveSide::OutputSide}) {
            options.inverse = inverse;
            options.saveSide = side;
            // The side written is the one before deformation when it is the input side of a
            // forward run or the output side of an inverse run.
            const bool before = (side == core::SaveSide::InputSide) != inverse;
            for (batch::FileEngine engine : {batch::crustXy2xyAndBlFile, batch::crustXy2xyFile}) {
                const auto sima = run(engine, input);
                ASSERT_GE(sima.size(), 6u);
                EXPECT_EQ(sima[1], cp932("G00,03,世界測地系(6系)"));
                EXPECT_EQ(sima[2], cp932(before ? "Z00,/変動前 座標データ/," : "Z00,/変動後 座標データ/,"));
                // Written on the input side, both points appear. Written on the output side, the
                // off-grid point has no coordinates, so it is left out and the file is one line
                // shorter.
                EXPECT_EQ(sima.size(), side == core::SaveSide::InputSide ? 7u : 6u);
                EXPECT_TRUE(sima[4].starts_with("A01,1,P1,")) << sima[4];
                EXPECT_EQ(result.pointsLeftOut, side == core::SaveSide::InputSide ? 0 : 1);
            }
        }
    }
}

// The inverse takes its first lookup at the point itself: a point whose own cells are whole is corrected
// both ways even where a guess 12" south and 12" east of it would meet a missing grid node.
TEST_F(CrustXyTest, TheInverseNearAGapLooksUpAtThePoint)
{
    testing_support::ParFileOptions o;
    o.line1 = testing_support::patchJgdLine1;
    o.headerLines = 16;
    o.linear = true;
    o.records = 6400;
    o.linearBase1 = 0.5;
    o.linearBase2 = -0.5;
    // Drops record 3344, which leaves a gap in the grid.
    o.omit = {3344};
    const int32_t mesh = testing_support::generatedMesh(o, 3344);
    // the missing node: the south-west corner of the omitted cell
    const double nodeB = (mesh / 1000000) / 1.5 + (mesh / 1000 % 10) * 5.0 / 60 + (mesh / 10 % 10) * 30.0 / 3600;
    const double nodeL = 100 + (mesh / 10000 % 100) + (mesh / 100 % 10) * 7.5 / 60 + (mesh % 10) * 45.0 / 3600;
    // The generated grid is loaded only after the old one is cleared, so the gap is the only hole.
    clearGrid();
    loadGrid(o);
    // 35" north and 55" west of the node. That lies more than one 45" step west, so the missing
    // node is not a corner of the point's cell. A guess 12" south and 12" east, at 23" north and
    // 43" west, falls in the cell whose south-east corner is the missing node.
    const double B = nodeB + 35.0 / 3600, L = nodeL - 55.0 / 3600;
    double b = 0, l = 0;
    // Shows that an inverse lookup started from the guess fails here, so a corrected row below can
    // only come from a lookup made at the point itself.
    ASSERT_FALSE(batch::gridShift(B, L, true, batch::ShiftKind::DatumChange, b, l));  // the guess misses
    // Eight decimals keep the input X and Y precise enough to place the point at B and L.
    settings.inXyDecimals = core::Places8;
    batch::PlanePoint p;
    const std::string input = pointLine(B, L, "P", p);
    for (bool inverse : {false, true}) {
        options.inverse = inverse;
        const auto lines = run(batch::crustXy2xyFile, input);
        ASSERT_EQ(lines.size(), 18u);
        // Neither direction marks the row as failed.
        EXPECT_EQ(lines[17].find("-9999."), std::string::npos) << inverse << " " << lines[17];
    }
}

// Against an independent computation (tests/data/plane_engines/crust_linear_xy_oracle.tsv, made by
// scripts/make_crust_plane_oracle.py with PROJ's transverse Mercator and the grid's linear field worked out
// by hand): X', Y' of both engines within 1 mm, forward and inverse (the two-step formula).
TEST_F(CrustXyTest, RowsAgreeWithTheLinearFieldOracle)
{
    const auto table = batch_test::crustLinearOracle();
    ASSERT_EQ(table.size(), 6u);
    std::string input;
    for (const auto& r : table)
        input += rt::formatNumber(r[0], "0.000") + " " + rt::formatNumber(r[1], "0.000") + " P\r\n";
    settings.inXyDecimals = core::Places3;
    // Eight output decimals keep rounding well below the 1 mm tolerance.
    settings.outXyDecimals = core::Places8;
    for (bool inverse : {false, true}) {
        options.inverse = inverse;
        // The oracle's columns 2–3 hold the forward X', Y' and columns 4–5 the inverse ones.
        const size_t at = inverse ? 4 : 2;
        // The wide and narrow headers have 18 and 17 lines, which are skipped to reach the rows.
        const auto wide = rows(batch::crustXy2xyAndBlFile, input, 18);
        const auto narrow = rows(batch::crustXy2xyFile, input, 17);
        ASSERT_EQ(wide.size(), table.size());
        ASSERT_EQ(narrow.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << inverse << " " << narrow[i]);
            const auto w = batch_test::rowValuesOf(wide[i], ' ', core::RowLayout::FullPair);
            const auto n = batch_test::rowValuesOf(narrow[i], ' ', core::RowLayout::ShortPair);
            ASSERT_EQ(w.size(), 12u);
            ASSERT_EQ(n.size(), 4u);
            EXPECT_NEAR(std::stod(n[2]), table[i][at], 1e-3);
            EXPECT_NEAR(std::stod(n[3]), table[i][at + 1], 1e-3);
            // The wide engine writes exactly the same X' and Y' text as the narrow one.
            EXPECT_EQ(w[6], n[2]);
            EXPECT_EQ(w[7], n[3]);
        }
    }
}

}  // namespace
