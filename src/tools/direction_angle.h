// The plane inverse of the surveying tools: the distance and the direction angle from one point to
// another. X is the northing and Y the easting, in metres; the direction angle is measured from +X (north)
// clockwise towards +Y (east), in degrees from 0 up to 360.
//
// The quadrant comes from the signs of ΔX and ΔY, compared with zero exactly, and the angle from
// atan(|ΔY| / |ΔX|) with π = 4·atan(1). The radians are turned into degrees by dividing by
// 3.14159265358979 / 180, a 15-digit π, not the full one: the angle texts of the area table and the
// coordinate geometry are rounded from these degrees, so a round direction comes out a few units of the
// 14th significant digit above its round value (45 for a diagonal, 90 due east), never below it.
//
// The angle texts differ between the tools and stay with them.
#pragma once

namespace tools {

struct PlaneInverse {
    double distance = 0;  // √(ΔX² + ΔY²), metres
    double angle = 0;     // direction angle, degrees
};

// From (x1, y1) to (x2, y2). The same point twice gives distance 0 and angle 0.
PlaneInverse gyakusan(double x1, double y1, double x2, double y2);

}  // namespace tools
