// The latitude/longitude engines with plane coordinates on both sides: datumBl2blxyFile and
// crustBl2blxyFile. Headers typed line by line, rows read back by the point list's layout.
#include "batch/grid_shift.h"
#include "batch/lat_engines.h"
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/point_list_row.h"
#include "core/threepar.h"
#include "runtime/format.h"
#include "core/shared_state.h"
#include "point_file_fixture.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "support/stub_file_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using core::SaveFormat;
using testing_support::FakeClock;
using testing_support::RecordingView;

// Concatenates n copies of s; n of zero or less gives an empty string. rep("_/", 100) is the
// 200-character banner that frames the header.
std::string rep(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// Builds the runs of blanks that pad the Space title row. These runs are typed out by hand so that
// each column's title sits where the engine puts it.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Splits the engine's output into lines so a test can compare each one with its expected line. A
// final CRLF does not leave an empty last element, because the loop stops once `at` reaches the
// end: "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> linesOf(const std::string& cp932)
{
    std::vector<std::string> lines;
    // Converting to UTF-8 first lets the expected lines be written as ordinary UTF-8 literals.
    std::string utf8 = rt::cp932ToUtf8(cp932);
    size_t at = 0;
    while (at < utf8.size()) {
        const size_t end = utf8.find("\r\n", at);
        // When no CRLF remains, `end` is npos and `end - at` is huge, so substr takes the rest of
        // the text as the last line.
        lines.push_back(utf8.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// Sets up the shared core state that the batch engines read, and runs one engine over a small
// input file. It builds on PointFileTest, which provides writeBytes, path and bytesOf.
class Bl2blxyEngineTest : public batch_test::PointFileTest {
protected:
    void SetUp() override
    {
        PointFileTest::SetUp();
        // The ellipsoid tables must be filled before any ProjectionContext is built, whether by
        // the engine or by a test's own expected values.
        core::fillEllipsoids();
        // batchMode is a global, so it is set here for the engines and reset in TearDown. Without
        // the reset, later tests in the process would see it.
        core::batchMode = 1;
        // The zone origin is shared state. It is set here so that the engine's projections and the
        // tests' own toPlane calls start from the same value.
        core::zoneOriginLat = 360000.;
        core::zoneOriginLon = 1395000.;
        // Starts each test with an empty parameter table. Any grid lookup then finds nothing until
        // a test loads records. rebuildParIndex must follow every change to parCount or the par
        // arrays.
        core::parCount = 0;
        core::rebuildParIndex();
    }
    void TearDown() override
    {
        core::batchMode = 0;
        PointFileTest::TearDown();
    }
    // Writes the input as in.txt and runs the engine into "temp", then returns the raw bytes. The
    // fixed settings are what the header lines show: zoneNo 9 gives "9 系", the parameter path's
    // last part gives "TKY2JGD.par", and version 4.7 gives "Ver.4.7.0". By default both sides use
    // the packed notation with one decimal of X and Y.
    std::string run(batch::FileEngine engine, const std::string& input, int16_t inBl = core::PackedDms,
                    int16_t outBl = core::PackedDms, int16_t xyDecimals = 1)
    {
        const std::string in = writeBytes("in.txt", input);
        const std::string out = path("temp");
        rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
        batch::RunContext c;
        // options is copied into the context at each call. A test therefore changes options before
        // each run, and each run sees that state.
        c.options = options;
        c.settings.zoneNo = 9;
        c.settings.inXyDecimals = xyDecimals;
        c.settings.outXyDecimals = xyDecimals;
        c.settings.inBlFormat = inBl;
        c.settings.outBlFormat = outBl;
        c.settings.parPath = "C:\\par\\TKY2JGD.par";
        c.settings.parVersion = "Ver.2.1.1";
        c.settings.versionMajor = 4;
        c.settings.versionMinor = 7;
        c.inputPath = in;
        c.output = &writer;
        c.view = &view;
        c.clock = &clock;
        // The engine writes its header and rows through c.output and reports through the fake view
        // and clock.
        engine(c);
        return bytesOf(out);
    }
    core::BatchOptions options;
    RecordingView view;
    FakeClock clock;
    testing_support::ScriptedPlatform platform;
};


// Lines typed from the layout: every option combination gives 18 lines with these texts.
TEST_F(Bl2blxyEngineTest, HeadersByDirectionDelimiterAndNotation)
{
    // The entries are indexed by the notation value 0 to 3. A run with input notation n and output
    // notation 3 - n therefore shows two different names in its header.
    const char* notations[] = {"ddmmss.sssss", "dd.mmsssssss", "dd.dddddddddddd", "dd-mm-ss.sssss"};
    const std::string banner = rep("_/", 100);
    const std::string spaceTitles = blanks(6) + "点名" + blanks(13) + "緯度" + blanks(13) + "経度" + blanks(12) +
                                    "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(7) + "真北方向角" + blanks(3) +
                                    "縮尺係数" + blanks(8) + "緯度" + blanks(13) + "経度" + blanks(12) + "Ｘ座標" +
                                    blanks(11) + "Ｙ座標" + blanks(7) + "真北方向角" + blanks(3) + "縮尺係数";
    const std::string commaTitles =
        blanks(6) + "点名" + blanks(6) + "," + blanks(6) + "緯度" + blanks(6) + "," + blanks(6) + "経度" + blanks(6) +
        "," + blanks(5) + "Ｘ座標" + blanks(5) + "," + blanks(5) + "Ｙ座標" + blanks(5) + ", 真北方向角 , 縮尺係数 ," +
        blanks(6) + "緯度" + blanks(6) + "," + blanks(6) + "経度" + blanks(6) + "," + blanks(5) + "Ｘ座標" + blanks(5) +
        "," + blanks(5) + "Ｙ座標" + blanks(5) + ", 真北方向角 , 縮尺係数";
    const std::string tabTitles =
        "点名\t緯度\t経度\tＸ座標\tＹ座標\t真北方向角\t縮尺係数\t緯度\t経度\tＸ座標\tＹ座標\t真北方向角\t縮尺係数";
    const std::string notice = " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。"
                               "国土地理院長の承認は受けていません。";
    for (bool crustal : {false, true}) {
        for (bool inverse : {false, true}) {
            for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
                for (int16_t n = 0; n < 4; ++n) {
                    SCOPED_TRACE(::testing::Message() << crustal << inverse << int(format) << n);
                    options.inverse = inverse;
                    options.saveFormat = format;
                    options.datumMethod = core::DatumMethod::All3Par;
                    // The input holds only a comment line, so no data row is written and the
                    // output is exactly the header.
                    const auto lines = linesOf(run(crustal ? batch::crustBl2blxyFile : batch::datumBl2blxyFile,
                                                   "# nothing numeric\r\n", n, static_cast<int16_t>(3 - n)));
                    std::vector<std::string> expected = {banner, " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                                                         " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
                                                         " 平面直角座標系： 9 系"};
                    // Only the crustal engine writes a datum line. The datum engine writes an
                    // extra 3par note instead, so both headers come to 18 lines.
                    if (crustal) expected.push_back(" 測地系：世界測地系");
                    expected.push_back(" 変換元ファイル：in.txt");
                    expected.push_back(std::string(" 入力値(緯度・経度・真北方向角)：") + notations[n]);
                    expected.push_back(std::string(" 計算値(緯度・経度・真北方向角)：") + notations[3 - n]);
                    if (crustal) {
                        expected.push_back(" 計算値に「-9999.」がある行は，補正されなかった行です。");
                    } else {
                        expected.push_back(" 計算値に「-9999.」がある行は，変換されなかった行です。");
                        expected.push_back(" 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。");
                    }
                    expected.push_back(" コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡");
                    expected.push_back("");
                    expected.push_back(notice + (crustal ? " 地殻変動の補正 (承認番号 未取得 承認日 なし)"
                                                         : " 測地系の変換 (承認番号 未取得 承認日 なし)"));
                    expected.push_back(banner);
                    expected.push_back("");
                    // The labels for the two sides swap when the run is inverse.
                    const char* a = crustal ? (inverse ? "変動後" : "変動前") : (inverse ? "世界測地系" : "日本測地系");
                    const char* b = crustal ? (inverse ? "変動前" : "変動後") : (inverse ? "日本測地系" : "世界測地系");
                    // The runs of '>' make up for the different label widths so the line stays 200
                    // bytes wide. 21 + 2 × (6 + 82) + 3 = 200 for the three-character crustal
                    // labels, and 21 + 2 × (10 + 78) + 3 = 200 for the five-character datum
                    // labels.
                    const int run = crustal ? 82 : 78;
                    expected.push_back(blanks(21) + a + " " + rep(">", run) + " " + b + " " + rep(">", run));
                    expected.push_back("");
                    expected.push_back(format == SaveFormat::Space   ? spaceTitles
                                       : format == SaveFormat::Comma ? commaTitles
                                                                     : tabTitles);
                    expected.push_back(rep("-", 200));
                    // The size is asserted first so that the loop below never indexes past the end
                    // of lines.
                    ASSERT_EQ(lines.size(), 18u);
                    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
                }
            }
        }
    }
}

// Turns every delimiter into a blank so one parser, reading the FullPair layout, serves Comma and
// Tab rows alike. The 12 values come out in this order: side-1 latitude, longitude, X, Y, bearing
// and scale, then the same six for side 2.
std::vector<std::string> rowFields(std::string row, char delimiter)
{
    for (char& c : row)
        if (c == delimiter) c = ' ';
    return core::rowValues(row, core::RowLayout::FullPair);
}

// All3Par: every row "3par", side 2 from the packed text of the 3-parameter result, both sides projected
// on their own ellipsoid; a latitude the projection cannot take (a packed value read as degrees) gets
// "-9999." in its X, Y, bearing and scale, never the previous point's.
TEST_F(Bl2blxyEngineTest, DatumRowsAndSidesWithoutProjection)
{
    options.datumMethod = core::DatumMethod::All3Par;
    options.saveFormat = SaveFormat::Comma;
    options.delimiter = core::Delimiter::Comma;
    // The second row's 353.0 is a packed value given to a decimal-degree reader. Its latitude is
    // out of range, so projection fails for that row only.
    const auto lines = linesOf(run(batch::datumBl2blxyFile, "35.5,139.75,P1\r\n353.0,139.75,P2\r\n",
                                   core::DecimalDeg, core::PackedDms, core::Places3));
    // 18 header lines plus one line for each of the two points.
    ASSERT_EQ(lines.size(), 20u);
    const auto r1 = rowFields(lines[18], ',');
    const auto r2 = rowFields(lines[19], ',');
    EXPECT_EQ(lines[18].substr(lines[18].size() - 5), ",3par");
    double b, l;
    // The expected shift comes from the same library call, so the packed text on side 2 must match
    // character for character.
    core::transform3ParForward(35.5, 139.75, b, l);
    ASSERT_EQ(r1.size(), 12u);
    EXPECT_EQ(r1[0], "35.500000000000");
    EXPECT_EQ(r1[1], "139.750000000000");
    EXPECT_EQ(r1[6], core::latLonText(b));
    EXPECT_EQ(r1[7], core::latLonText(l));
    // Tokyo side on Bessel, JGD2000 side on GRS-80, from the full B', L'.
    core::zoneOriginLat = 360000.;
    batch::PlanePoint p1, p2;
    ASSERT_TRUE(batch::ProjectionContext(core::Bessel).toPlane(35.5, 139.75, p1));
    ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(b, l, p2));
    // "#####0.000" gives three decimals, as Places3 asks for the engine's X and Y.
    EXPECT_EQ(r1[2], rt::formatNumber(p1.X, "#####0.000"));
    EXPECT_EQ(r1[3], rt::formatNumber(p1.Y, "#####0.000"));
    EXPECT_EQ(r1[8], rt::formatNumber(p2.X, "#####0.000"));
    EXPECT_EQ(r1[9], rt::formatNumber(p2.Y, "#####0.000"));

    ASSERT_EQ(r2.size(), 12u);
    EXPECT_EQ(r2[0], "353.000000000000");
    // Indices 2 to 5 are row 2's side-1 X, Y, bearing and scale. Each is the marker rather than a
    // value left over from P1.
    for (int i : {2, 3, 4, 5}) EXPECT_EQ(r2[i], "-9999.") << i;
}

// The parameter analysis reads the Space listing of a RegionalOnly run in DecimalDeg with no grid value:
// after runs of blanks collapse, field 1 the mesh code, 2-3 side-1 latitude and longitude, 4-5 side-1
// X and Y, 10-11 side-2 X and Y, "-9999." in side-2 X.
TEST_F(Bl2blxyEngineTest, AnalysisContractRow)
{
    // The table is empty (SetUp set parCount to 0), so RegionalOnly finds no grid value and side 2
    // fails.
    options.datumMethod = core::DatumMethod::RegionalOnly;
    options.saveFormat = SaveFormat::Space;
    const auto lines = linesOf(run(batch::datumBl2blxyFile, "35.5 139.75 53394567\r\n", core::DecimalDeg,
                                   core::DecimalDeg, core::Places3));
    ASSERT_EQ(lines.size(), 19u);
    std::istringstream fields(lines[18]);
    std::vector<std::string> f;
    // Reading with >> collapses the runs of blanks. The point name, here the mesh code, becomes
    // field 0, so every value index is one more than in rowFields.
    for (std::string w; fields >> w;) f.push_back(w);
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[0], "53394567");
    EXPECT_EQ(f[1], "35.500000000000");
    EXPECT_EQ(f[2], "139.750000000000");
    batch::PlanePoint p;
    ASSERT_TRUE(batch::ProjectionContext(core::Bessel).toPlane(35.5, 139.75, p));
    EXPECT_EQ(f[3], rt::formatNumber(p.X, "#####0.000"));
    EXPECT_EQ(f[4], rt::formatNumber(p.Y, "#####0.000"));
    EXPECT_EQ(f[9], "-9999.");
    EXPECT_EQ(f[10], "-9999.");
}

// The crustal correction by a linear grid: rows end with the delimiter, no note, GRS-80 both sides;
// a point off the grid is "-9999." on its output side.
TEST_F(Bl2blxyEngineTest, CrustalRows)
{
    testing_support::ParFileOptions o;
    o.linear = true;
    // A generated linear parameter file with 6400 records.
    o.records = 6400;
    o.linearBase1 = 0.5;
    o.linearBase2 = -0.5;
    const auto file = testing_support::generateParFile(o);
    core::parCount = static_cast<int32_t>(file.records.size());
    // The par arrays are indexed from 1, so record i is stored at slot i + 1.
    for (size_t i = 0; i < file.records.size(); ++i) {
        core::parMesh[i + 1] = file.records[i].mesh;
        core::parDB[i + 1] = file.records[i].value1;
        core::parDL[i + 1] = file.records[i].value2;
    }
    // The lookup index is rebuilt only after all records are stored, so it sees the whole table.
    core::rebuildParIndex();
    options.saveFormat = SaveFormat::Tab;
    // The latitude is counted in steps of 1/120 degree and the longitude in steps of 1/80 degree
    // from the generated file's first square. The extra .5 puts the point half-way between steps
    // rather than on one.
    const double B = (o.firstLat1 * 80 + 20.5) / 120.0, L = 100 + (o.firstLon1 * 80 + 30.5) / 80.0;
    std::ostringstream in;
    // Fifteen significant digits make the engine read the same B and L that gridShift is given
    // below.
    in.precision(15);
    in << B << '\t' << L << "\tP1\r\n" << 30.0 << '\t' << 135.0 << "\tP2\r\n";
    options.delimiter = core::Delimiter::Tab;
    // Decimal degrees on both sides with three decimals of X and Y, read as Tab-delimited.
    const auto lines = linesOf(run(batch::crustBl2blxyFile, in.str(), core::DecimalDeg, core::DecimalDeg, core::Places3));
    ASSERT_EQ(lines.size(), 20u);
    // Each crustal row ends with the delimiter and carries no "3par" note.
    EXPECT_EQ(lines[18].back(), '\t');
    EXPECT_EQ(lines[19].back(), '\t');
    const auto r1 = rowFields(lines[18], '\t');
    const auto r2 = rowFields(lines[19], '\t');
    double b, l;
    // The test recomputes the forward crustal shift for P1, so the engine's X and Y on side 2 can
    // be checked against a GRS-80 projection of the same point.
    ASSERT_TRUE(batch::gridShift(B, L, false, batch::ShiftKind::Crustal, b, l));
    batch::PlanePoint p;
    ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(b, l, p));
    EXPECT_EQ(r1[8], rt::formatNumber(p.X, "#####0.000"));
    EXPECT_EQ(r1[9], rt::formatNumber(p.Y, "#####0.000"));
    EXPECT_EQ(r2[0], "30.000000000000");
    // P2 at (30, 135) is off the generated grid, so every output-side value, indices 6 to 11, is
    // the marker.
    for (int i = 6; i < 12; ++i) EXPECT_EQ(r2[i], "-9999.") << i;
    // Empties the global table again so that later tests do not see these records.
    core::parCount = 0;
    core::rebuildParIndex();
}

// The inverse 3-parameter shift by its two-pass rule, worked here on its own: JGD2000 (B, L, height 0) to
// geocentric on GRS-80, the translation taken off, to Bessel by iteration, giving the height h1; then the
// same from the JGD2000 height -h1. Degrees.
struct Geodetic {
    double B, L, h;
};
struct Ellipsoid {
    double a, invF;
    // The squared eccentricity, f(2 - f) with f = 1/invF, written as (2 - 1/invF)/invF.
    double e2() const { return (2 - 1 / invF) / invF; }
};
// Semi-major axis in metres and inverse flattening for each ellipsoid used in the test's own
// computation.
constexpr Ellipsoid besselOracle{6377397.155, 299.152813};
constexpr Ellipsoid grs80Oracle{6378137.0, 298.257222101};
constexpr double oracleDeg = 3.14159265358979323846 / 180;

// The standard geodetic-to-geocentric conversion, with N the radius of curvature in the prime
// vertical. Angles are given in degrees and h in metres.
std::array<double, 3> toGeocentric(const Ellipsoid& e, double B, double L, double h)
{
    const double b = B * oracleDeg, l = L * oracleDeg;
    const double N = e.a / std::sqrt(1 - e.e2() * std::sin(b) * std::sin(b));
    return {(N + h) * std::cos(b) * std::cos(l), (N + h) * std::cos(b) * std::sin(l),
            (N * (1 - e.e2()) + h) * std::sin(b)};
}

// Recovers latitude and height by a fixed 20 rounds of iteration, starting from the height-free
// latitude. It has no convergence test. Longitude comes straight from atan2, and the result is in
// degrees and metres.
Geodetic fromGeocentric(const Ellipsoid& e, const std::array<double, 3>& xyz)
{
    const double p = std::hypot(xyz[0], xyz[1]);
    double b = std::atan2(xyz[2], p * (1 - e.e2())), h = 0;
    for (int i = 0; i < 20; ++i) {
        const double N = e.a / std::sqrt(1 - e.e2() * std::sin(b) * std::sin(b));
        h = p / std::cos(b) - N;
        b = std::atan2(xyz[2], p * (1 - e.e2() * N / (N + h)));
    }
    return {b / oracleDeg, std::atan2(xyz[1], xyz[0]) / oracleDeg, h};
}

// Each pass puts the JGD2000 point at height h, subtracts the translation and reads the result
// back on Bessel. The first pass at h = 0 gives the Bessel height h1. Only the second pass,
// started from -h1, is returned.
Geodetic inverseTwoPass(double B, double L)
{
    const std::array<double, 3> shift{-146.414, 507.337, 680.507};
    const auto pass = [&](double h) {
        std::array<double, 3> xyz = toGeocentric(grs80Oracle, B, L, h);
        for (int i = 0; i < 3; ++i) xyz[i] -= shift[i];
        return fromGeocentric(besselOracle, xyz);
    };
    return pass(-pass(0).h);
}

// An inverse All3Par run (JGD2000 -> Tokyo) writes on side 2 the two-pass result, packed to five
// decimals of seconds, and projects it on Bessel; a single pass would miss by about 1.8e-8 degrees.
TEST_F(Bl2blxyEngineTest, InverseThreeParameterShiftIsTheTwoPassRule)
{
    options.datumMethod = core::DatumMethod::All3Par;
    options.inverse = true;
    options.saveFormat = SaveFormat::Comma;
    options.delimiter = core::Delimiter::Comma;
    // The inputs are packed ddmmss.sssss values in both coordinates.
    const std::vector<std::pair<double, double>> packed = {
        {353000.0, 1394500.0}, {261200.12345, 1274200.5}, {430336.0, 1412100.25}, {240000.0, 1535900.0}};
    std::string in;
    for (size_t i = 0; i < packed.size(); ++i) {
        char line[96];
        // Five decimals match the packed notation's seconds. The points are named P0 to P3.
        std::snprintf(line, sizeof line, "%.5f,%.5f,P%zu\r\n", packed[i].first, packed[i].second, i);
        in += line;
    }
    const auto lines = linesOf(run(batch::datumBl2blxyFile, in, core::PackedDms, core::PackedDms, core::Places3));
    // 18 header lines plus one row for each point.
    ASSERT_EQ(lines.size(), 18 + packed.size());
    // half the last written digit of the seconds, and a little for the closed form's micrometres
    const double tolerance = 0.6e-5 / 3600;
    for (size_t i = 0; i < packed.size(); ++i) {
        SCOPED_TRACE(i);
        const Geodetic expected =
            inverseTwoPass(core::unpackDdmmss(packed[i].first), core::unpackDdmmss(packed[i].second));
        const auto r = rowFields(lines[18 + i], ',');
        ASSERT_EQ(r.size(), 12u);
        // Side 2's packed texts are unpacked to degrees so they can be compared with the test's
        // own result.
        const double b = core::unpackDdmmss(std::stod(r[6])), l = core::unpackDdmmss(std::stod(r[7]));
        EXPECT_NEAR(b, expected.B, tolerance);
        EXPECT_NEAR(l, expected.L, tolerance);
        // Only the first point, at 35°30' 139°45', is checked in the plane as well.
        if (i == 0) {
            // zone IX: side 2 projected on Bessel from the full result, to the millimetre
            batch::PlanePoint p;
            ASSERT_TRUE(batch::ProjectionContext(core::Bessel).toPlane(expected.B, expected.L, p));
            EXPECT_NEAR(std::stod(r[8]), p.X, 1.5e-3);
            EXPECT_NEAR(std::stod(r[9]), p.Y, 1.5e-3);
        }
    }
    // the second pass matters at this tolerance
    const double B = core::unpackDdmmss(353000.0), L = core::unpackDdmmss(1394500.0);
    // A single pass at height 0: adding 146.414 and subtracting the other two components is the
    // same as subtracting the translation.
    std::array<double, 3> xyz = toGeocentric(grs80Oracle, B, L, 0);
    xyz = {xyz[0] + 146.414, xyz[1] - 507.337, xyz[2] - 680.507};
    // The single pass lands more than five tolerances away from the two-pass result, so a test
    // that passes could not have come from one pass.
    EXPECT_GT(std::abs(fromGeocentric(besselOracle, xyz).B - inverseTwoPass(B, L).B), 5 * tolerance);
}

}  // namespace
