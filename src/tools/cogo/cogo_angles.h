// The angle and inverse procedures of the coordinate geometry window: the plane inverse between two
// points and the angle texts of its reports.
//
// Plane coordinates are surveying ones: X northing, Y easting in metres; a direction angle turns
// clockwise from +X (north), in degrees from 0 up to 360.
//
// The angle texts decide their 60-second carry on the seconds text they write, so that no text shows 60
// seconds; the sign of the angle is dropped, and an angle just below 360 shows 360-00-00.
#pragma once

#include <string>

namespace tools::cogo {

// gyakusan: distance and direction angle (degrees) from (x1, y1) to (x2, y2); 0 for two equal points.
struct Inverse {
    double distance;
    double direction;
};
Inverse gyakusan(double x1, double y1, double x2, double y2);

// An angle text with the whole degrees it shows (after the carry).
struct AngleText {
    std::string text;
    double degrees;
};
// ddmmss0: "d-mm-ss", whole seconds (mask "00").
AngleText ddmmss0(double angle);
// ddmmss3: "d-mm-ss.sss", seconds to thousandths (mask "00.000").
AngleText ddmmss3(double angle);

// ddd: a packed angle dddmmss to degrees. The whole degrees are floored and d, m and s each pass through
// their shortest decimal text of 15 significant digits before the sum. `rest` is the packed minutes and
// seconds (the value less its degrees times 10000).
struct PackedDegrees {
    double degrees;
    double rest;
};
PackedDegrees ddd(double packed);

}  // namespace tools::cogo
