// The datum change of X, Y files (datumXy2xyFile): its 17 header lines for every direction and delimiter,
// rows of 85/89 bytes read back by position, the 3-parameter shift against cs2cs (tests/data/
// plane_engines, made by scripts/make_plane_engine_oracle.py), the grid on a linear synthetic .par, failed
// points (no grid value, no projection) and the SIMA records of the side written.
#include "batch/datum_xy2xy.h"
#include "batch/listing.h"
#include "core/approval_notice.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "lat_engine_fixture.h"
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

class DatumXy2xyTest : public batch_test::GridEngineTest {
protected:
    void SetUp() override
    {
        batch_test::GridEngineTest::SetUp();
        saved_ = {core::zoneOriginLat, core::zoneOriginLon};
        core::zoneOriginLat = 360000;  // zone IX, as the zone list sets it
        core::zoneOriginLon = 1395000;
        settings.inXyDecimals = 1;
        settings.outXyDecimals = 1;
    }
    void TearDown() override
    {
        core::zoneOriginLat = saved_[0];
        core::zoneOriginLon = saved_[1];
        batch_test::GridEngineTest::TearDown();
    }
    std::vector<std::string> rows(const std::string& input, const std::string& name = "in.txt")
    {
        std::vector<std::string> lines = run(batch::datumXy2xyFile, input, name);
        EXPECT_GE(lines.size(), 17u);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(17, lines.size())));
        return lines;
    }
    std::array<double, 2> saved_{};
};

TEST_F(DatumXy2xyTest, SeventeenHeaderLinesForEveryDirectionAndDelimiter)
{
    for (bool inverse : {false, true}) {
        for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
            options.inverse = inverse;
            options.saveFormat = format;
            const char* from = inverse ? "世界測地系" : "日本測地系";
            const char* to = inverse ? "日本測地系" : "世界測地系";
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
            options.datumMethod = core::DatumMethod::All3Par;
            const auto lines = run(batch::datumXy2xyFile, "100 200 P\r\n");
            ASSERT_EQ(lines.size(), 18u) << inverse << static_cast<int>(format);
            for (size_t i = 0; i < typed.size(); ++i)
                EXPECT_EQ(rt::cp932ToUtf8(lines[i]), typed[i]) << "line " << i + 1 << " " << inverse;
            EXPECT_EQ(lines[11].substr(0, 2), "  ");
            EXPECT_EQ(lines[17].size(), 89u);
        }
    }
    // no point at all: the header alone
    EXPECT_EQ(run(batch::datumXy2xyFile, "# nothing\r\n").size(), 17u);
}

TEST_F(DatumXy2xyTest, ThreeParameterForwardAgreesWithCs2csAndReadsBackByPosition)
{
    options.datumMethod = core::DatumMethod::All3Par;
    options.saveFormat = SaveFormat::Comma;
    settings.outXyDecimals = core::Places8;
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/plane_engines/threepar_xy_oracle.tsv");
    std::vector<std::array<double, 4>> table;
    std::string input;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::array<double, 4> r{};
        f >> r[0] >> r[1] >> r[2] >> r[3];
        table.push_back(r);
        input += std::to_string(r[0]) + "," + std::to_string(r[1]) + ",点" + std::to_string(table.size()) + "\r\n";
    }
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
        EXPECT_NEAR(std::stod(tail.substr(0, 16)), table[i][0], 1e-9);
        EXPECT_NEAR(std::stod(tail.substr(17, 16)), table[i][1], 1e-9);
        EXPECT_NEAR(std::stod(tail.substr(34, 16)), table[i][2], 1e-3) << row;
        EXPECT_NEAR(std::stod(tail.substr(51, 16)), table[i][3], 1e-3) << row;
        const auto v = rowValuesOf(row.substr(0, row.size() - 4), ',', RowLayout::ShortPair);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[2], tail.substr(34, 16).substr(tail.substr(34, 16).find_first_not_of(' ')));
    }
    EXPECT_EQ(result.failedPoints, 0);
}

TEST_F(DatumXy2xyTest, GridForwardAndInverseAndTheFailedPoints)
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
    options.datumMethod = core::DatumMethod::RegionalOnly;
    char line[200];
    std::snprintf(line, sizeof line, "%.8f %.8f IN\r\n", tokyo.X, tokyo.Y);
    // a point outside the grid, an absurd one (no inverse projection), then the grid point again
    const std::string input = std::string(line) + "0 0 OUT\r\n1e20 1e20 ABSURD\r\n" + line;
    const auto written = rows(input);
    ASSERT_EQ(written.size(), 4u);
    for (size_t i : {size_t{0}, size_t{3}}) {
        const auto v = rowValuesOf(written[i], ' ', RowLayout::ShortPair);
        EXPECT_EQ(written[i].size(), 85u);
        EXPECT_NEAR(std::stod(v[2]), jgd.X, 1e-3);
        EXPECT_NEAR(std::stod(v[3]), jgd.Y, 1e-3);
    }
    for (size_t i : {size_t{1}, size_t{2}}) {
        EXPECT_EQ(written[i].substr(51), "          -9999.           -9999. ") << written[i];
    }
    EXPECT_EQ(result.failedPoints, 2);

    // the inverse takes the JGD2000 point back to the Tokyo one (two lookups)
    options.inverse = true;
    std::snprintf(line, sizeof line, "%.8f %.8f IN\r\n", jgd.X, jgd.Y);
    const auto back = rows(line);
    ASSERT_EQ(back.size(), 1u);
    const auto v = rowValuesOf(back[0], ' ', RowLayout::ShortPair);
    EXPECT_NEAR(std::stod(v[2]), tokyo.X, 2e-3);
    EXPECT_NEAR(std::stod(v[3]), tokyo.Y, 2e-3);

    // RegionalThen3Par: the point outside the grid by the 3-parameter shift
    options.inverse = false;
    options.datumMethod = core::DatumMethod::RegionalThen3Par;
    const auto mixed = rows("0 0 OUT\r\n");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_TRUE(mixed[0].ends_with(" 3par"));
}

TEST_F(DatumXy2xyTest, SimaNamesTheSideWrittenAndLeavesFailedPointsOut)
{
    options.datumMethod = core::DatumMethod::RegionalOnly;  // no grid: every point fails
    options.saveFormat = SaveFormat::Sima;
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
        ASSERT_EQ(lines.size(), 5 + c.points);
        EXPECT_EQ(lines[1], cp932("G00,03,平面直角座標系：9系"));
        EXPECT_EQ(lines[2], cp932(c.title));
        if (c.points == 2) {
            EXPECT_EQ(lines[4], "A01,1,A,           1.500,           2.500,,");
        }
        EXPECT_EQ(lines.back(), "A99,");
        EXPECT_EQ(result.pointsLeftOut, c.points == 2 ? 0 : 2);
    }
}

}  // namespace
