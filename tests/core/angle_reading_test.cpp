// Latitude and longitude texts of files read in the four input notations: signs kept, DashedDms read
// part by part, texts that are not wholly numbers and degrees beyond the 16-bit routines refused; and the
// same values against GeographicLib's GeoConvert (tests/data/angle_oracle.tsv, made by
// scripts/make_angle_oracle.py).
#include "core/angles.h"
#include "core/point_input.h"
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr double skip = NAN;  // the line is skipped

struct Case {
    const char* text;
    double packed;  // NaN: no value
};

void expectReadings(int16_t format, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> p = core::readPackedAngle(c.text, format);
        if (std::isnan(c.packed)) {
            EXPECT_FALSE(p.has_value()) << *p;
        } else {
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(*p, c.packed);
        }
    }
}

TEST(AngleReadingTest, PackedDms)
{
    expectReadings(core::PackedDms, {
        {"353929.5", 353929.5},
        {"-353929.5", -353929.5},  // the sign is kept
        {"  1395000  ", 1395000},  // blanks around a number
        {"1.5e3", 1500},
        {"", skip},
        {"   ", skip},
        {"1,000", skip},
        {"&H1F", skip},
        {"0x1F", skip},
        {"\x82\x50\x82\x51", skip},  // full-width digits "１２" in CP932
        {"nan", skip},
        {"inf", skip},
        {"353929.5x", skip},
        {"35 3929", skip},
        {"327679999.9", 327679999.9},  // 32767 whole degrees: the largest the routines hold
        {"-327679999.9", -327679999.9},
        {"327680000", skip},  // unpackDdmmss would overflow
        {"1e300", skip},
        {"1e999", skip},
    });
}

TEST(AngleReadingTest, DotDms)
{
    expectReadings(core::DotDms, {
        {"35.39295", 353929.5},
        {"-35.39295", -353929.5},
        {"35.39295123456", 353929.51235},  // rounded to five decimals of seconds: the rest is lost
        {"139.5", 1395000},
        {"32767.9999", 327679999},
        {"32768", skip},
        {"1e300", skip},
        {"35.39.29", skip},
    });
}

TEST(AngleReadingTest, DecimalDeg)
{
    expectReadings(core::DecimalDeg, {
        {"35.5", 353000},
        {"-35.5", -353000},              // the sign is kept
        {"35.9999999999", 360000},       // 60 seconds carry into the minutes and the degrees
        {"-0.0000000001", 0},            // a zero is never negative
        {"139.833333333333", 1395000},
        {"32767.5", 327673000},
        {"32767.99999999999", skip},     // the carry makes 32768 degrees
        {"32768", skip},
        {"-40000", skip},
        {"1e400", skip},
        {"nan", skip},
        {"35.5°", skip},
    });
}

TEST(AngleReadingTest, DashedDmsPartByPart)
{
    expectReadings(core::DashedDms, {
        {"35-39-29.5", 353929.5},   // as before
        {"35-9-29", 350929},        // was 3°59'29"
        {"35-5-9", 350509},
        {"-35-9-29", -350929},      // the minus is kept
        {" 35-39-29. ", 353929},
        {"0-0-0.5", 0.5},
        {"-0-0-0", 0},
        {"139-009-05", 1390905},    // leading zeros: still below 60
        {"35-60-00", skip},         // minutes and seconds must be below 60
        {"35-30-60", skip},
        {"35-30-59.99999", 353059.99999},
        {"35-100-00", skip},
        {"35-39-2x", skip},
        // other shapes keep their rule: every "-" removed, a leading "-" the sign
        {"353929.5", 353929.5},
        {"-353929.5", -353929.5},
        {"35-3929", 353929},
        {"-+353929", skip},
        {"35--39-29", 353929},
        {"", skip},
        {"-", skip},
        {"32767-59-59.9", 327675959.9},
        {"32768-00-00", skip},
        {"99999999999999999999-00-00", skip},
    });
}

TEST(AngleReadingTest, DashedPartsKeepTheDigitsOfTwoDigitTexts)
{
    // read from the joined digits, a two-digit text gives the very double its digits give
    for (const char* text : {"35-39-29.12345", "139-59-59.99999", "0-00-00.00001", "45-01-07.3"}) {
        std::string digits;
        for (const char* p = text; *p; ++p)
            if (*p != '-') digits += *p;
        const core::DashedReading r = core::readDashedParts(text);
        EXPECT_EQ(r.shape, core::DashedShape::Parts) << text;
        EXPECT_EQ(r.packed, std::strtod(digits.c_str(), nullptr)) << text;
    }
    EXPECT_EQ(core::readDashedParts("35-39").shape, core::DashedShape::Other);
    EXPECT_EQ(core::readDashedParts("35-39-29-1").shape, core::DashedShape::Other);
    EXPECT_EQ(core::readDashedParts("35-39-.5").shape, core::DashedShape::Other);
    EXPECT_EQ(core::readDashedParts("35-61-00").shape, core::DashedShape::OutOfRange);
}

TEST(AngleReadingTest, AgreesWithGeoConvert)
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/angle_oracle.tsv");
    ASSERT_TRUE(in) << "tests/data/angle_oracle.tsv";
    const std::pair<const char*, int16_t> notations[] = {
        {"PackedDms", core::PackedDms}, {"DotDms", core::DotDms},
        {"DecimalDeg", core::DecimalDeg}, {"DashedDms", core::DashedDms}};
    std::string line;
    int rows = 0, ties = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string notation, text, packedText, degreesText, nearTie;
        std::getline(fields, notation, '\t');
        std::getline(fields, text, '\t');
        std::getline(fields, packedText, '\t');
        std::getline(fields, degreesText, '\t');
        std::getline(fields, nearTie, '\t');
        int16_t format = -1;
        for (auto [name, f] : notations)
            if (notation == name) format = f;
        ASSERT_GE(format, 0) << line;
        SCOPED_TRACE(line);

        const std::optional<double> p = core::readPackedAngle(text, format);
        ASSERT_TRUE(p.has_value());
        const double expected = std::strtod(packedText.c_str(), nullptr);
        if (nearTie == "1") {
            // the fifth decimal of a near tie is decided by the 1e-11 of the splitter
            EXPECT_LE(std::fabs(std::round((*p - expected) * 1e5)), 1);
            ++ties;
        } else {
            EXPECT_EQ(*p, expected);
        }
        // degrees within the rounding of the fifth decimal of seconds (DecimalDeg), else to 1e-12
        const double tolerance = format == core::DecimalDeg ? 1.5e-9 : 1e-12;
        EXPECT_NEAR(core::unpackDdmmss(*p), std::strtod(degreesText.c_str(), nullptr), tolerance);
        ++rows;
    }
    EXPECT_GT(rows, 300);
    EXPECT_GT(ties, 0);
}

TEST(AngleReadingTest, TypedBoxAndFileAgreeOnDashedDms)
{
    for (const char* text : {"35-9-29", "-35-9-29", "35-39-29.5", "0-5-9", "139-50-00", "353929"}) {
        const double typed = std::strtod(core::typedAngle(text, core::DashedDms).packed.c_str(), nullptr);
        const std::optional<double> read = core::readPackedAngle(text, core::DashedDms);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(typed, *read) << text;
    }
}

}  // namespace
