// The Hokkaido tool's rows: typed and file-run points of each target, byte layout, the unit 間, refused
// points, the -9999. fields of a file run and the crustal pass. Zone values made with PROJ's cs2cs
// (the old system as +proj=tmerc +lat_0=45 +lon_0=142.2547801388889 +k=1 +x_0=181818.182
// +y_0=454545.455 +ellps=bessel, the zone as +k=0.9999, the 3-parameter shift as +towgs84=-146.414,
// 507.337,680.507 on the Bessel side and +towgs84=0,0,0 on GRS-80).
#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/hokkaido/hokkaido_rows.h"

#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/projection.h"
#include "core/shared_state.h"
#include "support/scripted_platform.h"
#include "tools/hokkaido_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tools::hokkaido;
using T = HokkaidoTarget;

// False origins in metres and in 間. 454545.455 × 0.55 is about 250000.000 and 181818.182 × 0.55 is
// about 100000.000.
const FalseOrigin metres{"454545.455", "181818.182"};
const FalseOrigin ken{"250000.000", "100000.000"};

// SetUp resets the shared state the conversions read: batch mode, unit, old origin 6, zone 12, an
// empty grid and the current point. Without this, one test's settings would leak into the next.
class HokkaidoRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::batchMode = 0;
        kenUnit = 0;
        selectHokkaidoOrigin(6);
        zone(12);
        hokkaido_test::emptyGrid();
        core::curPoint = core::CurrentPoint{};
    }
    void TearDown() override { EXPECT_TRUE(platform.scriptDone()); }

    static void zone(int z)
    {
        core::zoneOriginLat = 440000.;
        core::zoneOriginLon = z == 12 ? 1421500. : 1441500.;
    }
    // rowField gives a string_view, so it is copied into a string before stod parses it.
    static double field(const std::string& row, int k) { return std::stod(std::string(rowField(row, k))); }
    // The row's value fields are left- (typed) or right-aligned (file run), 16 wide.
    static void expectAligned(const std::string& row, int from, int to, bool left)
    {
        // A left-aligned field must start with a non-space and a right-aligned one must end with
        // one. Each field must be exactly 16 bytes.
        for (int k = from; k <= to; ++k) {
            const std::string_view f = rowField(row, k);
            ASSERT_EQ(f.size(), 16u) << k << " in " << row;
            EXPECT_EQ(left ? f.front() != ' ' : f.back() != ' ', true) << k << " in " << row;
        }
    }

    testing_support::ScriptedPlatform platform;
};

// Case 4 matches case 3 because 277500 / 0.55 ≈ 504545.455 and 116500 / 0.55 ≈ 211818.182. With
// the grid empty, Jgd2000 falls back to the 3-parameter shift and notes [3par].
TEST_F(HokkaidoRowsTest, TypedPointsOfEachTarget)
{
    struct Case {
        T target;
        int zone;
        int16_t unit;
        const char* x;
        const char* y;
        double outX, outY;  // fields 4 and 5
        const char* note;   // field 8, Jgd2000
        double jgdX, jgdY;
    } cases[] = {
        {T::TokyoDatum, 12, 0, "454545.45500000", "181818.18200000", 111098.6130, 376.8155, nullptr, 0, 0},
        {T::TokyoDatum, 13, 0, "454545.45500000", "181818.18200000", 113035.4279, -157282.0514, nullptr, 0, 0},
        {T::TokyoDatum, 12, 0, "504545.45500000", "211818.18200000", 161095.3965, 30370.8587, nullptr, 0, 0},
        {T::TokyoDatum, 12, 1, "277500.00000000", "116500.00000000", 161095.3965, 30370.8587, nullptr, 0, 0},
        // no grid value: the 3-parameter shift, marked
        {T::Jgd2000, 12, 0, "504545.45500000", "211818.18200000", 161095.3965, 30370.8587, "[3par]", 161353.2577,
         30059.0142},
        // the zone point back to the old system, in metres and in 間
        {T::OldHokkaido, 12, 0, "161095.39650000", "30370.85870000", 504545.455, 211818.182, nullptr, 0, 0},
        {T::OldHokkaido, 12, 1, "161095.39650000", "30370.85870000", 277500, 116500, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        zone(c.zone);
        kenUnit = c.unit;
        // The false origin follows the unit, as it does for a typed point.
        const auto row = convertTypedPoint(c.target, "P1", c.x, c.y, c.unit ? ken : metres);
        ASSERT_TRUE(row) << c.x;
        // The name is padded to 16 bytes and followed by a comma, so the value fields start at
        // byte 17.
        EXPECT_EQ(row->substr(0, 17), "P1              ,");
        EXPECT_EQ(row->size(), 17 + rowTailLength(c.target)) << *row;
        // Field 2 echoes the typed X, left-aligned and padded to 16.
        EXPECT_EQ(rowField(*row, 2), std::string(c.x) + std::string(16 - std::string(c.x).size(), ' '));
        // Typed rows are left-aligned through the zone fields, and through the JGD2000 fields when
        // there is a note.
        expectAligned(*row, 2, c.note ? 7 : 5, true);
        EXPECT_NEAR(field(*row, 4), c.outX, 1e-3) << *row;
        EXPECT_NEAR(field(*row, 5), c.outY, 1e-3) << *row;
        if (c.note) {
            EXPECT_EQ(rowField(*row, 8), c.note);
            EXPECT_NEAR(field(*row, 6), c.jgdX, 1e-3) << *row;
            EXPECT_NEAR(field(*row, 7), c.jgdY, 1e-3) << *row;
        }
    }
}

// The grid shifts every cell by 10″ north and −8″ east. The expected zone point adds those seconds
// to the projected latitude and longitude, then projects on GRS-80 at zone 12's origin with scale
// 0.9999. A blank note means the grid was used.
TEST_F(HokkaidoRowsTest, Jgd2000MovesByTheGridWhereItHasValues)
{
    hokkaido_test::fillHokkaidoGrid(10.0f, -8.0f);
    const auto row = convertTypedPoint(T::Jgd2000, "P1", "504545.45500000", "211818.18200000", metres);
    ASSERT_TRUE(row);
    EXPECT_EQ(rowField(*row, 8), "      ");
    // 45°26′57.49645″ 142°38′17.95264″ moved by the grid, projected on GRS-80 in zone 12
    const double lat = 45 + 26 / 60.0 + (57.49645 + 10) / 3600, lon = 142 + 38 / 60.0 + (17.95264 - 8) / 3600;
    double X, Y, g, m;
    core::calcBl2xyCore(1, lat * core::degToRad, lon * core::degToRad, 44 * core::degToRad, 142.25 * core::degToRad,
                        0.9999, core::ellipsoids[core::Grs80], X, Y, g, m);
    EXPECT_NEAR(field(*row, 6), X, 1e-3);
    EXPECT_NEAR(field(*row, 7), Y, 1e-3);
}

TEST_F(HokkaidoRowsTest, DoubleByteNamesFillSixteenBytes)
{
    // Nine double-byte characters make 18 CP932 bytes. The name is cut to eight, exactly 16 bytes
    // with no half character, so no padding comes before the comma.
    const auto row = convertTypedPoint(T::TokyoDatum, "点点点点点点点点点", "454545.455", "181818.182", metres);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->substr(0, row->find(',')), "点点点点点点点点");
    // Typed "454545.455" comes back with eight decimals, 15 bytes plus one pad space.
    EXPECT_EQ(rowField(*row, 2), "454545.45500000 ");
    EXPECT_EQ(rowName(*row), "点点点点点点点点");
}

// Each case is refused. The first conversion fills the current point, so a refusal that reused it
// would wrongly return a row under "B".
TEST_F(HokkaidoRowsTest, TypedPointThatCannotBeConvertedGivesNoRow)
{
    // a previous point in curPoint must not reappear under the new name
    ASSERT_TRUE(convertTypedPoint(T::TokyoDatum, "A", "504545.455", "211818.182", metres));
    struct Case {
        T target;
        const char* x;
        const char* y;
        FalseOrigin origin;
    } cases[] = {
        {T::TokyoDatum, "504545.455", "211818.182", {"x", "181818.182"}},
        {T::Jgd2000, "504545.455", "211818.182", {"454545.455", ""}},
        {T::TokyoDatum, "504545.455", "99999999", metres},
        {T::OldHokkaido, "99999999999", "0", metres},
        {T::OldHokkaido, "161095.3965", "9999999", metres},
    };
    // None of these refusals shows a message box.
    for (const Case& c : cases) EXPECT_FALSE(convertTypedPoint(c.target, "B", c.x, c.y, c.origin)) << c.y;
    EXPECT_TRUE(platform.boxes.empty());
}

// File-run rows right-align the old fields 2 and 3 and the JGD2000 fields 6 and 7, but left-align
// the zone fields 4 and 5. A failed point gets 16-byte -9999. fields and a 6-space note.
TEST_F(HokkaidoRowsTest, FileRunRowsAreRightAlignedAndMarkWhatTheyLack)
{
    core::batchMode = 1;
    struct Case {
        T target;
        double x, y;
        bool converted;
    } cases[] = {
        {T::TokyoDatum, 504545.455, 211818.182, true},
        {T::Jgd2000, 504545.455, 211818.182, true},
        {T::CrustalCorrected, 504545.455, 211818.182, true},
        {T::OldHokkaido, 161095.3965, 30370.8587, true},
        {T::TokyoDatum, 504545.455, 1e9, false},
        {T::Jgd2000, 504545.455, 1e9, false},
        {T::OldHokkaido, 161095.3965, 1e9, false},
    };
    for (const Case& c : cases) {
        const std::string row = convertFilePoint(c.target, "P10-a", c.x, c.y, metres);
        const bool jgd = c.target == T::Jgd2000 || c.target == T::CrustalCorrected;
        // The tail of a non-JGD row is 67 bytes. A CrustalCorrected row from the file run has only
        // the Jgd2000 tail until the crustal pass appends its fields.
        EXPECT_EQ(row.size(), 17 + (jgd ? rowTailLength(T::Jgd2000) : 67u)) << row;
        expectAligned(row, 2, 3, false);
        if (c.converted) {
            expectAligned(row, 4, 5, true);
            if (jgd) expectAligned(row, 6, 7, false);
        } else {
            for (int k : {4, 5}) EXPECT_EQ(rowField(row, k), "          -9999.") << row;
            if (jgd) {
                for (int k : {6, 7}) EXPECT_EQ(rowField(row, k), "          -9999.") << row;
                EXPECT_EQ(rowField(row, 8), "      ");
            }
        }
    }
    // The name takes 16 bytes plus a comma. Each value is then space, 15 characters and a comma,
    // 17 bytes, so 51 bytes cover name, X and Y.
    EXPECT_EQ(convertFilePoint(T::TokyoDatum, "P", 504545.455, 211818.182, metres).substr(0, 51),
              "P               , 504545.45500000, 211818.18200000,");
}

// The file run hands over offsets in metres from the origin. In 間, 250055 − 250000 = 55 間, and 55
// / 0.55 = 100 m. In metres, 454600.455 − 454545.455 = 55 m.
TEST_F(HokkaidoRowsTest, FileRunReducesToMetresFromTheOrigin)
{
    core::batchMode = 1;
    kenUnit = 1;
    convertFilePoint(T::TokyoDatum, "P", 250055, 100000, ken);
    EXPECT_DOUBLE_EQ(hokkaidoBatchX, 100);
    EXPECT_DOUBLE_EQ(hokkaidoBatchY, 0);
    kenUnit = 0;
    convertFilePoint(T::TokyoDatum, "P", 454600.455, 181818.182, metres);
    EXPECT_NEAR(hokkaidoBatchX, 55, 1e-9);
}

// The crustal grid shifts points 0.5″ north and 0.25″ west. The appended fields 9 and 10 are
// right-aligned and field 11 is blank.
TEST_F(HokkaidoRowsTest, CrustalPassAppendsCorrectedFieldsOrMarksThem)
{
    core::batchMode = 1;
    const std::string inside = convertFilePoint(T::CrustalCorrected, "P1", 504545.455, 211818.182, metres);
    const std::string failed = convertFilePoint(T::CrustalCorrected, "P2", 504545.455, 1e9, metres);
    hokkaido_test::fillHokkaidoGrid(0.5f, -0.25f);  // the crustal file
    const std::string corrected = appendCrustalFields(inside);
    ASSERT_EQ(corrected.size(), 17 + rowTailLength(T::CrustalCorrected)) << corrected;
    EXPECT_EQ(corrected.substr(0, inside.size()), inside);
    expectAligned(corrected, 9, 10, false);
    EXPECT_EQ(rowField(corrected, 11), "      ");
    // half a second north moves the point about 15 m north
    EXPECT_NEAR(field(corrected, 9) - field(corrected, 6), 15.4, 0.2);

    // outside the crustal grid (the same texts read in zone 13), a row without a JGD2000 point, a row
    // without those fields
    struct Case {
        std::string row;
        double zoneLon;
    } cases[] = {{inside, 1441500.}, {failed, 1421500.}, {"P3              ,   504545.45500000", 1421500.}};
    for (const Case& c : cases) {
        core::zoneOriginLon = c.zoneLon;
        const std::string out = appendCrustalFields(c.row);
        EXPECT_EQ(out, c.row + ",          -9999.,          -9999.,      ");
    }
}

}  // namespace
