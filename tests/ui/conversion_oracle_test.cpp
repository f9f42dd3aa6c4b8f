// Typed datum changes against computations that owe nothing to the program: the bilinear interpolation
// worked out by hand on a grid whose values are linear in the node position (so the interpolation is
// exact), and proj's cs2cs for the 3-parameter shift and the projection on either ellipsoid.
#include "conversion_fixture.h"

#include "core/point_list_row.h"
#include "support/cs2cs.h"

#include <cmath>

using namespace ui_test;
using core::CoordinateRoute;

namespace {

// Degrees of a packed ddmmss.sssss text, read digit by digit.
double packedDegrees(const std::string& text)
{
    const double v = std::stod(text);
    const double a = std::fabs(v);
    const double d = std::floor(a / 10000), m = std::floor((a - d * 10000) / 100), sec = a - d * 10000 - m * 100;
    return (v < 0 ? -1 : 1) * (d + m / 60 + sec / 3600);
}

constexpr double arcSecond = 1.0 / 3600;

// Node values exact in single precision, of the size and slope of the datum shift.
double gridDB(int i, int j) { return 10 + 0.0625 * i - 0.03125 * j; }
double gridDL(int i, int j) { return -12 + 0.03125 * i + 0.0625 * j; }
// The same planes between the nodes: i and j are the point's position in cells from the grid's corner.
double handDB(double B, double L) { return 10 + 0.0625 * (B - 35) / cellLat - 0.03125 * (L - 139) / cellLon; }
double handDL(double B, double L) { return -12 + 0.03125 * (B - 35) / cellLat + 0.0625 * (L - 139) / cellLon; }

class ConversionOracleTest : public PointConversionTest {
protected:
    void SetUp() override
    {
        open();
        chooseFormats(1, 1, 0, 0);
        chooseKind(0);
    }
    std::vector<std::string> convert(const char* x, const char* y)
    {
        type("P", x, y);
        window->convertNewPoint();
        return core::rowValues(lastRow(), *core::rowLayoutOf(window->conversionKind(), window->coordinateRoute()));
    }
};

TEST_F(ConversionOracleTest, GridShiftAgreesWithTheInterpolationByHand)
{
    core::parHeader[1] = datumLine1;
    fillGrid(gridDB, gridDL);
    chooseRoute(CoordinateRoute::BlToBl);
    const std::pair<const char*, const char*> points[] = {
        {"354512.34567", "1393456.78901"}, {"350230.1", "1390230.1"}, {"362000.9", "1401500.9"}, {"353015", "1394522.5"}};
    for (auto [lat, lon] : points) {
        SCOPED_TRACE(lat);
        const double B = packedDegrees(lat), L = packedDegrees(lon);
        const std::vector<std::string> values = convert(lat, lon);
        // five decimals of seconds: half a unit of the last place, and a hair for the float grid values
        EXPECT_NEAR(packedDegrees(values[2]), B + handDB(B, L) * arcSecond, 0.6e-5 * arcSecond);
        EXPECT_NEAR(packedDegrees(values[3]), L + handDL(B, L) * arcSecond, 0.6e-5 * arcSecond);
        EXPECT_EQ(lastRow().back(), ' ');  // a grid move has no mark

        // and back: the two-step inverse returns to the typed point
        window->chkInv->setChecked(true);
        const std::vector<std::string> back = convert(values[2].c_str(), values[3].c_str());
        EXPECT_NEAR(packedDegrees(back[2]), B, 1e-4 * arcSecond);
        EXPECT_NEAR(packedDegrees(back[3]), L, 1e-4 * arcSecond);
        window->ToOption();
        window->chkInv->setChecked(false);
    }
}

TEST_F(ConversionOracleTest, ThreeParameterShiftAndProjectionAgreeWithCs2cs)
{
    window->opt3->setChecked(true);
    chooseRoute(CoordinateRoute::BlToBlAndXy);
    const std::pair<const char*, const char*> points[] = {
        {"360000", "1395000"}, {"354512.34567", "1393456.78901"}, {"371530.5", "1412000"}, {"343000", "1382000.25"}};

    std::vector<testing_support::Cs2csPoint> lonLat;
    for (auto [lat, lon] : points) lonLat.push_back({packedDegrees(lon), packedDegrees(lat)});
    const std::string tokyo = "+proj=longlat +ellps=bessel +towgs84=-146.414,507.337,680.507";
    const std::string zone9 = "+proj=tmerc +lat_0=36 +lon_0=139.833333333333333 +k=0.9999 +x_0=0 +y_0=0";
    const auto jgd = testing_support::cs2cs(tokyo + " +to +proj=longlat +ellps=GRS80 +towgs84=0,0,0", lonLat);
    if (!jgd) GTEST_SKIP() << "cs2cs is not installed";
    const auto xy = testing_support::cs2cs(tokyo + " +to " + zone9 + " +ellps=GRS80 +towgs84=0,0,0", lonLat, "%.6f");
    const auto tokyoXy =
        testing_support::cs2cs("+proj=longlat +ellps=bessel +to " + zone9 + " +ellps=bessel", lonLat, "%.6f");
    ASSERT_TRUE(xy && tokyoXy);
    ASSERT_EQ(jgd->size(), lonLat.size());
    ASSERT_EQ(xy->size(), lonLat.size());
    ASSERT_EQ(tokyoXy->size(), lonLat.size());

    for (size_t i = 0; i < lonLat.size(); ++i) {
        const auto [lat, lon] = points[i];
        SCOPED_TRACE(lat);
        const std::vector<std::string> v = convert(lat, lon);
        EXPECT_EQ(lastRow().substr(lastRow().size() - 5), " 3par");
        const auto [projL, projB] = (*jgd)[i];
        const auto [east, north] = (*xy)[i];
        const auto [tokyoEast, tokyoNorth] = (*tokyoXy)[i];
        // the Tokyo point's X, Y and the JGD2000 point's latitude, longitude, X and Y of the row
        EXPECT_NEAR(std::stod(v[2]), tokyoNorth, 0.0007);
        EXPECT_NEAR(std::stod(v[3]), tokyoEast, 0.0007);
        EXPECT_NEAR(packedDegrees(v[6]), projB, 1e-5 * arcSecond);
        EXPECT_NEAR(packedDegrees(v[7]), projL, 1e-5 * arcSecond);
        EXPECT_NEAR(std::stod(v[8]), north, 0.0007);
        EXPECT_NEAR(std::stod(v[9]), east, 0.0007);
    }
}

}  // namespace
