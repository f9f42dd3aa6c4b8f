// The area table worked by hand, its widths, the direction-angle text, and the double area against the
// exact shoelace sum in integers.
#include "tools/area/area_table.h"

#include "runtime/sjis.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using tools::area::AreaColumnSet;
using tools::area::AreaPoint;
using tools::area::buildAreaTableLines;

const std::string rule81(81, '-'), rule92(92, '-'), rule103(103, '-');
const std::string sumIndent(50, ' ');

// The value of a sum line, without the blanks that right-align it.
std::string sumValue(const std::string& line)
{
    const size_t at = line.find("= ");
    return at == std::string::npos ? line : line.substr(line.find_first_not_of(' ', at + 1));
}

// The square of four points, 3 decimals, in the three column sets: every line.
TEST(AreaTable, SquareInEveryColumnSet)
{
    const std::vector<AreaPoint> square = {{"P1", 100, 100}, {"P2", 100, 110}, {"P3", 110, 110}, {"P4", 110, 100}};
    // name 16, X 12, Y 12, difference 15, product 22
    const std::string base[] = {
        "P1              " " " "     100.000" " " "     100.000" " " "        -10.000" " " "         -1000.0000000",
        "P2              " " " "     100.000" " " "     110.000" " " "         10.000" " " "          1100.0000000",
        "P3              " " " "     110.000" " " "     110.000" " " "         10.000" " " "          1100.0000000",
        "P4              " " " "     110.000" " " "     100.000" " " "        -10.000" " " "         -1000.0000000",
    };
    const std::string angles[] = {"  90-00-00", "   0-00-00", " 270-00-00", " 180-00-00"};
    const std::string headerA =
        "      点名         Ｘ座標        Ｙ座標     X(n+1)-X(n-1)   (X(n+1)-X(n-1)) * Yn";
    struct Case {
        AreaColumnSet columns;
        std::string rule;
        std::string header;
        bool distance, angle;
    };
    const Case cases[] = {
        {AreaColumnSet::CoordsOnly, rule81, headerA, false, false},
        {AreaColumnSet::WithDistance, rule92, headerA + "     距離", true, false},
        {AreaColumnSet::WithDistanceAndAngle, rule103, headerA + "     距離      方向角", true, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected = {"12-3", c.rule, c.header, c.rule};
        for (int i = 0; i < 4; ++i) {
            std::string row = base[i];
            if (c.distance) row += " " "    10.000";
            if (c.angle) row += " " + angles[i];
            expected.push_back(row);
        }
        expected.push_back(c.rule);
        expected.push_back(sumIndent + "倍面積 = " + "           200.0000000");
        expected.push_back(sumIndent + "面  積 = " + "           100.0000000");
        EXPECT_EQ(buildAreaTableLines("12-3", square, 1, c.columns, 1), expected);
    }
}

TEST(AreaTable, WidthsInShiftJisBytes)
{
    struct Case {
        AreaColumnSet columns;
        int header, rule;
    };
    const Case cases[] = {{AreaColumnSet::CoordsOnly, 80, 81},
                          {AreaColumnSet::WithDistance, 89, 92},
                          {AreaColumnSet::WithDistanceAndAngle, 101, 103}};
    const std::vector<AreaPoint> points = {{"点A", 1, 2}, {"点B", 3, 4}, {"点C", -5, 6}};
    for (const auto& c : cases) {
        const auto lines = buildAreaTableLines("地番", points, 2, c.columns, 2);
        ASSERT_EQ(lines.size(), points.size() + 7);
        EXPECT_EQ(rt::sjisByteWidth(lines[2]), c.header);
        for (const size_t i : {1, 3, 7}) EXPECT_EQ(lines[i], std::string(static_cast<size_t>(c.rule), '-'));
        for (size_t i = 4; i < 7; ++i) EXPECT_EQ(rt::sjisByteWidth(lines[i]), c.rule) << lines[i];
        EXPECT_EQ(rt::sjisByteWidth(lines[8]), 81);
        EXPECT_EQ(rt::sjisByteWidth(lines[9]), 81);
    }
}

// The double area and the area of hand-worked parcels (the sum lines' values).
TEST(AreaTable, HandWorkedAreas)
{
    struct Case {
        const char* what;
        std::vector<AreaPoint> points;
        int code;
        const char* doubleArea;
        const char* area;
    };
    const std::vector<AreaPoint> square = {{"1", 100, 100}, {"2", 100, 110}, {"3", 110, 110}, {"4", 110, 100}};
    const Case cases[] = {
        {"square", square, 1, "200.0000000", "100.0000000"},
        {"square reversed", {square[3], square[2], square[1], square[0]}, 1, "-200.0000000", "100.0000000"},
        {"concave L", {{"1", 0, 0}, {"2", 0, 20}, {"3", 10, 20}, {"4", 10, 10}, {"5", 20, 10}, {"6", 20, 0}}, 1,
         "600.0000000", "300.0000000"},
        {"triangle",
         {{"1", -12345.678, 2345.123}, {"2", -12300.001, 2400.456}, {"3", -12390.555, 2410.789}},
         1,
         "-5482.6049230",
         "2741.3024615"},
        // rounded to 2 places first: (0, 0), (0, 10.01), (10.01, 10.01), (10.01, 0): S = 2 · 10.01²
        {"two decimals from three", {{"1", 0.004, 0}, {"2", 0, 10.005}, {"3", 10.005, 10.005}, {"4", 10.005, 0.001}},
         0, "200.40020", "100.20010"},
        {"four decimals", {{"1", 0, 0}, {"2", 0, 1.23456}, {"3", 1, 0}}, 2, "1.234600000", "0.617300000"},
        {"two points", {{"1", 5, 5}, {"2", 8, 9}}, 1, "0.0000000", "0.0000000"},
    };
    for (const auto& c : cases) {
        const auto lines = buildAreaTableLines("x", c.points, c.code, AreaColumnSet::CoordsOnly, 1);
        const size_t n = c.points.size();
        EXPECT_EQ(sumValue(lines[n + 5]), c.doubleArea) << c.what;
        EXPECT_EQ(sumValue(lines[n + 6]), c.area) << c.what;
    }
}

TEST(AreaTable, RoundingCutsAndTheDistanceAndAngleOfEveryRow)
{
    // two decimals: 100.125 shows 100.13 (half away from zero on the decimal form), the product 5 places
    auto lines = buildAreaTableLines("x", {{"P", 100.125, 0.004}, {"Q", 100.124, 3}}, 0,
                                     AreaColumnSet::WithDistanceAndAngle, 0);
    EXPECT_EQ(lines[4].substr(17, 25), "      100.13         0.00");
    EXPECT_EQ(lines[4].substr(58, 23), "                0.00000");
    // from (100.13, 0.00) to (100.12, 3.00): 3.0000167 m at 90° 11′ 27.55″
    EXPECT_EQ(lines[4].substr(81), "       3.00   90-11-28");
    // a name over 16 bytes is cut; the double-byte character the cut splits becomes a blank
    lines = buildAreaTableLines("x", {{"A境界点あいうえおか", 0, 0}, {"境界点あいうえおか", 0, 1}}, 1,
                                AreaColumnSet::CoordsOnly, 1);
    EXPECT_EQ(lines[4].substr(0, lines[4].find("       0.000")), "A境界点あいうえ  ");
    EXPECT_EQ(lines[5].substr(0, lines[5].find("       0.000")), "境界点あいうえお ");
    // a distance of 100,000 m with four places has 11 characters: the column keeps the first 10
    lines = buildAreaTableLines("x", {{"P", 0, 0}, {"Q", 100000, 0}}, 1, AreaColumnSet::WithDistance, 2);
    EXPECT_EQ(lines[4].substr(82), "100000.000");
    // a long coordinate keeps its leftmost 12 characters
    lines = buildAreaTableLines("x", {{"P", -123456789.5, 0}, {"Q", 0, 0}}, 1, AreaColumnSet::CoordsOnly, 1);
    EXPECT_EQ(lines[4].substr(17, 12), "-123456789.5");
}

TEST(AreaTable, DirectionAngleTexts)
{
    struct Case {
        double dx, dy;
        const char* text;
    };
    const Case cases[] = {
        {3, 4, " 53-07-48"},  {-3, 4, "126-52-12"}, {-3, -4, "233-07-48"}, {3, -4, "306-52-12"},
        {10, 0, "  0-00-00"}, {0, 10, " 90-00-00"}, {-10, 0, "180-00-00"}, {0, -10, "270-00-00"},
        {0, 0, "  0-00-00"},  {1, 1, " 45-00-00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools::area::inverseAngleText(tools::gyakusan(0, 0, c.dx, c.dy).angle), c.text)
            << c.dx << "," << c.dy;
    }
    // seconds rounding and carries, from degrees: seconds that round to 60 carry into the minutes and 360
    // folds to 0 (the coordinate geometry's whole-second text would write 360-00-00 there)
    struct DegreeCase {
        double degrees;
        const char* text;
    };
    const DegreeCase degreeCases[] = {
        {12 + 5 / 60.0 + 59.6 / 3600, " 12-06-00"}, {359 + 59 / 60.0 + 59.7 / 3600, "  0-00-00"},
        {12 + 5 / 60.0 + 59.4 / 3600, " 12-05-59"}, {45 + 30 / 60.0 + 9.6 / 3600, " 45-30-10"},
        {7 + 59 / 60.0 + 59.55 / 3600, "  8-00-00"},  {123 + 4 / 60.0 + 5.2 / 3600, "123-04-05"},
    };
    for (const auto& c : degreeCases) EXPECT_EQ(tools::area::inverseAngleText(c.degrees), c.text) << c.degrees;
}

// S against Σ Y(n)·(X(n+1) − X(n−1)) computed exactly on the millimetres, for random parcels of a few
// hundred metres up to 100 km from the origin, both orientations, while every product and partial sum
// keeps within 15 significant digits.
TEST(AreaTable, DoubleAreaIsTheExactShoelaceSum)
{
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int64_t> origin(-100'000'000, 100'000'000);  // mm
    std::uniform_int_distribution<int64_t> offset(-300'000, 300'000);
    std::uniform_int_distribution<int> count(3, 12);
    int checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int64_t ox = origin(random), oy = origin(random);
        std::vector<std::pair<int64_t, int64_t>> mm(static_cast<size_t>(count(random)));
        for (auto& p : mm) p = {ox + offset(random), oy + offset(random)};
        for (int orientation = 0; orientation < 2; ++orientation) {
            if (orientation == 1) std::reverse(mm.begin(), mm.end());
            const size_t n = mm.size();
            __int128 sum = 0;  // mm³ → units of 1e-6 m² after the product of mm by mm
            bool within = true;
            for (size_t i = 0; i < n; ++i) {
                const __int128 d = mm[(i + 1) % n].first - mm[(i + n - 1) % n].first;
                sum += d * mm[i].second;
                // 15 significant digits with 6 decimals: below 10^9 m²
                within = within && (d * mm[i].second < 1'000'000'000'000'000 && d * mm[i].second > -1'000'000'000'000'000) &&
                         (sum < 1'000'000'000'000'000 && sum > -1'000'000'000'000'000);
            }
            if (!within) continue;
            std::vector<AreaPoint> points;
            for (const auto& [x, y] : mm) points.push_back({"P", static_cast<double>(x) / 1000, static_cast<double>(y) / 1000});
            const auto lines = buildAreaTableLines("x", points, 1, AreaColumnSet::CoordsOnly, 1);
            const __int128 mag = sum < 0 ? -sum : sum;
            const auto whole = static_cast<long long>(mag / 1'000'000);
            const auto frac = static_cast<long long>(mag % 1'000'000);
            char expected[64];
            std::snprintf(expected, sizeof expected, "%s%lld.%06lld0", sum < 0 ? "-" : "", whole, frac);
            EXPECT_EQ(sumValue(lines[n + 5]), expected) << "trial " << trial;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

}  // namespace
