/*
 * Converts between the old Hokkaido plane coordinates and latitude and longitude on a chosen
 * ellipsoid. The selected origin and the unit (metres or 間) live in shared variables that both
 * directions read. Both directions work on core::curPoint.side[1], writing to it only after a
 * conversion has fully succeeded.
 */
#include "tools/hokkaido/hokkaido_projection.h"

#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/projection.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

namespace tools::hokkaido {

// Each entry holds its index, name, period and the origin's latitude and longitude, packed as
// core::unpackDdmmss reads them.
const std::array<OldSystem, 6> hokkaidoOldSystems = {{
    {5, "道庁座標 東部原点", "第3期(昭和5年～昭和20年)", 450000., 1441517.2085},
    {6, "道庁座標 中部原点", "第3期(昭和5年～昭和20年)", 450000., 1421517.2085},
    {7, "道庁座標 西部原点", "第3期(昭和5年～昭和20年)", 450000., 1401517.2085},
    {8, "旧道庁座標 東部原点", "第2期(大正7年～昭和4年)", 450000., 1441506.8},
    {9, "旧道庁座標 中部原点", "第2期(大正7年～昭和4年)", 450000., 1421506.8},
    {10, "旧道庁座標 西部原点", "第2期(大正7年～昭和4年)", 450000., 1401506.8},
}};

// The start origin equals the entry with index 6.
double hokkaidoOriginLat = 450000.;
double hokkaidoOriginLon = 1421517.2085;
// When this is 1, the box values are in 間: X and Y are divided by kenPerMetre before inversion and
// multiplied by it after projection.
int16_t kenUnit = 0;
// In batch mode these replace the boxes and are used as they stand, with no false origin
// subtracted and no unit division.
double hokkaidoBatchX = 0;
double hokkaidoBatchY = 0;

// Falls back, by calling itself, to the entry of defaultOldSystemIndex when no entry has the
// index.
const OldSystem& oldSystem(int index)
{
    for (const OldSystem& s : hokkaidoOldSystems)
        if (s.index == index) return s;
    return oldSystem(defaultOldSystemIndex);
}

// The metre defaults are the 間 ones divided by 0.55, to the millimetre.
const char* defaultXo(int16_t unit) { return unit == 1 ? "250000.000" : "454545.455"; }
const char* defaultYo(int16_t unit) { return unit == 1 ? "100000.000" : "181818.182"; }

// Both conversions read the origin set here, so it must run before them to take effect.
void selectHokkaidoOrigin(int index)
{
    const OldSystem& s = oldSystem(index);
    hokkaidoOriginLat = s.originLat;
    hokkaidoOriginLon = s.originLon;
}

namespace {

// Unpacks the packed origin to radians.
void origin(double& phi0, double& lambda0)
{
    phi0 = core::unpackDdmmss(hokkaidoOriginLat) * core::degToRad;
    lambda0 = core::unpackDdmmss(hokkaidoOriginLon) * core::degToRad;
}

}  // namespace

bool hokkaidoXy2bl(int16_t ellipsoid, const HokkaidoBoxes& boxes)
{
    const core::EllipsoidRecord& e = core::ellipsoids[ellipsoid];
    core::ProjectionConstants k;
    core::deriveProjectionConstants(e, k);
    double phi0, lambda0;
    origin(phi0, lambda0);
    double latDeg, lonDeg;
    std::string latText, lonText;
    try {
        double x = hokkaidoBatchX, y = hokkaidoBatchY;
        if (core::batchMode == 0) {
            // The point's box is read leniently and the false origin strictly; e.g. X "454600"
            // less "454545.455" gives 54.545.
            x = rt::leadingNumber(boxes.x) - rt::strictNumber(boxes.xo);
            y = rt::leadingNumber(boxes.y) - rt::strictNumber(boxes.yo);
            if (kenUnit == 1) {
                x = x / kenPerMetre;
                y = y / kenPerMetre;
            }
        }
        const core::Xy2blResult r =
            core::calcXy2blCore(x, y, phi0, lambda0, hokkaidoScaleFactor, k, e.a, e.e2, false);
        // Outside the series domain nothing is written and no message is shown.
        if (!r.inSeriesDomain) return false;
        // A footpoint that did not converge is warned about, but its result is still kept.
        if (r.iterations >= core::footpointMaxIterations) core::showFootpointNoConvergence();
        latDeg = r.phi * core::radToDeg;
        lonDeg = r.lambda * core::radToDeg;
        latText = core::latLonText(latDeg);
        lonText = core::latLonText(lonDeg);
    } catch (const rt::RuntimeError&) {
        return false;
    }
    core::PointSide& s = core::curPoint.side[1];
    s.latDeg = latDeg;
    s.lonDeg = lonDeg;
    s.latText = std::move(latText);
    s.lonText = std::move(lonText);
    return true;
}

bool doCalcBl2xy(int16_t ellipsoid, std::string_view xo, std::string_view yo)
{
    core::PointSide& s = core::curPoint.side[1];
    // Unprojectable positions fail silently before any arithmetic.
    if (!core::isProjectable(s.latDeg, s.lonDeg)) return false;
    double phi0, lambda0;
    origin(phi0, lambda0);
    const double phi = s.latDeg * core::degToRad, lambda = s.lonDeg * core::degToRad;
    if (!core::inSeriesDomain(lambda, lambda0)) return false;
    static const rt::NumberMask mask("#####0.00000000");
    std::string xText, yText;
    try {
        double x, y, gamma, m;
        core::calcBl2xyCore(1, phi, lambda, phi0, lambda0, hokkaidoScaleFactor, core::ellipsoids[ellipsoid], x, y,
                            gamma, m);
        // The unit is applied before the false origin is added, so xo and yo must be in the output
        // unit.
        if (kenUnit == 1) {
            x = kenPerMetre * x;
            y = kenPerMetre * y;
        }
        // Formatted to eight decimals, then padded to 16 characters.
        xText = core::leftAligned(mask.format(rt::strictNumber(xo) + x), 16);
        yText = core::leftAligned(mask.format(rt::strictNumber(yo) + y), 16);
    } catch (const rt::RuntimeError& err) {
        // Overflow fails silently; any other error is reported before failing.
        if (err.number() != rt::errOverflow)
            platform::msgBox(err.description() +
                                 "入力された緯度，経度の値に問題があると思われます。計算は行いません。 in doCalcBl2xy",
                             platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return false;
    }
    s.x = std::move(xText);
    s.y = std::move(yText);
    return true;
}

}  // namespace tools::hokkaido
