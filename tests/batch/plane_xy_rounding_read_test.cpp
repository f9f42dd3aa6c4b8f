// The rounded X or Y is the very double that reading its written text gives, for every decimals code,
// over coordinates of both signs, half-way cases, values that round to zero and magnitudes beyond what
// a double holds to the last place.
#include "batch/plane_engine.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(PlaneXyRounding, ValueIsTheReadingOfItsText)
{
    std::vector<double> values = {0.0, -0.0, -0.0001, 0.0049, 0.005, -0.005, 2.675, 1234.5,
                                  -45678.1235, 99999999.995, 123456789012.345678, 9007199254.7409921, 1e20, -3e17};
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-400000, 400000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(coordinate(random));
        values.push_back(std::round(coordinate(random) * 1e4) / 1e4 + 0.00005);  // a half at the fourth place
    }
    for (int16_t code = 0; code < 4; ++code) {
        const batch::PlaneXyRounding rounding(code);
        std::string text;
        for (const double v : values) {
            const double rounded = rounding.round(v, text);
            double read = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
            ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
            ASSERT_EQ(rounded, read) << code << " " << text;
            ASSERT_EQ(std::signbit(rounded), text[0] == '-') << code << " " << text;
        }
    }
}

}  // namespace
