// The three measuring calculations of the coordinate geometry window: the two-point inverse, the angle at
// B of three points, and the ST calculation (plane distance and direction angle reduced to the
// ellipsoid). Each checks its results with std::isfinite and raises the overflow error (6) before it
// writes a line, so a failed run appends nothing.
#pragma once

#include "tools/cogo/result_block.h"

#include <string>
#include <string_view>

namespace tools::cogo {

struct CogoPoint {
    std::string name;
    double x = 0;
    double y = 0;
};

// "【２点間の距離と方向角】": the distance and the direction angle from A to B.
void calcInverse2Points(ResultBlockWriter& out, const CogoPoint& a, const CogoPoint& b);

// "【３点の角度と距離】": the distances B-A and B-C and the angle at B turned clockwise from A to C,
// 0 <= angle < 360. Two legs on one line on the same side of B give an angle a hair below zero, which
// the 360 added would show as 360-00-00: the included angle reads 0-00-00 there.
void calc3(ResultBlockWriter& out, const CogoPoint& a, const CogoPoint& b, const CogoPoint& c);

// ST calculation. The line scale factor k = m0 (1 + (YA^2 + YA YB + YB^2) / (6 R0^2 m0^2)) with R0 the
// geometric mean radius at the zone origin's latitude; S = s / k; the arc-to-chord corrections
//   dA = -dX (YA + YB) / (4 m0^2 R0^2) + dX dY / (12 m0^2 R0^2),
//   dB =  dX (YA + YB) / (4 m0^2 R0^2) + dX dY / (12 m0^2 R0^2),
// T(A->B) = t - dA, T(B->A) = t + 180 - dB, each brought into 0 <= T < 360. Against the geodesic of the
// ellipsoid (GeographicLib) the results agree within 0.12 mm and 0.0004" for lines up to 10 km with
// |Y| <= 120 km.
struct StResult {
    double distance;   // S, metres on the ellipsoid
    double directionAB;  // T(A->B), degrees
    double directionBA;  // T(B->A), degrees
};
// a: semi-major axis; invF: inverse flattening; originLatitude: the zone origin's latitude in degrees.
StResult stDistance(double a, double invF, double originLatitude, double xa, double ya, double xb, double yb);

// The zone origin's latitude in degrees from a zone list entry (" 9  360000.  1395000."): its seven
// characters from the fifth, read as a number and divided by 10000.
double zoneOriginLatitude(std::string_view zoneEntry);

// "【距離と方向角の計算(ＳＴ計算)】" with the header "  (" + datumName + "  " + zone + " 系)".
void calcStDistance(ResultBlockWriter& out, std::string_view datumName, int zone, double a, double invF,
                    double originLatitude, const CogoPoint& pa, const CogoPoint& pb);

}  // namespace tools::cogo
