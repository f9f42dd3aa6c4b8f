/*
 * Tests of the single-point conversions, which read and write the shared curPoint: its sides 1 and
 * 2 carry X, Y, latitude and longitude texts, degrees, bearing and scale. The fixture sets the
 * zone-9 origin, the scale factor and the decimals codes as shared globals, and it clears curPoint
 * before each test. The faked live options supply the conversion kind, route and inverse flag that
 * the side routines follow, and the plain routines ignore them. The round trip, the side and
 * decimals choices, range limits and bad input are each checked against what ends up in curPoint.
 */
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "support/fake_live_options.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using core::ConversionKind;
using core::CoordinateRoute;
using core::curPoint;

class CurrentPointTest : public ::testing::Test {
protected:
    // These globals live outside the fixture, so each test starts from the same zone and decimals.
    // blFromDeg 0 makes the conversions read the latitude and longitude texts. Tests that set it
    // to 1 feed latDeg and lonDeg instead.
    void SetUp() override
    {
        core::fillEllipsoids();
        core::zoneOriginLat = 360000;  // zone 9
        core::zoneOriginLon = 1395000;
        core::zoneScaleFactor = 0.9999;
        core::inXyDecimals = core::Places3;
        core::outXyDecimals = core::Places3;
        core::blFromDeg = 0;
        curPoint = core::CurrentPoint{};
    }
    // Fails any test that queued platform answers it never used.
    void TearDown() override { EXPECT_TRUE(platform.scriptDone()); }

    // X and Y are stored right-aligned in 16 characters, the row field width, so the round trip
    // compares padded texts.
    static void setXy(int side, const char* x, const char* y)
    {
        curPoint.side[side].x = core::rightAligned(x, 16);
        curPoint.side[side].y = core::rightAligned(y, 16);
    }

    testing_support::ScriptedPlatform platform;
    testing_support::FakeLiveOptions options;
};

// Typed X, Y to latitude/longitude and back from the full-precision degrees give the typed texts again,
// in every decimals code.
TEST_F(CurrentPointTest, ZoneNineRoundTripReproducesTheTypedTexts)
{
    struct Case {
        int16_t code;
        const char* x;
        const char* y;
    } cases[] = {{core::Places2, "-12345.68", "23456.79"},
                 {core::Places3, "-12345.678", "23456.789"},
                 {core::Places4, "98765.4321", "-123456.7891"},
                 {core::Places8, "1234.56789012", "-4321.09876543"}};
    // X, Y to latitude and longitude and back must round to inXyDecimals and give the typed text
    // again, also with eight decimals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        core::inXyDecimals = c.code;
        setXy(1, c.x, c.y);
        ASSERT_TRUE(core::calcXy2blSide(1));
        ASSERT_TRUE(core::calcBl2xySide(1));
        EXPECT_EQ(curPoint.side[1].x, core::rightAligned(c.x, 16));
        EXPECT_EQ(curPoint.side[1].y, core::rightAligned(c.y, 16));
    }
}

// X = Y = 0 is the zone origin: 36° and 139 + 50/60 = 139.8333° in degrees. The scale text is
// zoneScaleFactor 0.9999 written with eight decimals.
TEST_F(CurrentPointTest, OriginGivesTheZoneOriginTexts)
{
    setXy(1, "0.000", "0.000");
    ASSERT_TRUE(core::calcXy2blSide(1));
    const core::PointSide& s = curPoint.side[1];
    EXPECT_EQ(s.latText, "360000.00000");
    EXPECT_EQ(s.lonText, "1395000.00000");
    EXPECT_EQ(s.bearingText, "+00000.000");
    EXPECT_EQ(s.scaleText, "0.99990000");
    EXPECT_NEAR(s.latDeg, 36.0, 1e-12);
    EXPECT_NEAR(s.lonDeg, 139.0 + 50.0 / 60, 1e-12);
}

// Side 1 takes the input decimals and side 2 the output ones, and inverse swaps them. For example,
// side 2 with inverse gives (false) != true, so input, so 2 decimals.
TEST_F(CurrentPointTest, PlaneGeographicTakesTheDecimalsOfTheSideAndSwapsThemWhenInverse)
{
    options.kind = ConversionKind::PlaneGeographic;
    options.route = CoordinateRoute::BlToBlAndXy;
    core::inXyDecimals = core::Places2;
    core::outXyDecimals = core::Places4;
    for (bool inverse : {false, true}) {
        options.inverse = inverse;
        for (int16_t side : {1, 2}) {
            curPoint.side[side].latText = "353000.00000";
            curPoint.side[side].lonText = "1394000.00000";
            ASSERT_TRUE(core::calcBl2xySide(side));
            const bool input = (side == 1) != inverse;
            const size_t decimals = input ? 2 : 4;
            const std::string x = curPoint.side[side].x;
            EXPECT_EQ(x.size(), 16u);
            EXPECT_EQ(x.size() - x.find('.') - 1, decimals) << "side " << side << " inverse " << inverse;
        }
    }
}

// With only side 1's latitude and longitude set, one call for side 2 writes X on both sides, with
// 2 and 8 decimals. The two agree within 0.005, half of the coarser step.
TEST_F(CurrentPointTest, CrustalLatLonInputWritesBothSidesOnTheFirstCallOnly)
{
    options.kind = ConversionKind::CrustalCorrection;
    options.route = CoordinateRoute::BlToBlAndXy;
    core::inXyDecimals = core::Places2;
    core::outXyDecimals = core::Places8;
    curPoint.side[1].latText = "355000.00000";
    curPoint.side[1].lonText = "1394500.00000";
    ASSERT_TRUE(core::calcBl2xySide(2));
    const std::string in = curPoint.side[1].x, out = curPoint.side[2].x;
    EXPECT_EQ(in.size() - in.find('.') - 1, 2u);
    EXPECT_EQ(out.size() - out.find('.') - 1, 8u);
    EXPECT_NEAR(std::stod(in), std::stod(out), 0.005);
    EXPECT_EQ(curPoint.side[1].scaleText, curPoint.side[2].scaleText);

    // after the transform: only the output side is rewritten, from its degrees
    core::blFromDeg = 1;
    curPoint.side[2].latDeg = 35.0 + 50.0 / 60 + 1.0 / 3600;
    curPoint.side[2].lonDeg = 139.75;
    ASSERT_TRUE(core::calcBl2xySide(2));
    EXPECT_EQ(curPoint.side[1].x, in);
    EXPECT_NE(curPoint.side[2].x, out);
}

// The meridian is 178°. Latitudes and longitudes may pass ±90 and ±180 by 1e-11 but not by 2e-11,
// and a longitude more than 5° away (below 173°) is refused. A refused point returns false and
// leaves X empty.
TEST_F(CurrentPointTest, OutOfRangeLatitudeOrLongitudeWritesNothing)
{
    core::blFromDeg = 1;
    options.route = CoordinateRoute::BlToBlAndXy;
    core::zoneOriginLon = 1780000;  // a meridian near 180 degrees, so that the range is reached
    struct Case {
        double lat, lon;
        bool written;
    } cases[] = {{90.00000000001, 179, true},   {-90.00000000001, 179, true}, {90.00000000002, 179, false},
                 {36, 180.00000000001, true},  {36, 180.00000000002, false}, {36, -180.00000000002, false},
                 {36, 173.00000001, true},     {36, 172.99999999, false}};  // 5 degrees from the meridian
    for (const Case& c : cases) {
        // Clears the side so that an X left by the previous case cannot hide an empty one.
        curPoint.side[1] = core::PointSide{};
        curPoint.side[1].latDeg = c.lat;
        curPoint.side[1].lonDeg = c.lon;
        EXPECT_EQ(core::calcBl2xySide(1), c.written) << c.lat << " " << c.lon;
        EXPECT_EQ(curPoint.side[1].x.empty(), !c.written);
    }
}

// The forward route lets a non-number escape as a type mismatch. The inverse route returns false
// and leaves the side as it was, including "1e400", which is beyond double range.
TEST_F(CurrentPointTest, BadInputTakesTheErrorPaths)
{
    // forward: a text that is not a number goes to the caller as a type mismatch
    options.route = CoordinateRoute::BlToBlAndXy;
    curPoint.side[1].latText = "";
    curPoint.side[1].lonText = "1394000";
    try {
        core::calcBl2xySide(1);
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errTypeMismatch);
    }
    // inverse: silent, nothing changes
    options.route = CoordinateRoute::XyToXyAndBl;
    for (const char* bad : {"", "12a", "1e400"}) {
        curPoint.side[1] = core::PointSide{};
        curPoint.side[1].latText = "keep";
        curPoint.side[1].x = bad;
        curPoint.side[1].y = "100.000";
        EXPECT_FALSE(core::calcXy2blSide(1)) << bad;
        EXPECT_FALSE(core::calcXy2blPlain(1)) << bad;
        EXPECT_EQ(curPoint.side[1].latText, "keep");
        EXPECT_EQ(curPoint.side[1].latDeg, 0.0);
    }
    // a side other than 1 or 2
    for (int16_t side : {0, 3}) {
        try {
            core::calcXy2blSide(side);
            ADD_FAILURE();
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::errSubscript);
        }
    }
}

// None of these refusals may show a message box.
TEST_F(CurrentPointTest, FootpointBeyondThePoleIsRefusedWithoutAMessage)
{
    // refused before the footpoint iteration, which would swing there without settling
    for (const char* x : {"1000000000.000", "9999999999999999", "-15000000.000"}) {
        setXy(1, x, "0.000");
        EXPECT_FALSE(core::calcXy2blSide(1)) << x;
        EXPECT_FALSE(core::calcXy2blPlain(1)) << x;
        EXPECT_TRUE(curPoint.side[1].latText.empty());
    }
    EXPECT_TRUE(platform.boxes.empty());
}

// Even with crustal correction and inverse set, the plain routines touch only the given side. X is
// written with eight decimals and left-aligned, so "12345.67800000" is 14 characters plus two
// blanks. A latitude beyond the limit is refused and leaves X as it was.
TEST_F(CurrentPointTest, PlainRoutinesIgnoreTheOptionsAndWriteLeftAlignedEightDecimals)
{
    options.kind = ConversionKind::CrustalCorrection;
    options.inverse = true;
    curPoint.side[1].x = "12345.678";
    curPoint.side[1].y = "-2345.678";
    ASSERT_TRUE(core::calcXy2blPlain(1));
    EXPECT_TRUE(curPoint.side[2].latText.empty());
    ASSERT_TRUE(core::calcBl2xyPlain(1));
    EXPECT_EQ(curPoint.side[1].x.size(), 16u);
    EXPECT_EQ(curPoint.side[1].x.substr(14), "  ");
    EXPECT_NEAR(std::stod(curPoint.side[1].x), 12345.678, 1e-7);
    EXPECT_NEAR(std::stod(curPoint.side[1].y), -2345.678, 1e-7);

    curPoint.side[2].latDeg = 90.00000000002;
    curPoint.side[2].x = "unchanged";
    EXPECT_FALSE(core::calcBl2xyPlain(2));
    EXPECT_EQ(curPoint.side[2].x, "unchanged");
}

}  // namespace
