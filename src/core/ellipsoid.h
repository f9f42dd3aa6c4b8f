// The two reference ellipsoids of the program: Bessel (Tokyo datum, side 1 of the current point) and
// GRS-80 (JGD2000, side 2). The same number selects ellipsoid and side.
#pragma once

#include <string>

namespace core {

enum EllipsoidNo : int { Bessel = 1, Grs80 = 2 };

struct EllipsoidRecord {
    double a = 0;     // semi-major axis, metres
    double invF = 0;  // inverse flattening
    double f = 0;     // flattening 1 / invF
    double e2 = 0;    // first eccentricity squared (2 invF - 1) / invF^2
    std::string name;
};

// Indexed by EllipsoidNo (element 0 unused). Filled at start-up by fillEllipsoids().
extern EllipsoidRecord ellipsoids[3];

EllipsoidRecord makeEllipsoid(double a, double invF, const std::string& name);
// Bessel a 6377397.155, invF 299.152813; GRS-80 a 6378137.0, invF 298.257222101.
void fillEllipsoids();

}  // namespace core
