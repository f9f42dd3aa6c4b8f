// The shared per-point services: the grid shift, the datum change by method and the projection context.
#include "batch/grid_shift.h"
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/projection_file.h"
#include "core/shared_state.h"
#include "core/threepar.h"
#include "support/cs2cs.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using testing_support::ParFileOptions;

constexpr double sec = 1.0 / 3600.0;

using testing_support::setGridRecords;

// The south-west corner of the cell in row R, column C of the generated area, in degrees.
double rowLat(const ParFileOptions& o, double R) { return (o.firstLat1 * 80 + R) / 120.0; }
double colLon(const ParFileOptions& o, double C) { return 100 + (o.firstLon1 * 80 + C) / 80.0; }
// Cell index in code order of row R, column C inside the first first-order mesh.
int32_t cellIndex(int R, int C) { return (R / 10) * 800 + (C / 10) * 100 + (R % 10) * 10 + C % 10; }

class GridShiftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::batchMode = 1;
        core::fillEllipsoids();
        options_.linear = true;
        options_.records = 6400;  // one first-order mesh, 80 x 80 cells
        setGridRecords(testing_support::generateParFile(options_).records);
    }
    void TearDown() override
    {
        setGridRecords({});
        core::batchMode = 0;
    }
    ParFileOptions options_;
    testing_support::ScriptedPlatform platform_;
};

TEST_F(GridShiftTest, ForwardReproducesTheLinearField)
{
    for (double R : {0.25, 10.5, 37.91, 61.0, 78.999}) {
        for (double C : {0.125, 9.5, 40.37, 77.75}) {
            const double B = rowLat(options_, R), L = colLon(options_, C);
            const auto [f1, f2] = testing_support::linearGridValue(options_, B, L);
            for (batch::ShiftKind kind : {batch::ShiftKind::DatumChange, batch::ShiftKind::Crustal}) {
                double b = 0, l = 0;
                ASSERT_TRUE(batch::gridShift(B, L, false, kind, b, l)) << R << " " << C;
                EXPECT_NEAR((b - B) * 3600, f1, 1e-9) << R << " " << C;
                EXPECT_NEAR((l - L) * 3600, f2, 1e-9) << R << " " << C;
            }
        }
    }
}

// s1 at the first guess, s2 at the point minus s1, the point minus s2; worked with the field itself.
TEST_F(GridShiftTest, InverseIsTheTwoStepFormula)
{
    struct Case {
        batch::ShiftKind kind;
        double guessLat, guessLon;  // seconds
    };
    for (const Case& c : {Case{batch::ShiftKind::DatumChange, -12, 12}, Case{batch::ShiftKind::Crustal, 0, 0}}) {
        for (double R : {5.3, 40.5, 70.2}) {
            for (double C : {3.7, 41.1, 66.6}) {
                const double B = rowLat(options_, R), L = colLon(options_, C);
                const auto s1 = testing_support::linearGridValue(options_, B + c.guessLat * sec, L + c.guessLon * sec);
                const auto s2 = testing_support::linearGridValue(options_, B - s1.first * sec, L - s1.second * sec);
                double b = 0, l = 0;
                ASSERT_TRUE(batch::gridShift(B, L, true, c.kind, b, l));
                EXPECT_NEAR((B - b) * 3600, s2.first, 1e-9);
                EXPECT_NEAR((L - l) * 3600, s2.second, 1e-9);
            }
        }
    }
}

TEST_F(GridShiftTest, MissingCornerFallsBackOrFails)
{
    // Leave out the node at row 20, column 30: the four cells around it have no value.
    options_.omit = {cellIndex(20, 30)};
    setGridRecords(testing_support::generateParFile(options_).records);
    const double B = rowLat(options_, 19.5), L = colLon(options_, 29.5);  // the cell south-west of the node
    double b = 1, l = 2;
    EXPECT_FALSE(batch::gridShift(B, L, false, batch::ShiftKind::DatumChange, b, l));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(l, 2);

    for (bool inverse : {false, true}) {
        double b3, l3;
        if (inverse)
            core::transform3ParInverse(B, L, b3, l3);
        else
            core::transform3ParForward(B, L, b3, l3);
        std::string_view note = "x";
        ASSERT_TRUE(batch::datumShift(B, L, inverse, core::DatumMethod::RegionalThen3Par, b, l, note));
        EXPECT_EQ(note, "3par");
        EXPECT_EQ(b, b3);
        EXPECT_EQ(l, l3);

        note = "x";
        EXPECT_FALSE(batch::datumShift(B, L, inverse, core::DatumMethod::RegionalOnly, b, l, note));
        EXPECT_EQ(note, "");
    }

    std::string_view note;
    // A point the grid covers is moved by the grid under both grid methods, with an empty note.
    const double Bg = rowLat(options_, 50.5), Lg = colLon(options_, 50.5);
    for (core::DatumMethod m : {core::DatumMethod::RegionalThen3Par, core::DatumMethod::RegionalOnly}) {
        note = "x";
        double bg, lg, br, lr;
        ASSERT_TRUE(batch::datumShift(Bg, Lg, false, m, bg, lg, note));
        ASSERT_TRUE(batch::gridShift(Bg, Lg, false, batch::ShiftKind::DatumChange, br, lr));
        EXPECT_EQ(note, "");
        EXPECT_EQ(bg, br);
        EXPECT_EQ(lg, lr);
    }
}

// A crustal file (16 header lines) with a gap south-east of a covered cell: the first lookup at the point
// itself keeps such points, where a guess 12" south-east would fail them.
TEST_F(GridShiftTest, CrustalInverseGuessesAtThePoint)
{
    options_.line1 = testing_support::patchJgdLine1;
    options_.headerLines = 16;
    options_.linearBase1 = 0.5;
    options_.linearBase2 = -0.5;
    // Leave out the node at row 1, column 4: the cell in row 2, column 3 keeps its four corners, the cell
    // south of it loses its south-east one.
    options_.omit = {cellIndex(1, 4)};
    const auto file = testing_support::generateParFile(options_);
    const std::string path = ::testing::TempDir() + "tolv_crustal_gap.par";
    testing_support::writeFileBytes(path, file.bytes);
    ASSERT_EQ(core::loadParFile(path), "Ver.1.0.0");
    std::remove(path.c_str());
    ASSERT_EQ(core::parCount, 6399);

    // 9" above the south edge of row 2 and in the middle of column 3: 12" south and 12" east is in row 1,
    // column 3, whose north-east corner (row 2, column 4) is present but whose south-east corner
    // (row 1, column 4) is not.
    const double B = rowLat(options_, 2.3), L = colLon(options_, 3.5);
    double b, l;
    ASSERT_TRUE(batch::gridShift(B, L, false, batch::ShiftKind::Crustal, b, l));
    EXPECT_FALSE(batch::gridShift(B, L, true, batch::ShiftKind::DatumChange, b, l));
    ASSERT_TRUE(batch::gridShift(B, L, true, batch::ShiftKind::Crustal, b, l));
    const auto s1 = testing_support::linearGridValue(options_, B, L);
    const auto s2 = testing_support::linearGridValue(options_, B - s1.first * sec, L - s1.second * sec);
    EXPECT_NEAR((B - b) * 3600, s2.first, 1e-9);
    EXPECT_NEAR((L - l) * 3600, s2.second, 1e-9);
}

TEST_F(GridShiftTest, All3ParMakesNoLookupAndAgreesWithCs2cs)
{
    // Points inside the loaded grid: All3Par still takes the 3-parameter shift.
    std::vector<testing_support::Cs2csPoint> lonLat;
    for (double R : {1.5, 33.3, 77.7})
        for (double C : {2.5, 44.4, 71.1}) lonLat.push_back({colLon(options_, C), rowLat(options_, R)});
    lonLat.push_back({123.8, 24.3});
    lonLat.push_back({141.7, 45.4});
    const auto proj = testing_support::cs2cs("+proj=longlat +ellps=bessel +towgs84=-146.414,507.337,680.507 "
                                             "+to +proj=longlat +ellps=GRS80 +towgs84=0,0,0",
                                             lonLat);
    if (!proj) GTEST_SKIP() << "cs2cs is not installed";
    ASSERT_EQ(proj->size(), lonLat.size());
    for (size_t i = 0; i < lonLat.size(); ++i) {
        const auto [L, B] = lonLat[i];
        const auto [projL, projB] = (*proj)[i];
        double b, l;
        std::string_view note;
        ASSERT_TRUE(batch::datumShift(B, L, false, core::DatumMethod::All3Par, b, l, note));
        EXPECT_EQ(note, "3par");
        EXPECT_NEAR(b, projB, 1e-8) << B << " " << L;
        EXPECT_NEAR(l, projL, 1e-8) << B << " " << L;
    }
}

// The context gives, bit for bit, what the file entries give with init, on both ellipsoids and in
// several zones, and refuses what they refuse.
class ProjectionContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        savedLat_ = core::zoneOriginLat;
        savedLon_ = core::zoneOriginLon;
    }
    void TearDown() override
    {
        core::zoneOriginLat = savedLat_;
        core::zoneOriginLon = savedLon_;
    }
    double savedLat_ = 0, savedLon_ = 0;
    testing_support::ScriptedPlatform platform_;
};

TEST_F(ProjectionContextTest, MatchesTheFileEntriesWithInit)
{
    struct Zone {
        double lat, lon;
    };
    for (const Zone& z : {Zone{330000., 1293000.}, Zone{360000., 1395000.}, Zone{440000., 1421500.},
                          Zone{260000., 1540000.}}) {
        core::zoneOriginLat = z.lat;
        core::zoneOriginLon = z.lon;
        const double B0 = core::unpackDdmmss(z.lat), L0 = core::unpackDdmmss(z.lon);
        for (int16_t e : {int16_t(core::Bessel), int16_t(core::Grs80)}) {
            const batch::ProjectionContext context(e);
            for (double dB : {-1.7, 0.0, 0.35, 2.9}) {
                for (double dL : {-2.4, -0.01, 0.0, 1.3, 4.99}) {
                    const double B = B0 + dB, L = L0 + dL;
                    batch::PlanePoint p;
                    double X = 0, Y = 0;
                    ASSERT_TRUE(context.toPlane(B, L, p));
                    ASSERT_TRUE(core::doCalcBl2xyFile(1, e, B, L, X, Y));
                    EXPECT_EQ(p.X, X);
                    EXPECT_EQ(p.Y, Y);
                    std::string bearing, scale;
                    core::appendBearingText(bearing, -(p.gamma * core::radToDeg));
                    core::appendScaleText(scale, p.m);
                    EXPECT_EQ(bearing, core::bl2xyBearingText);
                    EXPECT_EQ(scale, core::bl2xyScaleText);

                    batch::GeographicPoint g;
                    double b = 0, l = 0;
                    ASSERT_TRUE(context.toGeographic(X, Y, g));
                    ASSERT_TRUE(core::doCalcXy2blFile(1, e, X, Y, b, l));
                    EXPECT_EQ(g.B, b);
                    EXPECT_EQ(g.L, l);
                    bearing.clear();
                    scale.clear();
                    core::appendBearingText(bearing, -(g.gamma * core::radToDeg));
                    core::appendScaleText(scale, g.m);
                    EXPECT_EQ(bearing, core::xy2blBearingText);
                    EXPECT_EQ(scale, core::xy2blScaleText);
                }
            }
        }
    }
}

TEST_F(ProjectionContextTest, NoResultIsFalseAndWritesNothing)
{
    core::zoneOriginLat = 360000.;
    core::zoneOriginLon = 1395000.;
    const batch::ProjectionContext context(core::Grs80);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double B, L;
    };
    // A packed value read as degrees, beyond the poles, beyond the series' domain, not a number.
    for (const Case& c : {Case{353000., 1394500.}, Case{90.1, 139.5}, Case{36, 145}, Case{nan, 139.5},
                          Case{36, nan}, Case{36, 180.1}}) {
        batch::PlanePoint p{1, 2, 3, 4};
        EXPECT_FALSE(context.toPlane(c.B, c.L, p)) << c.B << " " << c.L;
        EXPECT_EQ(p.X, 1);
        EXPECT_EQ(p.m, 4);
    }
    for (const Case& c : {Case{0, 600000.}, Case{1e9, 0}, Case{nan, 0}}) {
        batch::GeographicPoint g{1, 2, 3, 4};
        EXPECT_FALSE(context.toGeographic(c.B, c.L, g));
        EXPECT_EQ(g.B, 1);
    }
    EXPECT_TRUE(platform_.boxes.empty());
}

}  // namespace
