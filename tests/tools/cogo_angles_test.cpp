// The coordinate geometry tool's inverse and angle texts, by the cases a surveyor checks by hand.
#include "tools/cogo/cogo_angles.h"
#include "tools/cogo/cogo_kernels.h"
#include "tools/direction_angle.h"

#include <gtest/gtest.h>

#include <cmath>


using namespace tools::cogo;

TEST(CogoAngleText, DirectionsOfTheQuadrants)
{
    // the inverse's degrees lie a hair above the round values; the texts stay round
    struct Case {
        double x2, y2;
        const char* text;
    } cases[] = {
        {100, 100, "45-00-00"}, {0, 100, "90-00-00"},   {-100, 0, "180-00-00"}, {0, -100, "270-00-00"},
        {100, -100, "315-00-00"}, {0, 0, "0-00-00"},
        // 3-4-5 triangles in the four quadrants
        {3, 4, "53-07-48"}, {-3, 4, "126-52-12"}, {-3, -4, "233-07-48"}, {3, -4, "306-52-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << ", " << c.y2);
        EXPECT_EQ(ddmmss0(tools::gyakusan(0, 0, c.x2, c.y2).angle).text, c.text);
    }
}

TEST(CogoAngleText, WholeSecondsAndThousandths)
{
    const double minute = 1.0 / 60, second = 1.0 / 3600;
    struct Case {
        double angle;
        const char* whole;
        const char* thousandths;
    } cases[] = {
        {45.5, "45-30-00", "45-30-00.000"},
        {-45.5, "45-30-00", "45-30-00.000"},
        {0, "0-00-00", "0-00-00.000"},
        {123 + 45 * minute + 30 * second, "123-45-30", "123-45-30.000"},
        // seconds round to 60 and carry into the minutes, and on into the degrees
        {12 + 7 * minute - 0.4 * second, "12-07-00", "12-06-59.600"},
        {360 - 0.4 * second, "360-00-00", "359-59-59.600"},
        {29 + 59 * minute + 59.9996 * second, "30-00-00", "30-00-00.000"},
        // between 59.5 and 60 seconds: only the whole-second text carries
        {10 + 5 * minute + 59.7 * second, "10-06-00", "10-05-59.700"},
        {10 + 5 * minute + 59.9994 * second, "10-06-00", "10-05-59.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(ddmmss0(c.angle).text, c.whole);
        EXPECT_EQ(ddmmss3(c.angle).text, c.thousandths);
    }
    EXPECT_EQ(ddmmss0(360 - 0.4 * second).degrees, 360);
}

TEST(CogoPackedAngle, DegreesAndTheRestLeftBehind)
{
    struct Case {
        double packed;
        double degrees;
        double rest;
    } cases[] = {
        {1234530, 123 + 45.0 / 60 + 30.0 / 3600, 4530},
        {900000, 90, 0},
        {1234530.5, 123 + 45.0 / 60 + 30.5 / 3600, 4530.5},
        {5, 5.0 / 3600, 5},
        // the floor takes a negative value one degree further down
        {-453000, -46 + 70.0 / 60, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        const PackedDegrees p = ddd(c.packed);
        EXPECT_DOUBLE_EQ(p.degrees, c.degrees);
        EXPECT_DOUBLE_EQ(p.rest, c.rest);
    }
}

TEST(CogoPackedAngle, TypedAnglesKeepTheirMinutesThroughTheBoxRounding)
{
    // A typed dddmmss goes through ddd.mmss and back; a whole-second angle must come back whole, or the
    // floors in ddd take a minute (or a degree) less and read 100 seconds in its place.
    struct Case {
        double typed;
        double packed;
        double degrees;
    } cases[] = {
        {5700, 5700, 57.0 / 60},                           // 0°57'00"
        {20100, 20100, 2 + 1.0 / 60},                      // 2°01'00"
        {1130000, 1130000, 113},                           // 113°00'00"
        {1234530.4, 1234530, 123 + 45.0 / 60 + 30.0 / 3600},
        {1234559.6, 1234560, 123 + 46.0 / 60},             // half a second up: 60 seconds, one minute
        {-5700, -5700, 360 - 57.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const double packed = roundedPackedAngle(c.typed);
        EXPECT_EQ(packed, c.packed);
        EXPECT_NEAR(packedAngleDegrees(packed), c.degrees, 1e-12);
    }
    // every whole-second angle of the circle reads back as typed
    int wrong = 0;
    for (int d = 0; d < 360; ++d)
        for (int m = 0; m < 60; ++m)
            for (int s = 0; s < 60; s += 7) {
                const double degrees = packedAngleDegrees(roundedPackedAngle(d * 10000.0 + m * 100 + s));
                if (std::fabs(degrees - (d + m / 60.0 + s / 3600.0)) > 1e-9) ++wrong;
            }
    EXPECT_EQ(wrong, 0);
}
