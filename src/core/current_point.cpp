/*
 * Projects one side of the shared current point between latitude/longitude and plane X, Y, and
 * writes the display texts. Each routine checks the side, reads the options, and checks range and
 * domain. It computes every value and text first and only then writes into curPoint, so an early
 * false leaves the point as it was. The inverse routines share inverseOfTexts, which fills an
 * InverseResult that writeLatLon then moves into the side.
 */
#include "core/current_point.h"

#include "core/angles.h"
#include "core/ellipsoid.h"
#include "core/live_options.h"
#include "core/projection.h"
#include "core/run_warnings.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

namespace core {

CurrentPoint curPoint;
int16_t blFromDeg = 0;

namespace {

void checkSide(int16_t side)
{
    // Sides index three-element arrays whose element 0 is unused, so only 1 and 2 are accepted.
    if (side != 1 && side != 2) rt::raiseError(rt::errSubscript);
}

// A text that is not a number raises from strictNumber; otherwise the packed ddmmss value becomes
// decimal degrees.
double unpackedText(const std::string& text) { return unpackDdmmss(rt::strictNumber(text)); }

void zoneOrigin(double& phi0, double& lambda0)
{
    // The zone origin is stored packed as ddmmss and is converted to degrees and then to radians.
    phi0 = unpackDdmmss(zoneOriginLat) * degToRad;
    lambda0 = unpackDdmmss(zoneOriginLon) * degToRad;
}

std::string xyText(double value, int16_t decimalsCode)
{
    static const rt::NumberMask masks[4] = {rt::NumberMask("#####0.00"), rt::NumberMask("#####0.000"),
                                            rt::NumberMask("#####0.0000"), rt::NumberMask("#####0.00000000")};
    // A code outside 0..3 would index past the masks, so it falls back to Places3.
    if (decimalsCode < 0 || decimalsCode > 3) decimalsCode = Places3;
    // A formatted value longer than 16 characters keeps only its first 16.
    return rightAligned(masks[decimalsCode].format(value), 16);
}

std::string plainXyText(double value)
{
    static const rt::NumberMask mask("#####0.00000000");
    return leftAligned(mask.format(value), 16);
}

void showNoConvergence()
{
    // The message appears only while showRunWarning allows this warning.
    if (!showRunWarning(RunWarning::NoConvergence)) return;
    platform::msgBox("異性緯度を求めるのに収束しません。", platform::MsgButtons::Ok, platform::MsgIcon::None,
                     platform::current().programInfo().exeName);
}

// What the inverse projection of a side writes, all made before anything is written.
struct InverseResult {
    double latDeg = 0, lonDeg = 0;
    std::string latText, lonText, bearingText, scaleText;  // bearing and scale only withConvergence
};

// The inverse projection of a side's X, Y text pair with its texts; false when a text is not a number,
// X, Y lie outside the series' domain, the series overflow or a result cannot be written. Shows the non-convergence message as the footpoint
// iteration ends unsettled.
bool inverseOfTexts(int16_t ellipsoid, const PointSide& from, bool withConvergence, InverseResult& out)
{
    // The constants are derived outside the try, so an error raised there reaches the caller
    // instead of becoming false.
    const EllipsoidRecord& e = ellipsoids[ellipsoid];
    ProjectionConstants k;
    deriveProjectionConstants(e, k);
    double phi0, lambda0;
    zoneOrigin(phi0, lambda0);
    try {
        const double X = rt::strictNumber(from.x);
        const double Y = rt::strictNumber(from.y);
        const Xy2blResult r = calcXy2blCore(X, Y, phi0, lambda0, zoneScaleFactor, k, e.a, e.e2, withConvergence);
        // Returns before anything is put into out, so the caller writes nothing.
        if (!r.inSeriesDomain) return false;
        // The iteration hit its limit but the last iterate is still used; only the message marks
        // it.
        if (r.iterations >= footpointMaxIterations) showNoConvergence();
        out.latDeg = r.phi * radToDeg;
        out.lonDeg = r.lambda * radToDeg;
        out.latText = latLonText(out.latDeg);
        out.lonText = latLonText(out.lonDeg);
        if (withConvergence) {
            // The bearing text is built from the negated convergence in degrees.
            out.bearingText = bearingText(-r.gamma * radToDeg);
            out.scaleText = rightAligned(scaleText(r.m), 10);
        }
    } catch (const rt::RuntimeError&) {
        // out may already be partly filled here, but callers drop it when the result is false.
        return false;
    }
    return true;
}

// The texts are moved out of r, so call this only once, after inverseOfTexts succeeded.
void writeLatLon(PointSide& s, InverseResult& r)
{
    s.latDeg = r.latDeg;
    s.lonDeg = r.lonDeg;
    s.latText = std::move(r.latText);
    s.lonText = std::move(r.lonText);
}

}  // namespace

void showFootpointNoConvergence() { showNoConvergence(); }

bool isProjectable(double lat, double lon)
{
    // the small margin lets exactly +-90 and +-180 through whatever their last bit
    constexpr double latLimit = 90.00000000001;
    constexpr double lonLimit = 180.00000000001;
    // A NaN fails every comparison, so it is rejected as well.
    return lat >= -latLimit && lat <= latLimit && lon >= -lonLimit && lon <= lonLimit;
}

std::string rightAligned(const std::string& text, size_t width)
{
    // Cuts a too-long text to its first width characters instead of letting it grow.
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, size_t width)
{
    if (text.size() >= width) return text.substr(0, width);
    return text + std::string(width - text.size(), ' ');
}

const char* xyPattern(int16_t decimalsCode)
{
    switch (decimalsCode) {
    case Places2: return "#####0.00";
    case Places4: return "#####0.0000";
    case Places8: return "#####0.00000000";
    // Places3 and any unknown code both map to three decimals.
    default: return "#####0.000";
    }
}

bool calcBl2xySide(int16_t side)
{
    checkSide(side);
    const LiveOptionsView& options = liveOptions();
    const ConversionKind kind = options.conversionKind();
    const bool planeInput = isPlaneRoute(options.coordinateRoute());
    const bool inverse = options.inverseChecked();
    // With inverse ticked, side 2 is the input and side 1 the output.
    const int16_t inSide = inverse ? 2 : 1;
    const int16_t outSide = inverse ? 1 : 2;

    double lat, lon;
    if (kind == ConversionKind::DatumChange) {
        const PointSide& s = curPoint.side[side];
        // Degrees are used when the input came from the plane or when blFromDeg asks for them;
        // otherwise the texts are unpacked, which may raise.
        if (planeInput || blFromDeg == 1) {
            lat = s.latDeg;
            lon = s.lonDeg;
        } else {
            lat = unpackedText(s.latText);
            lon = unpackedText(s.lonText);
        }
    } else if (kind == ConversionKind::CrustalCorrection) {
        if (planeInput || blFromDeg == 1) {
            // The degrees come from the output side, while the texts come from the input side.
            lat = curPoint.side[outSide].latDeg;
            lon = curPoint.side[outSide].lonDeg;
        } else {
            lat = unpackedText(curPoint.side[inSide].latText);
            lon = unpackedText(curPoint.side[inSide].lonText);
        }
    } else {
        lat = unpackedText(curPoint.side[side].latText);
        lon = unpackedText(curPoint.side[side].lonText);
    }
    // Rejected before any write, so curPoint stays unchanged.
    if (!isProjectable(lat, lon)) return false;

    double phi0, lambda0;
    zoneOrigin(phi0, lambda0);
    if (!inSeriesDomain(lon * degToRad, lambda0)) return false;
    double X, Y, gamma, m;
    // The ellipsoid is always the one numbered by the argument side, whatever the conversion kind.
    calcBl2xyCore(1, lat * degToRad, lon * degToRad, phi0, lambda0, zoneScaleFactor, ellipsoids[side], X, Y, gamma,
                  m);
    // Both texts are made before writeXy, so no side is left half written.
    const std::string bearing = bearingText(-gamma * radToDeg);
    const std::string scale = rightAligned(scaleText(m), 10);

    // X and Y are finite here (the core raised otherwise), so the texts cannot fail half-way
    auto writeXy = [&](PointSide& p, int16_t code) {
        p.x = xyText(X, code);
        p.y = xyText(Y, code);
        p.bearingText = bearing;
        p.scaleText = scale;
    };
    if (kind == ConversionKind::CrustalCorrection) {
        // the argument only chose the ellipsoid
        writeXy(curPoint.side[outSide], outXyDecimals);
        // With texts as the source, the input side gets its X, Y too, with its own decimals.
        if (blFromDeg == 0) writeXy(curPoint.side[inSide], inXyDecimals);
        return true;
    }
    int16_t code = side == 1 ? inXyDecimals : outXyDecimals;
    // With inverse ticked the codes swap: side 2 then takes inXyDecimals, because it is the input
    // side.
    if (inverse) code = side == 1 ? outXyDecimals : inXyDecimals;
    writeXy(curPoint.side[side], code);
    return true;
}

bool calcXy2blSide(int16_t side)
{
    checkSide(side);
    const LiveOptionsView& options = liveOptions();
    const ConversionKind kind = options.conversionKind();
    // in the crustal-deformation correction the argument only chooses the ellipsoid
    const int16_t target =
        kind == ConversionKind::CrustalCorrection ? (options.inverseChecked() ? 2 : 1) : side;
    InverseResult r;
    // The side argument chooses the ellipsoid, and the X, Y texts come from target.
    if (!inverseOfTexts(side, curPoint.side[target], true, r)) return false;
    PointSide& s = curPoint.side[target];
    writeLatLon(s, r);
    s.bearingText = std::move(r.bearingText);
    s.scaleText = std::move(r.scaleText);
    return true;
}

bool calcXy2blPlain(int16_t side)
{
    checkSide(side);
    InverseResult r;
    // No convergence is computed, so the side's bearing and scale texts keep their old values.
    if (!inverseOfTexts(side, curPoint.side[side], false, r)) return false;
    writeLatLon(curPoint.side[side], r);
    return true;
}

bool calcBl2xyPlain(int16_t side)
{
    checkSide(side);
    PointSide& s = curPoint.side[side];
    // Unlike calcBl2xySide, this reads the side's degrees and never its texts.
    if (!isProjectable(s.latDeg, s.lonDeg)) return false;
    double phi0, lambda0;
    zoneOrigin(phi0, lambda0);
    if (!inSeriesDomain(s.lonDeg * degToRad, lambda0)) return false;
    double X, Y, gamma, m;
    calcBl2xyCore(1, s.latDeg * degToRad, s.lonDeg * degToRad, phi0, lambda0, zoneScaleFactor, ellipsoids[side], X,
                  Y, gamma, m);
    // Both texts are formatted before either is assigned.
    std::string x = plainXyText(X), y = plainXyText(Y);
    s.x = std::move(x);
    s.y = std::move(y);
    return true;
}

}  // namespace core
