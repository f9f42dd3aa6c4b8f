/*
 * Tests number formatting: rt::formatNumber with masks of 0 and # digit places, a decimal point,
 * comma grouping and quoted or escaped literals, the reusable rt::NumberMask, and the general
 * texts numberText and strText. Half-way values round away from zero on the value's 15-digit
 * decimal form, so 2.675 gives 2.68 even though its double lies just below. A non-finite value
 * raises the overflow runtime error.
 */
#include "runtime/errors.h"
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MaskCase {
    double value;
    const char* mask;
    const char* expected;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, FormatsAsTheProgramWrites)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(rt::formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
}

// Each case pairs a value and a mask with the exact text; 59.999996 with five decimals carries
// into the integer part to give 60.00000, and a lone # with zero gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTest,
    ::testing::Values(
        // half-way values decided on the 15-digit decimal form, away from zero
        MaskCase{2.675, "0.00", "2.68"}, MaskCase{-2.675, "0.00", "-2.68"}, MaskCase{1.005, "0.00", "1.01"},
        MaskCase{0.125, "0.00", "0.13"}, MaskCase{2.5, "0", "3"}, MaskCase{-2.5, "0", "-3"},
        MaskCase{1234.56785, "0.0000", "1234.5679"}, MaskCase{0.0005, "0.000", "0.001"},
        // "0" always a digit, "#" only when significant
        MaskCase{5, "00", "05"}, MaskCase{5, "##0", "5"}, MaskCase{0, "#0", "0"}, MaskCase{0.4, "#0", "0"},
        MaskCase{12.5, "#####0.00000000", "12.50000000"}, MaskCase{-0.5, "#####0.00000000", "-0.50000000"},
        MaskCase{3.14159, "00.00000", "03.14159"}, MaskCase{59.999996, "00.00000", "60.00000"},
        MaskCase{123456789.4, "###0.0000", "123456789.4000"}, MaskCase{0.00004, "0.0000", "0.0000"},
        MaskCase{1.5, "#.##", "1.5"}, MaskCase{2, "#.##", "2."}, MaskCase{0, "#", ""},
        // grouping
        MaskCase{11534336, "###,###,###", "11,534,336"}, MaskCase{999, "###,###,###", "999"},
        MaskCase{1000, "###,###,###", "1,000"}, MaskCase{-1234567, "#,##0", "-1,234,567"},
        // large and small magnitudes
        MaskCase{-146.414, "0.000", "-146.414"}, MaskCase{1e20, "0", "100000000000000000000"},
        MaskCase{1e-20, "0.00000000", "0.00000000"}, MaskCase{0.99999999999, "0.000", "1.000"},
        MaskCase{-9999, "0.", "-9999."},
        // literals pass through
        MaskCase{3.5, "0.0\"m\"", "3.5m"}, MaskCase{7, "\\(0\\)", "(7)"}));

TEST(NumberMask, NegativeRoundingToZeroKeepsTheSign)
{
    // the sign belongs to the value: a negative number that rounds to zero is written "-0.000"
    EXPECT_EQ(rt::formatNumber(-0.0004, "0.000"), "-0.000");
    // Negative zero itself prints without a sign, unlike a small negative value that rounds to
    // zero.
    EXPECT_EQ(rt::formatNumber(-0.0, "0.000"), "0.000");
}

TEST(NumberMask, NonFiniteValueIsAnOverflow)
{
    try {
        rt::formatNumber(INFINITY, "0.0");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errOverflow);
    }
}

TEST(NumberMask, KeptMaskGivesTheSameTextsAsAOneOffFormat)
{
    rt::NumberMask mask("#####0.00000000");
    std::string s = "x";
    // appendTo adds to what the string already holds rather than replacing it, and -0.000000005
    // rounds away from zero up to the eighth decimal.
    mask.appendTo(s, 139.83333333333334);
    EXPECT_EQ(s, "x139.83333333");
    EXPECT_EQ(mask.format(-0.000000005), "-0.00000001");
}

struct TextCase {
    double value;
    const char* expected;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, ShortestFormWithFifteenDigits)
{
    EXPECT_EQ(rt::numberText(GetParam().value), GetParam().expected);
}

// Values keep at most 15 significant digits; below 0.0001, or at 1E+15 and above, the text
// switches to an E form with a signed two-digit exponent, as 1E-05 and 1.23456789012346E+15 show.
INSTANTIATE_TEST_SUITE_P(
    General, NumberTextTest,
    ::testing::Values(TextCase{0, "0"}, TextCase{12, "12"}, TextCase{-3.5, "-3.5"}, TextCase{0.1 + 0.2, "0.3"},
                      TextCase{35.658333333333331, "35.6583333333333"}, TextCase{1.0 / 3, "0.333333333333333"},
                      TextCase{0.0001, "0.0001"}, TextCase{0.00001, "1E-05"}, TextCase{1.5e-7, "1.5E-07"},
                      TextCase{123456789012345, "123456789012345"}, TextCase{1e15, "1E+15"},
                      TextCase{1234567890123456, "1.23456789012346E+15"}, TextCase{100, "100"},
                      TextCase{-9999, "-9999"}));

TEST(NumberText, StrTextLeadsNonNegativeValuesWithABlank)
{
    // strText puts a blank where a minus would stand, so every non-negative value, zero included,
    // gets one leading space.
    EXPECT_EQ(rt::strText(35.301234567), " 35.301234567");
    EXPECT_EQ(rt::strText(-1), "-1");
    EXPECT_EQ(rt::strText(0), " 0");
}

}  // namespace
