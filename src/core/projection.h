// Gauss-Krueger transverse Mercator projection of the Japanese plane rectangular coordinate system, by
// the national survey authority's published series: the meridian arc expanded in e^2 up to e^16, the
// forward series to the eighth power of the longitude difference, the inverse series to the eighth power
// of the easting, with meridian convergence and point scale factor.
//
// Accuracy, against an exact transverse Mercator over all 19 zones on both ellipsoids, within 150 km of
// the central meridian (tests/data/tm_oracle.tsv): X and Y within 1e-6 m, latitude and longitude from
// X, Y within 1e-12 degrees, convergence within 1e-9 degrees forward and 1e-8 inverse (that series stops
// at the fifth power), scale factor within 1e-9; a point taken to X, Y and back returns to 1e-11 degrees.
//
// The evaluation order of every sum and product is the one the program has always used, so that the
// last digits of stored results are reproduced; do not regroup terms, replace the power function by
// products or let the compiler contract multiply-adds (no -ffast-math, no -ffp-contract=fast).
// Angles are converted with the decimal literals below, not with a computed pi.
//
// Domain. The series are a projection only near the central meridian: far from it they give numbers
// that are no position at all (longitude 0 in zone 9 gives X = 33,292,811 m). Measured against the exact
// transverse Mercator on both ellipsoids at latitudes 20 to 46 degrees (scripts/measure_tm_domain.py),
// the forward series' X, Y first depart by more than 1 mm at a longitude difference of 7.22 degrees, and
// the latitude and longitude of the inverse series by more than 1 mm on the ground at |Y| = 538 km (at
// 46 degrees; nearer the equator larger eastings are still good). The entries therefore project only
// points within seriesMaxLonDiffDeg of the central meridian. The inverse takes back X, Y with
// |Y| <= seriesMaxEasting whose footpoint lies on the earth and whose longitude difference, to first
// order Y / (m0 N1 cos phi1), is within seriesMaxFirstOrderLonDiffDeg. Both inverse bounds lie a little
// beyond what the forward series give, so that every point projected forward is taken back: at the
// forward bound the series give |Y| up to 557.3 km (at the equator; 523.7 km at 20 degrees), and the
// first-order difference exceeds the true one by at most 0.26 % (near the poles), 5.013 degrees.
// Inside that domain the series depart from the exact projection at latitudes 20 to 46 degrees by at
// most 0.09 mm forward and 0.06 mm inverse; at any latitude by at most 0.28 mm forward (at the equator)
// and 0.08 mm inverse. tests/core/projection_domain_test.cpp checks points at and beyond the bounds
// (tests/data/tm_domain.tsv) and that points at the forward bound come back.
#pragma once

#include "core/ellipsoid.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace core {

inline constexpr double degToRad = 0.0174532925199433;
inline constexpr double radToDeg = 57.2957795130823;
inline constexpr double piLiteral = 3.14159265358979;

// The domain of the series (see the header comment): the longitude difference from the central meridian
// forward; the easting and the first-order longitude difference inverse.
inline constexpr double seriesMaxLonDiffDeg = 5.0;
inline constexpr double seriesMaxLonDiff = seriesMaxLonDiffDeg * degToRad;
inline constexpr double seriesMaxEasting = 565000.0;  // metres
inline constexpr double seriesMaxFirstOrderLonDiffDeg = 5.1;
inline constexpr double seriesMaxFirstOrderLonDiff = seriesMaxFirstOrderLonDiffDeg * degToRad;

// Whether the forward series project longitude lambda with central meridian lambda0 (radians), computed
// as the series compute the longitude difference; false for a value that is not a number.
inline bool inSeriesDomain(double lambda, double lambda0) { return std::fabs(lambda - lambda0) <= seriesMaxLonDiff; }

// The series constants of one ellipsoid.
struct ProjectionConstants {
    double arcFactor = 0;  // (1 - e2) * a
    double c = 0;          // a / sqrt(1 - e2), polar radius of curvature
    double ep2 = 0;        // e2 / (1 - e2), second eccentricity squared
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0;  // meridian-arc coefficients
    double e2 = 0, e4 = 0, e6 = 0, e8 = 0, e10 = 0, e12 = 0, e14 = 0, e16 = 0;
    double quarterArc = 0;  // meridian arc from the equator to the pole, arcFactor A pi/2
};

// Derives the constants from an ellipsoid (powers of e2 as products, each coefficient summed from its
// e16 term down, the 1 of A added last).
void deriveProjectionConstants(const EllipsoidRecord& ellipsoid, ProjectionConstants& k);

// Meridian arc from the equator to latitude phi (radians), metres:
// S = arcFactor * (A phi - B/2 sin 2phi + C/4 sin 4phi - ... + I/16 sin 16phi), summed from the sin 16phi
// term up.
void calcMeridianArc(double phi, double arcFactor, double A, double B, double C, double D, double E, double F,
                     double G, double H, double I, double& S);
double meridianArc(double phi, const ProjectionConstants& k);

// What calcBl2xyCore keeps between calls: the constants and the arc S0 at the origin latitude of the
// last call with init, plus the zone origin and central scale factor that doCalcBl2xyFile stores with
// its own init.
struct Bl2xyConsts {
    double m0 = 0;
    double phi0 = 0;     // origin latitude, radians
    double lambda0 = 0;  // origin longitude, radians
    ProjectionConstants k;
    double S0 = 0;
};

// The forward series with the constants k and the arc S0 = S(phi0) given: X, Y, gamma and m as
// calcBl2xyCore computes them, with no kept state and no texts. A result that overflows raises
// rt::errOverflow, and nothing is written then.
void calcBl2xySeries(const ProjectionConstants& k, double S0, double phi, double lambda, double lambda0, double m0,
                     double& X, double& Y, double& gamma, double& m);

// Latitude/longitude (radians) to X (northing from the origin latitude) and Y (easting from the central
// meridian), metres, with the meridian convergence gamma (radians) and the point scale factor m.
// init != 0 derives the constants of `ellipsoid` and S0 = S(phi0) and keeps them (in
// projConstCache.bl2xyConsts); without init the kept ones are used whatever ellipsoid and phi0 are
// passed, and only lambda0 and m0 are read. Every call also writes bl2xyBearingText and bl2xyScaleText.
// No range test: the callers test the latitude and longitude range and inSeriesDomain first; a result
// that overflows raises rt::errOverflow, and nothing is written then.
void calcBl2xyCore(int16_t init, double phi, double lambda, double phi0, double lambda0, double m0,
                   const EllipsoidRecord& ellipsoid, double& X, double& Y, double& gamma, double& m);

// Bearing of true north (sign, "##0", "00", "00.000") and point scale factor ("0.00000000") of the last
// point calcBl2xyCore projected.
extern std::string bl2xyBearingText;
extern std::string bl2xyScaleText;

// The point scale factor as the result texts write it: "0.00000000".
void appendScaleText(std::string& out, double m);
std::string scaleText(double m);

// The inverse computation, X and Y to latitude and longitude, shared by the file runs and the
// single-point entries:
struct Xy2blResult {
    double phi = 0;     // latitude, radians
    double lambda = 0;  // longitude, radians
    double gamma = 0;   // meridian convergence, radians (not computed with withConvergenceAndScale false)
    double m = 0;       // point scale factor (likewise)
    int iterations = 0;  // footpoint iterations made, 1 to footpointMaxIterations (0 when refused at once)
    bool inSeriesDomain = false;  // false: x, y outside the series' domain; then only iterations is set
};
// The footpoint latitude is found by Halley's method on S(phi) - (x / m0 + S0) = 0 from phi0, until two
// successive values differ by less than 1e-14 rad or after footpointMaxIterations; it never fails, the
// last value is used. A caller that reports non-convergence does so when iterations reaches the maximum.
// a and e2 are the ellipsoid's; S0 = S(phi0) is computed anew.
// X, Y outside the domain give inSeriesDomain false: |y| > seriesMaxEasting or a footpoint beyond the
// poles are refused before the iteration (so a far-off X never runs it to its limit), a first-order
// longitude difference beyond seriesMaxFirstOrderLonDiff right after it. A result that overflows raises
// rt::errOverflow.
inline constexpr int footpointMaxIterations = 101;
Xy2blResult calcXy2blCore(double x, double y, double phi0, double lambda0, double m0, const ProjectionConstants& k,
                          double a, double e2, bool withConvergenceAndScale = true);
// The same with the arc S0 = meridianArc(phi0, k) that the caller keeps (the same value, not recomputed).
Xy2blResult calcXy2blCoreFromArc(double S0, double x, double y, double phi0, double lambda0, double m0,
                                 const ProjectionConstants& k, double a, double e2,
                                 bool withConvergenceAndScale = true);

}  // namespace core
