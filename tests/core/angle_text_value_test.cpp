// The values of the packed latitude/longitude and bearing texts, worked out without writing them, must
// be the very doubles that reading the written texts gives: at whole degrees and minutes, just below a
// 60-second carry (into the minutes, and on into the degrees), with seconds far below the last place,
// for both signs, and up to the largest degrees the 16-bit splitter holds.
#include "core/angles.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

double textValue(const std::string& text)
{
    double value = 0;
    if (!rt::exactDecimalValue(text, value)) {
        const char* begin = text.data() + (text[0] == '+');
        std::from_chars(begin, text.data() + text.size(), value);
    }
    return value;
}

TEST(AngleTextValue, SameDoubleAsTheWrittenTextReadBack)
{
    std::vector<double> cases = {0.0,
                                 -0.0,
                                 35.5,
                                 -35.5,
                                 139.75,
                                 35 + 59.9999999 / 3600,
                                 35 + 59 / 60.0 + 59.999996 / 3600,
                                 -(35 + 59 / 60.0 + 59.999996 / 3600),
                                 35 + 59 / 60.0 + 59.9995 / 3600,  // the bearing's three places carry here
                                 1e-9,
                                 -1e-9,
                                 2e-7 / 3600,
                                 4e-6 / 3600,
                                 36.000000001,
                                 32766.99999999999,
                                 0.5 / 3600};
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> angle(-180, 180);
    for (int i = 0; i < 20000; ++i) cases.push_back(angle(random));
    for (const double degrees : cases) {
        if (const std::optional<double> value = core::latLonTextValue(degrees)) {
            ASSERT_EQ(*value, textValue(core::latLonText(degrees))) << degrees;
        }
        if (const std::optional<double> value = core::bearingTextValue(degrees)) {
            const std::string text = core::bearingText(degrees);
            ASSERT_EQ(*value, textValue(text)) << degrees;
            ASSERT_EQ(std::signbit(*value), text[0] == '-') << degrees;
        }
    }
    // whole degrees and minutes, the commonest values, need no text
    for (const double degrees : {35.0, 35.5, -2.25, 0.0}) {
        EXPECT_TRUE(core::latLonTextValue(degrees).has_value()) << degrees;
        EXPECT_TRUE(core::bearingTextValue(degrees).has_value()) << degrees;
    }
}

TEST(AngleTextValue, OverflowRaisesAsTheTextDoes)
{
    for (const double degrees : {32767.99999999999, 40000.0}) {
        EXPECT_THROW(core::latLonText(degrees), rt::RuntimeError) << degrees;
        EXPECT_THROW((void)core::latLonTextValue(degrees), rt::RuntimeError) << degrees;
        EXPECT_THROW((void)core::bearingTextValue(degrees), rt::RuntimeError) << degrees;
    }
}

}  // namespace
