// The measuring calculations of the coordinate geometry tool: their report blocks line for line, and the
// ST reduction against GeographicLib's exact transverse Mercator and geodesic (tests/data/st_oracle.tsv,
// made by scripts/make_st_oracle.py).
#include "tools/cogo/cogo_angles.h"
#include "tools/direction_angle.h"
#include "tools/cogo/cogo_calc_spec.h"
#include "tools/cogo/cogo_measure.h"

#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace tools::cogo;

namespace {

// The closing line of every block: one blank, then 68 hyphens.
const std::string rule = " " + std::string(68, '-');
// GRS80 and Bessel semi-major axes in metres, with the flattening given as its inverse
// (298.257...), which is the form calcStDistance and stDistance receive here.
constexpr double grsA = 6378137.0, grsF = 298.257222101;
constexpr double besselA = 6377397.155, besselF = 299.152813;

// Runs calcInverse2Points into a fresh vector. mask is the writer's first mask, the one for
// coordinates; the distance keeps the second, 0.000, as the case with 0.00000000 shows: X prints
// as 12.50000000 but the distance as 0.000.
std::vector<std::string> inverseBlock(CogoPoint a, CogoPoint b, const char* mask = "0.000")
{
    std::vector<std::string> lines;
    ResultBlockWriter out(lines, mask, "0.000");
    calcInverse2Points(out, a, b);
    return lines;
}

// Both masks are three decimals. Index 5 of the result is the angle line: heading, points A, B and
// C, distances, angle, rule.
std::vector<std::string> angleBlock(CogoPoint a, CogoPoint b, CogoPoint c)
{
    std::vector<std::string> lines;
    ResultBlockWriter out(lines, "0.000", "0.000");
    calc3(out, a, b, c);
    return lines;
}

// The datum name and the ellipsoid switch together on bessel. The origin latitude is always 36,
// whatever zone is passed, and the zone only appears as the number in the header line.
std::vector<std::string> stBlock(CogoPoint a, CogoPoint b, bool bessel = false, int zone = 9)
{
    std::vector<std::string> lines;
    ResultBlockWriter out(lines, "0.000", "0.000");
    calcStDistance(out, bessel ? "日本測地系" : "世界測地系", zone, bessel ? besselA : grsA, bessel ? besselF : grsF,
                   36, a, b);
    return lines;
}

// The angle difference in arc-seconds, across 0/360.
double secondsApart(double a, double b)
{
    // Adding 540 before fmod keeps the argument positive for any difference above -540, so d falls
    // in [-180, 180). For example, a = 359.9999 and b = 0.0001 give fmod(899.9998, 360) - 180 =
    // -0.0002, which is 0.72 seconds.
    double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::fabs(d) * 3600;
}

}  // namespace

// Six lines: heading, both points with names padded to 16, the distance (100√2 = 141.421) and the
// direction in degrees-minutes-seconds, then the rule.
TEST(CogoInverseBlock, Lines)
{
    EXPECT_EQ(inverseBlock({"A1", 0, 0}, {"B1", 100, 100}),
              (std::vector<std::string>{"【２点間の距離と方向角】",
                                        " 測点A (A1              ) X = 0.000 Y = 0.000",
                                        " 測点B (B1              ) X = 100.000 Y = 100.000",
                                        " 距  離 A～B = 141.421", " 方向角 A～B =  45-00-00", rule}));
    // Index 4 is the direction line. Going south-west, with both differences negative, gives 225.
    EXPECT_EQ(inverseBlock({"", 0, 0}, {"", -100, -100})[5 - 1], " 方向角 A～B = 225-00-00");
    // A and B coincide. The empty name is blanks across the whole field, and the long one is cut
    // to eight double-byte characters. A zero distance reads direction 0.
    const auto same = inverseBlock({"", 12.5, 7}, {"長い名前の測点ですよね", 12.5, 7}, "0.00000000");
    EXPECT_EQ(same[1], " 測点A (                ) X = 12.50000000 Y = 7.00000000");
    EXPECT_EQ(same[2], " 測点B (長い名前の測点で) X = 12.50000000 Y = 7.00000000");
    EXPECT_EQ(same[3], " 距  離 A～B = 0.000");
    EXPECT_EQ(same[4], " 方向角 A～B =   0-00-00");
}

TEST(CogoAngleBlock, Lines)
{
    // X runs north. BA points at 0 degrees and BC at 90, so the clockwise angle from BA to BC is
    // 90.
    EXPECT_EQ(angleBlock({"A", 100, 0}, {"B", 0, 0}, {"C", 0, 50}),
              (std::vector<std::string>{"【３点の角度と距離】",
                                        " 測点A (A               ) X = 100.000 Y = 0.000",
                                        " 測点B (B               ) X = 0.000 Y = 0.000",
                                        " 測点C (C               ) X = 0.000 Y = 50.000",
                                        " 距離 A～B = 100.000  B～C = 50.000", " 夾角 ABC =  90-00-00", rule}));
    // angle is the expected sixth line; each case puts a point on or off B to test the wrap.
    struct Case {
        CogoPoint a, b, c;
        const char* angle;
    } cases[] = {
        {{"", 0, 100}, {"", 0, 0}, {"", 100, 0}, " 夾角 ABC = 270-00-00"},  // not reduced to 90
        {{"", 0, 0}, {"", 0, 0}, {"", 0, 100}, " 夾角 ABC =  90-00-00"},    // A at B: tBA = 0
        {{"", 0, 100}, {"", 0, 0}, {"", 0, 0}, " 夾角 ABC = 270-00-00"},    // C at B: 360 - tBA
        {{"", 0, 0}, {"", 0, 0}, {"", 0, 0}, " 夾角 ABC =   0-00-00"},
    };
    for (const Case& c : cases) EXPECT_EQ(angleBlock(c.a, c.b, c.c)[5], c.angle);
}

TEST(CogoAngleBlock, CollinearLegsOnOneSideReadZero)
{
    // C lies on BA produced beyond A; the two directions come from different differences and tBC falls
    // a hair below tBA
    const CogoPoint a{"", 751.357, 46.414}, b{"", 762.28, 2.106}, c{"", 729.511, 135.03};
    // This proves the raw tBC - tBA is a tiny negative, so wrapping it by 360 alone would print
    // just under 360. The block must still read 0.
    ASSERT_LT(tools::gyakusan(b.x, b.y, c.x, c.y).angle, tools::gyakusan(b.x, b.y, a.x, a.y).angle);
    EXPECT_EQ(angleBlock(a, b, c)[5], " 夾角 ABC =   0-00-00");
    // direction angles keep their 360-00-00
    EXPECT_EQ(ddmmss0(360 - 0.1 / 3600).text, "360-00-00");
}

// Each call must throw rt::RuntimeError with errOverflow. Differences of 1e200 overflow when
// squared, and 1.7e308 minus -1.7e308 overflows on its own.
TEST(CogoMeasureBlocks, OverflowAppendsNothing)
{
    std::vector<std::string> lines{"kept"};
    ResultBlockWriter out(lines, "0.000", "0.000");
    const CogoPoint zero{"", 0, 0}, far{"", 1e200, -1e200}, huge{"", 1.7e308, 0}, minusHuge{"", -1.7e308, 0};
    // Returns true only for errOverflow. A call that returns normally gives false, and an
    // exception of another type escapes and fails the test.
    auto overflows = [](auto run) {
        try {
            run();
        } catch (const rt::RuntimeError& e) {
            return e.number() == rt::errOverflow;
        }
        return false;
    };
    EXPECT_TRUE(overflows([&] { calcInverse2Points(out, zero, far); }));
    EXPECT_TRUE(overflows([&] { calcInverse2Points(out, huge, minusHuge); }));
    EXPECT_TRUE(overflows([&] { calc3(out, far, zero, zero); }));
    EXPECT_TRUE(overflows([&] { calcStDistance(out, "世界測地系", 9, grsA, grsF, 36, zero, far); }));
    // All four calls share one writer. The sole "kept" line left proves no call appended part of a
    // block before throwing.
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(CogoSt, AgreesWithTheGeodesic)
{
    // Each row holds zone, ellipsoid flag (1 for Bessel, else GRS80), A and B coordinates, then
    // the geodesic distance and the forward and back directions. Empty rows and rows starting with
    // # are skipped.
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/st_oracle.tsv");
    ASSERT_TRUE(in) << "tests/data/st_oracle.tsv";
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        int zone, ell;
        double xa, ya, xb, yb, s, tab, tba;
        f >> zone >> ell >> xa >> ya >> xb >> yb >> s >> tab >> tba;
        SCOPED_TRACE(line);
        // Zone 9 takes origin latitude 36 and every other zone 44.
        const double lat0 = zone == 9 ? 36 : 44;
        const StResult st = ell == 1 ? stDistance(besselA, besselF, lat0, xa, ya, xb, yb)
                                     : stDistance(grsA, grsF, lat0, xa, ya, xb, yb);
        // Tolerances are 1 mm in distance and 0.002 arc-seconds in direction.
        EXPECT_NEAR(st.distance, s, 0.001);
        EXPECT_LT(secondsApart(st.directionAB, tab), 0.002);
        EXPECT_LT(secondsApart(st.directionBA, tba), 0.002);
        ++count;
    }
    // The count makes an empty or cut-short file fail rather than pass vacuously.
    EXPECT_EQ(count, 48);
}

TEST(CogoSt, BlockAndEdgeCases)
{
    // A zero-length Bessel case in zone 13: directions print to thousandths of a second, and the
    // back direction is the forward one plus 180.
    EXPECT_EQ(stBlock({"A", 0, 0}, {"B", 0, 0}, true, 13),
              (std::vector<std::string>{"【距離と方向角の計算(ＳＴ計算)】", "  (日本測地系  13 系)",
                                        " 測点A (A               ) X = 0.000 Y = 0.000",
                                        " 測点B (B               ) X = 0.000 Y = 0.000", " 点間距離 A～B = 0.000",
                                        " 方 向 角 A～B =   0-00-00.000   B～A = 180-00-00.000", rule}));
    // on the central meridian: k = m0 and no correction
    const StResult onMeridian = stDistance(grsA, grsF, 36, 0, 0, 3000, 0);
    // Grid 3000 divided by the scale 0.9999 gives 3000.30003...; compared to double precision.
    EXPECT_DOUBLE_EQ(onMeridian.distance, 3000 / 0.9999);
    EXPECT_EQ(onMeridian.directionAB, 0);
    EXPECT_EQ(onMeridian.directionBA, 180);
    // Due grid south swaps the pair: 180 forward, 0 back.
    EXPECT_EQ(stBlock({"", 0, 0}, {"", -3000, 0})[5], " 方 向 角 A～B = 180-00-00.000   B～A =   0-00-00.000");
    // due north west of the meridian: just below 360, and the back direction just above 180
    const auto west = stBlock({"", 0, -50000}, {"", 5000, -50000});
    EXPECT_TRUE(west[5].starts_with(" 方 向 角 A～B = 359-59-59.")) << west[5];
    EXPECT_NE(west[5].find("B～A = 180-00-00."), std::string::npos) << west[5];
    // The mirror of the west case: just above 0 forward, just below 180 back.
    const auto east = stBlock({"", 0, 50000}, {"", 5000, 50000});
    EXPECT_TRUE(east[5].starts_with(" 方 向 角 A～B =   0-00-00.")) << east[5];
    EXPECT_NE(east[5].find("B～A = 179-59-59."), std::string::npos) << east[5];
    // The zone number prints without padding, one blank narrower than zone 13.
    EXPECT_EQ(stBlock({"", 0, 0}, {"", 0, 0}, false, 9)[1], "  (世界測地系  9 系)");
}

TEST(CogoSt, ZoneOriginLatitudeFromTheZoneEntry)
{
    // The second field is the origin latitude with degrees, minutes and seconds run together, and
    // the whole degrees come back: 330000. gives 33, 200000. gives 20. An empty entry gives 0.
    EXPECT_EQ(zoneOriginLatitude(" 1  330000.  1293000."), 33);
    EXPECT_EQ(zoneOriginLatitude(" 9  360000.  1395000."), 36);
    EXPECT_EQ(zoneOriginLatitude("18  200000.  1360000."), 20);
    EXPECT_EQ(zoneOriginLatitude(""), 0);
}

TEST(CogoCalcSpec, RowsOfTheCalculations)
{
    // the picking targets per calculation and row (rows from 0), as the list clicks move the focus
    const std::array<int, 4> next[cogoCalcCount] = {
        {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}, {1, 2, 3, 0},
        {1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}, {1, 2, 3, 0},
    };
    for (int i = 0; i < cogoCalcCount; ++i)
        for (int r = 0; r < 4; ++r) {
            const CogoCalcSpec& spec = cogoCalcSpec(i);
            if (spec.nameBoxEnabled(r)) {
                EXPECT_EQ(spec.focusAfterPick(r), next[i][static_cast<size_t>(r)]) << i << " row " << r;
            }
        }
    // Rows 1 and 3 hold radii, so only rows 0 and 2 take coordinates, and two points come out.
    const CogoCalcSpec& circles = cogoCalcSpec(9);
    EXPECT_EQ(circles.labels, (std::array<std::string_view, 4>{"測点 Ａ", "半径", "測点 Ｂ", "半径"}));
    EXPECT_TRUE(circles.coordBoxesEnabled(2));
    EXPECT_FALSE(circles.coordBoxesEnabled(1));
    EXPECT_FALSE(circles.coordBoxesEnabled(3));
    EXPECT_EQ(circles.pointsProduced, 2);
    const CogoCalcSpec& twoDirections = cogoCalcSpec(6);
    // The vector comparison checks the kinds, indices and their order.
    EXPECT_EQ(twoDirections.required,
              (std::vector<CogoBox>{{CogoBox::Coord, 0}, {CogoBox::Coord, 1}, {CogoBox::Name, 1},
                                    {CogoBox::Coord, 4}, {CogoBox::Coord, 5}, {CogoBox::Name, 3}}));
    EXPECT_FALSE(cogoCalcSpec(4).trapped);
    EXPECT_TRUE(cogoCalcSpec(0).datumEnabled);
    EXPECT_FALSE(cogoCalcSpec(2).outputDigitsEnabled);
    EXPECT_FALSE(cogoCalcSpec(8).nameBoxEnabled(3));
}
