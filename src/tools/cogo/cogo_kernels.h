// The point calculations of the coordinate geometry tool: the foot of a perpendicular, the intersection
// of two lines, a point by direction and distance, and the intersections of two circles and of a line
// with a circle. Each returns its point (or two) or the reason it has none; a result is always finite.
//
// The lines are vector forms, valid for every direction: P = P0 + s d0 with the determinant of the two
// directions, the foot A + ((C-A).(B-A) / |B-A|^2)(B-A), the line and circle through the foot of the
// centre on the line. The point by direction and the circles keep the surveying formulas with the degree
// factor k = 3.14159265358979 / 180. Tolerances cover rounding noise only, a miss by a millimetre stays
// a miss: two directions are parallel when |d0 x d1| <= 1e-12 |d0| |d1|; two circles touch when the
// cosine of the angle at A lies within 1e-12 of 1; a line touches a circle when the squared half chord
// lies within 1e-12 Rc^2 of 0. A touching point is given as P1 = P2.
#pragma once

#include <string>

namespace tools::cogo {

struct PlanePoint {
    double x = 0;
    double y = 0;
};

enum class CalcError {
    None,
    SameAB,       // "測点Aと測点Bが同じ位置です。"
    SameCD,       // "測点Cと測点Dが同じ位置です。"
    Parallel,     // "２直線が平行なので交点がありません。"
    CirclesApart, // "２円が交わりません。"
    SameCentres,  // "２円の中心が同じ位置です。"
    ZeroRadius,   // "半径Raが0です。"
    LineMisses,   // "直線と円が交わりません。"
    Overflow,     // the overflow error's description
};
// The message of an error (shown with OK, no icon, the program's title).
std::string calcErrorText(CalcError error);

struct KernelResult {
    CalcError error = CalcError::None;
    PlanePoint p1, p2;  // p2 only for the two-point calculations
    bool ok() const { return error == CalcError::None; }
};

// The direction (cos k t, sin k t) of a direction angle t in degrees.
PlanePoint directionVector(double degrees);
// A typed packed angle in degrees: a negative one is minus the degrees of its magnitude, raised by 360
// until it is at least 0; 360 and more stay. A value that is not finite raises the overflow error.
double packedAngleDegrees(double packed);

// The foot of the perpendicular from C on the line AB. A = B has none.
KernelResult footOfPerpendicular(PlanePoint a, PlanePoint b, PlanePoint c);
// The intersection of the line through p0 along d0 with the line through p1 along d1. Parallel (and
// coincident) lines and a zero direction have none.
KernelResult intersectLines(PlanePoint p0, PlanePoint d0, PlanePoint p1, PlanePoint d1);
// A + D (cos k t, sin k t).
KernelResult polarPoint(PlanePoint a, double directionDegrees, double distance);
// The intersections of the circle about A with radius ra and the circle about B with radius rb: P1 on
// the right of A->B, P2 on its left (a negative ra swaps them).
KernelResult circleCircle(PlanePoint a, double ra, PlanePoint b, double rb);
// The intersections of the line AB with the circle about C of radius rc: P1 the one with the larger X,
// with the larger Y where both have the same X.
KernelResult lineCircle(PlanePoint a, PlanePoint b, PlanePoint c, double rc);

}  // namespace tools::cogo
