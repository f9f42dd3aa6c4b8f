/*
 * Computes the plane points of the coordinate geometry calculations and the message text for each
 * failure. Every kernel follows the same path: it rejects non-finite inputs as Overflow, then
 * rejects its own degenerate cases with their own error, then computes. The point or points then
 * pass through `checked`, so an overflow in the arithmetic becomes Overflow and never an infinite
 * or NaN coordinate. A failed result carries zeroed points. circleCircle takes the distance and
 * direction angle from A to B from gyakusan.
 */
#include "tools/cogo/cogo_kernels.h"

#include "runtime/errors.h"
#include "tools/cogo/cogo_angles.h"
#include "tools/direction_angle.h"

#include <cmath>
#include <initializer_list>

namespace tools::cogo {

namespace {

// The degree-to-radian factor with pi cut to 14 decimals, shared by directionVector, polarPoint
// and circleCircle.
constexpr double k = 3.14159265358979 / 180;
constexpr double noise = 1e-12;

// True for an empty list; false at the first NaN or infinity.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

KernelResult failed(CalcError e) { return {e, {}, {}}; }

KernelResult checked(PlanePoint p1, PlanePoint p2)
{
    // Finite inputs can still overflow in the arithmetic, so the outputs are tested as well.
    if (!finite({p1.x, p1.y, p2.x, p2.y})) return failed(CalcError::Overflow);
    return {CalcError::None, p1, p2};
}

double cross(PlanePoint u, PlanePoint v) { return u.x * v.y - u.y * v.x; }

}  // namespace

std::string calcErrorText(CalcError error)
{
    switch (error) {
    case CalcError::None: return {};
    case CalcError::SameAB: return "測点Aと測点Bが同じ位置です。";
    case CalcError::SameCD: return "測点Cと測点Dが同じ位置です。";
    case CalcError::Parallel: return "２直線が平行なので交点がありません。";
    case CalcError::CirclesApart: return "２円が交わりません。";
    case CalcError::SameCentres: return "２円の中心が同じ位置です。";
    case CalcError::ZeroRadius: return "半径Raが0です。";
    case CalcError::LineMisses: return "直線と円が交わりません。";
    case CalcError::Overflow: return rt::errorDescription(rt::errOverflow);
    }
    // Reached only by a value outside the listed enumerators, which gives an empty message.
    return {};
}

PlanePoint directionVector(double degrees) { return {std::cos(k * degrees), std::sin(k * degrees)}; }

double packedAngleDegrees(double packed)
{
    if (packed >= 0) return ddd(packed).degrees;
    double degrees = -ddd(-packed).degrees;
    // Subtracting 360 times the negative floor adds every needed full turn at once: -30 becomes
    // 330, and -400 becomes 320.
    if (degrees < 0) degrees -= 360 * std::floor(degrees / 360);
    return degrees;
}

KernelResult footOfPerpendicular(PlanePoint a, PlanePoint b, PlanePoint c)
{
    if (!finite({a.x, a.y, b.x, b.y, c.x, c.y})) return failed(CalcError::Overflow);
    // Only an exact match is rejected; it would make the denominator on the next lines zero.
    if (a.x == b.x && a.y == b.y) return failed(CalcError::SameAB);
    const PlanePoint d{b.x - a.x, b.y - a.y};
    // t is the projection of AC on AB in units of AB. For A(0,0), B(10,0), C(3,4): d = (10,0), t =
    // 30 / 100 = 0.3, and P = (3,0).
    const double t = ((c.x - a.x) * d.x + (c.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    const PlanePoint p{a.x + t * d.x, a.y + t * d.y};
    return checked(p, p);
}

KernelResult intersectLines(PlanePoint p0, PlanePoint d0, PlanePoint p1, PlanePoint d1)
{
    if (!finite({p0.x, p0.y, d0.x, d0.y, p1.x, p1.y, d1.x, d1.y})) return failed(CalcError::Overflow);
    const double det = cross(d0, d1);
    const double n0 = std::hypot(d0.x, d0.y), n1 = std::hypot(d1.x, d1.y);
    // The determinant and the norms can overflow even when every input is finite.
    if (!finite({det, n0, n1})) return failed(CalcError::Overflow);
    // Scaling by both norms makes the test depend only on the angle between the directions, not on
    // their lengths.
    if (n0 == 0 || n1 == 0 || std::fabs(det) <= noise * n0 * n1) return failed(CalcError::Parallel);
    // s comes from crossing both sides of p0 + s d0 = p1 + u d1 with d1. For p0(0,0), d0(1,0),
    // p1(5,-2), d1(0,1): det = 1, the cross is 5, s = 5, and P = (5,0).
    const double s = cross({p1.x - p0.x, p1.y - p0.y}, d1) / det;
    const PlanePoint p{p0.x + s * d0.x, p0.y + s * d0.y};
    return checked(p, p);
}

KernelResult polarPoint(PlanePoint a, double directionDegrees, double distance)
{
    if (!finite({a.x, a.y, directionDegrees, distance})) return failed(CalcError::Overflow);
    const PlanePoint p{a.x + distance * std::cos(k * directionDegrees), a.y + distance * std::sin(k * directionDegrees)};
    return checked(p, p);
}

KernelResult circleCircle(PlanePoint a, double ra, PlanePoint b, double rb)
{
    if (!finite({a.x, a.y, ra, b.x, b.y, rb})) return failed(CalcError::Overflow);
    const PlaneInverse ab = gyakusan(a.x, a.y, b.x, b.y);
    if (!finite({ab.distance})) return failed(CalcError::Overflow);
    // Coincident centres are reported before a zero radius; both would divide by zero in c.
    if (ab.distance == 0) return failed(CalcError::SameCentres);
    if (ra == 0) return failed(CalcError::ZeroRadius);
    // By the law of cosines, c is the cosine of the angle at A between AB and A to an
    // intersection. For ra = rb = 5 and AB = 6: c = 36 / 60 = 0.6.
    double c = (ra * ra + ab.distance * ab.distance - rb * rb) / (2 * ra * ab.distance);
    if (!finite({c})) return failed(CalcError::Overflow);
    if (std::fabs(c) > 1) {
        if (std::fabs(c) - 1 > noise) return failed(CalcError::CirclesApart);
        c = c > 0 ? 1 : -1;
    }
    // atan(1) is a quarter of pi. The arctangent form plus a quarter turn gives the arccosine, for
    // c = 0.6 about 53.13 degrees, and dividing by k gives degrees.
    const double quarter = std::atan(1.0);
    double alpha;
    // Exact ±1 is handled apart because the general formula divides by sqrt(1 - c*c), which is 0
    // there.
    if (c == 1)
        alpha = 0;
    else if (c == -1)
        alpha = 4 * quarter / k;
    else
        alpha = (std::atan(-c / std::sqrt(1 - c * c)) + 2 * quarter) / k;
    const double t1 = ab.angle + alpha, t2 = ab.angle - alpha;
    return checked({a.x + ra * std::cos(k * t1), a.y + ra * std::sin(k * t1)},
                   {a.x + ra * std::cos(k * t2), a.y + ra * std::sin(k * t2)});
}

KernelResult lineCircle(PlanePoint a, PlanePoint b, PlanePoint c, double rc)
{
    if (!finite({a.x, a.y, b.x, b.y, c.x, c.y, rc})) return failed(CalcError::Overflow);
    if (a.x == b.x && a.y == b.y) return failed(CalcError::SameAB);
    const PlanePoint d{b.x - a.x, b.y - a.y};
    const double dd = d.x * d.x + d.y * d.y;
    // the foot F of the centre on the line, then half the chord either side of it
    const double t0 = ((c.x - a.x) * d.x + (c.y - a.y) * d.y) / dd;
    const PlanePoint f{a.x + t0 * d.x, a.y + t0 * d.y};
    const double h2 = (f.x - c.x) * (f.x - c.x) + (f.y - c.y) * (f.y - c.y);
    // chord2 is the squared half chord: the squared radius less the squared distance h2 from the
    // centre to the line.
    double chord2 = rc * rc - h2;
    if (!finite({dd, t0, h2, chord2})) return failed(CalcError::Overflow);
    if (chord2 < 0) {
        if (-chord2 > noise * rc * rc) return failed(CalcError::LineMisses);
        chord2 = 0;
    }
    // half is measured in units of d. For A(0,0), B(10,0), C(5,3), rc = 5: F = (5,0), chord2 = 16,
    // and half = 0.4, giving (9,0) and (1,0).
    const double half = std::sqrt(chord2 / dd);
    PlanePoint p1{f.x + half * d.x, f.y + half * d.y};
    PlanePoint p2{f.x - half * d.x, f.y - half * d.y};
    // The order depends only on the coordinates, so reversing A and B gives the same P1 and P2.
    if (p2.x > p1.x || (p2.x == p1.x && p2.y > p1.y)) std::swap(p1, p2);
    return checked(p1, p2);
}

}  // namespace tools::cogo
