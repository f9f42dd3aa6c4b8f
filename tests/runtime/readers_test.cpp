/*
 * Checks the runtime's number readers against expected values. leadingNumber reads whatever number
 * a text begins with, while strictNumber accepts only a whole numeric text and otherwise throws
 * rt::RuntimeError with errTypeMismatch. The integer conversions round half to even, and values
 * out of range throw errOverflow.
 */
#include "runtime/errors.h"
#include "runtime/readers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LeadCase {
    const char* text;
    double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberTheTextBeginsWith)
{
    EXPECT_DOUBLE_EQ(rt::leadingNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Blanks and tabs between digits are skipped ("1 234.5" gives 1234.5, "1\t2" gives 12), and
// reading stops at the first other character ("12abc3" gives 12). "&HFFFF" gives -1, not 65535,
// and full-width digits give 0.
INSTANTIATE_TEST_SUITE_P(
    Boxes, LeadingNumberTest,
    ::testing::Values(LeadCase{"", 0}, LeadCase{"abc", 0}, LeadCase{"12.5", 12.5}, LeadCase{"  -7.25m", -7.25},
                      LeadCase{"1 234.5", 1234.5}, LeadCase{"1\t2", 12}, LeadCase{"12abc3", 12},
                      LeadCase{".5", 0.5}, LeadCase{"5.", 5}, LeadCase{"-", 0}, LeadCase{"+3", 3},
                      LeadCase{"1e3", 1000}, LeadCase{"1D2", 100}, LeadCase{"2e", 2}, LeadCase{"1.2.3", 1.2},
                      LeadCase{"&H1F", 31}, LeadCase{"&HFFFF", -1}, LeadCase{"&O17", 15},
                      LeadCase{"35-30-12.5", 35}, LeadCase{"１２", 0}));

TEST(LeadingNumber, TooLargeIsAnOverflow)
{
    try {
        rt::leadingNumber("1e400");
        // Reached only if no exception was thrown.
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errOverflow);
    }
    // An exponent too small underflows to 0 instead of raising an error.
    EXPECT_EQ(rt::leadingNumber("1e-400"), 0.0);
}

TEST(StrictNumber, AcceptsBlanksAroundAWholeNumber)
{
    EXPECT_DOUBLE_EQ(rt::strictNumber("  -12345.678 "), -12345.678);
    EXPECT_DOUBLE_EQ(rt::strictNumber("\t1.5E+2"), 150);
    EXPECT_DOUBLE_EQ(rt::strictNumber(".25"), 0.25);
    EXPECT_DOUBLE_EQ(rt::strictNumber("+7"), 7);
}

TEST(StrictNumber, AnythingElseIsATypeMismatch)
{
    // isNumeric must reject the same texts, so the two share one rule.
    for (const char* text : {"", "   ", "abc", "12a", "1 2", "--1", ".", "1e", "1,234", "&H10", "nan", "inf"}) {
        try {
            rt::strictNumber(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::errTypeMismatch) << text;
        }
        EXPECT_FALSE(rt::isNumeric(text)) << text;
    }
}

TEST(StrictNumber, TooLargeIsAnOverflow)
{
    try {
        rt::strictNumber("9e999");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errOverflow);
    }
}

TEST(IntegerConversions, RoundHalfToEvenAndOverflowOutsideTheType)
{
    // Half to even: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    EXPECT_EQ(rt::toInt16(2.5), 2);
    EXPECT_EQ(rt::toInt16(3.5), 4);
    EXPECT_EQ(rt::toInt16(-2.5), -2);
    EXPECT_EQ(rt::toInt16(32767.4), 32767);
    EXPECT_EQ(rt::toInt32(2147483647.0), 2147483647);
    // 32767.5 rounds to 32768, one past the Int16 range, so it overflows where 32767.4 does not.
    for (double v : {32767.5, -32768.6, 1e10, static_cast<double>(NAN)}) {
        try {
            rt::toInt16(v);
            ADD_FAILURE() << v;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::errOverflow);
        }
    }
    // intPart floors (-2.5 gives -3), while fixPart truncates toward zero (-2.5 gives -2).
    EXPECT_EQ(rt::intPart(-2.5), -3);
    EXPECT_EQ(rt::fixPart(-2.5), -2);
    EXPECT_EQ(rt::intPart(2.999), 2);
}

}  // namespace
