/*
 * Converts the points of a file run between decimal-degree latitude and longitude and plane X, Y.
 * The zone origin and the ellipsoid's constants are derived only on calls with init and kept in
 * projConstCache for the calls that follow. The forward entry stores only the origin and scale
 * there and passes init on, so calcBl2xyCore derives and keeps its own constants in the same part
 * of the cache. The inverse entry derives everything itself, including the arc S0. Both catch
 * runtime errors and turn them into a false return.
 */
#include "core/projection_file.h"

#include "core/angles.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"

namespace core {

ProjConstCache projConstCache;

std::string xy2blLatText;
std::string xy2blLonText;
std::string xy2blBearingText;
std::string xy2blScaleText;

namespace {

// Bounds of the latitude and longitude a file run projects; the hair beyond 90 and 180 lets values
// computed as exactly 90 or 180 through.
constexpr double maxLatitude = 90.00000000001;
constexpr double maxLongitude = 180.00000000001;

constexpr const char* bl2xyFileMessage =
    "入力された緯度，経度の値に問題があると思われます。計算は行いません。 in doCalcBl2xyFile";
constexpr const char* xy2blFileMessage =
    "入力されたX,Yの値に問題があると思われます。計算は行いません。 in doCalcXy2blFile";

// Refuses any number other than Bessel and Grs80 before indexing ellipsoids. Inside
// doCalcBl2xyFile's try this error becomes a message box; in doCalcXy2blFile's init it reaches the
// caller.
const EllipsoidRecord& ellipsoidAt(int16_t no)
{
    if (no != Bessel && no != Grs80) rt::raiseError(rt::errSubscript);
    return ellipsoids[no];
}

// An overflow means absurd input and passes silently; anything else is shown, since it is a fault.
void reportTrappedError(const rt::RuntimeError& e, const char* message)
{
    if (e.number() == rt::errOverflow) return;
    // The procedure's message follows the description directly, with no separator between them.
    platform::msgBox(e.description() + message, platform::MsgButtons::Ok, platform::MsgIcon::None, appTitle);
}

// Assigns a text built aside, so that an error while building leaves the previous text whole.
template <typename Build>
void setText(std::string& target, Build build)
{
    std::string text;
    build(text);
    target.assign(text);
}

}  // namespace

bool doCalcBl2xyFile(int16_t init, int16_t ellipsoid, double B, double L, double& X, double& Y)
{
    Bl2xyConsts& consts = projConstCache.bl2xyConsts;
    // The origin is stored before the range tests, so a point refused on a call with init still
    // installs the new zone for the calls after it.
    if (init != 0) {
        const double phi0 = unpackDdmmss(zoneOriginLat) * degToRad;
        const double lambda0 = unpackDdmmss(zoneOriginLon) * degToRad;
        consts.m0 = fileRunScaleFactor;
        consts.phi0 = phi0;
        consts.lambda0 = lambda0;
    }
    try {
        // Written so that a value that is not a number fails the test too.
        if (!(B >= -maxLatitude && B <= maxLatitude)) return false;
        if (!(L >= -maxLongitude && L <= maxLongitude)) return false;
        const double phi = B * degToRad;
        const double lambda = L * degToRad;
        if (!inSeriesDomain(lambda, consts.lambda0)) return false;
        double gamma, m;
        // ellipsoidAt is evaluated on every call, with or without init, so a bad ellipsoid number
        // gives a message box for each point of the run.
        calcBl2xyCore(init, phi, lambda, consts.phi0, consts.lambda0, consts.m0, ellipsoidAt(ellipsoid), X, Y, gamma,
                      m);
        return true;
    } catch (const rt::RuntimeError& e) {
        reportTrappedError(e, bl2xyFileMessage);
        return false;
    }
}

bool doCalcXy2blFile(int16_t init, int16_t ellipsoid, double X, double Y, double& B, double& L)
{
    Xy2blConsts& consts = projConstCache.xy2blConsts;
    if (init != 0) {
        // Built aside and assigned whole, so an error while deriving leaves the previous run's
        // constants intact.
        Xy2blConsts fresh;
        fresh.m0 = fileRunScaleFactor;
        fresh.ellipsoid = ellipsoidAt(ellipsoid);
        deriveProjectionConstants(fresh.ellipsoid, fresh.k);
        fresh.phi0 = unpackDdmmss(zoneOriginLat) * degToRad;
        fresh.lambda0 = unpackDdmmss(zoneOriginLon) * degToRad;
        fresh.S0 = meridianArc(fresh.phi0, fresh.k);
        consts = fresh;
    }
    try {
        const Xy2blResult r = calcXy2blCoreFromArc(consts.S0, X, Y, consts.phi0, consts.lambda0, consts.m0, consts.k,
                                                   consts.ellipsoid.a, consts.ellipsoid.e2);
        if (!r.inSeriesDomain) return false;
        const double lat = r.phi * radToDeg;
        const double lon = r.lambda * radToDeg;
        B = lat;
        L = lon;
        setText(xy2blLatText, [&](std::string& t) { appendLatLonText(t, lat); });
        setText(xy2blLonText, [&](std::string& t) { appendLatLonText(t, lon); });
        // The bearing text carries the convergence negated: gamma = 0.01 rad gives a bearing of
        // -0.573 degrees.
        setText(xy2blBearingText, [&](std::string& t) { appendBearingText(t, -r.gamma * radToDeg); });
        setText(xy2blScaleText, [&](std::string& t) { appendScaleText(t, r.m); });
        return true;
    } catch (const rt::RuntimeError& e) {
        reportTrappedError(e, xy2blFileMessage);
        return false;
    }
}

}  // namespace core
