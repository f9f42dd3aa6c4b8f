// The calculations of new points of the coordinate geometry window (calculation list indexes 3 to 10):
// the boxes they read and rewrite, their report blocks and the points they register. The geometry is in
// tools/cogo/cogo_kernels.h.
#include "tools/cogo/window/frmC.h"

#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "tools/cogo/cogo_angles.h"
#include "tools/cogo/cogo_kernels.h"
#include "tools/cogo/result_block.h"
#include "tools/cogo/value_boxes.h"
#include "tools/direction_angle.h"

#include <QLineEdit>

#include <cmath>
#include <functional>
#include <initializer_list>

using widgets::q;
using widgets::s;
using tools::PlaneInverse;
using tools::cogo::PlanePoint;
using tools::cogo::ResultBlockWriter;

namespace {

using Block = ResultBlockWriter;

// Drops the name and keeps X and Y, the only coordinates the kernels take.
PlanePoint at(const tools::cogo::CogoPoint& p) { return {p.x, p.y}; }

// Raises errOverflow at the first value that is infinite or NaN. The callers use it before
// writeNewPoints, so a failed check appends no lines and registers no point.
void requireFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) rt::raiseError(rt::errOverflow);
}

// Direction angles are shown in the degree-minute-second text of ddmmss0, placed through the
// block's angle field; lengths go through the block's own length format.
std::string angle(double degrees) { return Block::angleField(tools::cogo::ddmmss0(degrees).text); }
std::string length(double metres) { return Block::length(metres); }

}  // namespace

// A value the box cannot hold as its rewritten text is refused as a number too large, the box left as
// typed: cut to the box's width, the text would read back as another number.
[[noreturn]] void frmC::refuseValueBox(QLineEdit* box)
{
    // Focus moves to the offending box before the error is raised, and the box keeps the text as
    // typed.
    box->setFocus();
    rt::raiseError(rt::errOverflow);
}

double frmC::packedAngleBox(QLineEdit* box)
{
    // The leading number of the typed text is normalised to fit the box's maxLength. An empty
    // result means it cannot be written back, and refuseValueBox does not return.
    const auto value =
        tools::cogo::packedAngleBox(rt::leadingNumber(s(box->text())), static_cast<size_t>(box->maxLength()));
    if (!value) refuseValueBox(box);
    // The box is rewritten with the normalised text, so the value used in the calculation is the
    // one the box now shows.
    box->setText(q(value->text));
    return value->packed;
}

double frmC::lengthBox(QLineEdit* box)
{
    // Works like packedAngleBox but for a length; the text that fits the box width is the result.
    const auto text = tools::cogo::lengthBoxText(rt::leadingNumber(s(box->text())), static_cast<size_t>(box->maxLength()));
    if (!text) refuseValueBox(box);
    box->setText(q(*text));
    // The number is read back from the rewritten text rather than the typed one, so the length
    // used is exactly the one displayed.
    return rt::leadingNumber(*text);
}

// Shared ending of every new-point calculation: one titled block whose lines come from `body`,
// closed by a rule and appended to the result list, after which the produced points are registered
// in order.
void frmC::writeNewPoints(std::string_view title, const std::vector<PlanePoint>& produced,
                          const std::function<void(Block&)>& body)
{
    std::vector<std::string> lines;
    Block out(lines, inputMask(), outputMask());
    out.title(title);
    body(out);
    out.rule();
    appendResult(lines);
    // The points are passed on in the order given, so p1 and then p2 match the names in Text2[0]
    // and Text2[1].
    std::vector<std::pair<double, double>> computed;
    for (const PlanePoint& p : produced) computed.emplace_back(p.x, p.y);
    registerComputedPoints(computed);
}

// A kernel error shows its text in a message box, and the caller then returns before any line or
// point is written.
bool frmC::refused(const tools::cogo::KernelResult& result)
{
    if (result.ok()) return false;
    platform::msgBox(tools::cogo::calcErrorText(result.error), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     core::appTitle);
    return true;
}

void frmC::calc4()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1), c = rowPoint(2);
    // The foot of the perpendicular from C to the line AB becomes r.p1, or an error is reported.
    const tools::cogo::KernelResult r = tools::cogo::footOfPerpendicular(at(a), at(b), at(c));
    if (refused(r)) return;
    // All four inverses end at or start from the computed point P, apart from A to B, which gives
    // the line's own direction and length.
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y), ap = tools::gyakusan(a.x, a.y, r.p1.x, r.p1.y),
                       bp = tools::gyakusan(b.x, b.y, r.p1.x, r.p1.y), cp = tools::gyakusan(c.x, c.y, r.p1.x, r.p1.y);
    requireFinite({ab.distance, ap.distance, bp.distance, cp.distance});
    writeNewPoints("垂線", {r.p1}, [&](Block& out) {
        out.inputPoint(" 測点A (", a.name, a.x, a.y);
        out.inputPoint(" 測点B (", b.name, b.x, b.y);
        out.inputPoint(" 測点C (", c.name, c.x, c.y);
        // The new point's name is taken from Text2[0], not from an input row.
        out.computedPoint(" 交点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.line(" 方向角 A～B = " + angle(ab.angle) + " C～P = " + angle(cp.angle));
        out.line(" 距  離 A～B = " + length(ab.distance) + " A～P = " + length(ap.distance) + " B～P = " +
                 length(bp.distance) + " C～P = " + length(cp.distance));
    });
}

void frmC::calc5()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1), c = rowPoint(2), d = rowPoint(3);
    tools::cogo::KernelResult r;
    // Coincident defining points are refused before the kernel runs, so intersectLines never gets
    // a zero direction vector.
    if (a.x == b.x && a.y == b.y)
        r.error = tools::cogo::CalcError::SameAB;
    else if (c.x == d.x && c.y == d.y)
        r.error = tools::cogo::CalcError::SameCD;
    else
        r = tools::cogo::intersectLines(at(a), {b.x - a.x, b.y - a.y}, at(c), {d.x - c.x, d.y - c.y});
    if (refused(r)) return;
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y), cd = tools::gyakusan(c.x, c.y, d.x, d.y);
    // toP[i] is the distance from point i of A, B, C, D to P, in the order of `from`.
    double toP[4];
    const tools::cogo::CogoPoint* from[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) toP[i] = tools::gyakusan(from[i]->x, from[i]->y, r.p1.x, r.p1.y).distance;
    requireFinite({ab.distance, cd.distance, toP[0], toP[1], toP[2], toP[3]});
    std::string abText = tools::cogo::ddmmss0(ab.angle).text;
    if (abText.size() < 9) abText.append(9 - abText.size(), ' ');
    writeNewPoints("４点交点", {r.p1}, [&](Block& out) {
        out.inputPoint(" 測点A (", a.name, a.x, a.y);
        out.inputPoint(" 測点B (", b.name, b.x, b.y);
        out.inputPoint(" 測点C (", c.name, c.x, c.y);
        out.inputPoint(" 測点D (", d.name, d.x, d.y);
        out.computedPoint(" 交点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.line(" 方向角 A～B = " + abText.substr(0, 9) + " C～D = " + tools::cogo::ddmmss0(cd.angle).text);
        out.line(" 距  離 A～B = " + length(ab.distance) + " C～D = " + length(cd.distance));
        out.line(" 距  離 A～P = " + length(toP[0]) + " B～P = " + length(toP[1]) + " C～P = " + length(toP[2]) +
                 " D～P = " + length(toP[3]));
    });
}

void frmC::calc6()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1), c = rowPoint(2);
    // The angle box is read and rewritten before the A-equals-B check, so a value that cannot be
    // written back is refused even when A and B coincide.
    const double theta = tools::cogo::packedAngleDegrees(packedAngleBox(Text3[3]));
    tools::cogo::KernelResult r;
    if (a.x == b.x && a.y == b.y)
        r.error = tools::cogo::CalcError::SameAB;
    else
        r = tools::cogo::intersectLines(at(a), {b.x - a.x, b.y - a.y}, at(c), tools::cogo::directionVector(theta));
    if (refused(r)) return;
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    const double ap = tools::gyakusan(a.x, a.y, r.p1.x, r.p1.y).distance,
                 bp = tools::gyakusan(b.x, b.y, r.p1.x, r.p1.y).distance,
                 cp = tools::gyakusan(c.x, c.y, r.p1.x, r.p1.y).distance;
    requireFinite({ab.distance, ap, bp, cp});
    writeNewPoints("３点交点", {r.p1}, [&](Block& out) {
        out.inputPoint(" 測点A (", a.name, a.x, a.y);
        out.inputPoint(" 測点B (", b.name, b.x, b.y);
        out.inputPoint(" 測点C (", c.name, c.x, c.y);
        out.line(" 方向角 C～P = " + angle(theta));
        out.computedPoint(" 交点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.line(" 方向角 A～B = " + angle(ab.angle));
        out.line(" 距  離 A～B = " + length(ab.distance) + " A～P = " + length(ap) + " B～P = " + length(bp) +
                 " C～P = " + length(cp));
    });
}

void frmC::calc7()
{
    // The two stations come from rows 0 and 2, not 0 and 1.
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(2);
    // Each station has its own direction box: Text3[1] for A and Text3[3] for B.
    const double alphaA = tools::cogo::packedAngleDegrees(packedAngleBox(Text3[1]));
    const double alphaB = tools::cogo::packedAngleDegrees(packedAngleBox(Text3[3]));
    const tools::cogo::KernelResult r = tools::cogo::intersectLines(at(a), tools::cogo::directionVector(alphaA), at(b),
                                                                    tools::cogo::directionVector(alphaB));
    if (refused(r)) return;
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    const double ap = tools::gyakusan(a.x, a.y, r.p1.x, r.p1.y).distance,
                 bp = tools::gyakusan(b.x, b.y, r.p1.x, r.p1.y).distance;
    requireFinite({ab.distance, ap, bp});
    writeNewPoints("２点交点", {r.p1}, [&](Block& out) {
        out.inputPoint(" 測点A (", a.name, a.x, a.y);
        out.line(" 方向角 A～P = " + angle(alphaA));
        out.inputPoint(" 測点B (", b.name, b.x, b.y);
        out.line(" 方向角 B～P = " + angle(alphaB));
        out.computedPoint(" 交点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.line(" 方向角 A～B = " + angle(ab.angle));
        out.line(" 距  離 A～B = " + length(ab.distance) + " A～P = " + length(ap) + " B～P = " + length(bp));
    });
}

void frmC::calc8()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1);
    const double beta = tools::cogo::packedAngleDegrees(packedAngleBox(Text3[2]));
    const double distance = lengthBox(Text3[3]);
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    // The angle at A is added to the direction to the backsight and reduced once by 360. Example:
    // A～B 300 and β 100 give 400, which becomes 40.
    double tap = ab.angle + beta;
    if (tap >= 360) tap -= 360;
    const tools::cogo::KernelResult r = tools::cogo::polarPoint(at(a), tap, distance);
    if (refused(r)) return;
    // Only the A～B distance and the direction are checked here; the polar point itself comes from
    // the kernel result.
    requireFinite({ab.distance, tap});
    writeNewPoints("夾角と距離による座標計算", {r.p1}, [&](Block& out) {
        out.inputPoint(" 器械点A (", a.name, a.x, a.y);
        out.inputPoint(" 後視点B (", b.name, b.x, b.y);
        out.line(" 夾角 = " + angle(beta));
        out.line(" 距離 = " + length(distance));
        out.computedPoint(" 求点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.line(" 方向角 A～B = " + angle(ab.angle) + " A～P = " + angle(tap));
        out.line(" 距  離 A～B = " + length(ab.distance));
    });
}

void frmC::calc9()
{
    const tools::cogo::CogoPoint a = rowPoint(0);
    // Direction and distance are read from Text3[1] and Text3[2], each rewritten in its box before
    // polarPoint uses it.
    const double t = tools::cogo::packedAngleDegrees(packedAngleBox(Text3[1]));
    const double distance = lengthBox(Text3[2]);
    const tools::cogo::KernelResult r = tools::cogo::polarPoint(at(a), t, distance);
    if (refused(r)) return;
    writeNewPoints("方向角と距離による座標計算", {r.p1}, [&](Block& out) {
        out.inputPoint(" 器械点A (", a.name, a.x, a.y);
        out.line(" 方向角 = " + angle(t));
        out.line(" 距  離 = " + length(distance));
        out.computedPoint(" 求点P (", s(Text2[0]->text()), r.p1.x, r.p1.y);
    });
}

void frmC::calc10()
{
    // The two centres come from rows 0 and 2; their radii are read from Text3[1] and Text3[3].
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(2);
    const double ra = lengthBox(Text3[1]);
    const double rb = lengthBox(Text3[3]);
    // Both intersections come back as p1 and p2, or an error is reported.
    const tools::cogo::KernelResult r = tools::cogo::circleCircle(at(a), ra, at(b), rb);
    if (refused(r)) return;
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    requireFinite({ab.distance});
    // Formats the direction from an input point to one of the computed points.
    auto dir = [](const tools::cogo::CogoPoint& from, const PlanePoint& to) {
        return angle(tools::gyakusan(from.x, from.y, to.x, to.y).angle);
    };
    // Both points are registered, p1 first.
    writeNewPoints("２円の交点", {r.p1, r.p2}, [&](Block& out) {
        out.inputPoint(" 中心点A (", a.name, a.x, a.y);
        out.line(" 半径Ra = " + length(ra));
        out.inputPoint(" 中心点B (", b.name, b.x, b.y);
        out.line(" 半径Rb = " + length(rb));
        out.computedPoint(" 交点P1 (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        // The second point's name is taken from Text2[1].
        out.computedPoint(" 交点P2 (", s(Text2[1]->text()), r.p2.x, r.p2.y);
        out.line(" 方向角 A～B = " + angle(ab.angle) + " 距離 A～B = " + length(ab.distance));
        out.line(" 方向角 A～P1 = " + dir(a, r.p1) + " A～P2 = " + dir(a, r.p2));
        out.line(" 方向角 B～P1 = " + dir(b, r.p1) + " B～P2 = " + dir(b, r.p2));
    });
}

void frmC::calc11()
{
    const tools::cogo::CogoPoint a = rowPoint(0), b = rowPoint(1), c = rowPoint(2);
    const double rc = lengthBox(Text3[3]);
    // Intersects the line through A and B with the circle of radius rc about C, giving p1 and p2
    // or an error.
    const tools::cogo::KernelResult r = tools::cogo::lineCircle(at(a), at(b), at(c), rc);
    if (refused(r)) return;
    const PlaneInverse ab = tools::gyakusan(a.x, a.y, b.x, b.y);
    const double ap1 = tools::gyakusan(a.x, a.y, r.p1.x, r.p1.y).distance,
                 ap2 = tools::gyakusan(a.x, a.y, r.p2.x, r.p2.y).distance;
    requireFinite({ab.distance, ap1, ap2});
    writeNewPoints("直線と円の交点", {r.p1, r.p2}, [&](Block& out) {
        out.inputPoint(" 測  点A (", a.name, a.x, a.y);
        out.inputPoint(" 測  点B (", b.name, b.x, b.y);
        out.inputPoint(" 中心点C (", c.name, c.x, c.y);
        out.line(" 半径Rc = " + length(rc));
        out.computedPoint(" 交点P1 (", s(Text2[0]->text()), r.p1.x, r.p1.y);
        out.computedPoint(" 交点P2 (", s(Text2[1]->text()), r.p2.x, r.p2.y);
        out.line(" 方向角 A～B = " + angle(ab.angle));
        out.line(" 距  離 A～B = " + length(ab.distance) + " A～P1 = " + length(ap1) + " A～P2 = " + length(ap2));
    });
}
