// The per-point services of the latitude/longitude and plane-coordinate file engines: the grid shift of
// the datum change and of the crustal-deformation correction, the datum change by the run's method, and
// the projection of a run's zone on one ellipsoid.
//
// Grid shift. Forward: the shift interpolated at the point, added. Inverse: two steps, no further
// iteration: s1 at a first guess, s2 at the point minus s1, the result the point minus s2. The datum
// change guesses 12" south and 12" east of the point (about the Tokyo -> JGD2000 shift); the crustal
// correction guesses the point itself, since its shifts are fractions of a second and a guess 12" away
// would fail points near a grid edge or gap that the forward correction still moves. A lookup misses
// when either interpolated component is core::noGridValue; a miss in either step fails the point.
//
// Projection. A ProjectionContext is made once per run (per ellipsoid) from the zone origin as it stands
// then and gives, point for point, exactly what core::doCalcBl2xyFile / doCalcXy2blFile give with init;
// it keeps its own constants, so two contexts on two ellipsoids live side by side, and it writes none of
// the core's shared texts. A call that gives no result (out of range, outside the series' domain, an
// overflow) returns false and writes nothing: the caller marks that side failed.
#pragma once

#include "core/batch_options.h"
#include "core/projection.h"

#include <cstdint>
#include <string_view>

namespace batch {

// Which first guess the inverse grid shift takes.
enum class ShiftKind {
    DatumChange,  // 12" south and 12" east of the point
    Crustal,      // the point itself
};

// The grid shift of (B, L) in degrees; false (outB, outL untouched) where the grid has no value.
bool gridShift(double B, double L, bool inverse, ShiftKind kind, double& outB, double& outL);

// The note of a point moved by the 3-parameter shift.
inline constexpr std::string_view threeParNote = "3par";

// The datum change of (B, L) in degrees, Tokyo -> JGD2000 forward, JGD2000 -> Tokyo inverse, by method:
// - All3Par: the 3-parameter shift, note "3par", no grid lookup;
// - RegionalThen3Par: the grid; where it has no value the 3-parameter shift of the same direction from
//   the point itself, note "3par";
// - RegionalOnly: the grid; where it has no value false, note "".
// The note is "" for a point moved by the grid.
bool datumShift(double B, double L, bool inverse, core::DatumMethod method, double& outB, double& outL,
                std::string_view& note);

// A projected point: X (north), Y (east) in metres, the meridian convergence gamma in radians (the
// bearing of true north is -gamma) and the point scale factor m.
struct PlanePoint {
    double X = 0, Y = 0, gamma = 0, m = 0;
};
// A point taken back: B, L in degrees, gamma in radians and m as above.
struct GeographicPoint {
    double B = 0, L = 0, gamma = 0, m = 0;
};

class ProjectionContext {
public:
    // The zone of core::zoneOriginLat/zoneOriginLon as they stand now, scale core::fileRunScaleFactor, on
    // core::ellipsoids[ellipsoid] (core::Bessel or core::Grs80; another number raises rt::errSubscript).
    explicit ProjectionContext(int16_t ellipsoid);

    // B, L in degrees to the plane; false for B beyond +-90, L beyond +-180 (by the hair doCalcBl2xyFile
    // allows), a longitude outside the series' domain, a value that is not a number, or an overflow.
    bool toPlane(double B, double L, PlanePoint& out) const;
    // X, Y in metres to latitude and longitude; false outside the series' domain or on an overflow.
    bool toGeographic(double X, double Y, GeographicPoint& out) const;

private:
    core::ProjectionConstants k_;
    double a_ = 0, e2_ = 0;
    double phi0_ = 0, lambda0_ = 0, m0_ = 0, S0_ = 0;
};

}  // namespace batch
