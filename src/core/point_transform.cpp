#include "core/point_transform.h"

#include "core/angles.h"
#include "core/current_point.h"
#include "core/grid.h"
#include "core/height.h"
#include "core/live_options.h"
#include "core/run_warnings.h"
#include "core/threepar.h"
#include "platform/platform.h"
#include "runtime/format.h"
#include "runtime/readers.h"

namespace core {

namespace {

constexpr double secondsPerDegree = 3600.0;
// Where the inverse datum change looks first: 12" south and 12" east of the point, about the datum shift.
constexpr double datumInverseStartLat = -12.0 / secondsPerDegree;
constexpr double datumInverseStartLon = 12.0 / secondsPerDegree;
const std::string gridNote = "      ";  // the tools' rows keep their width after a grid move

bool hasValue(const ParShift& s) { return s.dB != noGridValue && s.dL != noGridValue; }

// The warning for a packed latitude or longitude outside Japan, judged on its whole degrees.
bool warnOutsideJapan(const std::string& text, bool latitude)
{
    double degrees, s;
    int16_t sign, d, m;
    unpackDdmmss(rt::strictNumber(text), degrees, sign, d, m, s);
    const int low = latitude ? 20 : 120, high = latitude ? 46 : 154;
    if (sign >= 0 && d >= low && d <= high) return false;
    std::string message = latitude ? "入力された緯度 " : "入力された経度 ";
    message += rt::formatNumber(static_cast<double>(sign) * d, latitude ? "#0度" : "##0度");
    message += rt::formatNumber(m, "00分");
    message += rt::formatNumber(s, "00.###秒");
    message += "は日本の領土外です。";
    platform::msgBox(message, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "TKY2JGD");
    return true;
}

// Under the once-per-run switch only the first point outside draws its warnings (one or both boxes).
void warnOutsideJapan(const PointSide& in)
{
    if (!runWarningOpen(RunWarning::OutsideJapan)) return;
    const bool latWarned = warnOutsideJapan(in.latText, true);
    const bool lonWarned = warnOutsideJapan(in.lonText, false);
    if (latWarned || lonWarned) showRunWarning(RunWarning::OutsideJapan);
}

// Latitude and longitude the main window's move starts from: full-precision degrees for plane input,
// the typed texts otherwise.
void mainStart(const PointSide& in, double& B, double& L)
{
    if (isPlaneRoute(liveOptions().coordinateRoute())) {
        B = in.latDeg;
        L = in.lonDeg;
    } else {
        B = unpackDdmmss(rt::strictNumber(in.latText));
        L = unpackDdmmss(rt::strictNumber(in.lonText));
    }
}

void writeMoved(PointSide& out, double B, double L)
{
    std::string lat = latLonText(B), lon = latLonText(L);
    out.latDeg = B;
    out.lonDeg = L;
    out.latText = std::move(lat);
    out.lonText = std::move(lon);
}

void writeFailed(PointSide& out)
{
    out.latText = failedText;
    out.lonText = failedText;
    out.bearingText = failedText;
    out.x = rightAligned(failedText, 16);
    out.y = rightAligned(failedText, 16);
    out.scaleText = rightAligned(failedText, 10);
}

// The forward grid move of (B, L): the shift interpolated at the point itself.
bool forwardByGrid(double B, double L, double& outB, double& outL)
{
    const ParShift s = interpolateParGrid(B, L);
    if (!hasValue(s)) return false;
    outB = B + s.dB / secondsPerDegree;
    outL = L + s.dL / secondsPerDegree;
    return true;
}

// The two-step inverse grid move from (B, L), the first lookup at (B + startLat, L + startLon).
bool inverseByGrid(double B, double L, double startLat, double startLon, double& outB, double& outL)
{
    const ParShift first = interpolateParGrid(B + startLat, L + startLon);
    if (!hasValue(first)) return false;
    const ParShift second = interpolateParGrid(B - first.dB / secondsPerDegree, L - first.dL / secondsPerDegree);
    if (!hasValue(second)) return false;
    outB = B - second.dB / secondsPerDegree;
    outL = L - second.dL / secondsPerDegree;
    return true;
}

// The main window's move of side `from` to side `to`.
void transformPoint(int from, int to, bool forward, bool& ok)
{
    PointSide& in = curPoint.side[from];
    PointSide& out = curPoint.side[to];
    warnOutsideJapan(in);
    double B, L;
    mainStart(in, B, L);
    const LiveOptionsView& options = liveOptions();
    const bool datum = options.conversionKind() == ConversionKind::DatumChange;
    double outB = 0, outL = 0;
    bool moved;
    if (datum) {
        const DatumMethod method = options.datumMethod();
        bool byGrid = false;
        if (method != DatumMethod::All3Par) {
            byGrid = forward ? forwardByGrid(B, L, outB, outL)
                             : inverseByGrid(B, L, datumInverseStartLat, datumInverseStartLon, outB, outL);
        }
        if (byGrid) {
            curPoint.convNote = "";
            moved = true;
        } else if (method == DatumMethod::RegionalOnly) {
            curPoint.convNote = "";
            moved = false;
        } else {
            if (forward)
                transform3ParForward(B, L, outB, outL);
            else
                transform3ParInverse(B, L, outB, outL);
            curPoint.convNote = "3par";
            moved = true;
        }
    } else {
        moved = forward ? forwardByGrid(B, L, outB, outL) : inverseByGrid(B, L, 0.0, 0.0, outB, outL);
    }
    if (moved)
        writeMoved(out, outB, outL);
    else
        writeFailed(out);
    ok = moved;
}

}  // namespace

void transformPointForward(bool& ok) { transformPoint(1, 2, true, ok); }
void transformPointInverse(bool& ok) { transformPoint(2, 1, false, ok); }

namespace {

// The tools' datum change of side `from` to side `to`: the grid where it has values, else the
// 3-parameter shift.
void toolDatumMove(int from, int to, bool forward)
{
    const PointSide& in = curPoint.side[from];
    warnOutsideJapan(in);
    const double B = in.latDeg, L = in.lonDeg;
    double outB, outL;
    const bool byGrid = forward ? forwardByGrid(B, L, outB, outL)
                                : inverseByGrid(B, L, datumInverseStartLat, datumInverseStartLon, outB, outL);
    if (byGrid) {
        curPoint.convNote = gridNote;
    } else {
        if (forward)
            transform3ParForward(B, L, outB, outL);
        else
            transform3ParInverse(B, L, outB, outL);
        curPoint.convNote = "[3par]";
    }
    curPoint.side[to].latDeg = outB;
    curPoint.side[to].lonDeg = outL;
}

// The tools' crustal-deformation correction of side 2 in place; false where the grid has no value.
bool toolCrustalMove(bool forward)
{
    PointSide& p = curPoint.side[2];
    warnOutsideJapan(p);
    double outB, outL;
    const bool moved = forward ? forwardByGrid(p.latDeg, p.lonDeg, outB, outL)
                               : inverseByGrid(p.latDeg, p.lonDeg, 0.0, 0.0, outB, outL);
    if (!moved) return false;
    p.latDeg = outB;
    p.lonDeg = outL;
    curPoint.convNote = gridNote;
    return true;
}

}  // namespace

void transformTokyoToJgd(bool& ok)
{
    toolDatumMove(1, 2, true);
    ok = true;
}

void transformJgdToTokyo(bool& ok)
{
    toolDatumMove(2, 1, false);
    ok = true;
}

void correctCrustalForward(bool& ok) { ok = toolCrustalMove(true); }
void correctCrustalInverse(bool& ok) { ok = toolCrustalMove(false); }

void correctHeight(bool& ok)
{
    correctHeight(curPoint.side[2].latDeg, curPoint.side[2].lonDeg, curPoint.heightIn, curPoint.heightOut, ok);
}

}  // namespace core
