// The number masks against a plain reference of their rule: the value's 15-significant-digit decimal
// form (as printf writes it), rounded half away from zero to the mask's places. The masks take short
// cuts for whole numbers and for the magnitudes of coordinates, angles and scale factors; this test
// keeps those cuts honest over many values, ties and magnitudes included.
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct PlainMask {
    const char* mask;
    int minInt, minDec, maxDec;
    bool point;
};

// The reference: 15 significant digits by printf, then rounding of that digit string.
std::string reference(double value, const PlainMask& m)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    const bool zero = value == 0;
    // scaled digit string: value * 10^maxDec, rounded half away from zero on the 15 digits
    std::string scaled;
    if (!zero) {
        const int keep = exponent + 1 + m.maxDec;
        if (keep >= 15) {
            scaled = digits + std::string(static_cast<size_t>(keep - 15), '0');
        } else if (keep > 0) {
            scaled = digits.substr(0, static_cast<size_t>(keep));
            if (digits[static_cast<size_t>(keep)] >= '5') {
                int i = keep - 1;
                while (i >= 0 && scaled[static_cast<size_t>(i)] == '9') scaled[static_cast<size_t>(i--)] = '0';
                if (i >= 0)
                    ++scaled[static_cast<size_t>(i)];
                else
                    scaled.insert(scaled.begin(), '1');
            }
        } else if (keep == 0 && digits[0] >= '5') {
            scaled = "1";
        }
    }
    if (static_cast<int>(scaled.size()) < m.maxDec + 1)
        scaled.insert(0, static_cast<size_t>(m.maxDec + 1) - scaled.size(), '0');
    std::string intPart = scaled.substr(0, scaled.size() - static_cast<size_t>(m.maxDec));
    std::string frac = scaled.substr(scaled.size() - static_cast<size_t>(m.maxDec));
    intPart.erase(0, intPart.find_first_not_of('0') == std::string::npos ? intPart.size()
                                                                           : intPart.find_first_not_of('0'));
    while (static_cast<int>(intPart.size()) < m.minInt) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(frac.size()) > m.minDec && frac.back() == '0') frac.pop_back();
    std::string out = (std::signbit(value) && value != 0) ? "-" : "";
    out += intPart;
    if (m.point) out += "." + frac;
    return out;
}

TEST(NumberMaskReference, ShortCutsWriteWhatTheRuleWrites)
{
    const PlainMask masks[] = {
        {"0.00000000", 1, 8, 8, true}, {"00.00000", 2, 5, 5, true}, {"00.000", 2, 3, 3, true},
        {"##0", 1, 0, 0, false},       {"00", 2, 0, 0, false},       {"#####0.000", 1, 3, 3, true},
        {"#####0.00000000", 1, 8, 8, true}, {"#.##", 0, 0, 2, true}, {"0.", 1, 0, 0, true},
        {"00.###", 2, 0, 3, true},     {"#", 0, 0, 0, false},        {"0", 1, 0, 0, false},
    };
    std::vector<rt::NumberMask> kept;
    for (const PlainMask& m : masks) kept.emplace_back(m.mask);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    auto check = [&](double v) {
        for (size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(kept[i].format(v), reference(v, masks[i])) << std::hexfloat << v << " with " << masks[i].mask;
    };
    for (int i = 0; i < 10000; ++i) {
        const double r = unit(rng);
        check(r * 60);                                            // seconds
        check(0.9996 + r * 0.0008);                               // scale factors
        check((r - 0.5) * 600000);                                // coordinates
        check(std::ldexp(r, static_cast<int>(rng() % 100) - 50));  // every magnitude the cut covers and beyond
        check(std::round(r * 1e6) / 1e3);                         // decimal half-way cases
        check(std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 64)));  // binary ties
        check(std::floor(r * 1e6));                               // whole numbers
    }
    for (double v : {0.0, -0.0, 59.999995, 59.9995, 0.99999999995, 999999999999999.5, 123456789012344.5, 1e-5,
                     9.999999999999999e-6, 1e15, 5e-324, 1e300, -2.5, 0.5, 1.5})
        check(v);
}

// The rounded integer a plain mask gives without writing must be the number its text's digits make,
// and a value it cannot vouch for (negative, or beyond the integer road) must be left to the text.
TEST(NumberMaskReference, RoundedScaledIsTheNumberOfTheWrittenDigits)
{
    const char* masks[] = {"00.00000", "00.000", "0.00000000", "##0", "0.000"};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    auto check = [&](double v) {
        for (const char* text : masks) {
            const rt::NumberMask mask(text);
            uint64_t scaled = 0;
            if (!mask.roundedScaled(v, scaled)) {
                EXPECT_FALSE(v >= 0 && v < 1e-3 && v * 1e8 < 0.25) << v << " with " << text;
                continue;
            }
            ASSERT_GE(v, 0) << text;
            std::string digits;
            for (const char c : mask.format(v))
                if (c != '.') digits += c;
            ASSERT_EQ(std::to_string(scaled), std::to_string(std::stoull(digits))) << std::hexfloat << v << " with " << text;
        }
    };
    for (int i = 0; i < 5000; ++i) {
        const double r = unit(rng);
        check(r * 60);
        check(std::ldexp(r, static_cast<int>(rng() % 60) - 40));
        check(std::round(r * 1e6) / 1e3);
    }
    for (double v : {0.0, -0.0, 59.999995, 59.9999949999, 3.6e-8, 2.4e-6, 2.6e-6, 5e-6, 9.9e-6, 1e-5, 1e15, 1e19})
        check(v);
    uint64_t scaled = 0;
    for (double v : {-1.0, -3.6e-8, std::nan("")}) EXPECT_FALSE(rt::NumberMask("00.00000").roundedScaled(v, scaled)) << v;
    EXPECT_FALSE(rt::NumberMask("#,##0.00").roundedScaled(1.5, scaled));
}

}  // namespace
