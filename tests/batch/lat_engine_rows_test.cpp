// Rows of the latitude/longitude engines, read back in the point list's layout: the 3-parameter datum
// change against cs2cs, the grid and the failure marker, the crustal correction on a linear grid, the
// projection against cs2cs and TransverseMercatorProj (tests/data/lat_engines, made by
// scripts/make_lat_engine_oracle.py), and the reading and writing of every notation with its sign.
#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/listing.h"
#include "batch/xy2bl_file.h"
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "core/threepar.h"
#include "lat_engine_fixture.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using batch_test::cp932;
using batch_test::rowValuesOf;
using core::RowLayout;
using core::SaveFormat;

// One arc second in degrees. Grid shifts from linearGridValue are in seconds and are scaled by
// this.
constexpr double sec = 1.0 / 3600.0;
// The oracle tables live under the folder named by the TOLV_TEST_DATA macro.
const std::string dataDir = std::string(TOLV_TEST_DATA) + "/lat_engines/";

// Reads whitespace-separated numbers, one row per line, and skips blank lines and lines starting
// with '#'. A missing or unreadable file yields no rows, which the check below reports. Row
// lengths are not checked, so callers index only the columns they know the table has.
std::vector<std::vector<double>> readTable(const std::string& file)
{
    std::ifstream in(dataDir + file);
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<double> row;
        for (double v; fields >> v;) row.push_back(v);
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << file;
    return rows;
}

// std::stod throws on text that does not start with a number, so such text fails the test with an
// exception rather than a comparison.
double number(const std::string& text) { return std::stod(text); }

// Fixed-point text with the given number of decimals; for example, decimal(35.5, 3) gives
// "35.500". It is used both to build inputs at a chosen precision and to build the expected
// echoes.
std::string decimal(double v, int places)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, v);
    return buffer;
}

// ---- the computed side from its packed text

TEST(ComputedLatLon, FromThePackedTextInEveryNotationWithItsSign)
{
    const batch::ConversionListing listing(SaveFormat::Space, 0, 0, 1, 1);
    // Each degree value is listed with its expected text in the four notations, in notation order
    // 0 to 3: packed, dotted, decimal and dashed.
    const struct {
        double degrees;
        const char* packed;
        const char* dot;
        const char* decimal;
        const char* dashed;
    } cases[] = {
        {0.5, "03000.00000", "0.300000000", "0.500000000000", "0-30-00.00000"},
        {-0.5, "-03000.00000", "-0.300000000", "-0.500000000000", "-0-30-00.00000"},
        {5.0 / 60 + 59.5 * sec, "00559.50000", "0.055950000", "0.099861111111", "0-05-59.50000"},
        // a few millionths of a second below 35°45': the seconds text carries into the minutes
        {35.75 - 3e-6 * sec, "354500.00000", "35.450000000", "35.750000000000", "35-45-00.00000"},
        // a seven-digit longitude keeps its three degree digits
        {139 + 50.0 / 60 + 12.345678 * sec, "1395012.34568", "139.501234568", "139.836762688889",
         "139-50-12.34568"},
        {-(36 + 0.5 * sec), "-360000.50000", "-36.000050000", "-36.000138888889", "-36-00-00.50000"},
    };
    // Example: 5/60 + 59.5/3600 ≈ 0.0998611 degrees is 0°05'59.5". It packs as 00559.50000, with
    // both degree digits kept, and in decimal it is 0.099861111111.
    for (const auto& c : cases) {
        const char* expected[] = {c.packed, c.dot, c.decimal, c.dashed};
        for (int16_t f = 0; f < 4; ++f) {
            // appendComputedLatLon appends to the string it is given, and the leading "x" shows
            // that the earlier text is kept.
            std::string out = "x";
            listing.appendComputedLatLon(out, c.degrees, f);
            EXPECT_EQ(out, std::string("x") + expected[f]) << c.degrees << " notation " << f;
        }
    }
}

using LatRowsTest = batch_test::GridEngineTest;

// ---- datum change, latitude and longitude only

TEST_F(LatRowsTest, ThreeParameterForwardAgreesWithCs2cs)
{
    // Uses the 3-parameter method for every point, comma output, and decimal degrees on both
    // sides, so the oracle's values compare directly.
    options.datumMethod = core::DatumMethod::All3Par;
    options.saveFormat = SaveFormat::Comma;
    settings.inBlFormat = core::DecimalDeg;
    settings.outBlFormat = core::DecimalDeg;
    const auto table = readTable("threepar_oracle.tsv");
    // Table columns 0 and 1 hold the input latitude and longitude, and columns 2 and 3 hold
    // cs2cs's result. Each row becomes a space-separated input line named P0, P1 and so on.
    std::string input;
    for (size_t i = 0; i < table.size(); ++i)
        input += decimal(table[i][0], 9) + " " + decimal(table[i][1], 9) + " P" + std::to_string(i) + "\r\n";
    // 18 header lines precede the rows of a datum listing.
    const auto written = rows(batch::datumBl2blFile, input, 18);
    ASSERT_EQ(written.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // In the comma format, a 3-parameter row ends with its mark after the last delimiter.
        EXPECT_TRUE(written[i].ends_with(",3par")) << written[i];
        // ShortPair splits a row into four values without the point name: the input latitude and
        // longitude, then the computed pair.
        const auto v = rowValuesOf(written[i], ',', RowLayout::ShortPair);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(number(v[0]), table[i][0], 2e-9);
        EXPECT_NEAR(number(v[2]), table[i][2], 1e-8) << written[i];
        EXPECT_NEAR(number(v[3]), table[i][3], 1e-8) << written[i];
    }
    // No point fails under All3Par.
    EXPECT_EQ(result.failedPoints, 0);
}

TEST_F(LatRowsTest, GridThenThreeParameterOrFailureByMethod)
{
    // A linear synthetic grid of 6400 records, so linearGridValue can give the expected shift at
    // any point.
    testing_support::ParFileOptions grid;
    grid.linear = true;
    grid.records = 6400;
    loadGrid(grid);
    // Grid rows are 1/120 degree (30") apart and columns 1/80 degree (45"), counted from firstLat1
    // and from firstLon1 plus 100. Row 20.5 and column 30.25 put the point between the nodes, half
    // a row and a quarter column in, so the values are interpolated.
    const double B = (grid.firstLat1 * 80 + 20.5) / 120.0, L = 100 + (grid.firstLon1 * 80 + 30.25) / 80.0;
    const auto [dB, dL] = testing_support::linearGridValue(grid, B, L);
    settings.inBlFormat = core::DecimalDeg;
    settings.outBlFormat = core::DecimalDeg;
    // A second point at 10°N 100°E, for which the grid gives no shift, as the RegionalOnly branch
    // below shows.
    const std::string input = decimal(B, 12) + " " + decimal(L, 12) + " IN\r\n" + "10 100 OUT\r\n";
    for (core::DatumMethod method : {core::DatumMethod::RegionalThen3Par, core::DatumMethod::RegionalOnly}) {
        options.datumMethod = method;
        // Each run rewrites the output and result, so the two methods are checked independently.
        const auto written = rows(batch::datumBl2blFile, input, 18);
        ASSERT_EQ(written.size(), 2u);
        const auto in = rowValuesOf(written[0], ' ', RowLayout::ShortPair);
        // A 3-parameter row ends in " 3par", while a grid row ends in the bare delimiter.
        EXPECT_TRUE(written[0].ends_with(" ")) << "a grid point has no mark";
        EXPECT_NEAR(number(in[2]), B + dB * sec, 3e-9);
        EXPECT_NEAR(number(in[3]), L + dL * sec, 3e-9);
        const auto out = rowValuesOf(written[1], ' ', RowLayout::ShortPair);
        // The input is echoed even for a point that fails.
        EXPECT_EQ(out[0], "10.000000000000");
        EXPECT_EQ(out[1], "100.000000000000");
        if (method == core::DatumMethod::RegionalOnly) {
            // The last 34 bytes are two 16-byte marker fields, each followed by a blank.
            EXPECT_EQ(written[1].substr(written[1].size() - 34), "          -9999.           -9999. ");
            EXPECT_EQ(result.failedPoints, 1);
        } else {
            // RegionalThen3Par falls back to the 3-parameter shift, which is compared here with
            // transform3ParForward called directly.
            EXPECT_TRUE(written[1].ends_with(" 3par"));
            double b = 0, l = 0;
            core::transform3ParForward(10, 100, b, l);
            EXPECT_NEAR(number(out[2]), b, 3e-9);
        }
    }
}

TEST_F(LatRowsTest, RegionalOnlyWithoutAGridFailsEveryPointAndKeepsItsRow)
{
    // SetUp clears the grid, so RegionalOnly finds nothing to look up. inBlFormat keeps the
    // fixture's value, which reads these packed texts, as the echoes show.
    options.datumMethod = core::DatumMethod::RegionalOnly;
    options.inverse = true;
    // The middle line does not read and is dropped, so two rows remain and the point count is 2,
    // not 3.
    const auto written = rows(batch::datumBl2blFile, "353000 1394500 A\r\nx y B\r\n-353000.5 1394500 C\r\n", 18);
    ASSERT_EQ(written.size(), 2u);
    // Each failed row keeps its echoed input and carries a marker in both computed fields.
    EXPECT_EQ(written[0], "A                    353000.00000    1394500.00000           -9999.           -9999. ");
    // C keeps its minus sign in the echo.
    EXPECT_EQ(written[1], "C                   -353000.50000    1394500.00000           -9999.           -9999. ");
    EXPECT_EQ(result.points, 2);
    EXPECT_EQ(result.failedPoints, 2);
}

// Far outside Japan the 3-parameter shift gives negative results: they keep their sign in every notation.
TEST_F(LatRowsTest, NegativeResultsKeepTheirSign)
{
    options.datumMethod = core::DatumMethod::All3Par;
    settings.inBlFormat = core::DecimalDeg;
    double b = 0, l = 0;
    core::transform3ParForward(-10.25, -60.5, b, l);
    // These asserts confirm that both results are negative before their texts are checked.
    ASSERT_LT(b, 0);
    ASSERT_LT(l, 0);
    // Tries each output notation in turn. The numbers are compared only in decimal degrees, where
    // the text reads back directly as a value.
    for (int16_t f = 0; f < 4; ++f) {
        settings.outBlFormat = f;
        const auto written = rows(batch::datumBl2blFile, "-10.25 -60.5 S\r\n", 18);
        ASSERT_EQ(written.size(), 1u);
        const auto v = rowValuesOf(written[0], ' ', RowLayout::ShortPair);
        EXPECT_EQ(v[0], "-10.250000000000");
        for (const std::string& t : {v[2], v[3]}) EXPECT_EQ(t[0], '-') << f << " " << t;
        if (f == core::DecimalDeg) {
            EXPECT_NEAR(number(v[2]), b, 3e-9);
            EXPECT_NEAR(number(v[3]), l, 3e-9);
        }
    }
}

// ---- crustal correction

class CrustRowsTest : public LatRowsTest {
protected:
    // Each test gets a freshly loaded linear grid with these generator settings, and decimal
    // degrees on both sides.
    void SetUp() override
    {
        LatRowsTest::SetUp();
        grid.line1 = testing_support::patchJgdLine1;
        grid.headerLines = 16;
        grid.linear = true;
        grid.linearBase1 = 0.5;
        grid.linearBase2 = -0.5;
        grid.records = 6400;
        loadGrid(grid);
        settings.inBlFormat = core::DecimalDeg;
        settings.outBlFormat = core::DecimalDeg;
    }
    // Converts grid row R and column C to degrees. Rows are 1/120 degree apart from firstLat1, and
    // columns 1/80 degree apart from firstLon1 plus 100. rowLat(0) is the grid's southern edge.
    double rowLat(double R) const { return (grid.firstLat1 * 80 + R) / 120.0; }
    double colLon(double C) const { return 100 + (grid.firstLon1 * 80 + C) / 80.0; }
    testing_support::ParFileOptions grid;
};

TEST_F(CrustRowsTest, ForwardAndInverseByTheGridAndTheMarkerOutsideIt)
{
    // 5" above the grid's southern edge: the inverse's first lookup at the point itself finds values
    const double B = rowLat(0) + 5 * sec, L = colLon(40.5);
    // SOUTH, at 19.5°N 140°E, lies off the grid and has to fail.
    const std::string input = decimal(B, 12) + " " + decimal(L, 12) + " EDGE\r\n19.5 140 SOUTH\r\n";
    for (bool inverse : {false, true}) {
        options.inverse = inverse;
        // The forward run uses the space format and the inverse the tab format, so the trailing
        // delimiter is checked for both.
        options.saveFormat = inverse ? SaveFormat::Tab : SaveFormat::Space;
        const char d = inverse ? '\t' : ' ';
        const auto written = rows(batch::crustBl2blFile, input, 18);
        ASSERT_EQ(written.size(), 2u);
        const auto v = rowValuesOf(written[0], d, RowLayout::ShortPair);
        double b = 0, l = 0;
        // The forward direction adds the shift found at the point. The inverse takes shift s1 at
        // (B, L), then shift s2 at (B − s1, L − s1), and gives B − s2, L − s2.
        if (!inverse) {
            const auto s = testing_support::linearGridValue(grid, B, L);
            b = B + s.first * sec;
            l = L + s.second * sec;
        } else {
            const auto s1 = testing_support::linearGridValue(grid, B, L);
            const auto s2 = testing_support::linearGridValue(grid, B - s1.first * sec, L - s1.second * sec);
            b = B - s2.first * sec;
            l = L - s2.second * sec;
        }
        EXPECT_NEAR(number(v[2]), b, 3e-9) << inverse;
        EXPECT_NEAR(number(v[3]), l, 3e-9) << inverse;
        // Successful rows also end with the delimiter.
        EXPECT_EQ(written[0].back(), d) << "a row ends with the delimiter";
        const std::string failed = std::string("          -9999.") + d + "          -9999." + d;
        EXPECT_TRUE(written[1].ends_with(failed)) << written[1];
        // result is replaced on each run, so each direction counts its own single failure.
        EXPECT_EQ(result.failedPoints, 1);
    }
}

// The reading table with the mends: DashedDms by its parts with the sign kept, values the 16-bit routines
// cannot hold skipped like any line that does not read.
TEST_F(CrustRowsTest, ReadingByNotationKeepsSignsAndSkipsWhatDoesNotRead)
{
    // outBlFormat stays decimal from SetUp, while the echoed field follows inBlFormat. For
    // example, "35-9-29.5" comes back with two-digit minutes as 35-09-29.50000, and under
    // DashedDms a field without dashes, such as "353929.5", is read as packed digits.
    const struct {
        int16_t notation;
        const char* text;
        const char* echoed;  // the input field written back in the same notation; null: the line is skipped
    } cases[] = {
        {core::DashedDms, "35-9-29.5", "35-09-29.50000"},
        {core::DashedDms, "-35-39-29.5", "-35-39-29.50000"},
        {core::DashedDms, "35-60-00", nullptr},
        {core::DashedDms, "35-39-2x", nullptr},
        {core::DashedDms, "353929.5", "35-39-29.50000"},
        {core::DecimalDeg, "353000", nullptr},
        {core::DecimalDeg, "-35.5", "-35.500000000000"},
        {core::DecimalDeg, "35.9999999999999", "36.000000000000"},
        // written anew from the packed value read, so rounded to 0.00001"
        {core::DecimalDeg, "35.1234567890123", "35.123456788889"},
        {core::DotDms, "35.39291572894", "35.392915729"},
        {core::DotDms, "-35.3929", "-35.392900000"},
        {core::PackedDms, "-353929.5", "-353929.50000"},
        {core::PackedDms, "353959.999999", "353960.00000"},
        {core::PackedDms, "緯度", nullptr},
        {core::PackedDms, "", nullptr},
    };
    for (const auto& c : cases) {
        settings.inBlFormat = c.notation;
        // A valid longitude for each notation, in the same index order, so only the latitude
        // decides whether the line reads.
        const char* longitude[] = {"1395000", "139.5", "139.5", "139-50-00"};
        const auto written =
            rows(batch::crustBl2blFile, std::string(c.text) + " " + longitude[c.notation] + " P\r\n", 18);
        // A null echo means nothing follows the 18 header lines.
        if (!c.echoed) {
            EXPECT_TRUE(written.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(written.size(), 1u) << c.text;
        EXPECT_EQ(rowValuesOf(written[0], ' ', RowLayout::ShortPair)[0], c.echoed) << c.text;
    }
}

// ---- projection

class Bl2xyRowsTest : public LatRowsTest {
protected:
    // Sets the zone both in settings, which the listing header prints, and in the core globals
    // zoneNo, zoneOriginLat and zoneOriginLon.
    void zone(int16_t number, double lat0, double lon0)
    {
        settings.zoneNo = number;
        core::zoneNo = number;
        core::zoneOriginLat = lat0;
        core::zoneOriginLon = lon0;
    }
    // Restores zone 9 with origin values 360000 and 1395000, so a zone set by one test does not
    // carry into the next.
    void TearDown() override
    {
        zone(9, 360000, 1395000);
        LatRowsTest::TearDown();
    }
};

TEST_F(Bl2xyRowsTest, AgreesWithCs2csAndTransverseMercatorProj)
{
    // The table columns are: 0 the ellipsoid (1 for Tokyo and 2 for JGD2000, by the datum chosen
    // below), 1 the zone, 2 and 3 the zone origin, 4 and 5 latitude and longitude, 6 and 7 X and
    // Y, 8 the bearing and 9 the scale.
    settings.inBlFormat = core::DecimalDeg;
    settings.outXyDecimals = core::Places8;
    const auto table = readTable("bl2xy_oracle.tsv");
    size_t checked = 0;
    // One run per ellipsoid and zone gathers that group's rows, and zone() is called for each row
    // with that row's origin.
    for (int ell : {1, 2}) {
        for (int z : {1, 9, 13, 19}) {
            std::string input;
            std::vector<const std::vector<double>*> expected;
            for (const auto& r : table) {
                if (static_cast<int>(r[0]) != ell || static_cast<int>(r[1]) != z) continue;
                zone(static_cast<int16_t>(z), r[2], r[3]);
                input += decimal(r[4], 12) + "," + decimal(r[5], 12) + ",P" + std::to_string(expected.size()) + "\r\n";
                expected.push_back(&r);
            }
            ASSERT_FALSE(expected.empty());
            // The input is comma-delimited while the output keeps the space format, so rows are
            // split on blanks.
            options.delimiter = core::Delimiter::Comma;
            options.planeDatum = ell == 1 ? core::PlaneDatum::Tokyo : core::PlaneDatum::Jgd2000;
            // 14 header lines precede the rows of a projection listing.
            const auto written = rows(batch::bl2xyFile, input, 14);
            ASSERT_EQ(written.size(), expected.size());
            for (size_t i = 0; i < written.size(); ++i) {
                const std::vector<double>& r = *expected[i];
                // FullSingle gives six values: latitude, longitude, X, Y, bearing and scale.
                const auto v = rowValuesOf(written[i], ' ', RowLayout::FullSingle);
                ASSERT_EQ(v.size(), 6u);
                // Every row has the fixed width of 109 bytes.
                EXPECT_EQ(written[i].size(), 109u);
                EXPECT_EQ(v[0], decimal(r[4], 12));
                EXPECT_NEAR(number(v[2]), r[6], 0.001) << "X zone " << z << " ellipsoid " << ell;
                EXPECT_NEAR(number(v[3]), r[7], 0.001) << "Y zone " << z << " ellipsoid " << ell;
                // The bearing is compared in arc seconds against the negated table value, within
                // 0.001".
                EXPECT_NEAR(number(v[4]) * 3600, -r[8] * 3600, 0.001) << "bearing zone " << z;
                EXPECT_NEAR(number(v[5]), r[9], 1e-8) << "scale zone " << z;
                ++checked;
            }
        }
    }
    // This fails if the table holds rows outside the eight ellipsoid and zone groups.
    EXPECT_EQ(checked, table.size());
}

// A point the projection gives no result for keeps its row with the marker, never the values of the point
// before it; SIMA and APA leave it out.
TEST_F(Bl2xyRowsTest, APointWithoutAResultIsMarkedAndLeftOutOfSimaAndApa)
{
    zone(9, 360000, 1395000);
    settings.inBlFormat = core::DecimalDeg;
    // PACKED is read as decimal degrees, giving a latitude of 353000°, for which the projection
    // gives no result. A and C around it do get results.
    const std::string input = "36.1 139.9 A\r\n353000 1395000 PACKED\r\n36.2 140 C\r\n";
    const auto written = rows(batch::bl2xyFile, input, 14);
    ASSERT_EQ(written.size(), 3u);
    const std::string marker = "          -9999.";
    // The marker widths are 16 bytes for X and Y, 12 for the bearing and 10 for the scale, each
    // followed by a blank.
    EXPECT_EQ(written[1], "PACKED           353000.000000000 1395000.00000000 " + marker + " " + marker + " " +
                              marker.substr(4) + " " + marker.substr(6) + " ");
    const auto a = rowValuesOf(written[0], ' ', RowLayout::FullSingle);
    const auto c = rowValuesOf(written[2], ' ', RowLayout::FullSingle);
    // C's X and bearing differ from A's, so the row after the failure is computed anew.
    EXPECT_NE(c[2], a[2]);
    EXPECT_NE(c[4], a[4]);
    // Right-aligns a value to the 16-byte field of a SIMA record.
    const auto aligned = [](const std::string& t) { return std::string(16 - t.size(), ' ') + t; };
    EXPECT_EQ(result.failedPoints, 1);

    options.saveFormat = SaveFormat::Sima;
    const auto sima = run(batch::bl2xyFile, input);
    // Seven lines: the header lines, A and C as A01 records numbered by input line (1 and 3), and
    // the A99 end. PACKED is counted as left out.
    ASSERT_EQ(sima.size(), 7u);
    EXPECT_EQ(sima[1], cp932("G00,03,世界測地系(9系)"));
    EXPECT_EQ(sima[2], cp932("Z00,/座標データ/,"));
    EXPECT_EQ(sima[4], "A01,1,A," + aligned(a[2]) + "," + aligned(a[3]) + ",,");
    EXPECT_EQ(sima[5], "A01,3,C," + aligned(c[2]) + "," + aligned(c[3]) + ",,");
    EXPECT_EQ(sima[6], "A99,");
    EXPECT_EQ(result.pointsLeftOut, 1);

    // APA with the Tokyo datum gives a header, one G record per point with a result, and the Z,&
    // end.
    options.saveFormat = SaveFormat::Apa;
    options.planeDatum = core::PlaneDatum::Tokyo;
    const auto apa = run(batch::bl2xyFile, input);
    ASSERT_EQ(apa.size(), 4u);
    EXPECT_TRUE(apa[1].starts_with("G,A,")) << apa[1];
    EXPECT_TRUE(apa[2].starts_with("G,C,")) << apa[2];
    EXPECT_EQ(apa[1].find("-9999."), std::string::npos);
    EXPECT_EQ(result.pointsLeftOut, 1);
    EXPECT_EQ(apa[3], "Z,&,");
}

// Every angle in the input notation: latitude and longitude as read (to five decimals of seconds, or
// twelve of a degree), the bearing by the notation table, the sign kept.
TEST_F(Bl2xyRowsTest, ReadingAndWritingByTheInputNotation)
{
    zone(9, 360000, 1395000);
    settings.outBlFormat = core::PackedDms;  // not read
    const struct {
        int16_t notation;
        const char* lat;
        const char* lon;
        const char* latOut;
        const char* lonOut;
    } cases[] = {
        {core::PackedDms, "360000", "1400000", "360000.00000", "1400000.00000"},
        {core::PackedDms, "355959.999999", "1395012.3456789", "355960.00000", "1395012.34568"},
        {core::DotDms, "36.00000000001", "140.0000", "36.000000000", "140.000000000"},
        {core::DecimalDeg, "36.0000000000004", "140", "36.000000000000", "140.000000000000"},
        {core::DashedDms, "36-0-0", "140-00-00", "36-00-00.00000", "140-00-00.00000"},
        {core::DashedDms, "35-9-29.5", "139-50-12.3456789", "35-09-29.50000", "139-50-12.34568"},
    };
    // Latitude and longitude are echoed in the input notation, for example packed 1395012.3456789
    // as 1395012.34568.
    for (const auto& c : cases) {
        settings.inBlFormat = c.notation;
        const auto written = rows(batch::bl2xyFile, std::string(c.lat) + " " + c.lon + " P\r\n", 14);
        ASSERT_EQ(written.size(), 1u) << c.lat;
        const auto v = rowValuesOf(written[0], ' ', RowLayout::FullSingle);
        EXPECT_EQ(v[0], c.latOut);
        EXPECT_EQ(v[1], c.lonOut);
        // Only the points at 36° and 140° have a known bearing, so the 35-9-29.5 case checks the
        // echo alone.
        if (std::string(c.lat).starts_with("36")) {
            // 36°N 140°E in zone IX, 10' east of the meridian: the bearing -5'52.672"
            const char* bearing[] = {"-00552.672", "-0.0552672", "-0.097964", "-0-05-52.672"};
            // The decimal form is the same angle: 5/60 + 52.672/3600 ≈ 0.097964 degrees, negative.
            EXPECT_TRUE(v[4].starts_with(bearing[c.notation])) << c.notation << " " << v[4];
        }
    }
    settings.inBlFormat = core::DashedDms;
    // A minute value of 60 does not read, so the line gives no row.
    EXPECT_TRUE(rows(batch::bl2xyFile, "36-60-00 140-00-00 P\r\n", 14).empty());
    // A negative dashed latitude keeps its sign in the echo, and at(0) throws if the row is
    // absent.
    EXPECT_EQ(rowValuesOf(rows(batch::bl2xyFile, "-36-00-00 140-00-00 S\r\n", 14).at(0), ' ', RowLayout::FullSingle)[0],
              "-36-00-00.00000");
}

// Plane coordinates taken back: the same cs2cs table read the other way, latitude and longitude within
// one unit of the last digit of their packed texts (0.00001", 2.8e-9 degrees), bearing within 0.001", scale within 1e-8; X and Y written as read.
TEST_F(Bl2xyRowsTest, PlaneCoordinatesBackAgreeWithCs2cs)
{
    settings.inXyDecimals = core::Places8;
    settings.outXyDecimals = core::Places2;  // not read
    settings.outBlFormat = core::DecimalDeg;
    const double packedUnit = 0.00001 / 3600;
    const auto table = readTable("bl2xy_oracle.tsv");
    size_t checked = 0;
    for (int ell : {1, 2}) {
        for (int z : {1, 9, 13, 19}) {
            std::string input;
            std::vector<const std::vector<double>*> expected;
            for (const auto& r : table) {
                if (static_cast<int>(r[0]) != ell || static_cast<int>(r[1]) != z) continue;
                zone(static_cast<int16_t>(z), r[2], r[3]);
                // The table's X and Y, at six decimals, become the input, and its latitude and
                // longitude are the expected output.
                input += decimal(r[6], 6) + "," + decimal(r[7], 6) + ",P" + std::to_string(expected.size()) + "\r\n";
                expected.push_back(&r);
            }
            ASSERT_FALSE(expected.empty());
            options.delimiter = core::Delimiter::Comma;
            options.planeDatum = ell == 1 ? core::PlaneDatum::Tokyo : core::PlaneDatum::Jgd2000;
            // The plane-to-geographic listing also has 14 header lines.
            const auto written = rows(batch::xy2blFile, input, 14);
            ASSERT_EQ(written.size(), expected.size());
            for (size_t i = 0; i < written.size(); ++i) {
                const std::vector<double>& r = *expected[i];
                const auto v = rowValuesOf(written[i], ' ', RowLayout::FullSingle);
                ASSERT_EQ(v.size(), 6u);
                EXPECT_EQ(written[i].size(), 109u);
                // X is echoed within 1e-8 of the table value.
                EXPECT_NEAR(number(v[0]), r[6], 1e-8);
                EXPECT_NEAR(number(v[2]), r[4], packedUnit) << "B zone " << z << " ellipsoid " << ell;
                EXPECT_NEAR(number(v[3]), r[5], packedUnit) << "L zone " << z << " ellipsoid " << ell;
                EXPECT_NEAR(number(v[4]) * 3600, -r[8] * 3600, 0.001) << "bearing zone " << z;
                EXPECT_NEAR(number(v[5]), r[9], 1e-8) << "scale zone " << z;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, table.size());
}

// The angles by outBlFormat; an absurd X or Y gets the marker in its angle fields and scale, never the
// values of the point before, and keeps its row; SIMA and APA keep its valid X and Y.
TEST_F(Bl2xyRowsTest, PlaneCoordinatesBackByNotationAndWithoutAResult)
{
    zone(9, 360000, 1395000);
    settings.inXyDecimals = core::Places3;
    settings.inBlFormat = core::DecimalDeg;  // not read
    // O sits at the zone origin, and BAD's X of 1e20 gives no result.
    const std::string input = "0 0 O\r\n1e20 5 BAD\r\n";
    // The origin, 36°N 139°50'E, in each output notation: packed 1395000.00000, dotted
    // 139.500000000, and decimal 139.8333… for the longitude.
    const char* latLon[][2] = {{"360000.00000", "1395000.00000"},
                               {"36.000000000", "139.500000000"},
                               {"36.000000000000", "139.833333333334"},
                               {"36-00-00.00000", "139-50-00.00000"}};
    for (int16_t f = 0; f < 4; ++f) {
        settings.outBlFormat = f;
        const auto written = rows(batch::xy2blFile, input, 14);
        ASSERT_EQ(written.size(), 2u);
        const auto v = rowValuesOf(written[0], ' ', RowLayout::FullSingle);
        EXPECT_EQ(v[0], "0.000");
        EXPECT_EQ(v[2], latLon[f][0]);
        EXPECT_EQ(v[3], latLon[f][1]);
        // At the origin the scale is 0.9999, written with eight decimals.
        EXPECT_EQ(v[5], "0.99990000");
        const std::string marker = "          -9999.";
        // From byte 51 on, past the name, X and Y, all four computed fields carry markers while X
        // and Y stay as read.
        EXPECT_EQ(written[1].substr(51), marker + " " + marker + " " + marker.substr(4) + " " + marker.substr(6) + " ")
            << written[1];
        EXPECT_EQ(written[1].size(), 109u);
        EXPECT_EQ(result.failedPoints, 1);
    }

    // In SIMA, A precedes the two earlier points, with its negative X rounded to Places3 as
    // -12.346. BAD keeps its valid X and Y, so no point is left out and there are eight lines.
    options.saveFormat = SaveFormat::Sima;
    const auto sima = run(batch::xy2blFile, "-12.3456 7 A\r\n" + input);
    ASSERT_EQ(sima.size(), 8u);
    EXPECT_EQ(sima[1], cp932("G00,03,世界測地系(9系)"));
    EXPECT_EQ(sima[2], cp932("Z00,/座標データ/,"));
    // Records are numbered by input line, and X and Y are right-aligned to 16 bytes.
    EXPECT_EQ(sima[4], "A01,1,A,         -12.346,           7.000,,");
    EXPECT_EQ(sima[5], "A01,2,O,           0.000,           0.000,,");
    EXPECT_EQ(sima[7], "A99,");
    EXPECT_EQ(result.pointsLeftOut, 0);

    options.saveFormat = SaveFormat::Apa;
    options.planeDatum = core::PlaneDatum::Tokyo;
    // APA over A alone gives a header, one G record with X and Y at three decimals, and the end
    // line.
    const auto apa = run(batch::xy2blFile, "-12.3456 7 A\r\n");
    ASSERT_EQ(apa.size(), 3u);
    EXPECT_TRUE(apa[1].starts_with("G,A,-12.346,7.000,,")) << apa[1];
}

}  // namespace
