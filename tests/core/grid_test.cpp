#include "core/grid.h"
#include "core/grid_view.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/linear_grid_scan.h"
#include "support/parfile_generator.h"
#include "support/recording_grid_view.h"
#include "runtime/format.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using core::noGridValue;
using core::ParRecord;

using testing_support::setGridRecords;

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::batchMode = 1;
        setGridRecords({});
    }
    void TearDown() override { core::batchMode = 0; }
    testing_support::ScriptedPlatform platform;
};

TEST_F(GridTest, MeshCodeOfAPoint)
{
    struct Case {
        double B, L;
        int16_t code1, code2, code3;
        int32_t mesh;
        const char* text;
        double fracLat, fracLon;
    } cases[] = {
        {35.5, 139.75, 5339, 26, 0, 53392600, "5339-26-00", 0, 0},
        {35.68, 139.77, 5339, 46, 11, 53394611, "5339-46-11", 0.6, 0.6},
        {46, 154, 6954, 0, 0, 69540000, "6954-00-00", 0, 0},
        {20, 120, 3020, 0, 0, 30200000, "3020-00-00", 0, 0},
        // third digits a hair below a whole number: the 1e-11 carries them through the second into the
        // first-order digits, with fractions of about 0
        {35.3333333333333, 139.9999999999999, 5340, 0, 0, 53400000, "5340-00-00", 0, 0},
    };
    for (const Case& c : cases) {
        const core::MeshRecord m = core::LatLon2MeshCode(c.B, c.L);
        EXPECT_EQ(m.code1, c.code1) << c.B << " " << c.L;
        EXPECT_EQ(m.code2, c.code2) << c.B << " " << c.L;
        EXPECT_EQ(m.code3, c.code3) << c.B << " " << c.L;
        EXPECT_EQ(m.mesh, c.mesh) << c.B << " " << c.L;
        EXPECT_EQ(m.text, c.text) << c.B << " " << c.L;
        EXPECT_NEAR(m.fracLat, c.fracLat, 1e-11) << c.B << " " << c.L;
        EXPECT_NEAR(m.fracLon, c.fracLon, 1e-11) << c.B << " " << c.L;
    }
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(GridTest, DigitOutOfRangeIsReportedAndTheComputationGoesOn)
{
    platform.answerNext(platform::MsgResult::Ok);
    platform.answerNext(platform::MsgResult::Ok);
    const core::MeshRecord m = core::LatLon2MeshCode(-0.1, 139.0);
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].text, "緯度の2次メッシュコードが0-7の範囲にありません。 -1");
    EXPECT_EQ(platform.boxes[1].text, "緯度の3次メッシュコードが0-9の範囲にありません。 -1");
    for (const auto& box : platform.boxes) {
        EXPECT_EQ(box.title, "LatLon2MeshCode");
        EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    }
    EXPECT_EQ(m.code2, -10 + 0);  // lat2 -1, lon2 0
    EXPECT_EQ(m.code1, 39);
}

TEST_F(GridTest, NeighboursCarryIntoHigherOrders)
{
    struct Case {
        const char* sw;
        int16_t c1, c2, c3;
        const char *east, *north, *northEast;
    } cases[] = {
        {"5339-27-99", 5339, 27, 99, "5340-20-90", "5339-37-09", "5340-30-00"},
        {"5339-26-00", 5339, 26, 0, "5339-26-01", "5339-26-10", "5339-26-11"},
        {"5339-77-99", 5339, 77, 99, "5340-70-90", "5439-07-09", "5440-00-00"},
    };
    for (const Case& c : cases) {
        core::MeshRecord sw;
        sw.code1 = c.c1;
        sw.code2 = c.c2;
        sw.code3 = c.c3;
        sw.fracLat = sw.fracLon = 0.5;
        core::MeshRecord e, n, ne;
        core::calcNeighbourMeshCodes(sw, e, n, ne);
        EXPECT_EQ(e.text, c.east) << c.sw;
        EXPECT_EQ(n.text, c.north) << c.sw;
        EXPECT_EQ(ne.text, c.northEast) << c.sw;
        EXPECT_EQ(ne.mesh, ne.code1 * 10000 + ne.code2 * 100 + ne.code3);
        EXPECT_EQ(e.fracLat, 0);
        EXPECT_EQ(ne.fracLon, 0);
    }
}

TEST_F(GridTest, BilinearInterpolationIsExactAtTheCorners)
{
    const double f00 = 11.62345, f10 = 11.7, f01 = 12.1, f11 = 13.25;
    double r;
    core::interpolateBilinear(f00, f10, f01, f11, 0, 0, r);
    EXPECT_EQ(r, f00);
    core::interpolateBilinear(f00, f10, f01, f11, 1, 0, r);
    EXPECT_EQ(r, f10);
    core::interpolateBilinear(f00, f10, f01, f11, 0, 1, r);
    EXPECT_EQ(r, f01);
    core::interpolateBilinear(f00, f10, f01, f11, 1, 1, r);
    EXPECT_NEAR(r, f11, 1e-14);
    core::interpolateBilinear(f00, f10, f01, f11, 0.5, 0.5, r);
    EXPECT_NEAR(r, (f00 + f10 + f01 + f11) / 4, 1e-14);
}

// The four corners of 5339-46-11 and their neighbours.
std::vector<ParRecord> cellOfTokyo()
{
    return {{53394611, 11.5f, -11.25f}, {53394612, 11.75f, -11.5f}, {53394621, 12.0f, -12.0f},
            {53394622, 12.5f, -12.25f}};
}

TEST_F(GridTest, ShiftIsInterpolatedBetweenTheFourCornerRecords)
{
    setGridRecords(cellOfTokyo());
    const core::ParShift s = core::interpolateParGrid(35.68, 139.77);  // u = v = 0.6
    double dB, dL;
    core::interpolateBilinear(11.5, 11.75, 12.0, 12.5, 0.6000000000008185, 0.6000000000003638, dB);
    core::interpolateBilinear(-11.25, -11.5, -12.0, -12.25, 0.6000000000008185, 0.6000000000003638, dL);
    EXPECT_DOUBLE_EQ(s.dB, dB);
    EXPECT_DOUBLE_EQ(s.dL, dL);
    EXPECT_NEAR(s.dB, 11.5 + 0.25 * 0.6 + 0.5 * 0.6 + 0.25 * 0.36, 1e-12);

    // at the south-west node the values are the record's own (u is -9e-13 there, v 0)
    const core::ParShift atNode = core::interpolateParGrid(35.675, 139.7625);  // 5339-46-11
    EXPECT_NEAR(atNode.dB, 11.5, 1e-12);
    EXPECT_NEAR(atNode.dL, -11.25, 1e-12);
}

TEST_F(GridTest, NoValueOutsideTheDomainOrWithoutAllFourCorners)
{
    std::vector<ParRecord> records = cellOfTokyo();
    // the cells at the corners of the domain and their neighbours
    for (int32_t m : {30200000, 30200001, 30200010, 30200011, 69540000, 69540001, 69540010, 69540011})
        records.push_back({m, 1.0f, 2.0f});
    setGridRecords(records);

    struct Case {
        double B, L;
        bool value;
    } cases[] = {
        {19.999, 139.0, false}, {46.001, 139.0, false}, {35.0, 119.999, false}, {35.0, 154.001, false},
        {20.0, 120.0, true},    {46.0, 154.0, true},    {35.68, 139.77, true},  {35.70, 139.77, false},
    };
    for (const Case& c : cases) {
        const core::ParShift s = core::interpolateParGrid(c.B, c.L);
        if (c.value) {
            EXPECT_NE(s.dB, noGridValue) << c.B << " " << c.L;
        } else {
            EXPECT_EQ(s.dB, noGridValue) << c.B << " " << c.L;
            EXPECT_EQ(s.dL, noGridValue) << c.B << " " << c.L;
        }
    }
    EXPECT_EQ(core::interpolateParGrid(std::nan(""), 139.0).dB, noGridValue);

    // the south-west record alone, or all but the north-east, give no value
    records = cellOfTokyo();
    records.pop_back();
    setGridRecords(records);
    EXPECT_EQ(core::interpolateParGrid(35.68, 139.77).dB, noGridValue);
    setGridRecords({});
    EXPECT_EQ(core::interpolateParGrid(35.68, 139.77).dL, noGridValue);
}

TEST_F(GridTest, DetailPanelIsFilledForSinglePointsOnly)
{
    testing_support::RecordingGridView view;
    setGridRecords(cellOfTokyo());

    core::interpolateParGrid(35.68, 139.77);  // batchMode 1: a file run
    EXPECT_TRUE(view.details.empty());

    core::batchMode = 0;
    const core::ParShift s = core::interpolateParGrid(35.68, 139.77);
    ASSERT_EQ(view.details.size(), 1u);
    const core::BilinearDetail& d = view.details[0];
    EXPECT_EQ(d.southWest.meshText, "5339-46-11");
    EXPECT_EQ(d.southWest.value1, "11.5000");
    EXPECT_EQ(d.southWest.value2, "-11.2500");
    EXPECT_EQ(d.east.meshText, "5339-46-12");
    EXPECT_EQ(d.north.meshText, "5339-46-21");
    EXPECT_EQ(d.northEast.meshText, "5339-46-22");
    EXPECT_EQ(d.northEast.value1, "12.5000");
    EXPECT_EQ(d.dB, rt::formatNumber(s.dB, "###0.0000"));
    EXPECT_EQ(d.dL, rt::formatNumber(s.dL, "###0.0000"));
    EXPECT_EQ(d.dBCaption, "dB=");
    EXPECT_EQ(d.dLCaption, "dL=");
    EXPECT_EQ(d.lonSpacing, "45秒");
    EXPECT_EQ(d.latSpacing, "30秒");
    EXPECT_EQ(d.markerLeft, 600 - 50);
    EXPECT_EQ(d.markerTop, 400 - 50);

    // no value: the panel is not touched
    core::interpolateParGrid(35.70, 139.77);
    core::interpolateParGrid(50, 139.77);
    EXPECT_EQ(view.details.size(), 1u);
}

// The lookup finds its corners through the index; it must pick the very records a scan of the file
// order picks, also when codes repeat and the records are in no order.
TEST_F(GridTest, IndexedLookupPicksTheSameRecordsAsTheScan)
{
    struct Layout {
        bool shuffle;
        int32_t repeats;
    } layouts[] = {{false, 0}, {true, 0}, {false, 300}, {true, 300}};
    for (const Layout& layout : layouts) {
        testing_support::ParFileOptions o;
        o.records = 6400 * 2;  // two first-order meshes side by side
        o.firstLat1 = 53;
        o.firstLon1 = 39;
        o.firstOrderColumns = 2;
        o.shuffle = layout.shuffle;
        o.repeats = layout.repeats;
        o.seed = 11;
        const auto file = testing_support::generateParFile(o);
        setGridRecords(file.records);

        std::mt19937 rng(5);
        std::uniform_real_distribution<double> lat(53 / 1.5 - 0.01, 54 / 1.5 + 0.01);
        std::uniform_real_distribution<double> lon(138.99, 141.01);
        for (int k = 0; k < 3000; ++k) {
            const double B = lat(rng), L = lon(rng);
            const core::ParShift indexed = core::interpolateParGrid(B, L);
            const core::ParShift scanned = testing_support::interpolateParGridLinearScan(B, L);
            ASSERT_EQ(indexed.dB, scanned.dB) << B << " " << L << " shuffle " << layout.shuffle;
            ASSERT_EQ(indexed.dL, scanned.dL) << B << " " << L << " shuffle " << layout.shuffle;
        }

        // every code of the file from every kind of start
        std::uniform_int_distribution<int32_t> start(1, core::parCount);
        for (int32_t i = 1; i <= core::parCount; i += 7) {
            const int32_t mesh = core::parMesh[i];
            const int32_t s = start(rng);
            ASSERT_EQ(core::findParRecordFrom(mesh, s), testing_support::linearScanFrom(mesh, s)) << mesh;
            ASSERT_EQ(core::findParRecordFrom(mesh, 1), testing_support::linearScanFrom(mesh, 1)) << mesh;
        }
        EXPECT_EQ(core::findParRecordFrom(12345678, 1), 0);
    }
}

// Files whose codes are scattered thinly over the country (and codes no lookup can produce, as the
// records of unreadable lines have) are indexed differently; the answers must not change.
TEST_F(GridTest, ScatteredAndOddCodesGiveTheSameRecordsAsTheScan)
{
    for (int32_t n : {150, 3000, 20000})
    for (bool dense : {false, true}) {
        std::mt19937 rng(static_cast<uint32_t>(n));
        // dense: the proper codes within one first-order mesh, as a real file has them
        std::uniform_int_distribution<int> lat1(dense ? 53 : 30, dense ? 53 : 69), lon1(dense ? 39 : 20, dense ? 39 : 54);
        std::uniform_int_distribution<int> d8(0, 7), d10(0, 9), pick(0, 9);
        std::vector<ParRecord> records;
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < n; ++i) {
            int32_t mesh;
            const int kind = pick(rng);
            if (kind == 0 && !codes.empty())
                mesh = codes[std::uniform_int_distribution<size_t>(0, codes.size() - 1)(rng)];  // repeated
            else if (kind == 1)
                mesh = std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(rng);  // anything
            else if (kind == 2)
                mesh = core::parBadRecordMesh;
            else
                mesh = (lat1(rng) * 100 + lon1(rng)) * 10000 + (d8(rng) * 10 + d8(rng)) * 100 + d10(rng) * 10 + d10(rng);
            codes.push_back(mesh);
            records.push_back({mesh, static_cast<float>(i), static_cast<float>(-i)});
        }
        setGridRecords(records);
        EXPECT_EQ(core::parIndexBytes() >= 358400, dense) << n;  // blocks with their directory, or pairs only
        std::uniform_int_distribution<int32_t> start(1, n);
        for (size_t k = 0; k < codes.size(); k += n > 5000 ? 7 : 1) {
            const int32_t mesh = codes[k];
            const int32_t s = start(rng);
            ASSERT_EQ(core::findParRecordFrom(mesh, s), testing_support::linearScanFrom(mesh, s)) << mesh;
            ASSERT_EQ(core::findParRecordFrom(mesh, 1), testing_support::linearScanFrom(mesh, 1)) << mesh;
            ASSERT_EQ(core::findParRecordFrom(mesh + 1, s), testing_support::linearScanFrom(mesh + 1, s)) << mesh;
        }
        std::uniform_real_distribution<double> lat(20, 46), lon(120, 154);
        for (int k = 0; k < 2000; ++k) {
            const double B = lat(rng), L = lon(rng);
            ASSERT_EQ(core::interpolateParGrid(B, L).dB, testing_support::interpolateParGridLinearScan(B, L).dB);
        }
    }
}

// A grid loaded after another knows nothing of the earlier one's codes, whatever the two were indexed
// by (blocks over their second-order meshes, or pairs alone for a thinly scattered file).
TEST_F(GridTest, AGridLoadedAfterAnotherFindsNoneOfItsCodes)
{
    // all 100 cells of each of `meshes` second-order meshes from first-order mesh lat1 lon1 eastwards;
    // or, thinly, one cell of each
    auto grid = [](int lat1, int lon1, int meshes, bool thin) {
        std::vector<ParRecord> records;
        for (int m = 0; m < meshes; ++m)
            for (int cell = 0; cell < (thin ? 1 : 100); ++cell)
                records.push_back({(lat1 * 100 + lon1 + m / 64) * 10000 + (m % 64 / 8 * 10 + m % 8) * 100 + cell,
                                   1.0f, 2.0f});
        return records;
    };
    struct Case {
        std::vector<ParRecord> first, second;
    } cases[] = {
        {grid(53, 39, 64, false), grid(54, 40, 3, false)},   // blocks, then fewer blocks elsewhere
        {grid(53, 39, 64, false), grid(60, 30, 200, true)},  // blocks, then pairs
        {grid(60, 30, 200, true), grid(53, 39, 2, false)},   // pairs, then blocks
        {grid(53, 39, 2, false), grid(53, 39, 1, false)},    // the same meshes, fewer of them
    };
    for (const Case& c : cases) {
        setGridRecords(c.first);
        setGridRecords(c.second);
        for (const std::vector<ParRecord>* records : {&c.first, &c.second})
            for (const ParRecord& r : *records)
                ASSERT_EQ(core::findParRecordFrom(r.mesh, 1), testing_support::linearScanFrom(r.mesh, 1)) << r.mesh;
    }
}

TEST_F(GridTest, RepeatedCodesTakeTheFirstRecordAtOrAfterThePreviousCornerWrappingAround)
{
    // records 1..8; the east code 53394612 repeats before and after the south-west record
    setGridRecords({{53394612, 1.0f, 1.0f},
             {53394621, 2.0f, 2.0f},
             {53394611, 3.0f, 3.0f},   // south-west: record 3
             {53394622, 4.0f, 4.0f},
             {53394612, 5.0f, 5.0f},   // east: first at or after 3 -> record 5
             {53394622, 6.0f, 6.0f},
             {53394611, 7.0f, 7.0f},   // a later south-west is never taken
             {53394621, 8.0f, 8.0f}}); // north: first at or after 5 -> record 8; north-east wraps -> record 4
    core::ParCorners c;
    ASSERT_TRUE(core::findParCorners(53394611, 53394612, 53394621, 53394622, c));
    EXPECT_EQ(c.southWest, 3);
    EXPECT_EQ(c.east, 5);
    EXPECT_EQ(c.north, 8);
    EXPECT_EQ(c.northEast, 4);
    core::ParCorners scanned;
    ASSERT_TRUE(testing_support::linearScanCorners(53394611, 53394612, 53394621, 53394622, scanned));
    EXPECT_EQ(c.southWest, scanned.southWest);
    EXPECT_EQ(c.east, scanned.east);
    EXPECT_EQ(c.north, scanned.north);
    EXPECT_EQ(c.northEast, scanned.northEast);
}

TEST_F(GridTest, LookupFollowsRecordsWrittenDirectly)
{
    setGridRecords(cellOfTokyo());
    ASSERT_NE(core::interpolateParGrid(35.68, 139.77).dB, noGridValue);
    // a caller that fills the arrays itself and only sets parCount still gets its records
    core::parMesh[1] = 53000000;
    core::parCount = 3;
    EXPECT_EQ(core::interpolateParGrid(35.68, 139.77).dB, noGridValue);
    core::parMesh[1] = 53394611;
    core::parCount = 4;
    EXPECT_NEAR(core::interpolateParGrid(35.675, 139.7625).dB, 11.5, 1e-12);
}

// A lookup run from the event loop while a load rewrites the arrays sees the records as they stand.
TEST_F(GridTest, LookupDuringALoadScansTheRecordsReadSoFar)
{
    testing_support::ParFileOptions o;
    o.records = 6400;
    o.firstLat1 = 53;
    o.firstLon1 = 39;
    const auto file = testing_support::generateParFile(o);
    const std::string path = ::testing::TempDir() + "tolv_grid_during_load.par";
    testing_support::writeFileBytes(path, file.bytes);

    std::vector<std::pair<double, double>> seen;
    platform.onPump = [&] {
        for (double B : {35.34, 35.5, 35.9}) {
            const core::ParShift s = core::interpolateParGrid(B, 139.5);
            const core::ParShift ref = testing_support::interpolateParGridLinearScan(B, 139.5);
            EXPECT_EQ(s.dB, ref.dB) << "parCount " << core::parCount;
            seen.emplace_back(s.dB, ref.dB);
        }
    };
    EXPECT_EQ(core::loadParFile(path), "Ver.2.1.1");
    EXPECT_EQ(seen.size(), 3u * 3u);
    EXPECT_NE(seen.front().first, noGridValue);  // the first 2,000 records already cover 35.34
    EXPECT_EQ(seen[1].first, noGridValue);        // 35.5 is not read yet
    std::remove(path.c_str());
}

}  // namespace
