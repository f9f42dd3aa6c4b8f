// The domain of the projection series: points at its bounds agree with an exact transverse Mercator within
// a millimetre, points beyond them are refused by every entry, which then writes nothing
// (tests/data/tm_domain.tsv, made by scripts/measure_tm_domain.py with GeographicLib).
#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/projection.h"
#include "core/projection_file.h"
#include "core/shared_state.h"
#include "support/fake_live_options.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace core;

constexpr double millimetre = 1e-3;
constexpr double metresPerRadian = 6.4e6;  // a little above any radius of curvature of either ellipsoid

struct DomainPoint {
    char kind;  // 'F' latitude/longitude -> X, Y; 'I' X, Y -> latitude/longitude
    int ell;
    double in1, in2;    // B, L or X, Y (X in the zone, from its origin latitude)
    double out1, out2;  // exact X, Y or B, L
    bool inside;
};

std::vector<DomainPoint> loadDomainTable()
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/tm_domain.tsv");
    std::map<int, double> originX;  // exact northing of the zone origin from the equator
    std::vector<DomainPoint> points;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        DomainPoint p{};
        s >> p.kind >> p.ell;
        if (p.kind == 'O') {
            s >> originX[p.ell];
            continue;
        }
        int inside = 0;
        s >> p.in1 >> p.in2 >> p.out1 >> p.out2 >> inside;
        if (!s) continue;
        p.inside = inside != 0;
        if (p.kind == 'F') p.out1 -= originX.at(p.ell);
        if (p.kind == 'I') p.in1 -= originX.at(p.ell);
        points.push_back(p);
    }
    return points;
}

std::string xyText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return rightAligned(buf, 16);
}

class ProjectionDomainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillEllipsoids();
        saved_ = {zoneOriginLat, zoneOriginLon};
        zoneOriginLat = 360000.;  // zone 9
        zoneOriginLon = 1395000.;
        zoneScaleFactor = 0.9999;
        inXyDecimals = Places8;
        outXyDecimals = Places8;
        options_.kind = ConversionKind::DatumChange;
        options_.route = CoordinateRoute::XyToXyAndBl;  // the forward projection reads the side's degrees
        curPoint = CurrentPoint{};
    }
    void TearDown() override
    {
        zoneOriginLat = saved_.first;
        zoneOriginLon = saved_.second;
        EXPECT_TRUE(platform_.boxes.empty()) << "no entry shows a message at or beyond the bounds";
    }

    testing_support::ScriptedPlatform platform_;
    testing_support::FakeLiveOptions options_;

private:
    std::pair<double, double> saved_;
};

TEST_F(ProjectionDomainTest, WithinAMillimetreAtTheBoundsAndRefusedBeyondThem)
{
    const std::vector<DomainPoint> points = loadDomainTable();
    ASSERT_EQ(points.size(), 120u) << "tests/data/tm_domain.tsv missing or cut";
    double maxForward = 0, maxInverse = 0;
    for (const DomainPoint& p : points) {
        SCOPED_TRACE(::testing::Message() << p.kind << " ellipsoid " << p.ell << " " << p.in1 << " " << p.in2);
        const auto side = static_cast<int16_t>(p.ell);
        PointSide& s = curPoint.side[side];
        if (p.kind == 'F') {
            double X = -1, Y = -1;
            EXPECT_EQ(doCalcBl2xyFile(-1, side, p.in1, p.in2, X, Y), p.inside);
            if (p.inside) {
                EXPECT_NEAR(X, p.out1, millimetre);
                EXPECT_NEAR(Y, p.out2, millimetre);
                maxForward = std::max({maxForward, std::fabs(X - p.out1), std::fabs(Y - p.out2)});
            } else {
                EXPECT_EQ(X, -1);
                EXPECT_EQ(Y, -1);
            }
            for (bool plain : {false, true}) {
                s = PointSide{};
                s.latDeg = p.in1;
                s.lonDeg = p.in2;
                blFromDeg = 1;
                EXPECT_EQ(plain ? calcBl2xyPlain(side) : calcBl2xySide(side), p.inside) << "plain " << plain;
                if (p.inside) {
                    EXPECT_NEAR(std::stod(s.x), p.out1, millimetre);
                    EXPECT_NEAR(std::stod(s.y), p.out2, millimetre);
                } else {
                    EXPECT_TRUE(s.x.empty());
                    EXPECT_TRUE(s.scaleText.empty());
                }
            }
        } else {
            double B = -1, L = -1;
            EXPECT_EQ(doCalcXy2blFile(-1, side, p.in1, p.in2, B, L), p.inside);
            if (p.inside) {
                const double north = std::fabs(B - p.out1) * degToRad * metresPerRadian;
                const double east = std::fabs(L - p.out2) * degToRad * metresPerRadian * std::cos(B * degToRad);
                EXPECT_LT(north, millimetre);
                EXPECT_LT(east, millimetre);
                maxInverse = std::max({maxInverse, north, east});
            } else {
                EXPECT_EQ(B, -1);
                EXPECT_EQ(L, -1);
            }
            for (bool plain : {false, true}) {
                s = PointSide{};
                s.x = xyText(p.in1);
                s.y = xyText(p.in2);
                EXPECT_EQ(plain ? calcXy2blPlain(side) : calcXy2blSide(side), p.inside) << "plain " << plain;
                if (p.inside) {
                    EXPECT_NEAR(s.latDeg, p.out1, millimetre / metresPerRadian * radToDeg * 2);
                    EXPECT_NEAR(s.lonDeg, p.out2,
                                millimetre / metresPerRadian * radToDeg * 2 / std::cos(p.out1 * degToRad));
                } else {
                    EXPECT_TRUE(s.latText.empty());
                    EXPECT_EQ(s.latDeg, 0.0);
                }
            }
        }
    }
    std::cout << "at the bounds: max departure forward " << maxForward * 1000 << " mm, inverse " << maxInverse * 1000
              << " mm\n";
}

// The inverse refuses far-off X, Y before the footpoint iteration, so nothing is left to report
// non-convergence for; the iteration near the poles still settles inside the domain.
TEST_F(ProjectionDomainTest, FarOffXyAreRefusedBeforeTheFootpointIteration)
{
    ProjectionConstants k;
    deriveProjectionConstants(ellipsoids[Grs80], k);
    const double phi0 = 36 * degToRad, lambda0 = unpackDdmmss(1395000.) * degToRad, m0 = 0.9999;
    const double S0 = meridianArc(phi0, k);
    const double toPole = (k.quarterArc - S0) * m0, toSouthPole = (-k.quarterArc - S0) * m0, toEquator = -S0 * m0;
    // the easting of the first-order longitude bound on the zone's origin parallel
    const double originEdge = m0 * k.c / std::sqrt(1 + k.ep2 * std::pow(std::cos(phi0), 2)) * std::cos(phi0) *
                              seriesMaxFirstOrderLonDiff;
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{9999999999999999., 0, false},
                 {-9999999999999999., 0, false},
                 {toPole + 1, 0, false},
                 {toSouthPole - 1, 0, false},
                 {0, seriesMaxEasting * 1.000001, false},
                 {0, -9999999999999999., false},
                 {toPole - 1, 0, true},
                 {toSouthPole + 1, 0, true},
                 {toPole - 1000, 1000, false},  // 1 km from the pole, 1 km east is 45 degrees of longitude
                 {toPole - 100000, 1000, true},
                 {0, originEdge - 1, true},
                 {0, -(originEdge + 1), false},
                 {toEquator, seriesMaxEasting, true},  // the easting bound binds only near the equator
                 {toEquator, -seriesMaxEasting * 1.000001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
        const Xy2blResult r = calcXy2blCore(c.x, c.y, phi0, lambda0, m0, k, ellipsoids[Grs80].a, ellipsoids[Grs80].e2);
        EXPECT_EQ(r.inSeriesDomain, c.inside);
        if (c.inside) {
            EXPECT_LT(r.iterations, 10);
            EXPECT_LE(std::fabs(r.phi), piLiteral / 2 + 1e-12);
            EXPECT_LE(std::fabs(r.lambda - lambda0), seriesMaxFirstOrderLonDiff);
        } else if (std::fabs(c.x) > 1e8 || std::fabs(c.y) > seriesMaxEasting) {
            EXPECT_EQ(r.iterations, 0);
        }
    }

    // The single-point entries: no result and no message.
    curPoint.side[2].x = "9999999999999999";
    curPoint.side[2].y = xyText(0);
    EXPECT_FALSE(calcXy2blSide(2));
    EXPECT_FALSE(calcXy2blPlain(2));
    EXPECT_TRUE(curPoint.side[2].latText.empty());
}

// A surveyor who projects a point forward can take the result back: X, Y of points at the forward bound
// lie inside the inverse domain in every zone, and come back to where they were.
TEST_F(ProjectionDomainTest, PointsAtTheForwardBoundComeBack)
{
    struct Zone {
        double lat, lon;  // packed origin
    } const zones[] = {{330000., 1293000.}, {360000., 1395000.}, {260000., 1540000.}};  // zones 1, 9, 19
    struct Lat {
        double deg, tolerance;  // degrees of latitude, and of longitude times cos(latitude)
    } const lats[] = {{20, 1e-9}, {33, 1e-9}, {46, 1e-9}, {60, 1e-9}, {0, 1e-8}, {89, 1e-8}, {-35, 1e-9}};
    double worst = 0;
    for (const Zone& z : zones) {
        zoneOriginLat = z.lat;
        zoneOriginLon = z.lon;
        const double lon0 = unpackDdmmss(z.lon);
        for (int16_t ell : {Bessel, Grs80}) {
            for (const Lat& b : lats) {
                for (double side : {-1.0, 1.0}) {
                    const double lon = lon0 + side * seriesMaxLonDiffDeg;
                    SCOPED_TRACE(::testing::Message() << "zone " << z.lat << " " << z.lon << " ellipsoid " << ell
                                                      << " " << b.deg << " " << lon);
                    const double tolLon = b.tolerance / std::cos(b.deg * degToRad);
                    double X = 0, Y = 0, B = 0, L = 0;
                    ASSERT_TRUE(doCalcBl2xyFile(1, ell, b.deg, lon, X, Y));
                    ASSERT_TRUE(doCalcXy2blFile(1, ell, X, Y, B, L)) << "X " << X << " Y " << Y;
                    EXPECT_NEAR(B, b.deg, b.tolerance);
                    EXPECT_NEAR(L, lon, tolLon);
                    worst = std::max({worst, std::fabs(B - b.deg), std::fabs(L - lon) * std::cos(b.deg * degToRad)});

                    // the single-point entries, through their texts
                    PointSide& s = curPoint.side[ell];
                    s = PointSide{};
                    s.latDeg = b.deg;
                    s.lonDeg = lon;
                    blFromDeg = 1;
                    ASSERT_TRUE(calcBl2xySide(ell));
                    const std::string x = s.x, y = s.y;
                    s = PointSide{};
                    s.x = x;
                    s.y = y;
                    ASSERT_TRUE(calcXy2blSide(ell)) << "X " << x << " Y " << y;
                    EXPECT_NEAR(s.latDeg, b.deg, b.tolerance);
                    EXPECT_NEAR(s.lonDeg, lon, tolLon);
                }
            }
        }
    }
    std::cout << "back within " << worst << " degrees (longitude times cos latitude)\n";
}

}  // namespace
