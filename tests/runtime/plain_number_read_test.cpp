// The readers take plain decimal texts of up to 15 digits on a short road: the value must be the very
// double the general decimal reader gives, and the digits beyond 15, exponents and trailing text must
// still read as before.
#include "runtime/readers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

double generalValue(const std::string& text)
{
    double v = 0;
    const char* b = text.data();
    const bool negative = !text.empty() && text[0] == '-';
    if (negative || (!text.empty() && text[0] == '+')) ++b;
    std::from_chars(b, text.data() + text.size(), v);
    return negative ? -v : v;
}

TEST(PlainNumberRead, SameDoubleAsTheGeneralReader)
{
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> magnitude(-1e6, 1e6);
    char text[64];
    for (int i = 0; i < 200000; ++i) {
        const double value = magnitude(random);
        const int decimals = i % 10;
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        const auto read = rt::tryStrictNumber(text);
        ASSERT_TRUE(read.has_value()) << text;
        const double expected = generalValue(text);
        ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << text;
        ASSERT_EQ(*read, expected) << text;
    }
}

TEST(PlainNumberRead, EdgeTexts)
{
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"-0", true, -0.0},         {"+.5", true, 0.5},
        {"5.", true, 5},            {"123456789012345", true, 123456789012345.0},
        {"0.123456789012345", true, 0.123456789012345},
        {"1234567890123456789", true, 1234567890123456789.0},  // beyond 15 digits: the general road
        {"00000000000000001.5", true, 1.5},
        {"1.5e3", true, 1500},      {"2D2", true, 200},
        {"1.2.3", false, 0},        {".", false, 0},
        {"-", false, 0},            {"12x", false, 0},
    };
    for (const Case& c : cases) {
        const auto read = rt::tryStrictNumber(c.text);
        ASSERT_EQ(read.has_value(), c.number) << c.text;
        if (!c.number) continue;
        EXPECT_EQ(*read, c.value) << c.text;
        EXPECT_EQ(std::signbit(*read), std::signbit(c.value)) << c.text;
    }
    EXPECT_EQ(rt::leadingNumber("12.5abc"), 12.5);
    EXPECT_EQ(rt::leadingNumber("3e"), 3);
}

}  // namespace
