/*
 * Builds ellipsoid records from a semi-major axis and inverse flattening, deriving the flattening
 * and the eccentricity squared. fillEllipsoids must run before anything reads ellipsoids.
 */
#include "core/ellipsoid.h"

namespace core {

EllipsoidRecord ellipsoids[3];

EllipsoidRecord makeEllipsoid(double a, double invF, const std::string& name)
{
    EllipsoidRecord r;
    r.a = a;
    r.invF = invF;
    r.f = 1.0 / invF;
    // This equals 2f − f²; for GRS-80 (invF 298.257222101) it gives about 0.0066943800.
    r.e2 = (2.0 * invF - 1.0) / invF / invF;  // two divisions, as the constants were first computed
    r.name = name;
    return r;
}

void fillEllipsoids()
{
    ellipsoids[Bessel] = makeEllipsoid(6377397.155, 299.152813, "Bessel");
    ellipsoids[Grs80] = makeEllipsoid(6378137.0, 298.257222101, "GRS-80");
}

}  // namespace core
