/*
 * Gives per-point shifts and projections. gridShift adds or removes a shift interpolated from the
 * parameter grid, converting its seconds to degrees. datumShift tries that grid or the 3-parameter
 * transform by method and reports a note. ProjectionContext copies one ellipsoid's constants and
 * the current zone origin at construction, then projects points both ways through the core series.
 * Lookup misses, out-of-range input and overflow become false with the outputs untouched, while
 * other runtime errors propagate.
 */
#include "batch/grid_shift.h"

#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/projection_file.h"
#include "core/shared_state.h"
#include "core/threepar.h"
#include "runtime/errors.h"

namespace batch {

namespace {

// Grid shifts are in arc-seconds, so each one is divided by 3600. For example, dB = 1.8" moves B
// by 0.0005°.
constexpr double secondsPerDegree = 3600.0;
// The datum inverse starts 12" south and 12" east, which is -0.00333...° of latitude and
// +0.00333...° of longitude.
constexpr double datumGuessLat = -12.0 / secondsPerDegree;
constexpr double datumGuessLon = 12.0 / secondsPerDegree;

// Bounds doCalcBl2xyFile projects within; the hair beyond 90 and 180 lets computed 90 and 180 through.
constexpr double maxLatitude = 90.00000000001;
constexpr double maxLongitude = 180.00000000001;

// A shift counts only when both components are present, so a half-filled cell is a miss.
bool hasValue(const core::ParShift& s) { return s.dB != core::noGridValue && s.dL != core::noGridValue; }

// The number is checked before it indexes the ellipsoid table.
const core::EllipsoidRecord& ellipsoidAt(int16_t no)
{
    if (no != core::Bessel && no != core::Grs80) rt::raiseError(rt::errSubscript);
    return core::ellipsoids[no];
}

}  // namespace

bool gridShift(double B, double L, bool inverse, ShiftKind kind, double& outB, double& outL)
{
    if (!inverse) {
        const core::ParShift s = core::interpolateParGrid(B, L);
        if (!hasValue(s)) return false;
        outB = B + s.dB / secondsPerDegree;
        outL = L + s.dL / secondsPerDegree;
        return true;
    }
    // Outputs are written only after both lookups succeed, so a miss in either step leaves outB
    // and outL as they were.
    const bool datum = kind == ShiftKind::DatumChange;
    const core::ParShift first =
        core::interpolateParGrid(datum ? B + datumGuessLat : B, datum ? L + datumGuessLon : L);
    if (!hasValue(first)) return false;
    const core::ParShift second =
        core::interpolateParGrid(B - first.dB / secondsPerDegree, L - first.dL / secondsPerDegree);
    if (!hasValue(second)) return false;
    outB = B - second.dB / secondsPerDegree;
    outL = L - second.dL / secondsPerDegree;
    return true;
}

bool datumShift(double B, double L, bool inverse, core::DatumMethod method, double& outB, double& outL,
                std::string_view& note)
{
    // All3Par skips the grid entirely. A grid hit clears the note.
    if (method != core::DatumMethod::All3Par && gridShift(B, L, inverse, ShiftKind::DatumChange, outB, outL)) {
        note = {};
        return true;
    }
    // On a grid miss gridShift wrote nothing, so the outputs are still untouched here.
    if (method == core::DatumMethod::RegionalOnly) {
        note = {};
        return false;
    }
    // The 3-parameter fallback starts from the point itself, not from the guess.
    if (inverse)
        core::transform3ParInverse(B, L, outB, outL);
    else
        core::transform3ParForward(B, L, outB, outL);
    note = threeParNote;
    return true;
}

// The zone origin globals are read now, so a later change to them does not reach this context.
// Packed ddmmss is unpacked to degrees, then converted to radians.
ProjectionContext::ProjectionContext(int16_t ellipsoid)
{
    const core::EllipsoidRecord& e = ellipsoidAt(ellipsoid);
    core::deriveProjectionConstants(e, k_);
    a_ = e.a;
    e2_ = e.e2;
    phi0_ = core::unpackDdmmss(core::zoneOriginLat) * core::degToRad;
    lambda0_ = core::unpackDdmmss(core::zoneOriginLon) * core::degToRad;
    m0_ = core::fileRunScaleFactor;
    // S0_ is the meridian arc at the origin latitude, which both directions subtract or add.
    S0_ = core::meridianArc(phi0_, k_);
}

bool ProjectionContext::toPlane(double B, double L, PlanePoint& out) const
{
    // Written so that a value that is not a number fails the tests too.
    if (!(B >= -maxLatitude && B <= maxLatitude)) return false;
    if (!(L >= -maxLongitude && L <= maxLongitude)) return false;
    const double phi = B * core::degToRad;
    const double lambda = L * core::degToRad;
    // A longitude outside the series' domain fails here before the series is run.
    if (!core::inSeriesDomain(lambda, lambda0_)) return false;
    try {
        core::calcBl2xySeries(k_, S0_, phi, lambda, lambda0_, m0_, out.X, out.Y, out.gamma, out.m);
        return true;
    } catch (const rt::RuntimeError& e) {
        // Only overflow means "no result". Every other runtime error is rethrown to the caller.
        if (e.number() == rt::errOverflow) return false;
        throw;
    }
}

bool ProjectionContext::toGeographic(double X, double Y, GeographicPoint& out) const
{
    try {
        // A result outside the series' domain returns false before out is touched.
        const core::Xy2blResult r = core::calcXy2blCoreFromArc(S0_, X, Y, phi0_, lambda0_, m0_, k_, a_, e2_);
        if (!r.inSeriesDomain) return false;
        out.B = r.phi * core::radToDeg;
        out.L = r.lambda * core::radToDeg;
        out.gamma = r.gamma;
        out.m = r.m;
        return true;
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::errOverflow) return false;
        throw;
    }
}

}  // namespace batch
