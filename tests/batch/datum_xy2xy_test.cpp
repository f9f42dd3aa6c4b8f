// The datum change of X, Y files (datumXy2xyFile): its 17 header lines for every direction and delimiter,
// rows of 85/89 bytes read back by position, the 3-parameter shift against cs2cs (tests/data/
// plane_engines, made by scripts/make_plane_engine_oracle.py), the grid on a linear synthetic .par, failed
// points (no grid value, no projection) and the SIMA records of the side written.
#include "batch/datum_xy2xy.h"
#include "batch/listing.h"
#include "core/angles.h"
#include "core/approval_notice.h"
#include "core/projection.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "lat_engine_fixture.h"
#include "runtime/format.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "core/ellipsoid.h"
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using batch_test::cp932;
using batch_test::rowValuesOf;
using core::RowLayout;
using core::SaveFormat;

using batch_test::blanks;
using batch_test::rep;

// Fixture for both datum X, Y engines. It inherits run, options, settings, result and loadGrid
// from GridEngineTest. The zone origin is held in shared core globals, so SetUp saves the current
// pair and writes zone IX's values, and TearDown writes the saved pair back before the base
// teardown. This keeps tests in other suites from seeing zone IX's origin.
class DatumXy2xyTest : public batch_test::GridEngineTest {
protected:
    void SetUp() override
    {
        batch_test::GridEngineTest::SetUp();
        // The saved pair is latitude first, then longitude, and TearDown restores it in that same
        // order.
        saved_ = {core::zoneOriginLat, core::zoneOriginLon};
        core::zoneOriginLat = 360000;  // zone IX, as the zone list sets it
        core::zoneOriginLon = 1395000;
        // One decimal for input and output X, Y is the default here. Tests that compare against
        // cs2cs or against a projected point raise both to Places8.
        settings.inXyDecimals = 1;
        settings.outXyDecimals = 1;
    }
    void TearDown() override
    {
        core::zoneOriginLat = saved_[0];
        core::zoneOriginLon = saved_[1];
        batch_test::GridEngineTest::TearDown();
    }
    // Runs datumXy2xyFile and strips the 17 header lines so that only point rows are returned. The
    // min keeps erase inside the vector when the output is shorter than a header. EXPECT_GE still
    // reports that case instead of letting it crash.
    std::vector<std::string> rows(const std::string& input, const std::string& name = "in.txt")
    {
        std::vector<std::string> lines = run(batch::datumXy2xyFile, input, name);
        EXPECT_GE(lines.size(), 17u);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(17, lines.size())));
        return lines;
    }
    // Holds the zone origin that was in place before SetUp, so TearDown can restore it.
    std::array<double, 2> saved_{};
};

// Loops over both directions and the three listing delimiters. The header text must be the same in
// every case apart from the from/to datum names, which swap with the direction. The delimiter
// changes only the point rows.
TEST_F(DatumXy2xyTest, SeventeenHeaderLinesForEveryDirectionAndDelimiter)
{
    for (bool inverse : {false, true}) {
        for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
            options.inverse = inverse;
            options.saveFormat = format;
            const char* from = inverse ? "世界測地系" : "日本測地系";
            const char* to = inverse ? "日本測地系" : "世界測地系";
            // The expected lines are typed in UTF-8, and each written CP932 line is converted with
            // cp932ToUtf8 before the comparison.
            const std::vector<std::string> typed = {
                rep("_/", 44),
                " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
                " 平面直角座標系： 9 系",
                " 変換元ファイル：in.txt",
                " 計算値に「-9999.」がある行は，変換されなかった行です。",
                " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。",
                " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
                "",
                " ",
                " ",
                std::string(" ") + core::approvalKindLine(core::ApprovalKind::DatumChange),
                rep("_/", 44),
                "",
                blanks(25) + from + "（入力値）" + blanks(14) + to + "（計算値）",
                "     点名              Ｘ座標           Ｙ座標           Ｘ座標           Ｙ座標",
                rep("-", 88),
            };
            // All3Par converts the single point without a grid. The output is therefore exactly
            // the 17 header lines plus one row, 18 in all.
            options.datumMethod = core::DatumMethod::All3Par;
            const auto lines = run(batch::datumXy2xyFile, "100 200 P\r\n");
            ASSERT_EQ(lines.size(), 18u) << inverse << static_cast<int>(format);
            for (size_t i = 0; i < typed.size(); ++i)
                EXPECT_EQ(rt::cp932ToUtf8(lines[i]), typed[i]) << "line " << i + 1 << " " << inverse;
            EXPECT_EQ(lines[11].substr(0, 2), "  ");
            // The plain row is 85 bytes, already ending in its delimiter, and the 3-parameter note
            // appends the four bytes "3par", giving 89.
            EXPECT_EQ(lines[17].size(), 89u);
        }
    }
    // no point at all: the header alone
    EXPECT_EQ(run(batch::datumXy2xyFile, "# nothing\r\n").size(), 17u);
}

// Each line of the oracle file holds four numbers: Tokyo X, Y and the JGD2000 X, Y that cs2cs
// computes for them. The engine's comma rows are read back both by byte position and by splitting
// on the delimiter, and both readings must agree.
TEST_F(DatumXy2xyTest, ThreeParameterForwardAgreesWithCs2csAndReadsBackByPosition)
{
    options.datumMethod = core::DatumMethod::All3Par;
    options.saveFormat = SaveFormat::Comma;
    // Eight output decimals keep rounding far below the 1 mm tolerance used against cs2cs.
    settings.outXyDecimals = core::Places8;
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/plane_engines/threepar_xy_oracle.tsv");
    std::vector<std::array<double, 4>> table;
    std::string input;
    // Blank lines and lines starting with '#' in the oracle file are comments and are skipped.
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::array<double, 4> r{};
        f >> r[0] >> r[1] >> r[2] >> r[3];
        table.push_back(r);
        // std::to_string writes six decimals. The names 点1, 点2, … give each row a distinct name.
        input += std::to_string(r[0]) + "," + std::to_string(r[1]) + ",点" + std::to_string(table.size()) + "\r\n";
    }
    // The oracle file holds seven points. Checking the count catches a missing or truncated data
    // file, which would otherwise pass with no rows at all.
    ASSERT_EQ(table.size(), 7u);
    options.delimiter = core::Delimiter::Comma;
    const auto written = rows(input);
    ASSERT_EQ(written.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string& row = written[i];
        EXPECT_EQ(row.size(), 89u) << row;
        ASSERT_TRUE(row.ends_with(",3par")) << row;
        // the tools' reading: without "3par", the last 68 characters split at 1, 18, 35 and 52
        const std::string tail = row.substr(row.size() - 4 - 68, 68);
        // The input X, Y are the echoed six-decimal inputs, so they match to 1e-9. The computed X,
        // Y only need to agree with cs2cs within 1 mm.
        EXPECT_NEAR(std::stod(tail.substr(0, 16)), table[i][0], 1e-9);
        EXPECT_NEAR(std::stod(tail.substr(17, 16)), table[i][1], 1e-9);
        EXPECT_NEAR(std::stod(tail.substr(34, 16)), table[i][2], 1e-3) << row;
        EXPECT_NEAR(std::stod(tail.substr(51, 16)), table[i][3], 1e-3) << row;
        // Splitting the row on commas with ShortPair yields the four coordinate texts. The third
        // of them must equal the positional output-X field once its leading blanks are removed.
        const auto v = rowValuesOf(row.substr(0, row.size() - 4), ',', RowLayout::ShortPair);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[2], tail.substr(34, 16).substr(tail.substr(34, 16).find_first_not_of(' ')));
    }
    // All seven points convert by the shift, so none is counted as failed.
    EXPECT_EQ(result.failedPoints, 0);
}

// Builds a linear synthetic grid so that testing_support::linearGridValue gives the exact expected
// shift. Both expected plane points come from projection: Tokyo on Bessel at B, L, and JGD2000 on
// GRS80 at B plus dB and L plus dL. dB and dL are in seconds, hence the division by 3600.
TEST_F(DatumXy2xyTest, GridForwardAndInverseAndTheFailedPoints)
{
    testing_support::ParFileOptions grid;
    grid.linear = true;
    grid.records = 6400;
    loadGrid(grid);
    // The test point is built from the grid's first-record indices, which keeps it inside the
    // loaded grid.
    const double B = (grid.firstLat1 * 80 + 20.5) / 120.0, L = 100 + (grid.firstLon1 * 80 + 30.25) / 80.0;
    const auto [dB, dL] = testing_support::linearGridValue(grid, B, L);
    batch::PlanePoint tokyo, jgd;
    ASSERT_TRUE(batch::ProjectionContext(core::Bessel).toPlane(B, L, tokyo));
    ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(B + dB / 3600, L + dL / 3600, jgd));
    // Eight decimals on both sides let the %.8f input text carry the projected Tokyo point without
    // losing precision.
    settings.inXyDecimals = core::Places8;
    settings.outXyDecimals = core::Places8;
    // Under RegionalOnly a point with no grid value fails; it does not fall back to the
    // 3-parameter shift.
    options.datumMethod = core::DatumMethod::RegionalOnly;
    char line[200];
    std::snprintf(line, sizeof line, "%.8f %.8f IN\r\n", tokyo.X, tokyo.Y);
    // a point outside the grid, an absurd one (no inverse projection), then the grid point again
    const std::string input = std::string(line) + "0 0 OUT\r\n1e20 1e20 ABSURD\r\n" + line;
    const auto written = rows(input);
    ASSERT_EQ(written.size(), 4u);
    // Rows 0 and 3 hold the same point. The repeat shows that the two failed points between them
    // leave nothing that changes a later result.
    for (size_t i : {size_t{0}, size_t{3}}) {
        const auto v = rowValuesOf(written[i], ' ', RowLayout::ShortPair);
        EXPECT_EQ(written[i].size(), 85u);
        EXPECT_NEAR(std::stod(v[2]), jgd.X, 1e-3);
        EXPECT_NEAR(std::stod(v[3]), jgd.Y, 1e-3);
    }
    for (size_t i : {size_t{1}, size_t{2}}) {
        // From byte 51, after the 17-byte name and the two 17-byte input fields, both output
        // fields hold "-9999." right-aligned in 16 bytes, each followed by a blank.
        EXPECT_EQ(written[i].substr(51), "          -9999.           -9999. ") << written[i];
    }
    // Only the outside point and the absurd point count as failed; the two grid points do not.
    EXPECT_EQ(result.failedPoints, 2);

    // the inverse takes the JGD2000 point back to the Tokyo one (two lookups)
    options.inverse = true;
    // The inverse input is the JGD2000 point. Its result may differ from the Tokyo point by up to
    // 2 mm, which is looser than the 1 mm allowed on the forward run.
    std::snprintf(line, sizeof line, "%.8f %.8f IN\r\n", jgd.X, jgd.Y);
    const auto back = rows(line);
    ASSERT_EQ(back.size(), 1u);
    const auto v = rowValuesOf(back[0], ' ', RowLayout::ShortPair);
    EXPECT_NEAR(std::stod(v[2]), tokyo.X, 2e-3);
    EXPECT_NEAR(std::stod(v[3]), tokyo.Y, 2e-3);

    // RegionalThen3Par: the point outside the grid by the 3-parameter shift
    options.inverse = false;
    // RegionalThen3Par falls back to the 3-parameter shift where the grid has no value. The point
    // outside the grid therefore converts, and its row ends with the note.
    options.datumMethod = core::DatumMethod::RegionalThen3Par;
    const auto mixed = rows("0 0 OUT\r\n");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_TRUE(mixed[0].ends_with(" 3par"));
}

// With no grid loaded and RegionalOnly chosen, both points fail. A SIMA file written for the input
// side still carries both points with their input coordinates. One written for the output side
// carries none of them, and both count as left out.
TEST_F(DatumXy2xyTest, SimaNamesTheSideWrittenAndLeavesFailedPointsOut)
{
    options.datumMethod = core::DatumMethod::RegionalOnly;  // no grid: every point fails
    options.saveFormat = SaveFormat::Sima;
    // One case per direction and save side. title is the expected data-title record, and points is
    // how many A01 records are expected.
    struct Case {
        bool inverse;
        core::SaveSide side;
        const char* title;
        size_t points;
    } const cases[] = {
        {false, core::SaveSide::InputSide, "Z00,/日本測地系 座標データ/,", 2},
        {false, core::SaveSide::OutputSide, "Z00,/世界測地系 座標データ/,", 0},
        {true, core::SaveSide::InputSide, "Z00,/世界測地系 座標データ/,", 2},
        {true, core::SaveSide::OutputSide, "Z00,/日本測地系 座標データ/,", 0},
    };
    for (const Case& c : cases) {
        options.inverse = c.inverse;
        options.saveSide = c.side;
        const auto lines = run(batch::datumXy2xyFile, "1.5 2.5 A\r\n-3 4 B\r\n");
        // Every SIMA file has five non-point lines: four header records and the closing A99. Point
        // records are added to those.
        ASSERT_EQ(lines.size(), 5 + c.points);
        // The G00 record names plane zone 9.
        EXPECT_EQ(lines[1], cp932("G00,03,平面直角座標系：9系"));
        EXPECT_EQ(lines[2], cp932(c.title));
        if (c.points == 2) {
            // The SIMA record writes X and Y with three decimals, right-aligned in 16 bytes, even
            // though the fixture's input decimals are 1.
            EXPECT_EQ(lines[4], "A01,1,A,           1.500,           2.500,,");
        }
        EXPECT_EQ(lines.back(), "A99,");
        // The output side leaves out both failed points. The input side writes them, so nothing is
        // left out.
        EXPECT_EQ(result.pointsLeftOut, c.points == 2 ? 0 : 2);
    }
}

}  // namespace

// ---- datumXy2xyAndBlFile: both sides with latitude, longitude, bearing and scale ----

namespace {

// The wide title line of a blank-delimited listing: each title at its byte columns (from 1) in 199 blanks.
std::string titlesAtColumns()
{
    // Titles and their 1-based byte columns for the blank-delimited title line. The first seven
    // cover the input side and the last six the output side.
    const std::pair<size_t, const char*> at[] = {
        {7, "点名"},     {23, "Ｘ座標"},       {40, "Ｙ座標"},      {59, "緯度"},     {76, "経度"},
        {87, "真北方向角"}, {100, "縮尺係数"},  {115, "Ｘ座標"},     {132, "Ｙ座標"},  {151, "緯度"},
        {167, "経度"},   {179, "真北方向角"},   {192, "縮尺係数"}};
    // The line is 199 bytes. replace keeps that length because each title fits inside the line.
    // The last title, at column 192, takes 8 CP932 bytes and ends exactly at byte 199.
    std::string line(199, ' ');
    for (const auto& [column, title] : at) {
        const std::string t = cp932(title);
        line.replace(column - 1, t.size(), t);
    }
    return line;
}

// The comma title line: the cells of blanks, title, blanks.
std::string titleCells()
{
    // Each cell pads its title with blanks before and after. The last cell has no trailing blanks.
    const struct {
        int before;
        const char* title;
        int after;
    } cells[] = {{6, "点名", 6}, {5, "Ｘ座標", 5}, {5, "Ｙ座標", 5}, {7, "緯度", 5}, {7, "経度", 5},
                 {1, "真北方向角", 1}, {1, "縮尺係数", 1}, {5, "Ｘ座標", 5}, {5, "Ｙ座標", 5}, {7, "緯度", 5},
                 {6, "経度", 6}, {1, "真北方向角", 1}, {1, "縮尺係数", 0}};
    std::string line;
    for (const auto& c : cells) {
        // Commas go only between cells, so the line neither starts nor ends with one.
        if (!line.empty()) line += ',';
        line += blanks(c.before) + cp932(c.title) + blanks(c.after);
    }
    return line;
}


// Loops over both directions, all three delimiters and all four angle notations. For each case it
// checks the 16 typed header lines, the 200-byte arrow line, the title line chosen by the
// delimiter, the 200-dash rule and a 205-byte point row. The header is 18 lines in all.
TEST_F(DatumXy2xyTest, WideHeaderByDirectionDelimiterAndNotation)
{
    const char* const notations[] = {"ddmmss.sssss", "dd.mmsssssss", "dd.dddddddddddd", "dd-mm-ss.sssss"};
    const std::string tabTitles = cp932("点名\tＸ座標\tＹ座標\t緯度\t経度\t真北方向角\t縮尺係数\tＸ座標\tＹ座標\t緯度\t"
                                        "経度\t真北方向角\t縮尺係数");
    options.datumMethod = core::DatumMethod::All3Par;
    for (bool inverse : {false, true}) {
        for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
            // The input side takes notation n and the output side takes 3 - n, so every notation
            // appears on both sides across the loop.
            for (int16_t n = 0; n < 4; ++n) {
                SCOPED_TRACE(::testing::Message() << inverse << int(format) << n);
                options.inverse = inverse;
                options.saveFormat = format;
                settings.inBlFormat = n;
                settings.outBlFormat = static_cast<int16_t>(3 - n);
                const char* from = inverse ? "世界測地系" : "日本測地系";
                const char* to = inverse ? "日本測地系" : "世界測地系";
                const std::vector<std::string> typed = {
                    rep("_/", 100),
                    " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                    " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
                    " 平面直角座標系： 9 系",
                    " 変換元ファイル：in.txt",
                    std::string(" ") + from + "角度ﾌｫｰﾏｯﾄ：" + notations[n],
                    std::string(" ") + to + "角度ﾌｫｰﾏｯﾄ：" + notations[3 - n],
                    " 計算値に「-9999.」がある行は，変換されなかった行です。",
                    " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。",
                    " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
                    "",
                    core::approvalNoticeLine(core::ApprovalKind::DatumChange),
                    rep("_/", 100),
                    "",
                    blanks(21) + from + " " + rep(">", 78) + " " + to + " " + rep(">", 78),
                    "",
                };
                // The leading '#' line is a comment and writes no row. The output is therefore the
                // 18 header lines plus one row, 19 in all.
                const auto lines = run(batch::datumXy2xyAndBlFile, "# X Y name\r\n100 200 P\r\n");
                ASSERT_EQ(lines.size(), 19u);
                for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(lines[i], cp932(typed[i])) << "line " << i + 1;
                EXPECT_EQ(lines[14].size(), 200u);
                EXPECT_EQ(lines[16], format == SaveFormat::Space   ? titlesAtColumns()
                                     : format == SaveFormat::Comma ? titleCells()
                                                                   : tabTitles);
                EXPECT_EQ(lines[17], std::string(200, '-'));
                // A wide row is 201 bytes, and " 3par"'s four added bytes bring it to 205.
                EXPECT_EQ(lines[18].size(), 205u);
            }
        }
    }
    EXPECT_EQ(titlesAtColumns().size(), 199u);
    // An empty input still writes all 18 header lines and no rows.
    EXPECT_EQ(run(batch::datumXy2xyAndBlFile, "").size(), 18u);
}

// All3Par forward: the output side's X, Y agree with cs2cs within 1 mm and with datumXy2xyFile's row; the
// angles of each side are those of its own ellipsoid at its own X, Y; every row ends "3par".
TEST_F(DatumXy2xyTest, WideRowsByTheThreeParameterShift)
{
    options.datumMethod = core::DatumMethod::All3Par;
    // Three input decimals match the "0.000" texts built below. Eight output decimals keep output
    // rounding far below the tolerances used.
    settings.inXyDecimals = core::Places3;
    settings.outXyDecimals = core::Places8;
    settings.inBlFormat = core::DecimalDeg;
    settings.outBlFormat = core::DecimalDeg;
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/plane_engines/threepar_xy_oracle.tsv");
    std::vector<std::array<double, 4>> table;
    std::string input;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::array<double, 4> r{};
        f >> r[0] >> r[1] >> r[2] >> r[3];
        table.push_back(r);
        input += rt::formatNumber(r[0], "0.000") + " " + rt::formatNumber(r[1], "0.000") + " P\r\n";
    }
    ASSERT_EQ(table.size(), 7u);
    const auto wide = run(batch::datumXy2xyAndBlFile, input);
    // The narrow rows of datumXy2xyFile for the same input, kept so their X, Y texts can be
    // compared with the wide rows.
    const auto narrow = rows(input);
    ASSERT_EQ(wide.size(), 18 + table.size());
    ASSERT_EQ(narrow.size(), table.size());
    const batch::ProjectionContext bessel(core::Bessel), grs80(core::Grs80);
    // Half of the 0.001" last place of the bearing, expressed in degrees.
    const double bearingStep = 0.0005 / 3600;  // the bearing's packed text has seconds with 3 decimals
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string& row = wide[18 + i];
        SCOPED_TRACE(row);
        EXPECT_EQ(row.size(), 205u);
        ASSERT_TRUE(row.ends_with(" 3par"));
        // The first 201 bytes leave out " 3par". With FullPair the split yields twelve values: the
        // input X, Y, B, L, bearing and scale, then the same six for the output side.
        const auto v = rowValuesOf(row.substr(0, 201), ' ', RowLayout::FullPair);
        ASSERT_EQ(v.size(), 12u);
        EXPECT_NEAR(std::stod(v[6]), table[i][2], 1e-3);
        EXPECT_NEAR(std::stod(v[7]), table[i][3], 1e-3);
        const auto n = rowValuesOf(narrow[i].substr(0, 85), ' ', RowLayout::ShortPair);
        // The wide output X, Y texts must match the narrow engine's texts byte for byte.
        EXPECT_EQ(v[6], n[2]);
        EXPECT_EQ(v[7], n[3]);
        batch::PlanePoint p;
        // Projecting the written input-side B, L on Bessel must return the input X, Y within 1 mm.
        // This shows the angles belong to that side's own point.
        ASSERT_TRUE(bessel.toPlane(std::stod(v[2]), std::stod(v[3]), p));
        EXPECT_NEAR(p.X, table[i][0], 1e-3);
        EXPECT_NEAR(p.Y, table[i][1], 1e-3);
        // The written bearing is minus gamma in degrees, to the nearest step of the written text.
        EXPECT_NEAR(-p.gamma * core::radToDeg, std::stod(v[4]), bearingStep);
        // The scale text must be the projection's scale factor m written with eight decimals.
        EXPECT_EQ(v[5], rt::formatNumber(p.m, "0.00000000"));
        ASSERT_TRUE(grs80.toPlane(std::stod(v[8]), std::stod(v[9]), p));
        EXPECT_NEAR(p.X, table[i][2], 1e-3);  // B', L' from their packed texts: 0.00001" is 0.3 mm
        EXPECT_NEAR(p.Y, table[i][3], 1e-3);
        EXPECT_NEAR(-p.gamma * core::radToDeg, std::stod(v[10]), bearingStep);
        EXPECT_EQ(v[11], rt::formatNumber(p.m, "0.00000000"));
    }
}

// The grid (RegionalOnly): a point outside it and an absurd one are marked, each point after them has its
// own values; the inverse returns to the Tokyo point; RegionalThen3Par shifts the outside point by the 3
// parameters. Notations DotDms and DashedDms: the angle texts cut from the same packed texts.
TEST_F(DatumXy2xyTest, WideRowsByTheGridAndTheFailedPoints)
{
    testing_support::ParFileOptions grid;
    grid.linear = true;
    grid.records = 6400;
    loadGrid(grid);
    const double B = (grid.firstLat1 * 80 + 20.5) / 120.0, L = 100 + (grid.firstLon1 * 80 + 30.25) / 80.0;
    const auto [dB, dL] = testing_support::linearGridValue(grid, B, L);
    batch::PlanePoint tokyo, jgd;
    ASSERT_TRUE(batch::ProjectionContext(core::Bessel).toPlane(B, L, tokyo));
    ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(B + dB / 3600, L + dL / 3600, jgd));
    settings.inXyDecimals = core::Places8;
    settings.outXyDecimals = core::Places8;
    // DotDms on the input side and DecimalDeg on the output side, so one run checks both angle
    // texts.
    settings.inBlFormat = core::DotDms;
    settings.outBlFormat = core::DecimalDeg;
    options.datumMethod = core::DatumMethod::RegionalOnly;
    const std::string in = rt::formatNumber(tokyo.X, "0.00000000") + " " + rt::formatNumber(tokyo.Y, "0.00000000");
    const auto lines = run(batch::datumXy2xyAndBlFile, in + " IN\r\n0 0 OUT\r\n1e20 1e20 ABSURD\r\n" + in + " IN\r\n");
    // 18 header lines and 4 point rows give 22 lines.
    ASSERT_EQ(lines.size(), 22u);
    const std::string marker = "          -9999.";
    // Failed angles are laid out as latitude and longitude at 16 bytes, the bearing at 12
    // (marker.substr(4)) and the scale at 10 (substr(6)), each followed by a blank: 58 bytes in
    // all. With the two 17-byte X, Y fields in front, one failed side is 92 bytes.
    const std::string failedAngles = marker + " " + marker + " " + marker.substr(4) + " " + marker.substr(6) + " ";
    const std::string failedSide = marker + " " + marker + " " + failedAngles;
    const auto v = rowValuesOf(lines[18], ' ', RowLayout::FullPair);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(lines[18].size(), 201u);
    EXPECT_NEAR(std::stod(v[6]), jgd.X, 1e-3);
    EXPECT_NEAR(std::stod(v[7]), jgd.Y, 1e-3);
    // The tolerance is 0.00001 seconds, converted to degrees.
    EXPECT_NEAR(std::stod(v[8]), B + dB / 3600, 0.00001 / 3600);
    EXPECT_NEAR(std::stod(v[9]), L + dL / 3600, 0.00001 / 3600);
    // The DotDms input latitude text equals the packed latLonText of B divided by 10000, written
    // with nine decimals.
    EXPECT_EQ(v[2], rt::formatNumber(std::stod(core::latLonText(B)) / 10000, "0.000000000"));  // DotDms
    // outside the grid: the input side as usual, the output side marked, no note
    EXPECT_EQ(lines[19].size(), 201u);
    // The output side's 92 bytes are all markers. The input side, up to byte 117, holds no marker
    // at all.
    EXPECT_EQ(lines[19].substr(201 - failedSide.size()), failedSide);
    EXPECT_EQ(lines[19].substr(0, 117).find("-9999."), std::string::npos);
    // no latitude and longitude at all: the input side's angles are marked too
    EXPECT_EQ(lines[20].substr(51), failedAngles + failedSide);
    // The repeated grid point writes the same row as the first one, byte for byte.
    EXPECT_EQ(lines[21], lines[18]);
    EXPECT_EQ(result.failedPoints, 2);

    options.inverse = true;
    settings.inBlFormat = core::DecimalDeg;
    settings.outBlFormat = core::DashedDms;
    const std::string back = rt::formatNumber(jgd.X, "0.00000000") + " " + rt::formatNumber(jgd.Y, "0.00000000");
    const auto inverse = run(batch::datumXy2xyAndBlFile, back + " IN\r\n");
    ASSERT_EQ(inverse.size(), 19u);
    const auto w = rowValuesOf(inverse[18], ' ', RowLayout::FullPair);
    ASSERT_EQ(w.size(), 12u);
    EXPECT_NEAR(std::stod(w[6]), tokyo.X, 2e-3);
    EXPECT_NEAR(std::stod(w[7]), tokyo.Y, 2e-3);
    std::string dashed = core::latLonText(B);
    // A dash is inserted 8 bytes from the end, then another 11 bytes from the end of the
    // lengthened text, which puts it three bytes before the first dash.
    dashed.insert(dashed.size() - 8, "-");
    dashed.insert(dashed.size() - 11, "-");
    // The last digit of each text is dropped, so the test allows a difference of one step of
    // 0.00001".
    EXPECT_EQ(w[8].substr(0, w[8].size() - 1), dashed.substr(0, dashed.size() - 1));  // within 0.00001"
    EXPECT_TRUE(w[10][0] == '+' || w[10][0] == '-') << w[10];
    // The last dash is followed by six bytes: the seconds with three decimals.
    EXPECT_EQ(w[10].size() - w[10].rfind('-'), 7u);  // "-ss.sss"

    options.inverse = false;
    options.datumMethod = core::DatumMethod::RegionalThen3Par;
    const auto mixed = run(batch::datumXy2xyAndBlFile, "0 0 OUT\r\n");
    ASSERT_EQ(mixed.size(), 19u);
    EXPECT_EQ(mixed[18].size(), 205u);
    EXPECT_TRUE(mixed[18].ends_with(" 3par"));
    // The 3-parameter fallback leaves no failure marker anywhere in the row.
    EXPECT_EQ(mixed[18].find("-9999."), std::string::npos);
}

}  // namespace
