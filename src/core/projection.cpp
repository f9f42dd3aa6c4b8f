#include "core/projection.h"

#include "core/angles.h"
#include "core/projection_file.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <cmath>

namespace core {

// The last texts written by calcBl2xyCore; they change only when a call gets past the series
// without an error.
std::string bl2xyBearingText;
std::string bl2xyScaleText;

namespace {

bool allFinite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// m = m0 [1 + y^2 / (2 M N m0^2) + y^4 / (24 M^2 N^2 m0^4)], the y^4 term first; these powers are
// products.
double pointScaleFactor(double y, double M, double N, double m0)
{
    // At y = 0 the result is exactly m0; away from the central meridian it grows with the square
    // of the easting.
    const double y2 = y * y, m02 = m0 * m0;
    double s = y2 * y2 / (24 * (M * M) * (N * N) * (m02 * m02));
    s = s + y2 / (2 * M * N * m02);
    s = s + 1;
    return s * m0;
}

}  // namespace

void deriveProjectionConstants(const EllipsoidRecord& ellipsoid, ProjectionConstants& k)
{
    const double e2 = ellipsoid.e2;
    const double a = ellipsoid.a;
    k.e2 = e2;
    k.e4 = e2 * e2;
    k.e6 = k.e4 * e2;
    k.e8 = k.e4 * k.e4;
    k.e10 = k.e8 * e2;
    k.e12 = k.e8 * k.e4;
    k.e14 = k.e8 * k.e6;
    k.e16 = k.e8 * k.e8;
    const double e4 = k.e4, e6 = k.e6, e8 = k.e8, e10 = k.e10, e12 = k.e12, e14 = k.e14, e16 = k.e16;

    // arcFactor a(1 - e2) multiplies the arc series. M and N later follow from c = a / sqrt(1 -
    // e2) as c / (1 + eta2)^1.5 and c / sqrt(1 + eta2), with eta2 = ep2 cos^2 phi.
    k.arcFactor = (1 - e2) * a;
    k.c = a / std::sqrt(1 - e2);
    k.ep2 = e2 / (1 - e2);

    // Each sum runs from its e16 term down; the 1 of A comes last.
    k.A = 4927697775.0 / 7516192768.0 * e16 + 19324305.0 / 29360128.0 * e14 + 693693.0 / 1048576.0 * e12 +
          43659.0 / 65536.0 * e10 + 11025.0 / 16384.0 * e8 + 175.0 / 256.0 * e6 + 45.0 / 64.0 * e4 +
          3.0 / 4.0 * e2 + 1;
    k.B = 547521975.0 / 469762048.0 * e16 + 135270135.0 / 117440512.0 * e14 + 297297.0 / 262144.0 * e12 +
          72765.0 / 65536.0 * e10 + 2205.0 / 2048.0 * e8 + 525.0 / 512.0 * e6 + 15.0 / 16.0 * e4 +
          3.0 / 4.0 * e2;
    k.C = 766530765.0 / 939524096.0 * e16 + 45090045.0 / 58720256.0 * e14 + 1486485.0 / 2097152.0 * e12 +
          10395.0 / 16384.0 * e10 + 2205.0 / 4096.0 * e8 + 105.0 / 256.0 * e6 + 15.0 / 64.0 * e4;
    k.D = 209053845.0 / 469762048.0 * e16 + 45090045.0 / 117440512.0 * e14 + 165165.0 / 524288.0 * e12 +
          31185.0 / 131072.0 * e10 + 315.0 / 2048.0 * e8 + 35.0 / 512.0 * e6;
    k.E = 348423075.0 / 1879048192.0 * e16 + 4099095.0 / 29360128.0 * e14 + 99099.0 / 1048576.0 * e12 +
          3465.0 / 65536.0 * e10 + 315.0 / 16384.0 * e8;
    k.F = 26801775.0 / 469762048.0 * e16 + 4099095.0 / 117440512.0 * e14 + 9009.0 / 524288.0 * e12 +
          693.0 / 131072.0 * e10;
    k.G = 11486475.0 / 939524096.0 * e16 + 315315.0 / 58720256.0 * e14 + 3003.0 / 2097152.0 * e12;
    k.H = 765765.0 / 469762048.0 * e16 + 45045.0 / 117440512.0 * e14;
    k.I = 765765.0 / 7516192768.0 * e16;
    // every sine term of the arc vanishes at the pole
    k.quarterArc = k.arcFactor * k.A * (piLiteral / 2);
}

void calcMeridianArc(double phi, double arcFactor, double A, double B, double C, double D, double E, double F,
                     double G, double H, double I, double& S)
{
    // Highest term first with alternating signs: S = arcFactor (A phi - B/2 sin 2phi + C/4 sin
    // 4phi - ...). S is 0 at phi = 0, odd in phi, and equal to quarterArc at phi = pi/2.
    double s = I / 16 * std::sin(16 * phi);
    s = s - H / 14 * std::sin(14 * phi);
    s = s + G / 12 * std::sin(12 * phi);
    s = s - F / 10 * std::sin(10 * phi);
    s = s + E / 8 * std::sin(8 * phi);
    s = s - D / 6 * std::sin(6 * phi);
    s = s + C / 4 * std::sin(4 * phi);
    s = s - B / 2 * std::sin(phi + phi);
    s = s + phi * A;
    S = s * arcFactor;
}

double meridianArc(double phi, const ProjectionConstants& k)
{
    double S;
    calcMeridianArc(phi, k.arcFactor, k.A, k.B, k.C, k.D, k.E, k.F, k.G, k.H, k.I, S);
    return S;
}

void appendScaleText(std::string& out, double m)
{
    // Eight decimals: a scale of 0.9999 is appended as "0.99990000".
    static const rt::NumberMask mask("0.00000000");
    mask.appendTo(out, m);
}

std::string scaleText(double m)
{
    std::string out;
    appendScaleText(out, m);
    return out;
}

void calcBl2xySeries(const ProjectionConstants& k, double S0, double phi, double lambda, double lambda0, double m0,
                     double& X, double& Y, double& gamma, double& m)
{
    const double dl = lambda - lambda0;

    const double t = std::tan(phi);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double cosPhi = std::cos(phi);
    const double cos2 = cosPhi * cosPhi;
    const double eta2 = cos2 * k.ep2;
    const double eta4 = eta2 * eta2;

    const double M = k.c / std::sqrt(std::pow(1 + eta2, 3));
    const double N = k.c / std::sqrt(1 + eta2);

    const double dl2 = dl * dl;
    const double dl4 = dl2 * dl2;
    const double dl6 = dl4 * dl2;

    const double S = meridianArc(phi, k);

    // cos^4 and cos^6 by the power function, once for both series.
    const double cos4 = std::pow(cos2, 2);
    const double cos6 = std::pow(cos2, 3);

    // Northing.
    double x = -((-1385 + 3111 * t2 - 543 * t4 + t6) * cos6 * dl6 / 40320);
    x = x - (-61 + 58 * t2 - t4 - 270 * eta2 + 330 * t2 * eta2) * cos4 * dl4 / 720;
    x = x + (5 - t2 + 9 * eta2 + 4 * eta4) * cos2 * dl2 / 24;
    x = x + 0.5;
    // The nested bracket times N cos^2 phi tan phi dl^2 is added to S - S0 and scaled by m0. A
    // point on the origin's parallel at the central meridian gets X = 0.
    x = x * N * cos2 * t * dl2;
    x = x + S;
    x = x - S0;
    x = x * m0;

    // Easting.
    double y = -((-61 + 479 * t2 - 179 * t4 + t6) * cos6 * dl6 / 5040);
    y = y - (-5 + 18 * t2 - t4 - 14 * eta2 + 58 * t2 * eta2) * cos4 * dl4 / 120;
    y = y - (-1 + t2 - eta2) * cos2 * dl2 / 6;
    y = y + 1;
    // Y = m0 N cos phi dl (1 + ...), which takes the sign of dl: points west of the central
    // meridian get a negative Y.
    y = y * N * cosPhi * dl * m0;

    // Meridian convergence.
    double g = std::pow(dl, 4) * (cos2 * cos2 * (2 - t2)) / 15;
    g = g + std::pow(dl, 2) * ((2 * eta4 + (3 * eta2 + 1)) * cos2) / 3;
    g = g + 1;
    g = g * cosPhi * t * dl;

    // Point scale factor from the easting just computed.
    double s = pointScaleFactor(y, M, N, m0);

    // The outputs are written only after the check, so an overflow raises with the caller's X, Y,
    // gamma and m unchanged.
    if (!allFinite(x, y, g, s)) rt::raiseError(rt::errOverflow);
    X = x;
    Y = y;
    gamma = g;
    m = s;
}

void calcBl2xyCore(int16_t init, double phi, double lambda, double phi0, double lambda0, double m0,
                   const EllipsoidRecord& ellipsoid, double& X, double& Y, double& gamma, double& m)
{
    // A nonzero init rederives the constants and S0 from ellipsoid and phi0. With init 0 both
    // arguments are ignored and the cache from the last initialising call is used, so such a call
    // must come first.
    Bl2xyConsts& kept = projConstCache.bl2xyConsts;
    if (init != 0) {
        deriveProjectionConstants(ellipsoid, kept.k);
        kept.S0 = meridianArc(phi0, kept.k);
    }
    double x, y, g, s;
    calcBl2xySeries(kept.k, kept.S0, phi, lambda, lambda0, m0, x, y, g, s);
    X = x;
    Y = y;
    gamma = g;
    m = s;

    // The texts are built aside so that an error leaves the previous ones whole.
    std::string bearing;
    // The bearing shown is the negated convergence times radToDeg.
    appendBearingText(bearing, -(g * radToDeg));
    bl2xyBearingText.assign(bearing);
    std::string scale;
    appendScaleText(scale, s);
    bl2xyScaleText.assign(scale);
}

Xy2blResult calcXy2blCore(double x, double y, double phi0, double lambda0, double m0, const ProjectionConstants& k,
                          double a, double e2, bool withConvergenceAndScale)
{
    // Derives S0 from phi0 on every call; calcXy2blCoreFromArc lets a caller reuse one S0 for many
    // points.
    return calcXy2blCoreFromArc(meridianArc(phi0, k), x, y, phi0, lambda0, m0, k, a, e2, withConvergenceAndScale);
}

Xy2blResult calcXy2blCoreFromArc(double S0, double x, double y, double phi0, double lambda0, double m0,
                                 const ProjectionConstants& k, double a, double e2, bool withConvergenceAndScale)
{
    Xy2blResult r;
    // Sx is the meridian arc the footpoint latitude must have; a northing of 0 gives Sx = S0,
    // whose latitude is phi0.
    const double Sx = x / m0 + S0;
    // written so that a value that is not a number is refused too
    if (!(std::fabs(y) <= seriesMaxEasting && std::fabs(Sx) <= k.quarterArc)) return r;

    // Footpoint latitude by Halley's method; without the first term of the denominator this is Newton's
    // step -(S1 - Sx) W^3 / (a (1 - e2)).
    double phi1 = phi0;
    int n = 0;
    // The iteration starts from phi0, so for x = 0 the first pass has S1 = Sx, leaves phi1
    // unchanged and ends with n = 1. It stops when a step is under 1e-14 radians, or at n =
    // footpointMaxIterations.
    for (;;) {
        ++n;
        const double prev = phi1;
        const double S1 = meridianArc(phi1, k);
        const double sin1 = std::sin(phi1);
        const double W2 = 1 - sin1 * e2 * sin1;
        phi1 = phi1 + 2 * (S1 - Sx) * std::pow(W2, 1.5) /
                          (3 * e2 * (S1 - Sx) * sin1 * std::cos(prev) * std::sqrt(W2) - 2 * a * (1 - e2));
        if (std::fabs(phi1 - prev) < 1e-14) break;
        if (n > footpointMaxIterations - 1) break;
    }
    // The count is recorded also when the limit ended the loop before the step fell under 1e-14.
    r.iterations = n;

    const double t1 = std::tan(phi1);
    const double t12 = t1 * t1;
    const double t14 = t12 * t12;
    const double t16 = t14 * t12;
    const double cos1 = std::cos(phi1);
    const double eta12 = cos1 * k.ep2 * cos1;
    const double eta14 = eta12 * eta12;
    const double N1 = k.c / std::sqrt(1 + eta12);
    // u / (N1 cos1) is the first-order longitude difference, bounded by the next check.
    const double u = y / m0;
    // near the poles a small easting is a large longitude difference
    if (!(std::fabs(u) <= N1 * cos1 * seriesMaxFirstOrderLonDiff)) return r;
    r.inSeriesDomain = true;

    // Powers of u and N1 by the power function, each taken once.
    const double u2 = std::pow(u, 2), u3 = std::pow(u, 3), u4 = std::pow(u, 4), u5 = std::pow(u, 5);
    const double u6 = std::pow(u, 6), u7 = std::pow(u, 7), u8 = std::pow(u, 8);
    const double n2 = std::pow(N1, 2), n4 = std::pow(N1, 4), n6 = std::pow(N1, 6), n8 = std::pow(N1, 8);

    // Latitude: the bracket is summed from its u^8 term up with its signs reversed, then times t1.
    double p = (1385 + 3633 * t12 + 4095 * t14 + 1575 * t16) * u8 / (40320 * n8);
    p = p - (61 + 90 * t12 + 45 * t14 + 107 * eta12 - 162 * t12 * eta12 - 45 * t14 * eta12) * u6 / (720 * n6);
    p = p + (5 + 3 * t12 + 6 * eta12 - 6 * t12 * eta12 - 3 * eta14 - 9 * t12 * eta14) * u4 / (24 * n4);
    // n2 + n2 is 2 N1^2. The bracket enters with reversed signs and is scaled by t1, so on the
    // central meridian (u = 0) the latitude is phi1.
    p = p - (1 + eta12) * u2 / (n2 + n2);
    p = p * t1;
    p = p + phi1;

    // Longitude.
    const double nCos = N1 * cos1;
    double l = -((61 + 662 * t12 + 1320 * t14 + 720 * t16) * u7 / (n6 * 5040 * nCos));
    l = l + (5 + 28 * t12 + 24 * t14 + 6 * eta12 + 8 * t12 * eta12) * u5 / (n4 * 120 * nCos);
    l = l - (1 + 2 * t12 + eta12) * u3 / (n2 * 6 * nCos);
    // With u = 0 every term vanishes and the longitude is lambda0.
    l = l + 1 / nCos * u;
    l = l + lambda0;

    double g = 0, s = 0;
    // Without the flag, gamma and m stay 0 and the radii at p are never computed.
    if (withConvergenceAndScale) {
        g = (1 + t12) * (2 + 3 * t12) * u5 / (15 * std::pow(N1, 5));
        g = g - (1 + t12 - eta12) * u3 / (3 * std::pow(N1, 3));
        g = g + 1 / N1 * y / m0;
        g = g * t1;

        // Scale factor from the radii at the computed latitude, not at the footpoint.
        const double cosPhi = std::cos(p);
        const double eta2 = cosPhi * k.ep2 * cosPhi;
        const double M = k.c / std::sqrt(std::pow(1 + eta2, 3));
        const double N = k.c / std::sqrt(1 + eta2);
        s = pointScaleFactor(y, M, N, m0);
    }

    // As in the forward series, r's angles, convergence and scale are set only after this check.
    if (!allFinite(p, l, g, s)) rt::raiseError(rt::errOverflow);
    r.phi = p;
    r.lambda = l;
    r.gamma = g;
    r.m = s;
    return r;
}

}  // namespace core
