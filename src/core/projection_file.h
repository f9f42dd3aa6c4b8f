// Projection entries of the file runs: many points of one zone on one ellipsoid, with the zone origin
// and the ellipsoid's series constants derived once, from the first point of a run, and kept in
// projConstCache. The results come back as numbers and as the texts the listings print.
//
// Calling protocol: pass init != 0 with the first point of a run (passing it with every point gives the
// same results), keep the ellipsoid for the whole run, and pass init to each of the two entries with
// its first point when a run uses both (they keep separate parts of the cache). The cache notes no key:
// a call without init computes in the zone and on the ellipsoid of the last call with init.
#pragma once

#include "core/ellipsoid.h"
#include "core/projection.h"

#include <cstdint>
#include <string>

namespace core {

// The file runs always project with the zones' own central scale factor.
inline constexpr double fileRunScaleFactor = 0.9999;

// The inverse part: what doCalcXy2blFile derives with init.
struct Xy2blConsts {
    double m0 = 0;
    double phi0 = 0;     // origin latitude, radians
    double lambda0 = 0;  // origin longitude, radians
    ProjectionConstants k;
    EllipsoidRecord ellipsoid;  // a and e2 drive the footpoint iteration
    double S0 = 0;              // meridian arc at phi0, kept rather than recomputed for every point
};

// Working values of the geocentric conversion of the three-parameter datum shift.
struct XyzScratch {
    double x = 0, y = 0, z = 0;  // geocentric coordinates, metres
    double p = 0, r = 0, mu = 0;
};

// The constants kept between the calls of a file run: forward (also calcBl2xyCore's kept state, so
// every caller of calcBl2xyCore with init rewrites it), inverse, geocentric. All zeros at start.
struct ProjConstCache {
    Bl2xyConsts bl2xyConsts;
    Xy2blConsts xy2blConsts;
    XyzScratch xyzScratch;
};
extern ProjConstCache projConstCache;

// Results of the last doCalcXy2blFile that produced a result: latitude and longitude packed without
// sign (d "##0", m "00", s "00.00000"), bearing of true north (sign, "##0", "00", "00.000"), scale factor
// ("0.00000000").
extern std::string xy2blLatText;
extern std::string xy2blLonText;
extern std::string xy2blBearingText;
extern std::string xy2blScaleText;

// Latitude B and longitude L in decimal degrees to X (north) and Y (east) in metres in the current zone
// (zoneOriginLat, zoneOriginLon, scale 0.9999 on the central meridian) on ellipsoids[ellipsoid]; the
// convergence and scale factor come back as bl2xyBearingText and bl2xyScaleText.
// Returns true when it produced a result. It returns false without writing anything when B lies outside
// +-90.00000000001 or L outside +-180.00000000001 (or either is not a number) or lies more than
// seriesMaxLonDiffDeg from the central meridian (projection.h), and after an error:
// an overflow silently, any other error (an ellipsoid number other than 1 or 2) after a message box
// titled appTitle with the error's description followed by the procedure's message. Callers must not
// use X, Y or the texts after false: they still hold an earlier point's values.
// init != 0 derives the forward constants from the zone and the ellipsoid first; an error there (an
// absurd zone origin) reaches the caller as rt::RuntimeError.
bool doCalcBl2xyFile(int16_t init, int16_t ellipsoid, double B, double L, double& X, double& Y);

// X (north) and Y (east) in metres in the zone of the last init to latitude B and longitude L in
// decimal degrees, with xy2blLatText, xy2blLonText, xy2blBearingText and xy2blScaleText. The ellipsoid
// is read only with init, where a number other than 1 or 2 raises rt::errSubscript to the caller.
// Returns true when it produced a result; false without writing anything for X, Y outside the series'
// domain (projection.h); false after an error, silently for an overflow (absurd X, Y),
// otherwise after the message box as above. After an error B and L may already hold the new point's
// values while the texts still hold the previous point's.
bool doCalcXy2blFile(int16_t init, int16_t ellipsoid, double X, double Y, double& B, double& L);

}  // namespace core
