// Packed angles, degree splitting with the 60-second carry, and the path and width helpers.
#include "core/angles.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace core;

// Runs f and returns the number of the rt::RuntimeError it throws, or 0 when it returns normally.
// Any other exception passes through.
template <typename F>
int errorNumberOf(F f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Expected results of the six-output unpackDdmmss. Seconds are compared only within 1e-6, because
// the unpacking leaves a small residue.
struct UnpackCase {
    double packed;
    double degrees;
    int sign, d, m;
    double secondsAbout;
};

// Each case checks the degrees, sign, whole degrees, minutes and seconds, and that the
// one-argument form gives the same degrees. A zero gives a sign of 0, not +1.
TEST(UnpackDdmmss, PackedAnglesToDegrees)
{
    const UnpackCase cases[] = {
        {353000., 35.5, 1, 35, 30, 0},
        {-1395000., -(139 + 50 / 60.), -1, 139, 50, 0},
        {0., 0., 0, 0, 0, 0},
        {356000., 36.0, 1, 35, 60, 0},  // minutes are not checked against 60
        {353012.5, 35 + 30 / 60. + 12.5 / 3600, 1, 35, 30, 12.5},
        {1395959.99999, 139 + 59 / 60. + 59.99999 / 3600, 1, 139, 59, 59.99999},
        {327670059.5, 32767 + 59.5 / 3600, 1, 32767, 0, 59.5},
    };
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.packed);
        // The outputs start at impossible values, so an output that is never written makes the
        // checks fail.
        double degrees = -1, s = -1;
        int16_t sign = 9, d = -1, m = -1;
        unpackDdmmss(c.packed, degrees, sign, d, m, s);
        // The 1e-13 added against a whole minute falling short leaves a residue in the last digits.
        EXPECT_NEAR(degrees, c.degrees, 1e-11 * std::max(1.0, std::fabs(c.degrees)));
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_NEAR(s, c.secondsAbout, 1e-6);
        // The one-argument overload must return exactly the degrees of the full form.
        EXPECT_EQ(unpackDdmmss(c.packed), degrees);
    }
    // The residue itself: 353000. comes out a hair above 35.5 and the seconds about 1e-9.
    double degrees, s;
    int16_t sign, d, m;
    unpackDdmmss(353000., degrees, sign, d, m, s);
    EXPECT_GT(s, 0);
    EXPECT_LT(s, 1e-8);
    EXPECT_NEAR(degrees, 35.5, 1e-12);
}

TEST(UnpackDdmmss, DegreesBeyondSixteenBitsOverflow)
{
    // 327680000 packs 32768 degrees, one past the int16 range, so it raises errOverflow; so do
    // -1e300 and NaN.
    EXPECT_EQ(errorNumberOf([] { unpackDdmmss(327680000.); }), rt::errOverflow);
    EXPECT_EQ(errorNumberOf([] { unpackDdmmss(-1e300); }), rt::errOverflow);
    EXPECT_EQ(errorNumberOf([] { unpackDdmmss(std::nan("")); }), rt::errOverflow);
    // Here the degrees are 32767, the int16 maximum, so nothing is raised even though the minutes
    // and seconds read as 99.
    EXPECT_EQ(errorNumberOf([] { unpackDdmmss(327679999.); }), 0);
}

// A split case: threeDecimals selects splitDegToDms3, and sign is the expected sign text.
struct SplitCase {
    double degrees;
    bool threeDecimals;
    int d, m;
    double s;
    const char* sign;
};

TEST(SplitDegToDms, SplitsWithTheSecondsCarry)
{
    // The carry follows the rounding of the shown seconds. 35.999999999° leaves 59.9999964", which
    // is 60.00000 at five places, so the seconds become 0, the minutes 60 become 0, and the
    // degrees become 36. With 35.99999999° the seconds, 59.999964", stay below. Negative zero
    // gives "+".
    const SplitCase cases[] = {
        {35.5, false, 35, 30, 3.6e-8, "+"},
        {-139.8333333333333, false, 139, 50, 0, "-"},
        {35.999999999, false, 36, 0, 0, "+"},  // 59.9999964" shows as 60.00000: carries twice
        {35.99999999, false, 35, 59, 59.999964, "+"},
        {35.9999999, true, 36, 0, 0, "+"},  // 59.99964" shows as 60.000
        {35.9999999, false, 35, 59, 59.99964, "+"},
        {-0.0, false, 0, 0, 3.6e-8, "+"},
        {0.5 / 3600, true, 0, 0, 0.5, "+"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << (c.threeDecimals ? " (3)" : " (5)"));
        // Preset to impossible values so an output the split leaves alone is caught.
        int16_t d = -1, m = -1;
        double s = -1;
        std::string sign;
        if (c.threeDecimals)
            splitDegToDms3(c.degrees, d, m, s, sign);
        else
            splitDegToDms(c.degrees, d, m, s, sign);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_EQ(sign, c.sign);
    }
}

TEST(SplitDegToDms, DegreesBeyondSixteenBitsOverflowAlsoThroughTheCarry)
{
    int16_t d, m;
    double s;
    std::string sign;
    // 40000 degrees is beyond int16, and NaN also raises errOverflow; 32767.5 fits.
    EXPECT_EQ(errorNumberOf([&] { splitDegToDms(40000, d, m, s, sign); }), rt::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { splitDegToDms(std::nan(""), d, m, s, sign); }), rt::errOverflow);
    EXPECT_EQ(errorNumberOf([&] { splitDegToDms(32767.5, d, m, s, sign); }), 0);
    // 32767°59'59.99999..." carries into a 32768th degree.
    EXPECT_EQ(errorNumberOf([&] { splitDegToDms(32767.99999999999, d, m, s, sign); }), rt::errOverflow);
}

TEST(AngleTexts, PackedTextsOfLatitudeLongitudeAndBearing)
{
    // A latitude/longitude text has no sign and five decimals of seconds, e.g. 35°39'29.1572"
    // gives "353929.15720". A negative value loses its sign, as -0.5 shows.
    EXPECT_EQ(latLonText(35 + 39 / 60. + 29.1572 / 3600), "353929.15720");
    EXPECT_EQ(latLonText(139 + 50 / 60.), "1395000.00000");
    EXPECT_EQ(latLonText(139 + 44 / 60. + 28.8759 / 3600), "1394428.87590");
    EXPECT_EQ(latLonText(-0.5), "03000.00000");  // no sign
    EXPECT_EQ(latLonText(35 + 59 / 60. + 59.999999 / 3600), "360000.00000");
    // A bearing text always has a sign and three decimals. Negative zero gives "+", and 59.9996"
    // rounds to 60.000, which carries to 2°00'00".
    EXPECT_EQ(bearingText(-(12 / 60. + 34.5678 / 3600)), "-01234.568");
    EXPECT_EQ(bearingText(0.0), "+00000.000");
    EXPECT_EQ(bearingText(-0.0), "+00000.000");
    EXPECT_EQ(bearingText(1 + 59 / 60. + 59.9996 / 3600), "+20000.000");
    std::string row = "x";
    // The append forms add the same texts with no separator between them.
    appendLatLonText(row, 36);
    appendBearingText(row, 0.25);
    EXPECT_EQ(row, "x360000.00000+01500.000");
}

// The packed value of decimal degrees is the packed text read back, with the degrees' sign: over the
// carry, small and large degrees, negative values and a spread of ordinary latitudes and longitudes.
TEST(PackedFromDegrees, IsThePackedTextReadBack)
{
    // Carry edges, values near zero, large degrees and negatives, followed by 20000 random values
    // from a seeded generator, so runs repeat.
    std::vector<double> values = {0.0,  -0.0,  0.5,   -0.5,  35 + 59 / 60. + 59.999999 / 3600,
                                  1e-9, -1e-9, 90.0,  180.0, 139 + 44 / 60. + 28.8759 / 3600,
                                  999.99999999, 32766.5, -32766.9999999, 59.9999999999 / 3600};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-200.0, 200.0);
    for (int i = 0; i < 20000; ++i) values.push_back(any(rng));
    for (const double degrees : values) {
        const std::optional<double> packed = packedFromDegrees(degrees);
        ASSERT_TRUE(packed) << degrees;
        // Expected value: the latLonText read back as a number, negated for negative degrees
        // unless it is zero. -1e-9 therefore expects +0.
        const double magnitude = rt::strictNumber(latLonText(degrees));
        const double expected = degrees < 0 && magnitude != 0 ? -magnitude : magnitude;
        ASSERT_EQ(*packed, expected) << std::setprecision(17) << degrees;
        // ASSERT_EQ treats +0 and -0 as equal, so the sign bit is compared separately.
        ASSERT_EQ(std::signbit(*packed), std::signbit(expected)) << degrees;
    }
    // Out-of-range and NaN degrees give nullopt rather than an error.
    EXPECT_FALSE(packedFromDegrees(40000.0));
    EXPECT_FALSE(packedFromDegrees(std::nan("")));
}

// Both '\' and '/' count as separators whatever the platform, and the name is whatever follows the
// last one. A trailing separator therefore gives "".
TEST(PathHelpers, FileNameAndExtension)
{
    struct Case {
        const char* path;
        const char* name;
    } names[] = {
        {"C:\\data\\TKY2JGD.par", "TKY2JGD.par"}, {"/home/user/data/TKY2JGD.par", "TKY2JGD.par"},
        {"TKY2JGD.par", "TKY2JGD.par"},          {"", ""},
        {"\\", "\\"},                             {"C:\\data\\", ""},
        {"/srv/old\\mixed/a.txt", "a.txt"},       {"D:/work\\temp", "temp"},
    };
    for (const Case& c : names) EXPECT_EQ(extractFileName(c.path), c.name) << c.path;

    struct Case2 {
        const char* name;
        const char* stem;
    } stems[] = {{"a.b.txt", "a.b"}, {"TKY2JGD", "TKY2JGD"}, {".par", ""}, {"x.", "x"}, {"", ""},
                 // the search does not stop at a separator: pass file names
                 {"C:\\v1.0\\name", "C:\\v1"}};
    // stripExtension cuts at the last dot. A leading dot gives "" and a trailing dot is dropped.
    for (const Case2& c : stems) EXPECT_EQ(stripExtension(c.name), c.stem) << c.name;
}

// The width is counted in CP932 bytes: full-width characters take 2 and half-width katakana take
// 1. A character that would cross the width is dropped and blanks fill the rest. For example,
// "aあb" at width 2 gives "a ".
TEST(PadToByteWidth, PadsAndCutsInShiftJisBytes)
{
    struct Case {
        const char* text;
        long width;
        const char* expected;
    } cases[] = {
        {"ABCD", 16, "ABCD            "},
        {"ABCDEFGHIJKLMNOPQRS", 16, "ABCDEFGHIJKLMNOP"},
        {"あいうえおかきくけ", 16, "あいうえおかきく"},  // nine full-width characters, 18 bytes
        {"あいうえおかきくけ", 15, "あいうえおかき "},   // the cut would split the eighth
        {"ｱｲｳｴｵ", 3, "ｱｲｳ"},                           // half-width katakana are one byte
        {"aあb", 2, "a "},
        {"aあb", 3, "aあ"},
        {"点1", 6, "点1   "},
        {"", 3, "   "},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string r = padToByteWidth(c.text, c.width);
        EXPECT_EQ(r, c.expected) << c.text << " / " << c.width;
        // Every result, once converted to CP932, must be exactly width bytes.
        EXPECT_EQ(static_cast<long>(rt::utf8ToCp932(r).size()), c.width) << c.text << " / " << c.width;
    }
}

TEST(PadToByteWidth, CharacterWithoutShiftJisFormCountsAsTheQuestionMarkItIsWrittenAs)
{
    // The emoji has no CP932 form, so it counts as the one byte '?' that replaces it, in the
    // returned text too, as the second check shows.
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    EXPECT_EQ(rt::utf8ToCp932(padToByteWidth(emoji + "ab", 5)), "?ab  ");
    EXPECT_EQ(padToByteWidth(emoji + "abc", 2), "?a");
}

TEST(PadToByteWidth, NegativeWidthIsAnInvalidCall)
{
    // A negative width raises runtime error number 5 instead of returning a text.
    EXPECT_EQ(errorNumberOf([] { padToByteWidth("abc", -1); }), 5);
}

}  // namespace
