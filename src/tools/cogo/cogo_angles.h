// The angle procedures of the coordinate geometry window: the angle texts of its reports and the
// packed angles typed into its boxes. The plane inverse is the surveying tools' one (tools::gyakusan,
// tools/direction_angle.h).
//
// The angle texts decide their 60-second carry on the seconds text they write, so that no text shows 60
// seconds; the sign of the angle is dropped, and an angle just below 360 shows 360-00-00.
#pragma once

#include <string>

namespace tools::cogo {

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
// seconds (the value less its degrees times 10000). A value that is not finite raises the overflow
// error (6).
struct PackedDegrees {
    double degrees;
    double rest;
};
PackedDegrees ddd(double packed);

// A typed packed angle rounded to whole seconds, as the boxes are rewritten before use: divided by 10000,
// written "0.0000", read back and multiplied by 10000 (half a second goes up); the result is whole.
double roundedPackedAngle(double packed);

}  // namespace tools::cogo
