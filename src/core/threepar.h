// The 3-parameter datum shift between the Tokyo datum (Bessel) and JGD2000 (GRS-80): latitude and
// longitude to earth-centred X, Y, Z on one ellipsoid, a fixed translation, and back on the other.
// It is the fallback where the grid has no value; against the grid it is off by up to a few metres.
//
// Back from X, Y, Z the latitude comes in closed form through an auxiliary latitude (Bowring), which is
// good to well below a millimetre near the earth's surface. The inverse shift runs twice, feeding the
// Tokyo-datum height of the first pass back as a JGD2000 height, so that it undoes the forward shift
// (which takes the Tokyo-datum height as 0) to within 1e-9 degrees.
//
// The angle constants are the program's literals (not full-precision pi), so that the results agree
// with the values the program has always given to the last digit.
#pragma once

#include "core/ellipsoid.h"

namespace core {

// The translation from the Tokyo datum to JGD2000 in metres: the forward shift adds it, the inverse
// subtracts it.
struct GeocentricShift {
    double dX;
    double dY;
    double dZ;
};
inline constexpr GeocentricShift tokyoShift3Par{-146.414, 507.337, 680.507};

// Tokyo-datum latitude and longitude (degrees) to JGD2000, height taken as 0.
void transform3ParForward(double B, double L, double& outB, double& outL);
// JGD2000 latitude and longitude (degrees) to the Tokyo datum.
void transform3ParInverse(double B, double L, double& outB, double& outL);

// B, L in radians and the ellipsoidal height h in metres to geocentric X, Y, Z in metres.
void convertBlhToXyz(double B, double L, double h, double& X, double& Y, double& Z, const EllipsoidRecord& ellipsoid);
// Geocentric X, Y, Z to B, L in radians and h in metres. On the polar axis (X = Y = 0) the outputs are
// left as they are.
void convertXyzToBlh(double X, double Y, double Z, double& B, double& L, double& h, const EllipsoidRecord& ellipsoid);

// X + dX, Y + dY, Z + dZ of tokyoShift3Par.
void shift3ParForward(double X, double Y, double Z, double& outX, double& outY, double& outZ);
// X - dX, Y - dY, Z - dZ of tokyoShift3Par.
void shift3ParInverse(double X, double Y, double Z, double& outX, double& outY, double& outZ);

}  // namespace core
