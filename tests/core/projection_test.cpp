// The projection series: exact edge values, and agreement with an independent exact transverse Mercator
// (tests/data/tm_oracle.tsv, made by scripts/make_tm_oracle.py with GeographicLib).
#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/projection.h"
#include "core/projection_file.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace core;

// The scale factor on the central meridian. The tests below expect it back exactly wherever the
// point lies on that meridian.
constexpr double m0 = 0.9999;

class ProjectionTest : public ::testing::Test {
protected:
    void SetUp() override { fillEllipsoids(); }

    struct Forward {
        double X, Y, gamma, m;
    };
    // Always passes init −1, so each call derives constants for its own ellipsoid and origin. It
    // also rewrites the global bearing and scale texts that some tests read.
    static Forward forward(int ell, double phi, double lambda, double phi0, double lambda0)
    {
        Forward f{};
        calcBl2xyCore(-1, phi, lambda, phi0, lambda0, m0, ellipsoids[ell], f.X, f.Y, f.gamma, f.m);
        return f;
    }
    static Xy2blResult inverse(int ell, double x, double y, double phi0, double lambda0)
    {
        // The inverse takes its constants explicitly, so each call derives them fresh and nothing
        // is cached between calls.
        ProjectionConstants k;
        deriveProjectionConstants(ellipsoids[ell], k);
        return calcXy2blCore(x, y, phi0, lambda0, m0, k, ellipsoids[ell].a, ellipsoids[ell].e2);
    }
};

TEST_F(ProjectionTest, MeridianArcFromEquatorToPole)
{
    // Quarter meridians of the two ellipsoids.
    struct Case {
        int ell;
        double quarter;
    } cases[] = {{Grs80, 10001965.7293}, {Bessel, 10000855.7644}};
    for (const Case& c : cases) {
        ProjectionConstants k;
        deriveProjectionConstants(ellipsoids[c.ell], k);
        EXPECT_EQ(meridianArc(0, k), 0.0);
        EXPECT_NEAR(meridianArc(piLiteral / 2, k), c.quarter, 1e-3) << ellipsoids[c.ell].name;
        // The arc is odd in latitude: −45° gives minus the 45° value.
        EXPECT_NEAR(meridianArc(-piLiteral / 4, k), -meridianArc(piLiteral / 4, k), 1e-9);
    }
}

TEST_F(ProjectionTest, OriginProjectsToExactZero)
{
    const double phi0 = 36 * degToRad, lambda0 = unpackDdmmss(1395000.) * degToRad;
    const Forward f = forward(Grs80, phi0, lambda0, phi0, lambda0);
    EXPECT_EQ(f.X, 0.0);
    EXPECT_EQ(f.Y, 0.0);
    EXPECT_EQ(f.gamma, 0.0);
    // Exact equalities, so no term of the series may leave rounding residue at the origin.
    EXPECT_EQ(f.m, m0);
    EXPECT_EQ(bl2xyBearingText, "+00000.000");
    EXPECT_EQ(bl2xyScaleText, "0.99990000");
}

TEST_F(ProjectionTest, PointOnTheCentralMeridianHasNoEastingNorConvergence)
{
    const double phi0 = 36 * degToRad, lambda0 = 140 * degToRad, phi = 37.25 * degToRad;
    const Forward f = forward(Bessel, phi, lambda0, phi0, lambda0);
    ProjectionConstants k;
    deriveProjectionConstants(ellipsoids[Bessel], k);
    EXPECT_EQ(f.Y, 0.0);
    EXPECT_EQ(f.gamma, 0.0);
    EXPECT_EQ(f.m, m0);
    // With no longitude difference, X must be exactly the scaled arc difference, bit for bit.
    EXPECT_EQ(f.X, m0 * (meridianArc(phi, k) - meridianArc(phi0, k)));
}

TEST_F(ProjectionTest, EastOfTheMeridianTrueNorthBearsWest)
{
    const double phi0 = 36 * degToRad, lambda0 = 140 * degToRad, phi = 36.5 * degToRad;
    const Forward east = forward(Grs80, phi, lambda0 + 0.5 * degToRad, phi0, lambda0);
    EXPECT_GT(east.Y, 0);
    EXPECT_GT(east.gamma, 0);
    // The bearing text carries the opposite sign to gamma. Positive convergence east of the
    // meridian prints as "−".
    EXPECT_EQ(bl2xyBearingText.substr(0, 1), "-");
    const Forward west = forward(Grs80, phi, lambda0 - 0.5 * degToRad, phi0, lambda0);
    EXPECT_LT(west.Y, 0);
    EXPECT_LT(west.gamma, 0);
    EXPECT_EQ(bl2xyBearingText.substr(0, 1), "+");
    // Points mirrored across the meridian give the same X and exactly opposite Y.
    EXPECT_EQ(east.X, west.X);
    EXPECT_EQ(east.Y, -west.Y);
}

TEST_F(ProjectionTest, WithoutInitTheConstantsOfTheLastInitAreKept)
{
    const double phi0 = 36 * degToRad, lambda0 = 140 * degToRad;
    const double phi = 36.4 * degToRad, lambda = 140.3 * degToRad;
    const Forward onBessel = forward(Bessel, phi, lambda, phi0, lambda0);
    const Forward onGrs80 = forward(Grs80, phi, lambda, phi0, lambda0);
    ASSERT_NE(onBessel.X, onGrs80.X);

    // Runs again on Bessel so that the cached constants are Bessel's, not the GRS-80 ones left by
    // the call above.
    forward(Bessel, phi, lambda, phi0, lambda0);
    Forward again{};
    // Another ellipsoid and origin latitude are ignored without init; lambda0 and m0 are read.
    calcBl2xyCore(0, phi, lambda, 10 * degToRad, lambda0, m0, ellipsoids[Grs80], again.X, again.Y, again.gamma,
                  again.m);
    // A 10° origin latitude would change X, so matching Bessel's X proves the cached origin arc
    // was used too.
    EXPECT_EQ(again.X, onBessel.X);
    EXPECT_EQ(again.Y, onBessel.Y);
    EXPECT_EQ(again.m, onBessel.m);
}

TEST_F(ProjectionTest, InverseAtTheOriginStopsAfterOneIteration)
{
    const double phi0 = 44 * degToRad, lambda0 = unpackDdmmss(1441500.) * degToRad;
    // At X = Y = 0 the footpoint is the origin latitude, so the first iteration already meets the
    // stopping test.
    const Xy2blResult r = inverse(Bessel, 0, 0, phi0, lambda0);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(r.phi, phi0);
    EXPECT_EQ(r.lambda, lambda0);
    EXPECT_EQ(r.gamma, 0.0);
    EXPECT_EQ(r.m, m0);
}

TEST_F(ProjectionTest, AbsurdValuesOverflowWithoutTouchingTheResults)
{
    const double phi0 = 36 * degToRad, lambda0 = 140 * degToRad;
    forward(Grs80, 36.5 * degToRad, 140.5 * degToRad, phi0, lambda0);
    const std::string bearing = bl2xyBearingText, scale = bl2xyScaleText;
    double X = 1, Y = 2, gamma = 3, m = 4;
    try {
        // A NaN latitude raises the overflow error before any output or text is written.
        calcBl2xyCore(-1, std::nan(""), lambda0, phi0, lambda0, m0, ellipsoids[Grs80], X, Y, gamma, m);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errOverflow);
    }
    EXPECT_EQ(X, 1);
    EXPECT_EQ(Y, 2);
    EXPECT_EQ(bl2xyBearingText, bearing);
    EXPECT_EQ(bl2xyScaleText, scale);

    // X or Y that are not finite lie outside the domain of the inverse series.
    for (double xy : {double(INFINITY), -double(INFINITY), std::nan("")}) {
        // Both coordinates are checked separately, so a non-finite easting or northing is each
        // refused on its own.
        EXPECT_FALSE(inverse(Grs80, xy, 0, phi0, lambda0).inSeriesDomain) << "x " << xy;
        EXPECT_FALSE(inverse(Grs80, 0, xy, phi0, lambda0).inSeriesDomain) << "y " << xy;
    }
}

TEST_F(ProjectionTest, FootpointBeyondThePoleIsRefusedBeforeIterating)
{
    // A million kilometres north the footpoint would lie near 157 rad, where successive doubles are more
    // than 1e-14 apart and the iteration would run to its limit: no iteration is made.
    const double phi0 = 36 * degToRad, lambda0 = 140 * degToRad;
    for (int ell : {Bessel, Grs80}) {
        const Xy2blResult r = inverse(ell, 1e9, 0, phi0, lambda0);
        EXPECT_FALSE(r.inSeriesDomain);
        EXPECT_EQ(r.iterations, 0);
    }
}

// ---- Agreement with the exact transverse Mercator ----

struct OraclePoint {
    int ell;
    double lat0, lon0;  // packed
    double B, L, X, Y, gammaDeg, scale;
};

std::vector<OraclePoint> loadOracle()
{
    std::vector<OraclePoint> points;
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/tm_oracle.tsv");
    std::string line;
    while (std::getline(in, line)) {
        // Blank and '#' lines are skipped, and rows that fail to parse are dropped. The count
        // check then catches a short or damaged file.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        OraclePoint p{};
        s >> p.ell >> p.lat0 >> p.lon0 >> p.B >> p.L >> p.X >> p.Y >> p.gammaDeg >> p.scale;
        if (s) points.push_back(p);
    }
    return points;
}

TEST_F(ProjectionTest, AgreesWithAnExactTransverseMercatorWithin150Km)
{
    const std::vector<OraclePoint> points = loadOracle();
    ASSERT_EQ(points.size(), 1330u) << "tests/data/tm_oracle.tsv missing or cut";
    double maxXy = 0, maxGamma = 0, maxScale = 0, maxLatLon = 0, maxRoundTrip = 0, maxInvGamma = 0, maxInvScale = 0;
    for (const OraclePoint& p : points) {
        SCOPED_TRACE(::testing::Message() << "ellipsoid " << p.ell << " zone " << p.lat0 << "/" << p.lon0 << " point "
                                          << p.B << " " << p.L);
        const double phi0 = unpackDdmmss(p.lat0) * degToRad, lambda0 = unpackDdmmss(p.lon0) * degToRad;
        const Forward f = forward(p.ell, p.B * degToRad, p.L * degToRad, phi0, lambda0);
        // Tolerances far inside the texts' resolution (1e-8 of scale, 0.001" = 2.8e-7 degrees of bearing)
        // and tight enough that a wrong term of the series shows.
        EXPECT_NEAR(f.X, p.X, 1e-4);
        EXPECT_NEAR(f.Y, p.Y, 1e-4);
        // 5e-9 degrees of convergence is about 0.02 milliseconds of arc, well below the 0.001" of
        // the bearing text.
        EXPECT_NEAR(f.gamma * radToDeg, p.gammaDeg, 5e-9);
        EXPECT_NEAR(f.m, p.scale, 2e-9);
        maxXy = std::max({maxXy, std::fabs(f.X - p.X), std::fabs(f.Y - p.Y)});
        maxGamma = std::max(maxGamma, std::fabs(f.gamma * radToDeg - p.gammaDeg));
        maxScale = std::max(maxScale, std::fabs(f.m - p.scale));

        const Xy2blResult inv = inverse(p.ell, p.X, p.Y, phi0, lambda0);
        EXPECT_NEAR(inv.phi * radToDeg, p.B, 1e-10);
        EXPECT_NEAR(inv.lambda * radToDeg, p.L, 1e-10);
        EXPECT_NEAR(inv.gamma * radToDeg, p.gammaDeg, 2e-8);  // the inverse series stops at u^5
        EXPECT_NEAR(inv.m, p.scale, 2e-9);
        maxLatLon = std::max({maxLatLon, std::fabs(inv.phi * radToDeg - p.B), std::fabs(inv.lambda * radToDeg - p.L)});
        maxInvGamma = std::max(maxInvGamma, std::fabs(inv.gamma * radToDeg - p.gammaDeg));
        maxInvScale = std::max(maxInvScale, std::fabs(inv.m - p.scale));

        // The forward result fed back must return to the starting point within 1e-10 degrees, in
        // fewer than ten footpoint iterations.
        const Xy2blResult back = inverse(p.ell, f.X, f.Y, phi0, lambda0);
        EXPECT_NEAR(back.phi * radToDeg, p.B, 1e-10);
        EXPECT_NEAR(back.lambda * radToDeg, p.L, 1e-10);
        EXPECT_LT(back.iterations, 10);
        maxRoundTrip =
            std::max({maxRoundTrip, std::fabs(back.phi * radToDeg - p.B), std::fabs(back.lambda * radToDeg - p.L)});
    }
    // The maxima are printed so the margins under each tolerance can be read from a test run.
    std::cout << "max |dX|,|dY| " << maxXy << " m; gamma " << maxGamma << " / " << maxInvGamma << " deg; scale "
              << maxScale << " / " << maxInvScale << "; lat/lon " << maxLatLon << " deg; round trip " << maxRoundTrip
              << " deg\n";
}

}  // namespace
