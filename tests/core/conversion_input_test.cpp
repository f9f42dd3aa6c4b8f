// What the single-point conversions make of typed values: X and Y with the input decimals, latitude and
// longitude from each notation to the packed text (with the sign kept) and back to the user's notation,
// and the serial number of a point name.
#include "core/angles.h"
#include "core/point_input.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "support/error_number.h"

#include <gtest/gtest.h>

namespace {

using testing_support::errorNumberOf;

TEST(PointInputTest, XyWithTheInputDecimals)
{
    struct Case {
        const char* box;
        int16_t code;
        const char* text;
    };
    const Case cases[] = {
        {"1234.5", core::Places3, "1234.500"},   {"-12345.6789", core::Places2, "-12345.68"},
        {"12/5", core::Places3, "12.000"},       {"", core::Places4, "0.0000"},
        {" 1 2.5 ", core::Places2, "12.50"},     {"0.123456789", core::Places8, "0.12345679"},
        {"-1234567.123456789", core::Places8, "-1234567.12345679"},  // 17 characters: the row cuts it
        {"12.5", 7, "12.5"},                     // no such code: the box stays as typed
    };
    for (const Case& c : cases) EXPECT_EQ(core::typedXyText(c.box, c.code), c.text) << c.box;
}

TEST(PointInputTest, AnglesToPackedAndKeptTexts)
{
    struct Case {
        const char* box;
        int16_t format;
        const char* packed;
        const char* kept;
    };
    const Case cases[] = {
        {"353015", core::PackedDms, "353015.00000", "353015.00000"},
        {"-353015.5", core::PackedDms, "-353015.50000", "-353015.50000"},
        {"35.3015", core::DotDms, "353015.00000", "35.301500000"},
        {"-35.3015", core::DotDms, "-353015.00000", "-35.301500000"},
        {"35.5", core::DecimalDeg, "353000.00000", "35.500000000000"},
        {"35.999999999", core::DecimalDeg, "360000.00000", "35.999999999000"},  // 60 seconds carried
        {"139.833333333333", core::DecimalDeg, "1395000.00000", "139.833333333333"},
        {"-35.5", core::DecimalDeg, "-353000.00000", "-35.500000000000"},
        {"-0.5", core::DecimalDeg, "-03000.00000", "-0.500000000000"},
        {"35-30-15", core::DashedDms, "353015.00000", "35-30-15.00000"},
        {"35-30-00.5", core::DashedDms, "353000.50000", "35-30-00.50000"},
        {"139-50-00", core::DashedDms, "1395000.00000", "139-50-00.00000"},
        {"-35-30-15", core::DashedDms, "-353015.00000", "-35-30-15.00000"},
        {" -35-30-15", core::DashedDms, "-353015.00000", "-35-30-15.00000"},
        {"0-30-00", core::DashedDms, "3000.00000", "0-30-00.00000"},
        {"35-5-9", core::DashedDms, "350509.00000", "35-05-09.00000"},  // part by part, as a file reads it
        {"0-5-9", core::DashedDms, "509.00000", "0-05-09.00000"},
        {"35309", core::DashedDms, "35309.00000", "3-53-09.00000"},  // another shape: the number as typed
        {"-0-30-00", core::DashedDms, "-3000.00000", "-0-30-00.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const core::TypedAngle a = core::typedAngle(c.box, c.format);
        EXPECT_EQ(a.packed, c.packed);
        EXPECT_EQ(a.kept, c.kept);
        // the kept text, typed again, gives the same packed text (a row read back and corrected)
        EXPECT_EQ(core::typedAngle(a.kept, c.format).packed, a.packed);
    }
}

TEST(PointInputTest, NegativeAnglesReachTheCoreWithTheirSign)
{
    for (auto [box, format] : {std::pair{"-35.5", core::DecimalDeg}, std::pair{"-35-30-00", core::DashedDms},
                               std::pair{"-35.30", core::DotDms}, std::pair{"-353000", core::PackedDms}}) {
        const double degrees = core::unpackDdmmss(rt::strictNumber(core::typedAngle(box, format).packed));
        EXPECT_NEAR(degrees, -35.5, 1e-12) << box;
    }
}

TEST(PointInputTest, AnglesThatCannotBeRead)
{
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("35.5x", core::DecimalDeg); }), rt::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("", core::DecimalDeg); }), rt::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("5-9", core::DashedDms); }), 5);  // 509.00000: too short to cut
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("35-60-00", core::DashedDms); }), rt::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("35-30-60", core::DashedDms); }), rt::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("40000", core::DecimalDeg); }), rt::errOverflow);
    EXPECT_EQ(errorNumberOf([] { core::typedAngle("35x", core::PackedDms); }), 0);  // the leading number
}

TEST(PointInputTest, SerialNumbers)
{
    EXPECT_EQ(core::serialNumberOf("12.5"), 12);  // halves to even
    EXPECT_EQ(core::serialNumberOf("13.5"), 14);
    EXPECT_EQ(core::serialNumberOf("12/5"), 12);
    EXPECT_EQ(core::serialNumberOf("No.3"), 0);
    EXPECT_EQ(core::serialNumberOf(""), 0);
    EXPECT_EQ(core::serialNumberOf("-7"), -7);
    EXPECT_EQ(core::serialNumberOf("2147483646"), 2147483646);
    EXPECT_EQ(errorNumberOf([] { core::serialNumberOf("2147483647"); }), rt::errOverflow);  // no next number
    EXPECT_EQ(errorNumberOf([] { core::serialNumberOf("1e10"); }), rt::errOverflow);
}

}  // namespace
