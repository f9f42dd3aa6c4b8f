/*
 * Computes and writes the measuring results into a ResultBlockWriter. Each calculation first takes
 * its plane distances and direction angles from gyakusan, or from stDistance for the ST block. It
 * then checks them together with the input coordinates, which are also printed. Only after that
 * does it make its writer calls in a fixed order: the title, any header, one line per input point,
 * the result lines, and a closing rule.
 */
#include "tools/cogo/cogo_measure.h"

#include "runtime/errors.h"
#include "runtime/readers.h"
#include "tools/cogo/cogo_angles.h"
#include "tools/direction_angle.h"

#include <cmath>

namespace tools::cogo {

namespace {

constexpr double degreeInRadians = 3.14159265358979 / 180;
// m0, the scale factor of the formulas in stDistance.
constexpr double zoneScale = 0.9999;

void requireFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) rt::raiseError(rt::errOverflow);
}

// Moves the value by at most one turn each way, so only inputs in [-360, 720) land in [0, 360):
// 365 becomes 5, and -3 becomes 357.
double intoCircle(double t)
{
    if (t >= 360) t -= 360;
    if (t < 0) t += 360;
    return t;
}

}  // namespace

void calcInverse2Points(ResultBlockWriter& out, const CogoPoint& a, const CogoPoint& b)
{
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    requireFinite({a.x, a.y, b.x, b.y, ab.distance, ab.angle});
    out.title("２点間の距離と方向角");
    out.inputPoint(" 測点A (", a.name, a.x, a.y);
    out.inputPoint(" 測点B (", b.name, b.x, b.y);
    out.line(" 距  離 A～B = " + ResultBlockWriter::length(ab.distance));
    out.line(" 方向角 A～B = " + ResultBlockWriter::angleField(ddmmss0(ab.angle).text));
    out.rule();
}

void calc3(ResultBlockWriter& out, const CogoPoint& a, const CogoPoint& b, const CogoPoint& c)
{
    // Both direction angles are taken from B, so their difference is the angle turned clockwise
    // from A to C. With B to A at 30 and B to C at 10, the difference is -20, which becomes 340.
    const PlaneInverse ba = tools::gyakusan(b.x, b.y, a.x, a.y);
    const PlaneInverse bc = tools::gyakusan(b.x, b.y, c.x, c.y);
    double theta = bc.angle - ba.angle;
    if (theta < 0) theta += 360;
    requireFinite({a.x, a.y, b.x, b.y, c.x, c.y, ba.distance, bc.distance, theta});
    std::string angle = ddmmss0(theta).text;
    if (angle == "360-00-00") angle = "0-00-00";
    out.title("３点の角度と距離");
    out.inputPoint(" 測点A (", a.name, a.x, a.y);
    out.inputPoint(" 測点B (", b.name, b.x, b.y);
    out.inputPoint(" 測点C (", c.name, c.x, c.y);
    out.line(" 距離 A～B = " + ResultBlockWriter::length(ba.distance) + "  B～C = " +
             ResultBlockWriter::length(bc.distance));
    out.line(" 夾角 ABC = " + ResultBlockWriter::angleField(angle));
    out.rule();
}

StResult stDistance(double a, double invF, double originLatitude, double xa, double ya, double xb, double yb)
{
    const double dx = xb - xa;
    const double dy = yb - ya;
    // The first eccentricity from the inverse flattening: e² = 2f - f² with f = 1 / invF.
    const double e = std::sqrt(2 * invF - 1) / invF;
    const double sinPhi = std::sin(originLatitude * degreeInRadians);
    const double r0 = a * std::sqrt(1 - e * e) / (1 - e * e * sinPhi * sinPhi);
    const double k = zoneScale * (1 + (ya * ya + ya * yb + yb * yb) / (6 * r0 * r0 * zoneScale * zoneScale));
    const double s = std::sqrt(dx * dx + dy * dy);
    // t is the plane direction angle in degrees. The corrections below are in radians and are
    // divided by degreeInRadians before they are subtracted.
    const double t = tools::gyakusan(xa, ya, xb, yb).angle;
    const double m2r2 = zoneScale * zoneScale * r0 * r0;
    const double deltaA = -dx * (ya + yb) / (4 * m2r2) + dx * dy / (12 * m2r2);
    const double deltaB = dx * (ya + yb) / (4 * m2r2) + dx * dy / (12 * m2r2);
    // The B-to-A value starts from t + 180, which can reach 540. That is still inside the
    // single-turn range intoCircle handles.
    return {s / k, intoCircle(t - deltaA / degreeInRadians), intoCircle((t + 180) - deltaB / degreeInRadians)};
}

double zoneOriginLatitude(std::string_view zoneEntry)
{
    // For " 9  360000.  1395000." the seven characters from index 4 are "360000.", which gives 36.
    // The min keeps a short entry from reading past its end.
    return rt::leadingNumber(zoneEntry.substr(std::min<size_t>(4, zoneEntry.size()), 7)) / 10000;
}

void calcStDistance(ResultBlockWriter& out, std::string_view datumName, int zone, double a, double invF,
                    double originLatitude, const CogoPoint& pa, const CogoPoint& pb)
{
    const StResult st = stDistance(a, invF, originLatitude, pa.x, pa.y, pb.x, pb.y);
    requireFinite({pa.x, pa.y, pb.x, pb.y, st.distance, st.directionAB, st.directionBA});
    out.title("距離と方向角の計算(ＳＴ計算)");
    out.line("  (" + std::string(datumName) + "  " + std::to_string(zone) + " 系)");
    out.inputPoint(" 測点A (", pa.name, pa.x, pa.y);
    out.inputPoint(" 測点B (", pb.name, pb.x, pb.y);
    out.line(" 点間距離 A～B = " + ResultBlockWriter::length(st.distance));
    // Both angles are padded to 13 characters to fit the three-decimal seconds text of ddmmss3.
    out.line(" 方 向 角 A～B = " + ResultBlockWriter::angleField(ddmmss3(st.directionAB).text, 13) +
             "   B～A = " + ResultBlockWriter::angleField(ddmmss3(st.directionBA).text, 13));
    out.rule();
}

}  // namespace tools::cogo
