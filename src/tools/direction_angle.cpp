/*
 * Computes the plane inverse: ΔX and ΔY pick the quadrant, atan of their absolute ratio gives the
 * angle within it, and the distance is the Euclidean length.
 */
#include "tools/direction_angle.h"

#include <cmath>

namespace tools {

namespace {
// The divisor of the degrees: π written with 15 digits.
constexpr double degreeRadiansDecimal = 3.14159265358979 / 180;
}  // namespace

PlaneInverse gyakusan(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double pi = 4 * std::atan(1.0);
    double t = 0;
    if (dx == 0) {
        t = dy == 0 ? 0 : (dy > 0 ? pi / 2 : 3 * pi / 2);
    } else {
        const double a = std::atan(std::fabs(dy) / std::fabs(dx));
        if (dx > 0) t = dy >= 0 ? a : 2 * pi - a;
        else t = dy >= 0 ? pi - a : pi + a;
    }
    // When dx > 0 and dy < 0, a ratio so small that atan gives 0 would make t = 2π; this folds it
    // to 0 so the angle stays below 360. Example: dx = 1, dy = -1 gives a = π/4 and t = 7π/4,
    // which is 315 degrees.
    if (t >= 2 * pi) t -= 2 * pi;
    return {std::sqrt(dx * dx + dy * dy), t / degreeRadiansDecimal};
}

}  // namespace tools
