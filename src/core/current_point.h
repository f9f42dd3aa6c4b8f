// The current point: the one record through which every single-point conversion passes, holding the
// point on both sides (side 1 Tokyo datum on Bessel or before the deformation, side 2 JGD2000 on GRS-80
// or after it), and the routines that project one side of it.
//
// The projections are those of projection.h (series within 0.1 mm of an exact transverse Mercator at
// latitudes 20 to 46 degrees in their domain, which these routines refuse to leave); these routines add
// the display texts and the option rules of the main window:
// with chkInv ticked side 2 is the input side and side 1 the output side; in the crustal-deformation
// correction both sides lie on GRS-80.
//
// Every routine tells whether it wrote a result. Returning false leaves curPoint exactly as it was, so a
// caller never shows or lists the previous point's values under a new name.
#pragma once

#include <cstdint>
#include <string>

namespace core {

struct PointSide {
    std::string x;            // plane X (northing), exactly 16 characters
    std::string y;            // plane Y (easting), exactly 16 characters
    std::string latText;      // ddmmss.sssss, no sign
    std::string lonText;      // dddmmss.sssss, no sign
    std::string bearingText;  // sign and packed degrees, minutes, seconds of the bearing of north
    std::string scaleText;    // point scale factor, exactly 10 characters
    double latDeg = 0;        // signed, full precision
    double lonDeg = 0;
};

struct CurrentPoint {
    PointSide side[3];  // sides 1 and 2; element 0 unused
    double heightIn = 0;
    double heightOut = 0;
    std::string convNote;  // "3par", "[3par]", six blanks or "": how the last transform was made
};

extern CurrentPoint curPoint;
// 1: the forward projection of a side takes latitude and longitude from its degrees; 0: from its texts.
extern int16_t blFromDeg;

inline constexpr const char* failedText = "-9999.";

// Latitude/longitude of a side to X, Y with bearing and scale texts, by the main window's options.
// False (nothing written, no message) for a latitude beyond +-90.00000000001 or a longitude beyond
// +-180.00000000001 or more than seriesMaxLonDiffDeg from the central meridian (projection.h). A text
// that is not a number raises error 13, an overflow error 6, to the caller. A side other than 1 or 2
// raises error 9.
bool calcBl2xySide(int16_t side);
// X, Y of a side to latitude/longitude with bearing and scale texts. X, Y outside the series' domain
// (projection.h) and any error after the constants end it silently with false. If the footpoint
// iteration does not settle, "異性緯度を求めるのに収束しません。" is shown once and the last iteration's
// results are written.
bool calcXy2blSide(int16_t side);

// The message of a footpoint iteration that did not settle, "異性緯度を求めるのに収束しません。", titled
// with the executable's name: for the tools' own inverse projections.
void showFootpointNoConvergence();

// The tools' variants, without options or bearing and scale texts: X, Y written left-aligned with
// "#####0.00000000". The same ranges and domain as above.
bool calcXy2blPlain(int16_t side);
bool calcBl2xyPlain(int16_t side);

// Whether a latitude and longitude in degrees lie within +-90.00000000001 and +-180.00000000001, the
// positions the forward projection accepts (false also for NaN).
bool isProjectable(double lat, double lon);

// The X/Y pattern of a DecimalsCode ("#####0.00", "#####0.000", "#####0.0000", "#####0.00000000").
const char* xyPattern(int16_t decimalsCode);
// Right-aligned in `width` characters; a longer text keeps its first `width` characters.
std::string rightAligned(const std::string& text, size_t width);
// Left-aligned in `width` characters; a longer text keeps its first `width` characters.
std::string leftAligned(const std::string& text, size_t width);

}  // namespace core
