/*
 * Turns one point into one result-list row by passing it through projection routines that share
 * core::curPoint. Side 1 holds the Tokyo-datum zone point and side 2 the JGD2000 point, and each
 * routine reads what the previous one left there, so the order of calls carries the result. Each
 * conversion first writes the input fields, then appends the text that the projections leave on a
 * side as output fields. rowField and rowName read rows back by position from the first comma, for
 * the crustal pass and the report.
 */
#include "tools/hokkaido/hokkaido_rows.h"

#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/point_list_row.h"
#include "core/point_transform.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "tools/hokkaido/hokkaido_projection.h"

#include <array>

namespace tools::hokkaido {

namespace {

// Widths of fields 2 to 11.
constexpr std::array<int, 10> fieldWidths = {16, 16, 16, 16, 16, 16, 6, 16, 16, 6};

// A blank note of rowNoteWidth characters, built once.
const std::string& sixBlanks()
{
    static const std::string s(rowNoteWidth, ' ');
    return s;
}

std::string fixed8(double value)
{
    static const rt::NumberMask mask("0.00000000");
    return mask.format(value);
}

std::string right16(const std::string& text) { return core::rightAligned(text, rowFieldWidth); }
std::string left16(const std::string& text) { return core::leftAligned(text, rowFieldWidth); }
// The failed text right-aligned in 16 characters, which file-run rows put in every output field
// they lack.
std::string failed16() { return right16(core::failedText); }

std::string rowStart(std::string_view name) { return core::padToByteWidthAsTyped(name, core::rowNameBytes); }

// The comma is added with no blank, so each field begins at a fixed offset from the row's first
// comma.
void appendField(std::string& row, const std::string& field)
{
    row += ',';
    row += field;
}

// A "#####0.00000000" text of the projections without its padding: the same digits "0.00000000" writes.
std::string_view unpadded(std::string_view s)
{
    // An all-blank text gives an empty view.
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Side 2's JGD2000 X, Y from side 1's Tokyo-datum point; false when a step refuses it.
bool tokyoToJgd(bool fromSide1Xy)
{
    // When fromSide1Xy is true, side 1's latitude and longitude are first recomputed from its X, Y
    // texts. Otherwise they are used as the earlier steps left them.
    if (fromSide1Xy && !core::calcXy2blPlain(1)) return false;
    bool ok = false;
    // transformTokyoToJgd reports through ok, and a refused shift stops before side 2 is
    // projected.
    core::transformTokyoToJgd(ok);
    return ok && core::calcBl2xyPlain(2);
}

// Compares the unpadded text, so the failed text matches whether it was aligned left or right.
bool isFailedField(std::string_view field) { return unpadded(field) == core::failedText; }

}  // namespace

// TokyoDatum: 4 fields of 16 plus 3 commas is 67. Jgd2000 adds two ",16" fields and one ",6"
// field: 67 + 34 + 7 = 108. CrustalCorrected adds the same again: 108 + 41 = 149.
size_t rowTailLength(HokkaidoTarget target)
{
    switch (target) {
    case HokkaidoTarget::Jgd2000: return 108;
    case HokkaidoTarget::CrustalCorrected: return 149;
    default: return 67;
    }
}

// Each earlier field moves the start by its width plus one for its comma. For k = 6 that is p + 1
// + 4 × 17 = p + 69. A row, k outside 2 to 11, or a start past the row's end gives empty; a field
// that runs past the end is cut short.
std::string_view rowField(std::string_view row, int k)
{
    const size_t p = row.find(',');
    if (p == std::string_view::npos || k < 2 || k > 11) return {};
    size_t start = p + 1;
    for (int i = 2; i < k; ++i) start += static_cast<size_t>(fieldWidths[static_cast<size_t>(i - 2)]) + 1;
    if (start >= row.size()) return {};
    return row.substr(start, static_cast<size_t>(fieldWidths[static_cast<size_t>(k - 2)]));
}

// A row with no comma is taken whole as the name. Only half-width blanks are trimmed.
std::string rowName(std::string_view row)
{
    std::string_view name = row.substr(0, row.find(','));
    const size_t b = name.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    name = name.substr(b);
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

std::optional<std::string> convertTypedPoint(HokkaidoTarget target, std::string_view name, std::string_view x,
                                             std::string_view y, const FalseOrigin& origin)
{
    core::PointSide& s1 = core::curPoint.side[1];
    // a pasted "," would split the row: readers find the fields from its first comma
    std::string row = rowStart(core::commaSafeUtf8Name(name));
    // A rt::RuntimeError while reading either box gives no row, and nothing has been written to
    // curPoint yet.
    try {
        appendField(row, left16(fixed8(rt::leadingNumber(x))));
        appendField(row, left16(fixed8(rt::leadingNumber(y))));
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
    // OldHokkaido: the boxes' texts go verbatim into side 1 as a zone point and are projected to
    // latitude and longitude. doCalcBl2xy then overwrites side 1's x and y with the old X and Y,
    // which become the output fields.
    if (target == HokkaidoTarget::OldHokkaido) {
        s1.x = left16(std::string(x));
        s1.y = left16(std::string(y));
        if (!core::calcXy2blPlain(1) || !doCalcBl2xy(core::Bessel, origin.xo, origin.yo)) return std::nullopt;
        appendField(row, s1.x);
        appendField(row, s1.y);
        return row;
    }
    // Old X, Y give side 1's latitude and longitude, which are then projected to side 1's zone X,
    // Y.
    if (!hokkaidoXy2bl(core::Bessel, {x, y, origin.xo, origin.yo}) || !core::calcBl2xyPlain(1)) return std::nullopt;
    appendField(row, s1.x);
    appendField(row, s1.y);
    // Only Jgd2000 goes on. Any other target returns the row with the zone pair alone.
    if (target == HokkaidoTarget::Jgd2000) {
        // false: side 1's latitude and longitude are still those hokkaidoXy2bl wrote, so they are
        // not rederived.
        if (!tokyoToJgd(false)) return std::nullopt;
        appendField(row, core::curPoint.side[2].x);
        appendField(row, core::curPoint.side[2].y);
        appendField(row, core::curPoint.convNote);
    }
    return row;
}

std::string convertFilePoint(HokkaidoTarget target, std::string_view name, double x, double y,
                             const FalseOrigin& origin)
{
    core::PointSide& s1 = core::curPoint.side[1];
    core::PointSide& s2 = core::curPoint.side[2];
    std::string row = rowStart(name);
    // Both the input fields and the projection input use these eight-decimal texts, so the row
    // shows exactly the numbers that were converted.
    const std::string xText = fixed8(x), yText = fixed8(y);
    appendField(row, right16(xText));
    appendField(row, right16(yText));

    // Any throw or refusal leaves ok false, and both zone fields get the failed text while the run
    // goes on.
    bool ok = false;
    try {
        if (target == HokkaidoTarget::OldHokkaido) {
            s1.x = left16(xText);
            s1.y = left16(yText);
            ok = core::calcXy2blPlain(1) && doCalcBl2xy(core::Bessel, origin.xo, origin.yo);
        } else {
            // the record's numbers rounded to 8 decimals, as the row shows them
            double bx = rt::strictNumber(xText) - rt::strictNumber(origin.xo);
            double by = rt::strictNumber(yText) - rt::strictNumber(origin.yo);
            if (kenUnit == 1) {
                bx = bx / kenPerMetre;
                by = by / kenPerMetre;
            }
            hokkaidoBatchX = bx;
            hokkaidoBatchY = by;
            ok = hokkaidoXy2bl(core::Bessel, {}) && core::calcBl2xyPlain(1);
        }
    } catch (const rt::RuntimeError&) {
        ok = false;
    }
    appendField(row, ok ? s1.x : failed16());
    appendField(row, ok ? s1.y : failed16());
    // These two targets stop at the 67-character tail.
    if (target == HokkaidoTarget::TokyoDatum || target == HokkaidoTarget::OldHokkaido) return row;

    bool jgd = false;
    std::string jx, jy;
    try {
        // JGD2000 is tried only after a good zone point.
        jgd = ok && tokyoToJgd(true);
        if (jgd) {
            // The projection texts are left-aligned; unpadded and right16 turn them right-aligned
            // to match the file-run layout.
            jx = right16(std::string(unpadded(s2.x)));
            jy = right16(std::string(unpadded(s2.y)));
        }
    } catch (const rt::RuntimeError&) {
        jgd = false;
    }
    appendField(row, jgd ? jx : failed16());
    appendField(row, jgd ? jy : failed16());
    appendField(row, jgd ? core::curPoint.convNote : sixBlanks());
    return row;
}

// Reads the JGD2000 pair (fields 6 and 7) back into side 2, but only when both are numeric and
// neither is the failed text. It then derives latitude and longitude, applies the crustal
// correction and reprojects. Three fields are always appended, so a 108-character tail becomes
// 149, and the note is always blank.
std::string appendCrustalFields(std::string_view row)
{
    core::PointSide& s2 = core::curPoint.side[2];
    const std::string_view fx = rowField(row, 6), fy = rowField(row, 7);
    std::string cx, cy;
    bool ok = false;
    try {
        if (rt::isNumeric(fx) && rt::isNumeric(fy) && !isFailedField(fx) && !isFailedField(fy)) {
            s2.x = std::string(fx);
            s2.y = std::string(fy);
            if (core::calcXy2blPlain(2)) {
                core::correctCrustalForward(ok);
                ok = ok && core::calcBl2xyPlain(2);
                if (ok) {
                    cx = right16(std::string(unpadded(s2.x)));
                    cy = right16(std::string(unpadded(s2.y)));
                }
            }
        }
    } catch (const rt::RuntimeError&) {
        ok = false;
    }
    std::string out(row);
    appendField(out, ok ? cx : failed16());
    appendField(out, ok ? cy : failed16());
    appendField(out, sixBlanks());
    return out;
}

}  // namespace tools::hokkaido
