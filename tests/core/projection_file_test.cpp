// The projection entries of the file runs: cached constants, result texts, range check and errors.
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/projection_file.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace core;

// doCalcXy2blFile and doCalcBl2xyFile read the global zone origin, so the fixture saves it and
// restores it after each test. Origins are packed as ddmmss, so 360000 and 1395000 mean 36°00'00"
// and 139°50'00".
class ProjectionFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillEllipsoids();
        savedLat_ = zoneOriginLat;
        savedLon_ = zoneOriginLon;
        setZone(360000., 1395000.);  // zone 9
    }
    void TearDown() override
    {
        zoneOriginLat = savedLat_;
        zoneOriginLon = savedLon_;
    }
    static void setZone(double lat, double lon)
    {
        zoneOriginLat = lat;
        zoneOriginLon = lon;
    }

    struct Texts {
        std::string lat, lon, bearing, scale;
        bool operator==(const Texts&) const = default;
    };
    // Snapshots all four inverse result texts together, so a test can check that a refused call
    // changed none of them.
    static Texts xy2blTexts() { return {xy2blLatText, xy2blLonText, xy2blBearingText, xy2blScaleText}; }

    testing_support::ScriptedPlatform platform_;

private:
    double savedLat_ = 0, savedLon_ = 0;
};

TEST_F(ProjectionFileTest, ZoneOriginGivesItsOwnPackedTexts)
{
    double B = 0, L = 0;
    // An init argument of −1 derives the constants for the given ellipsoid and the current zone.
    // Later calls with 0 reuse them.
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, 0, 0, B, L));
    // Latitude and longitude texts are packed ddmmss with five decimals. Bearing and scale have
    // fixed widths.
    EXPECT_EQ(xy2blLatText, "360000.00000");
    EXPECT_EQ(xy2blLonText, "1395000.00000");
    EXPECT_EQ(xy2blBearingText, "+00000.000");
    EXPECT_EQ(xy2blScaleText, "0.99990000");
    // The packed origin is unpacked with a 1e-13 guard, so only the last digits differ.
    EXPECT_NEAR(B, 36.0, 1e-12);
    // 139°50' is 139 + 50/60 ≈ 139.833333 degrees.
    EXPECT_NEAR(L, 139 + 50 / 60.0, 1e-12);

    // Back again; the two conversion literals are not exact inverses, which leaves a few nanometres.
    double X = 1, Y = 1;
    ASSERT_TRUE(doCalcBl2xyFile(-1, Grs80, B, L, X, Y));
    EXPECT_NEAR(X, 0, 1e-7);
    EXPECT_NEAR(Y, 0, 1e-7);
    EXPECT_EQ(bl2xyBearingText, "+00000.000");
    EXPECT_EQ(bl2xyScaleText, "0.99990000");
}

TEST_F(ProjectionFileTest, KnownPointBothWays)
{
    // 36°30'N 140°30'E in zone 9 on GRS-80; reference values from an exact transverse Mercator.
    double X = 0, Y = 0;
    ASSERT_TRUE(doCalcBl2xyFile(-1, Grs80, 36.5, 140.5, X, Y));
    // The reference northing is measured from the equator, so the origin's own northing is
    // subtracted to give X in the zone.
    EXPECT_NEAR(X, 4040827.064891764 - 3985144.116029222, 1e-6);
    EXPECT_NEAR(Y, 59721.825378754, 1e-6);
    EXPECT_EQ(bl2xyBearingText, "-02347.617");  // -0.396560240° = -0°23'47.617"
    EXPECT_EQ(bl2xyScaleText, "0.99994393");

    double B = 0, L = 0;
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, X, Y, B, L));
    EXPECT_NEAR(B, 36.5, 1e-11);
    EXPECT_NEAR(L, 140.5, 1e-11);
    EXPECT_EQ(xy2blLatText, "363000.00000");
    EXPECT_EQ(xy2blLonText, "1403000.00000");
    EXPECT_EQ(xy2blBearingText, "-02347.617");
    EXPECT_EQ(xy2blScaleText, "0.99994393");
}

TEST_F(ProjectionFileTest, InitOnTheFirstPointGivesWhatInitOnEveryPointGives)
{
    const std::vector<std::pair<double, double>> points = {
        {36.1, 139.9}, {35.2, 138.7}, {37.3, 141.1}, {36.0, 139.83333333333334}, {34.95, 140.6}};
    for (int ell : {Bessel, Grs80}) {
        struct Result {
            double X, Y;
            std::string bearing, scale;
            double B, L;
            Texts texts;
        };
        auto run = [&](bool everyPoint) {
            std::vector<Result> results;
            bool first = true;
            for (auto [b, l] : points) {
                Result r{};
                // Only the first point derives constants in the "once" run. The "every" run
                // derives them for each point.
                const int16_t init = (first || everyPoint) ? -1 : 0;
                EXPECT_TRUE(doCalcBl2xyFile(init, static_cast<int16_t>(ell), b, l, r.X, r.Y));
                r.bearing = bl2xyBearingText;
                r.scale = bl2xyScaleText;
                EXPECT_TRUE(doCalcXy2blFile(init, static_cast<int16_t>(ell), r.X, r.Y, r.B, r.L));
                r.texts = xy2blTexts();
                results.push_back(r);
                first = false;
            }
            return results;
        };
        const std::vector<Result> once = run(false), every = run(true);
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            // Exact equality, so the cached constants must give bit-identical results to freshly
            // derived ones.
            EXPECT_EQ(once[i].X, every[i].X);
            EXPECT_EQ(once[i].Y, every[i].Y);
            EXPECT_EQ(once[i].bearing, every[i].bearing);
            EXPECT_EQ(once[i].scale, every[i].scale);
            EXPECT_EQ(once[i].B, every[i].B);
            EXPECT_EQ(once[i].L, every[i].L);
            EXPECT_EQ(once[i].texts, every[i].texts);
            EXPECT_NEAR(once[i].B, points[i].first, 1e-10);
            EXPECT_NEAR(once[i].L, points[i].second, 1e-10);
        }
    }
}

TEST_F(ProjectionFileTest, LatitudeOrLongitudeOutOfRangeReturnsFalseAndWritesNothing)
{
    double X = 0, Y = 0;
    // Just inside the bounds: converted (on meridians near 180 degrees for the longitudes).
    EXPECT_TRUE(doCalcBl2xyFile(-1, Grs80, 90.00000000001, 139.8, X, Y));
    // The zone moves to 178°W so that a longitude at −180 lies two degrees from the central
    // meridian and stays inside the series domain.
    setZone(360000., -1780000.);
    EXPECT_TRUE(doCalcBl2xyFile(-1, Grs80, 36, -180.00000000001, X, Y));
    setZone(360000., 1780000.);
    EXPECT_TRUE(doCalcBl2xyFile(-1, Grs80, -90.00000000001, 180.00000000001, X, Y));
    // Init 0 keeps the zone-178°E constants derived just before, so only the range check decides
    // the result.
    EXPECT_FALSE(doCalcBl2xyFile(0, Grs80, 36, 180.00000000002, X, Y));

    setZone(360000., 1395000.);
    ASSERT_TRUE(doCalcBl2xyFile(-1, Grs80, 36.2, 140.1, X, Y));
    const double keptX = X, keptY = Y;
    const std::string keptBearing = bl2xyBearingText, keptScale = bl2xyScaleText;
    // NaN and infinite inputs fall in the refused set with the out-of-range values. Each refusal
    // must leave X, Y and both texts as the last success wrote them.
    const double refused[][2] = {{90.0000001, 140}, {-90.0000001, 140}, {36, 180.0000001}, {36, -180.0000001},
                                 {std::nan(""), 140}, {36, std::nan("")}, {INFINITY, 140}, {36, -INFINITY}};
    for (const auto& p : refused) {
        SCOPED_TRACE(::testing::Message() << p[0] << " " << p[1]);
        EXPECT_FALSE(doCalcBl2xyFile(0, Grs80, p[0], p[1], X, Y));
        EXPECT_EQ(X, keptX);
        EXPECT_EQ(Y, keptY);
        EXPECT_EQ(bl2xyBearingText, keptBearing);
        EXPECT_EQ(bl2xyScaleText, keptScale);
    }
    EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(ProjectionFileTest, SouthernAndWesternResultsHaveTextsWithoutSign)
{
    // The packed −100000 and −1000000 mean 10°00'00" south and 100°00'00" west.
    setZone(-100000., -1000000.);  // 10°S 100°W
    double B = 0, L = 0;
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, 0, 0, B, L));
    EXPECT_NEAR(B, -10, 1e-11);
    EXPECT_NEAR(L, -100, 1e-11);
    // The texts carry no sign, so a southern or western result reads like its northern or eastern
    // mirror.
    EXPECT_EQ(xy2blLatText, "100000.00000");
    EXPECT_EQ(xy2blLonText, "1000000.00000");
    // A point 1 km south of the origin and 50 km east of its meridian.
    ASSERT_TRUE(doCalcXy2blFile(0, Grs80, -1000, 50000, B, L));
    EXPECT_LT(B, -10);
    EXPECT_EQ(xy2blLatText.find('-'), std::string::npos);
    // South of the equator and east of the meridian, true north bears east.
    EXPECT_EQ(xy2blBearingText[0], '+');
}

TEST_F(ProjectionFileTest, WithoutInitTheZoneAndEllipsoidOfTheLastInitStay)
{
    double B1, L1, B2, L2, X1, Y1, X2, Y2;
    ASSERT_TRUE(doCalcXy2blFile(-1, Bessel, 1000, 2000, B1, L1));
    ASSERT_TRUE(doCalcBl2xyFile(-1, Bessel, 36.1, 140.1, X1, Y1));
    setZone(440000., 1441500.);  // zone 13
    // With init 0 the zone-13 origin and GRS-80 are ignored, so the results must equal those
    // computed for Bessel in zone 9.
    ASSERT_TRUE(doCalcXy2blFile(0, Grs80, 1000, 2000, B2, L2));
    ASSERT_TRUE(doCalcBl2xyFile(0, Grs80, 36.1, 140.1, X2, Y2));
    EXPECT_EQ(B2, B1);
    EXPECT_EQ(L2, L1);
    EXPECT_EQ(X2, X1);
    EXPECT_EQ(Y2, Y1);
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, 1000, 2000, B2, L2));
    // A fresh init picks up zone 13, whose origin latitude is 44°, so a point 1 to 2 km off the
    // origin lies near 44°.
    EXPECT_NEAR(B2, 44, 0.1);
}

TEST_F(ProjectionFileTest, BadEllipsoidNumberIsReportedForwardAndRaisedInTheInverseInit)
{
    double X = 7, Y = 8;
    platform_.answerNext(platform::MsgResult::Ok);
    // Ellipsoid 3 is out of range. The forward entry reports it in a single OK box and returns
    // false without writing X or Y.
    EXPECT_FALSE(doCalcBl2xyFile(-1, 3, 36.1, 140.1, X, Y));
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].text, rt::errorDescription(rt::errSubscript) +
                                           "入力された緯度，経度の値に問題があると思われます。計算は行いません。 in "
                                           "doCalcBl2xyFile");
    EXPECT_EQ(platform_.boxes[0].title, appTitle);
    EXPECT_EQ(platform_.boxes[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(platform_.boxes[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(X, 7);
    EXPECT_EQ(Y, 8);
    // Out of range is decided first: no box.
    EXPECT_FALSE(doCalcBl2xyFile(0, 0, 95, 140.1, X, Y));
    EXPECT_EQ(platform_.boxes.size(), 1u);

    double B = 0, L = 0;
    try {
        // In the inverse, the same kind of bad number (0 here) surfaces as a RuntimeError with the
        // subscript code, not as a box.
        doCalcXy2blFile(-1, 0, 0, 0, B, L);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errSubscript);
    }
    // Without init the number is not read.
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, 0, 0, B, L));
    // After a valid init, init 0 never reads the ellipsoid argument, so 7 succeeds and no new box
    // appears.
    EXPECT_TRUE(doCalcXy2blFile(0, 7, 0, 0, B, L));
    EXPECT_EQ(platform_.boxes.size(), 1u);
}

TEST_F(ProjectionFileTest, AbsurdXyOverflowSilentlyAndLeaveTheTexts)
{
    double B = 1, L = 2;
    ASSERT_TRUE(doCalcXy2blFile(-1, Grs80, 100, 200, B, L));
    const Texts kept = xy2blTexts();
    // 1e12 m is finite but far past any zone, so it is refused along with overflowing, infinite
    // and NaN values, each as X and as Y.
    for (double v : {1e300, -1e300, 1e12, double(INFINITY), std::nan("")}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(doCalcXy2blFile(0, Grs80, v, 0, B, L));
        EXPECT_FALSE(doCalcXy2blFile(0, Grs80, 0, v, B, L));
        EXPECT_EQ(xy2blTexts(), kept);
    }
    EXPECT_TRUE(platform_.boxes.empty());
}

TEST_F(ProjectionFileTest, EmptyCacheWithoutInitFailsInsteadOfReturningGarbage)
{
    // A caller that forgets init on its first point, before any other run, gets no result.
    projConstCache = ProjConstCache{};
    double B = 0, L = 0, X = 0, Y = 0;
    EXPECT_FALSE(doCalcXy2blFile(0, Grs80, 100, 200, B, L));
    EXPECT_FALSE(doCalcBl2xyFile(0, Grs80, 36, 140, X, Y));
    EXPECT_TRUE(platform_.boxes.empty());
}

}  // namespace
