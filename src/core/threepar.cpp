/*
 * Converts between the Tokyo datum and JGD2000 by the 3-parameter shift. Degrees become radians,
 * latitude and longitude become geocentric X, Y, Z on the source ellipsoid, and tokyoShift3Par is
 * added or subtracted. X, Y, Z are then turned back on the target ellipsoid and into degrees.
 * Every angle conversion uses the Literal constants, and no state is kept between calls.
 */
#include "core/threepar.h"

#include <cmath>

namespace core {

namespace {
// The program's angle literals, kept instead of the full-precision values (see the header).
struct Literal {
    static constexpr double degToRad = 0.0174532925199433;
    static constexpr double radToDeg = 57.2957795130823;
    static constexpr double pi = 3.14159265358979;
    static constexpr double twoPi = 6.28318530717959;
    static constexpr double halfPi = 1.5707963267949;
};
}  // namespace

void convertBlhToXyz(double B, double L, double h, double& X, double& Y, double& Z, const EllipsoidRecord& ellipsoid)
{
    const double a = ellipsoid.a;
    const double e2 = ellipsoid.e2;
    const double sinB = std::sin(B);
    // N is the prime-vertical radius of curvature at latitude B.
    const double N = a / std::sqrt(1 - e2 * std::pow(sinB, 2));
    X = (N + h) * std::cos(B) * std::cos(L);
    Y = (N + h) * std::cos(B) * std::sin(L);
    Z = (N * (1 - e2) + h) * sinB;
}

void convertXyzToBlh(double X, double Y, double Z, double& B, double& L, double& h, const EllipsoidRecord& ellipsoid)
{
    const double p = std::sqrt(X * X + Y * Y);
    if (p == 0) return;  // the longitude is undefined on the axis
    const double a = ellipsoid.a;
    const double e2 = ellipsoid.e2;

    // atan gives only -pi/2 to pi/2; adding pi for a negative X and taking 2pi off above pi puts
    // the longitude in -pi to pi. For example, X = Y = -1 gives pi/4, then 5pi/4, then -3pi/4.
    double lon = X != 0 ? std::atan(Y / X) : Literal::halfPi;
    if (X < 0) lon = lon + Literal::pi;
    if (lon > Literal::pi) lon = lon - Literal::twoPi;

    const double r = std::sqrt(Z * Z + p * p);
    const double m = 1 - 1 / ellipsoid.invF;  // 1 - f
    // mu is the auxiliary latitude from which the closed form below takes the geodetic latitude in
    // one step, with no iteration.
    const double mu = std::atan((e2 * a / r + m) * Z / p);
    const double lat = std::atan((m * Z + e2 * a * std::pow(std::sin(mu), 3)) /
                                 (m * (p - e2 * a * std::pow(std::cos(mu), 3))));
    // The height is the distance from the point to the ellipsoid, measured along the normal at
    // lat.
    h = p * std::cos(lat) + Z * std::sin(lat) - a * std::sqrt(1 - e2 * std::pow(std::sin(lat), 2));
    B = lat;
    L = lon;
}

void shift3ParForward(double X, double Y, double Z, double& outX, double& outY, double& outZ)
{
    // X, Y, Z are taken by value, so a caller may pass the same variables as outputs, as the
    // transforms do.
    outX = X + tokyoShift3Par.dX;
    outY = Y + tokyoShift3Par.dY;
    outZ = Z + tokyoShift3Par.dZ;
}

void shift3ParInverse(double X, double Y, double Z, double& outX, double& outY, double& outZ)
{
    outX = X - tokyoShift3Par.dX;
    outY = Y - tokyoShift3Par.dY;
    outZ = Z - tokyoShift3Par.dZ;
}

void transform3ParForward(double B, double L, double& outB, double& outL)
{
    double X = 0, Y = 0, Z = 0;
    convertBlhToXyz(B * Literal::degToRad, L * Literal::degToRad, 0, X, Y, Z, ellipsoids[Bessel]);
    shift3ParForward(X, Y, Z, X, Y, Z);
    double b = 0, l = 0, h = 0;
    convertXyzToBlh(X, Y, Z, b, l, h, ellipsoids[Grs80]);
    outB = b * Literal::radToDeg;
    outL = l * Literal::radToDeg;
}

void transform3ParInverse(double B, double L, double& outB, double& outL)
{
    const double b0 = B * Literal::degToRad;
    const double l0 = L * Literal::degToRad;
    double X = 0, Y = 0, Z = 0;
    double b = 0, l = 0, h1 = 0;
    convertBlhToXyz(b0, l0, 0, X, Y, Z, ellipsoids[Grs80]);
    shift3ParInverse(X, Y, Z, X, Y, Z);
    convertXyzToBlh(X, Y, Z, b, l, h1, ellipsoids[Bessel]);

    // the forward shift took the Tokyo-datum height as 0: start again from the JGD2000 height that gives
    double h = 0;
    // Starting at height -h1 brings the Tokyo-datum height of the result close to 0, which is the
    // height the forward shift assumed.
    convertBlhToXyz(b0, l0, -h1, X, Y, Z, ellipsoids[Grs80]);
    shift3ParInverse(X, Y, Z, X, Y, Z);
    convertXyzToBlh(X, Y, Z, b, l, h, ellipsoids[Bessel]);
    outB = b * Literal::radToDeg;
    outL = l * Literal::radToDeg;
}

}  // namespace core
