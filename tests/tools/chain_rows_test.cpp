// The chain tool's rows: the output and input decimals, the fields found from the first comma, the
// datum change by the 3-parameter shift against PROJ, the grid by hand, the round trip, the points a
// projection refuses and the rows that failed in the first step, in both directions.
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/readers.h"
#include "support/scripted_platform.h"
#include "tools/chain/chain_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tools::chain::ChainDirection;
using tools::chain::chainRowField;
using tools::chain::chainStep1Row;
using tools::chain::chainStep2Row;
using tools::chain::OutDecimals;

const std::string name16 = "P1              ";
const std::string failed = "          -9999.";

void zone9()
{
    core::fillEllipsoids();
    core::zoneOriginLat = 360000;
    core::zoneOriginLon = 1395000;
}

void emptyGrid()
{
    core::parCount = 0;
    core::rebuildParIndex();
}

// One constant shift (seconds of arc) over 35.5 to 36.2 N, 139.5 to 140.2 E.
void fillGrid(float dB, float dL)
{
    constexpr double cellLat = 30.0 / 3600, cellLon = 45.0 / 3600;
    int32_t n = 0;
    for (int i = 0; i <= 84; ++i)
        for (int j = 0; j <= 56; ++j) {
            ++n;
            core::parMesh[n] = core::LatLon2MeshCode(35.5 + i * cellLat + 1e-9, 139.5 + j * cellLon + 1e-9).mesh;
            core::parDB[n] = dB;
            core::parDL[n] = dL;
        }
    core::parCount = n;
    core::rebuildParIndex();
}

double num(std::string_view field) { return rt::strictNumber(field); }

TEST(ChainDecimals, OutputAndInputRoundingHalfAwayFromZero)
{
    struct Case {
        double v;
        OutDecimals d;
        const char* want;
    } const cases[] = {
        {100.00049, OutDecimals::Eight, "100.00049000"},
        {100.00049, OutDecimals::Four, "100.0005"},
        {100.00049, OutDecimals::FourThenThree, "100.001"},  // twice rounded, not 100.000
        {-100.00049, OutDecimals::FourThenThree, "-100.001"},
        {-37572.43045, OutDecimals::Four, "-37572.4305"},
        {0.00044, OutDecimals::FourThenThree, "0.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::chain::outValueText(c.v, c.d), c.want) << c.v;
    struct In {
        double v;
        int16_t code;
        const char* want;
    } const ins[] = {{100.0005, 1, "100.001"}, {100.005, 0, "100.01"}, {-2.00005, 2, "-2.0001"}, {1.5, 3, "1.50000000"}};
    for (const In& c : ins) EXPECT_EQ(tools::chain::inValueText(c.v, c.code), c.want) << c.v;
}

TEST(ChainRowFields, FromTheFirstCommaWithEmptyNotes)
{
    // a double-byte name: 16 bytes but fewer characters, so places count from the first comma
    const std::string row = "境界杭          ,       1.0000000,       2.0000000,       3.0000000,       4.0000000,,"
                            "       5.0000000,       6.0000000,";
    struct Case {
        int k;
        const char* want;
    } const cases[] = {{2, "       1.0000000"}, {5, "       4.0000000"}, {6, ""}, {7, "       5.0000000"},
                       {8, "       6.0000000"}, {9, ""}, {1, ""}, {10, ""}};
    for (const Case& c : cases) EXPECT_EQ(chainRowField(row, c.k), c.want) << c.k;
    EXPECT_EQ(chainRowField("P1,       1.0000000", 7), "") << "a short row reaches no later field";
}

class ChainRowsTest : public ::testing::Test {
protected:
    ChainRowsTest()
    {
        zone9();
        core::batchMode = 1;
    }
    ~ChainRowsTest() override { emptyGrid(); }
    testing_support::ScriptedPlatform sp;
};

// cs2cs +proj=tmerc +lat_0=36 +lon_0=139.8333333333333 +k=0.9999 +ellps=bessel
//   +towgs84=-146.414,507.337,680.507 +to +proj=tmerc ... +ellps=GRS80 +towgs84=0,0,0 (x east, y north)
TEST_F(ChainRowsTest, OutsideTheDatumGridTheThreeParameterShiftAsPROJ)
{
    emptyGrid();
    const std::string row = chainStep1Row(ChainDirection::Forward, name16, -37928.2211, -8327.7415, 2, OutDecimals::Eight);
    EXPECT_EQ(row.substr(0, 51), name16 + ",     -37928.2211,      -8327.7415,");
    EXPECT_NEAR(num(chainRowField(row, 4)), -37572.4305, 0.001);
    EXPECT_NEAR(num(chainRowField(row, 5)), -8620.9168, 0.001);
    EXPECT_EQ(chainRowField(row, 6), "[3par]");
    EXPECT_EQ(row.size(), 16u + 4 * 17u + 7u) << row;

    // no crustal value there: the row ends in a comma
    const std::string full = chainStep2Row(ChainDirection::Forward, row, OutDecimals::Eight);
    EXPECT_EQ(full, row + "," + failed + "," + failed + ",");

    // back: the crustal step fails first, every later field is the marker, both notes empty
    const std::string inv = chainStep1Row(ChainDirection::Inverse, name16, -37572.4305, -8620.9168, 2, OutDecimals::Eight);
    EXPECT_EQ(inv, name16 + ",     -37572.4305,      -8620.9168," + failed + "," + failed + ",");
    EXPECT_EQ(chainStep2Row(ChainDirection::Inverse, inv, OutDecimals::Eight),
              inv + "," + failed + "," + failed + ",");
}

TEST_F(ChainRowsTest, InsideTheGridsTheShiftByHandAndTheRoundTrip)
{
    // 0.5" north and 0.25" east
    fillGrid(0.5f, 0.25f);
    const double x = -11000.0, y = 5000.0;
    const std::string r1 = chainStep1Row(ChainDirection::Forward, name16, x, y, 3, OutDecimals::Eight);
    EXPECT_EQ(chainRowField(r1, 6), "      ");
    // a constant shift interpolates to itself: the latitude and longitude move by exactly 0.5" and 0.25"
    const core::PointSide& s1 = core::curPoint.side[1];
    const core::PointSide& s2 = core::curPoint.side[2];
    EXPECT_NEAR((s2.latDeg - s1.latDeg) * 3600, 0.5, 1e-6);
    EXPECT_NEAR((s2.lonDeg - s1.lonDeg) * 3600, 0.25, 1e-6);
    const double lat2 = s2.latDeg, lon2 = s2.lonDeg;
    const std::string r2 = chainStep2Row(ChainDirection::Forward, r1, OutDecimals::Eight);
    // step 2 starts from the listed X2, Y2 (8 decimals: the same point to 1e-8 m)
    EXPECT_NEAR((s2.latDeg - lat2) * 3600, 0.5, 1e-5);
    EXPECT_NEAR((s2.lonDeg - lon2) * 3600, 0.25, 1e-5);
    EXPECT_EQ(chainRowField(r2, 9), "      ");
    const double x3 = num(chainRowField(r2, 7)), y3 = num(chainRowField(r2, 8));

    const std::string b1 = chainStep1Row(ChainDirection::Inverse, name16, x3, y3, 3, OutDecimals::Eight);
    const std::string b2 = chainStep2Row(ChainDirection::Inverse, b1, OutDecimals::Eight);
    EXPECT_EQ(chainRowField(b2, 9), "      ");
    EXPECT_NEAR(num(chainRowField(b2, 7)), x, 0.001);
    EXPECT_NEAR(num(chainRowField(b2, 8)), y, 0.001);
}

TEST_F(ChainRowsTest, StepTwoStartsFromTheListedRoundedValues)
{
    fillGrid(0.5f, 0.25f);
    const std::string r8 = chainStep1Row(ChainDirection::Forward, name16, -11000, 5000, 3, OutDecimals::Eight);
    const std::string r4 = chainStep1Row(ChainDirection::Forward, name16, -11000, 5000, 3, OutDecimals::Four);
    EXPECT_EQ(chainRowField(r4, 4), core::rightAligned(tools::chain::outValueText(num(chainRowField(r8, 4)), OutDecimals::Four), 16));
    // the row's own text is what step 2 reads: a changed X2 moves X3 by the same amount
    std::string moved = r4;
    const std::string x2(chainRowField(r4, 4));
    moved.replace(moved.find(x2), 16, core::rightAligned(tools::chain::outValueText(num(x2) + 1, OutDecimals::Four), 16));
    const double a = num(chainRowField(chainStep2Row(ChainDirection::Forward, r4, OutDecimals::Four), 7));
    const double b = num(chainRowField(chainStep2Row(ChainDirection::Forward, moved, OutDecimals::Four), 7));
    EXPECT_NEAR(b - a, 1.0, 0.0002);
}

// A point a projection refuses never carries the previous point's coordinates.
TEST_F(ChainRowsTest, APointTheProjectionRefusesIsMarkedNotStale)
{
    fillGrid(0.5f, 0.25f);
    for (ChainDirection dir : {ChainDirection::Forward, ChainDirection::Inverse}) {
        SCOPED_TRACE(dir == ChainDirection::Forward ? "forward" : "inverse");
        const std::string good = chainStep1Row(dir, name16, -11000, 5000, 3, OutDecimals::Eight);
        ASSERT_FALSE(tools::chain::isFailedField(chainRowField(good, 4)));
        const std::string bad = chainStep1Row(dir, name16, 9.0e7, 5000, 1, OutDecimals::Eight);
        EXPECT_EQ(bad, name16 + ",    90000000.000,        5000.000," + failed + "," + failed + ",");
        EXPECT_EQ(chainStep2Row(dir, bad, OutDecimals::Eight), bad + "," + failed + "," + failed + ",")
            << "nothing computed from the marker";
    }
}

}  // namespace
