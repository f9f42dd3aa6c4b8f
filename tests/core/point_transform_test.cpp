/*
 * Checks the single-point datum and crustal conversions against a synthetic shift grid whose
 * values are linear in the node position, so the interpolated shifts can be predicted exactly. The
 * conversions read and write the global curPoint, the grid arrays and the fake options, so SetUp
 * rebuilds all of them before each test. A test sets the route, method or kind on the options and
 * fills the input side with setInput. It then calls a forward or inverse entry and reads the other
 * side and convNote. Message boxes go through the scripted platform, and TearDown requires every
 * scripted answer to have been used.
 */
#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/point_transform.h"
#include "core/shared_state.h"
#include "core/threepar.h"
#include "support/fake_live_options.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using core::ConversionKind;
using core::CoordinateRoute;
using core::curPoint;
using core::DatumMethod;

// Cells are 30" of latitude by 45" of longitude. That makes 120 rows and 80 columns span exactly
// one degree each way: 120 × 30" = 80 × 45" = 3600".
constexpr double cellLat = 30.0 / 3600, cellLon = 45.0 / 3600;

// A grid over 35-36 N, 139-140 E whose values are the given functions of the node position (seconds).
void fillGrid(const std::function<double(double, double)>& dB, const std::function<double(double, double)>& dL)
{
    // The index is pre-incremented, so nodes fill slots 1 to 121 × 81 = 9801 and slot 0 is never
    // written.
    int32_t n = 0;
    for (int i = 0; i <= 120; ++i)
        for (int j = 0; j <= 80; ++j) {
            const double lat = 35 + i * cellLat, lon = 139 + j * cellLon;
            ++n;
            // The 1e-9 degree nudge keeps a node whose summed latitude or longitude rounds a hair
            // low from getting the mesh code of the cell to its south or west.
            core::parMesh[n] = core::LatLon2MeshCode(lat + 1e-9, lon + 1e-9).mesh;
            // Values are stored as float. A shift near 10" keeps about 1e-6" of precision, roughly
            // 3e-10 degrees, which is inside the 1e-9 tolerance used below.
            core::parDB[n] = static_cast<float>(dB(lat, lon));
            core::parDL[n] = static_cast<float>(dL(lat, lon));
        }
    core::parCount = n;
    // Called after each fill so that lookups see the new parMesh contents and not those of an
    // earlier fill.
    core::rebuildParIndex();
}

// Linear in both coordinates, so interpolation between nodes gives this value back. At (35.4321,
// 139.6789) it is 10 + 0.8642 − 0.6789 = 10.1853".
double datumDB(double lat, double lon) { return 10 + 2 * (lat - 35) - (lon - 139); }
// At (35.4321, 139.6789) this is −12 + 0.4321 + 2.0367 = −9.5312", so longitude shrinks while
// latitude grows.
double datumDL(double lat, double lon) { return -12 + (lat - 35) + 3 * (lon - 139); }

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::batchMode = 0;
        // The conversions work on this global, so a fresh CurrentPoint stops texts and notes from
        // leaking between tests.
        curPoint = core::CurrentPoint{};
        options.route = CoordinateRoute::BlToBlAndXy;
        fillGrid(datumDB, datumDL);
    }
    void TearDown() override { EXPECT_TRUE(platform.scriptDone()); }

    // Packed texts of the input side as the conversions store them.
    static void setInput(int side, double lat, double lon)
    {
        // Both the packed texts and the degrees are set, so whichever one the chosen route reads,
        // the input is the same point.
        curPoint.side[side].latText = core::latLonText(lat);
        curPoint.side[side].lonText = core::latLonText(lon);
        curPoint.side[side].latDeg = lat;
        curPoint.side[side].lonDeg = lon;
    }

    testing_support::ScriptedPlatform platform;
    testing_support::FakeLiveOptions options;
};

TEST_F(TransformTest, ForwardDatumChangeAddsTheInterpolatedShift)
{
    options.route = CoordinateRoute::XyToXyAndBl;  // full-precision degrees
    const double B = 35.4321, L = 139.6789;
    setInput(1, B, L);
    curPoint.convNote = "old";
    bool ok = false;
    core::transformPointForward(ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(curPoint.side[2].latDeg, B + datumDB(B, L) / 3600, 1e-9);
    EXPECT_NEAR(curPoint.side[2].lonDeg, L + datumDL(B, L) / 3600, 1e-9);
    EXPECT_EQ(curPoint.side[2].latText, core::latLonText(curPoint.side[2].latDeg));
    // A conversion that succeeds through the grid clears a stale note.
    EXPECT_EQ(curPoint.convNote, "");
}

TEST_F(TransformTest, DatumChangeRoundTripReturnsToTheStart)
{
    options.route = CoordinateRoute::XyToXyAndBl;
    for (double B : {35.1, 35.5, 35.93})
        for (double L : {139.05, 139.5, 139.9}) {
            setInput(1, B, L);
            bool ok = false;
            core::transformPointForward(ok);
            ASSERT_TRUE(ok);
            core::transformPointInverse(ok);
            ASSERT_TRUE(ok);
            // 1e-7 degrees is about a centimetre on the ground. The inverse must undo the forward
            // shift to that level at each of the nine points.
            EXPECT_NEAR(curPoint.side[1].latDeg, B, 1e-7);
            EXPECT_NEAR(curPoint.side[1].lonDeg, L, 1e-7);
        }
}

TEST_F(TransformTest, PointOutsideTheGridByMethod)
{
    const double B = 34.5, L = 139.5;  // south of the grid, inside Japan
    double B3, L3;
    // The expected values come straight from the 3-parameter shift, which the fallback must
    // reproduce bit for bit.
    core::transform3ParForward(B, L, B3, L3);
    options.route = CoordinateRoute::XyToXyAndBl;

    // Each row gives the method, whether the conversion should succeed and the note it should
    // leave.
    for (auto [method, ok, note] : {std::tuple{DatumMethod::RegionalThen3Par, true, "3par"},
                                    std::tuple{DatumMethod::RegionalOnly, false, ""},
                                    std::tuple{DatumMethod::All3Par, true, "3par"}}) {
        options.method = method;
        // Reset so that the −9999 fields of a failed row cannot carry into the next row's checks.
        curPoint = core::CurrentPoint{};
        setInput(1, B, L);
        // Starts at the opposite of the expected result, so the assertion proves the call wrote
        // the flag.
        bool moved = !ok;
        core::transformPointForward(moved);
        EXPECT_EQ(moved, ok);
        EXPECT_EQ(curPoint.convNote, note);
        if (ok) {
            EXPECT_DOUBLE_EQ(curPoint.side[2].latDeg, B3);
            EXPECT_DOUBLE_EQ(curPoint.side[2].lonDeg, L3);
        } else {
            const core::PointSide& s = curPoint.side[2];
            EXPECT_EQ(s.latText, "-9999.");
            EXPECT_EQ(s.lonText, "-9999.");
            EXPECT_EQ(s.bearingText, "-9999.");
            // The failure marker is right-aligned in a 16-character field for X and Y, and in a
            // 10-character field for the scale.
            EXPECT_EQ(s.x, "          -9999.");
            EXPECT_EQ(s.y, "          -9999.");
            EXPECT_EQ(s.scaleText, "    -9999.");
        }
    }
    // every point by the 3-parameter shift, even inside the grid, and back
    options.method = DatumMethod::All3Par;
    setInput(1, 35.5, 139.5);
    bool ok = false;
    core::transformPointForward(ok);
    EXPECT_EQ(curPoint.convNote, "3par");
    core::transformPointInverse(ok);
    EXPECT_NEAR(curPoint.side[1].latDeg, 35.5, 1e-9);
    EXPECT_NEAR(curPoint.side[1].lonDeg, 139.5, 1e-9);
}

TEST_F(TransformTest, InverseFailsWhenOnlyTheSecondLookupLeavesTheGrid)
{
    // a shift of 20" to the south: the second lookup lands 5" north of the grid's top edge
    fillGrid([](double, double) { return -20.0; }, [](double, double) { return -10.0; });
    options.route = CoordinateRoute::XyToXyAndBl;
    for (auto [method, ok, note] :
         {std::tuple{DatumMethod::RegionalOnly, false, ""}, std::tuple{DatumMethod::RegionalThen3Par, true, "3par"}}) {
        options.method = method;
        // 15" below the top edge, so the first lookup lies in the grid. Removing the −20" shift
        // gives 36°00'05", which is outside it.
        setInput(2, 36 - 15.0 / 3600, 139.5);
        bool moved = !ok;
        core::transformPointInverse(moved);
        EXPECT_EQ(moved, ok);
        EXPECT_EQ(curPoint.convNote, note);
        // The inverse output text is the marker exactly when the conversion fails.
        EXPECT_EQ(curPoint.side[1].latText == "-9999.", !ok);
    }
}

TEST_F(TransformTest, CrustalCorrectionFailsOutsideTheGridAndLeavesTheNoteAlone)
{
    options.kind = ConversionKind::CrustalCorrection;
    options.route = CoordinateRoute::XyToXyAndBl;
    setInput(1, 34.5, 139.5);
    curPoint.convNote = "3par";
    bool ok = true;
    core::transformPointForward(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(curPoint.side[2].latText, "-9999.");
    // The crustal kind has no 3-parameter fallback, and failing does not touch the note.
    EXPECT_EQ(curPoint.convNote, "3par");
}

TEST_F(TransformTest, CrustalInverseWorksNearTheEastEdgeWhereTheForwardDoes)
{
    // crustal shifts are fractions of a second: a point 5" inside the east edge converts both ways
    fillGrid([](double, double) { return 0.12; }, [](double, double) { return -0.08; });
    options.kind = ConversionKind::CrustalCorrection;
    options.route = CoordinateRoute::XyToXyAndBl;
    const double B = 35.5, L = 140 - 5.0 / 3600;
    setInput(1, B, L);
    bool ok = false;
    core::transformPointForward(ok);
    ASSERT_TRUE(ok);
    // The forward result becomes the inverse input, with texts rebuilt from its degrees.
    setInput(2, curPoint.side[2].latDeg, curPoint.side[2].lonDeg);
    core::transformPointInverse(ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(curPoint.side[1].latDeg, B, 1e-9);
    EXPECT_NEAR(curPoint.side[1].lonDeg, L, 1e-9);

    // the tools' correction follows the same rule
    setInput(2, B, L);
    core::correctCrustalInverse(ok);
    EXPECT_TRUE(ok);
    // On success the tools' crustal correction sets the note to six blanks.
    EXPECT_EQ(curPoint.convNote, "      ");
}

TEST_F(TransformTest, WarningsJudgeTheWholeDegreesOfTheTexts)
{
    options.route = CoordinateRoute::BlToBlAndXy;
    struct Case {
        const char* lat;
        const char* lon;
        const char* warning;
    } cases[] = {{"195959.0", "1394000.0", "入力された緯度 19度59分59.秒は日本の領土外です。"},
                 {"353000.0", "1550000.0", "入力された経度 155度00分00.秒は日本の領土外です。"},
                 {"353000.0", "1545959.0", nullptr},
                 {"463000.0", "1394000.0", nullptr},
                 {"-353000.0", "1394000.0", "入力された緯度 -35度30分00.秒は日本の領土外です。"}};
    for (const Case& c : cases) {
        platform.boxes.clear();
        curPoint.side[1].latText = c.lat;
        curPoint.side[1].lonText = c.lon;
        // A warning box needs a scripted answer. Cases with no warning script none, so TearDown
        // would fail if a box appeared.
        if (c.warning) platform.answerNext(platform::MsgResult::Ok);
        bool ok;
        core::transformPointForward(ok);
        if (!c.warning) {
            EXPECT_TRUE(platform.boxes.empty()) << c.lat << " " << c.lon;
            continue;
        }
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, c.warning);
        EXPECT_EQ(platform.boxes[0].title, "TKY2JGD");
        EXPECT_EQ(platform.boxes[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(TransformTest, ToolTransformsFallBackOrFail)
{
    setInput(1, 34.5, 139.5);  // outside the grid
    bool ok = false;
    core::transformTokyoToJgd(ok);
    EXPECT_TRUE(ok);
    // The tools mark the fallback with a bracketed note, unlike the "3par" of the main conversion.
    EXPECT_EQ(curPoint.convNote, "[3par]");
    setInput(2, 34.5, 139.5);
    core::transformJgdToTokyo(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(curPoint.convNote, "[3par]");
    curPoint.convNote = "keep";
    core::correctCrustalForward(ok);
    EXPECT_FALSE(ok);
    // Side 2 still holds the 34.5 set before the inverse, so the failing crustal tool wrote no
    // output degrees.
    EXPECT_EQ(curPoint.side[2].latDeg, 34.5);
    EXPECT_EQ(curPoint.convNote, "keep");

    // inside: six blanks, and the tools' datum change goes back to the start
    setInput(1, 35.5, 139.5);
    core::transformTokyoToJgd(ok);
    // A grid result from the tools leaves six blanks as the note.
    EXPECT_EQ(curPoint.convNote, "      ");
    setInput(2, curPoint.side[2].latDeg, curPoint.side[2].lonDeg);
    core::transformJgdToTokyo(ok);
    EXPECT_EQ(curPoint.convNote, "      ");
    EXPECT_NEAR(curPoint.side[1].latDeg, 35.5, 1e-7);
    EXPECT_NEAR(curPoint.side[1].lonDeg, 139.5, 1e-7);
}

}  // namespace
