// exactDecimalValue must give, bit for bit, the double std::from_chars reads from the same text, for the
// texts the masks write (every magnitude, 0 to 8 decimals, both signs, up to 15 digits), and refuse what
// it does not read whole.
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

namespace {

TEST(ExactDecimalValue, TheDoubleADecimalReaderGivesForEveryMaskText)
{
    const char* const masks[] = {"0", "0.00", "0.000", "0.0000", "0.00000", "0.00000000", "00.00000", "00.000"};
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> exponent(-9, 10);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        for (const char* mask : masks) {
            const std::string text = rt::formatNumber(i % 2 ? -magnitude : magnitude, mask);
            double expected = 0;
            std::from_chars(text.data(), text.data() + text.size(), expected);
            double value = 0;
            const size_t digits = text.size() - (text.find('.') != std::string::npos) - (text[0] == '-');
            ASSERT_EQ(rt::exactDecimalValue(text, value), digits <= 15) << text;
            if (digits > 15) continue;
            ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100000);
    double value = 0;
    for (const char* text : {"", "-", ".", "1e5", "1.2.3", " 1", "1,5", "1234567890123456"})
        EXPECT_FALSE(rt::exactDecimalValue(text, value)) << text;
    ASSERT_TRUE(rt::exactDecimalValue("-0.00", value));
    EXPECT_TRUE(std::signbit(value));
}

}  // namespace
