// What the single-point conversions make of the typed input before the core sees it: X and Y rewritten
// with the input decimals, a latitude or longitude in the user's notation turned into the packed
// ddmmss.sssss text the core parses (and kept in the user's notation for the box and the row), and the
// serial number of the point name.
//
// Numbers are read from the boxes by the number they begin with (blanks ignored, 0 for a text without
// one), except a DecimalDeg value, which must be wholly a number. A negative value keeps its sign in
// every notation: "-35.5" in DecimalDeg and "-35-30-00" in DashedDms are packed as -353000.00000, as
// "-353000" and "-35.3" are in PackedDms and DotDms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The typed X or Y with the mask of a DecimalsCode ("0.00", "0.000", "0.0000", "0.00000000"); any other
// code leaves the text as it is. A number too large raises error 6.
std::string typedXyText(std::string_view box, int16_t decimalsCode);

// A typed latitude or longitude: the packed text for the core, and the text kept in the user's notation.
struct TypedAngle {
    std::string packed;  // "353015.00000"
    std::string kept;    // PackedDms "353015.00000", DotDms "35.301500000", DecimalDeg "35.504166666667",
                         // DashedDms "35-30-15.00000"
};
// By AngleFormat. DecimalDeg: a box that is not wholly a number raises error 13. DashedDms: a box of the
// shape [-]d-m-s is read part by part as the file readers read it ("35-5-9" is 35°05'09"), and minutes
// or seconds of 60 or more raise error 13; any other text has its dashes removed, and a value below 1000
// (packed text shorter than 10 characters) raises error 5. Degrees beyond the 16-bit range raise error 6.
TypedAngle typedAngle(std::string_view box, int16_t angleFormat);

// The serial number of a point: the number the box begins with, rounded to a whole number (halves to
// even). Error 6 when it or the next number does not fit a 32-bit integer, so that a point is never
// listed under a number that cannot be followed.
int32_t serialNumberOf(std::string_view box);

}  // namespace core
