// The chain tool's two steps inside synthetic grids against PROJ's cs2cs (skipped without it): the Tokyo
// point projected back to latitude and longitude by PROJ, moved by the grids' linear fields worked by
// hand, and projected again by PROJ must give the row's X2, Y2 and X3, Y3 to 1 mm; a point off the
// datum grid must give PROJ's 3-parameter result. The inverse run of the final coordinates returns the
// input and the intermediate point to 1 mm.
#include "core/ellipsoid.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/readers.h"
#include "support/cs2cs.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/chain/chain_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Cs2csPoint;
using testing_support::ParFileOptions;
using tools::chain::ChainDirection;
using tools::chain::chainRowField;
using tools::chain::OutDecimals;

const std::string name16 = "P1              ";
const std::string zone6 = "+proj=tmerc +lat_0=36 +lon_0=136 +k=0.9999 +x_0=0 +y_0=0";

double num(std::string_view field) { return rt::strictNumber(field); }

// Both grids cover the first-order mesh 5236 (34.67 to 35.33 N, 136 to 137 E) with linear fields.
class ChainOracleTest : public ::testing::Test {
protected:
    ChainOracleTest()
    {
        core::fillEllipsoids();
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1360000;
        core::batchMode = 1;
        datum.linear = true;
        datum.records = 6400;
        crustal = datum;
        crustal.line1 = testing_support::patchJgdLine1;
        crustal.headerLines = 16;
        crustal.linearBase1 = 0.25;
        crustal.linearBase2 = -0.5;
    }
    ~ChainOracleTest() override { testing_support::setGridRecords({}); }

    // Both steps of a direction over the points, each step with its own grid loaded.
    std::vector<std::string> runBoth(ChainDirection dir, const std::vector<Cs2csPoint>& xy)
    {
        const bool forward = dir == ChainDirection::Forward;
        testing_support::setGridRecords(testing_support::generateParFile(forward ? datum : crustal).records);
        std::vector<std::string> rows;
        for (const Cs2csPoint& p : xy)
            rows.push_back(tools::chain::chainStep1Row(dir, name16, p[0], p[1], 3, OutDecimals::Eight));
        testing_support::setGridRecords(testing_support::generateParFile(forward ? crustal : datum).records);
        for (std::string& r : rows) r = tools::chain::chainStep2Row(dir, r, OutDecimals::Eight);
        return rows;
    }

    ParFileOptions datum, crustal;
    testing_support::ScriptedPlatform sp;
};

TEST_F(ChainOracleTest, InsideTheGridsTheRowsAgreeWithProjAndTheHandShift)
{
    // X north, Y east, zone 6, Tokyo datum: spread over many cells of the grids
    const std::vector<Cs2csPoint> input = {
        {-120000.0, 10000.0}, {-101234.567, 35678.901}, {-85000.125, 60000.5}, {-110000.0, 81000.0}};
    std::vector<Cs2csPoint> eastNorth;
    for (const Cs2csPoint& p : input) eastNorth.push_back({p[1], p[0]});
    const auto tokyo = testing_support::cs2cs(zone6 + " +ellps=bessel +to +proj=longlat +ellps=bessel", eastNorth);
    if (!tokyo) GTEST_SKIP() << "cs2cs is not installed";
    ASSERT_EQ(tokyo->size(), input.size());

    // the datum change, then the deformation, by the fields the interpolation reproduces exactly
    std::vector<Cs2csPoint> moved;
    for (const Cs2csPoint& lonLat : *tokyo) {
        const auto d = testing_support::linearGridValue(datum, lonLat[1], lonLat[0]);
        const double B2 = lonLat[1] + d.first / 3600, L2 = lonLat[0] + d.second / 3600;
        const auto c = testing_support::linearGridValue(crustal, B2, L2);
        moved.push_back({L2, B2});
        moved.push_back({L2 + c.second / 3600, B2 + c.first / 3600});
    }
    const auto plane = testing_support::cs2cs("+proj=longlat +ellps=GRS80 +to " + zone6 + " +ellps=GRS80", moved);
    ASSERT_TRUE(plane);
    ASSERT_EQ(plane->size(), moved.size());

    const std::vector<std::string> fwd = runBoth(ChainDirection::Forward, input);
    std::vector<Cs2csPoint> finals;
    for (size_t i = 0; i < input.size(); ++i) {
        SCOPED_TRACE(fwd[i]);
        const Cs2csPoint& before = (*plane)[2 * i];
        const Cs2csPoint& after = (*plane)[2 * i + 1];
        EXPECT_EQ(chainRowField(fwd[i], 6), "      ") << "moved by the grid, not the 3 parameters";
        EXPECT_NEAR(num(chainRowField(fwd[i], 4)), before[1], 0.001);
        EXPECT_NEAR(num(chainRowField(fwd[i], 5)), before[0], 0.001);
        EXPECT_EQ(chainRowField(fwd[i], 9), "      ");
        EXPECT_NEAR(num(chainRowField(fwd[i], 7)), after[1], 0.001);
        EXPECT_NEAR(num(chainRowField(fwd[i], 8)), after[0], 0.001);
        finals.push_back({num(chainRowField(fwd[i], 7)), num(chainRowField(fwd[i], 8))});
    }

    // back from the final coordinates: the intermediate point, then the input
    const std::vector<std::string> back = runBoth(ChainDirection::Inverse, finals);
    for (size_t i = 0; i < input.size(); ++i) {
        SCOPED_TRACE(back[i]);
        EXPECT_EQ(chainRowField(back[i], 6), "      ");
        EXPECT_NEAR(num(chainRowField(back[i], 4)), num(chainRowField(fwd[i], 4)), 0.001);
        EXPECT_NEAR(num(chainRowField(back[i], 5)), num(chainRowField(fwd[i], 5)), 0.001);
        EXPECT_EQ(chainRowField(back[i], 9), "      ");
        EXPECT_NEAR(num(chainRowField(back[i], 7)), input[i][0], 0.001);
        EXPECT_NEAR(num(chainRowField(back[i], 8)), input[i][1], 0.001);
    }
}

TEST_F(ChainOracleTest, OffTheDatumGridTheThreeParameterShiftOfProj)
{
    // north of the grids (36.3 N) and south of them (34.0 N)
    const std::vector<Cs2csPoint> input = {{33000.0, -20000.0}, {-222000.5, 45000.25}};
    std::vector<Cs2csPoint> eastNorth;
    for (const Cs2csPoint& p : input) eastNorth.push_back({p[1], p[0]});
    const auto jgd = testing_support::cs2cs(zone6 + " +ellps=bessel +towgs84=-146.414,507.337,680.507 +to " + zone6 +
                                                " +ellps=GRS80 +towgs84=0,0,0",
                                            eastNorth);
    if (!jgd) GTEST_SKIP() << "cs2cs is not installed";
    ASSERT_EQ(jgd->size(), input.size());
    const std::vector<std::string> rows = runBoth(ChainDirection::Forward, input);
    for (size_t i = 0; i < input.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(chainRowField(rows[i], 6), "[3par]");
        EXPECT_NEAR(num(chainRowField(rows[i], 4)), (*jgd)[i][1], 0.001);
        EXPECT_NEAR(num(chainRowField(rows[i], 5)), (*jgd)[i][0], 0.001);
        EXPECT_TRUE(tools::chain::isFailedField(chainRowField(rows[i], 7))) << "no deformation value there";
    }
}

}  // namespace
