// The old Hokkaido systems' projection: PROJ's exact transverse Mercator (tests/data/hokkaido_oracle.tsv,
// made by scripts/make_hokkaido_oracle.py), the worked points of the systems, the unit 間, and the
// results that must leave the current point alone.
#include "tools/hokkaido/hokkaido_projection.h"

#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tools::hokkaido;
using core::curPoint;

class HokkaidoProjectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::batchMode = 0;
        kenUnit = 0;
        selectHokkaidoOrigin(6);
        curPoint = core::CurrentPoint{};
    }
    void TearDown() override { EXPECT_TRUE(platform.scriptDone()); }

    // Old X, Y texts to latitude and longitude with the false origin of the unit.
    bool toLatLon(const std::string& x, const std::string& y)
    {
        return hokkaidoXy2bl(core::Bessel, {x, y, defaultXo(kenUnit), defaultYo(kenUnit)});
    }
    bool toOld(double lat, double lon)
    {
        curPoint.side[1].latDeg = lat;
        curPoint.side[1].lonDeg = lon;
        return doCalcBl2xy(core::Bessel, defaultXo(kenUnit), defaultYo(kenUnit));
    }
    static double num(const std::string& s) { return std::stod(s); }

    testing_support::ScriptedPlatform platform;
};

TEST_F(HokkaidoProjectionTest, AgreesWithProjWithin150Km)
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/hokkaido_oracle.tsv");
    ASSERT_TRUE(in) << "tests/data/hokkaido_oracle.tsv";
    std::string line;
    int n = 0;
    double worstDeg = 0, worstXy = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        int index;
        double X, Y, B, L;
        f >> index >> X >> Y >> B >> L;
        selectHokkaidoOrigin(index);
        std::ostringstream xs, ys;
        xs.precision(15);
        ys.precision(15);
        xs << X;
        ys << Y;
        ASSERT_TRUE(toLatLon(xs.str(), ys.str())) << line;
        worstDeg = std::max({worstDeg, std::fabs(curPoint.side[1].latDeg - B), std::fabs(curPoint.side[1].lonDeg - L)});
        ASSERT_TRUE(toOld(B, L)) << line;
        worstXy = std::max({worstXy, std::fabs(num(curPoint.side[1].x) - X), std::fabs(num(curPoint.side[1].y) - Y)});
        ++n;
    }
    EXPECT_EQ(n, 354);
    EXPECT_LT(worstDeg, 1e-8);
    EXPECT_LT(worstXy, 1e-3);
}

TEST_F(HokkaidoProjectionTest, WorkedPointsInMetresAndKen)
{
    struct Case {
        int system;
        int16_t unit;
        const char* x;
        const char* y;
        const char* latText;
        const char* lonText;
    } cases[] = {
        // the false origin is the system's origin
        {6, 0, "454545.455", "181818.182", "450000.00000", "1421517.20850"},
        {8, 1, "250000", "100000", "450000.00000", "1441506.80000"},
        // 50 km north and 30 km east of the origin, in metres and in 間 (PROJ: 45°26′57.49645″, 142°38′17.95264″)
        {6, 0, "504545.455", "211818.182", "452657.49645", "1423817.95264"},
        {6, 1, "277500", "116500", "452657.49645", "1423817.95264"},
        {6, 0, "374545.455", "141818.182", "441644.07386", "1414513.14682"},
        {9, 0, "504545.455", "211818.182", "452657.49645", "1423807.54414"},
        // on the central meridian
        {7, 0, "304545.455", "181818.182", "433859.78978", "1401517.20850"},
    };
    for (const Case& c : cases) {
        selectHokkaidoOrigin(c.system);
        kenUnit = c.unit;
        ASSERT_TRUE(toLatLon(c.x, c.y)) << c.x;
        EXPECT_EQ(curPoint.side[1].latText, c.latText) << c.system << " " << c.x;
        EXPECT_EQ(curPoint.side[1].lonText, c.lonText) << c.system << " " << c.x;
        // and back to the typed coordinates in the same unit
        ASSERT_TRUE(doCalcBl2xy(core::Bessel, defaultXo(c.unit), defaultYo(c.unit)));
        EXPECT_NEAR(num(curPoint.side[1].x), num(c.x), 1e-3);
        EXPECT_NEAR(num(curPoint.side[1].y), num(c.y), 1e-3);
        EXPECT_EQ(curPoint.side[1].x.size(), 16u);
    }
}

TEST_F(HokkaidoProjectionTest, FileRunTakesTheReducedCoordinates)
{
    // a file run hands over metres from the origin; the boxes are not read
    core::batchMode = 1;
    hokkaidoBatchX = 50000;
    hokkaidoBatchY = 30000;
    ASSERT_TRUE(hokkaidoXy2bl(core::Bessel, {"junk", "", "junk", ""}));
    EXPECT_EQ(curPoint.side[1].latText, "452657.49645");
    EXPECT_EQ(curPoint.side[1].lonText, "1423817.95264");
}

TEST_F(HokkaidoProjectionTest, RefusedPointsLeaveTheCurrentPointAlone)
{
    curPoint.side[1] = {"prev x", "prev y", "prev lat", "prev lon", "", "", 44.5, 142.5};
    const core::PointSide before = curPoint.side[1];
    auto unchanged = [&] {
        const core::PointSide& s = curPoint.side[1];
        return s.x == before.x && s.y == before.y && s.latText == before.latText && s.lonText == before.lonText &&
               s.latDeg == before.latDeg && s.lonDeg == before.lonDeg;
    };

    // a false origin that is no number: the inverse says nothing
    EXPECT_FALSE(hokkaidoXy2bl(core::Bessel, {"454545.455", "181818.182", "45x", "181818.182"}));
    EXPECT_TRUE(unchanged());
    EXPECT_FALSE(hokkaidoXy2bl(core::Bessel, {"454545.455", "181818.182", "454545.455", ""}));
    EXPECT_TRUE(unchanged());
    // absurd coordinates lie outside the series' domain
    EXPECT_FALSE(toLatLon("454545.455", "90000000"));
    EXPECT_FALSE(toLatLon("99999999999", "181818.182"));
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(platform.boxes.empty());

    // the forward: out of range and far from the meridian silently
    curPoint.side[1].latDeg = 90.00000000002;
    EXPECT_FALSE(doCalcBl2xy(core::Bessel, "454545.455", "181818.182"));
    curPoint.side[1].latDeg = 44.5;
    curPoint.side[1].lonDeg = 10;
    EXPECT_FALSE(doCalcBl2xy(core::Bessel, "454545.455", "181818.182"));
    curPoint.side[1].lonDeg = 142.5;
    EXPECT_TRUE(platform.boxes.empty());
    // a false origin that is no number, with its message
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_FALSE(doCalcBl2xy(core::Bessel, "abc", "181818.182"));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_NE(platform.boxes[0].text.find("入力された緯度，経度の値に問題があると思われます。計算は行いません。 in doCalcBl2xy"),
              std::string::npos);
    EXPECT_EQ(platform.boxes[0].title, "Tolv TOOL 4");
    EXPECT_EQ(curPoint.side[1].x, before.x);
    EXPECT_EQ(curPoint.side[1].y, before.y);
}

TEST_F(HokkaidoProjectionTest, SystemsAndDefaults)
{
    EXPECT_STREQ(oldSystem(6).caption, "道庁座標 中部原点");
    EXPECT_STREQ(oldSystem(10).caption, "旧道庁座標 西部原点");
    EXPECT_STREQ(oldSystem(8).period, "第2期(大正7年～昭和4年)");
    EXPECT_EQ(oldSystem(42).index, 6);
    // the metre defaults are the 間 ones divided by 0.55, to the millimetre
    EXPECT_NEAR(std::stod(defaultXo(0)), std::stod(defaultXo(1)) / kenPerMetre, 5e-4);
    EXPECT_NEAR(std::stod(defaultYo(0)), std::stod(defaultYo(1)) / kenPerMetre, 5e-4);
}

}  // namespace
