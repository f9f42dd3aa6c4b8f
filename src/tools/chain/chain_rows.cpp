/*
 * Builds the chain tool's listing rows in two steps through the shared point state core::curPoint.
 * Step 1 formats the input X and Y, sets them on the input side and makes the first move, giving
 * name, X1, Y1, X2, Y2 and note. Step 2 reads X2 and Y2 back from such a row and makes the second
 * move, appending X3, Y3 and note. Going forward the steps are datum change then crustal
 * correction; going inverse they are the inverse crustal correction then the datum change back. A
 * failed move writes the failure marker in both of its fields.
 */
#include "tools/chain/chain_rows.h"

#include "core/current_point.h"
#include "core/point_transform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

namespace tools::chain {

namespace {

// The failure marker right-aligned to the field width, built once.
const std::string& failed16()
{
    static const std::string s = core::rightAligned(core::failedText, chainFieldWidth);
    return s;
}

std::string right16(const std::string& text) { return core::rightAligned(text, chainFieldWidth); }

std::string_view trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The number of a projection's or a row's text (the masks' plain form, read exactly).
double textValue(std::string_view text)
{
    const std::string_view t = trimmed(text);
    double v = 0;
    if (rt::exactDecimalValue(t, v)) return v;
    return rt::strictNumber(t);
}

void appendField(std::string& row, std::string_view field)
{
    row += ',';
    row += field;
}

// The output fields of a side and the note, or the failure marker and an empty note.
void appendResult(std::string& row, bool ok, const core::PointSide& side, OutDecimals decimals)
{
    if (!ok) {
        core::curPoint.convNote.clear();
        appendField(row, failed16());
        appendField(row, failed16());
        appendField(row, "");
        return;
    }
    appendField(row, right16(outValueText(textValue(side.x), decimals)));
    appendField(row, right16(outValueText(textValue(side.y), decimals)));
    appendField(row, core::curPoint.convNote);
}

// One move of side 2's point (its X, Y texts set): projection, the move, projection back onto `outSide`.
bool moveSide2(void (*move)(bool&), int16_t outSide)
{
    try {
        if (!core::calcXy2blPlain(2)) return false;
        bool ok = false;
        move(ok);
        return ok && core::calcBl2xyPlain(outSide);
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

}  // namespace

// FourThenThree rounds twice: 1.23456 gives "1.2346" and then "1.235".
std::string outValueText(double value, OutDecimals decimals)
{
    static const rt::NumberMask eight("0.00000000"), four("0.0000"), three("0.000");
    switch (decimals) {
    case OutDecimals::Four: return four.format(value);
    case OutDecimals::FourThenThree: return three.format(textValue(four.format(value)));
    default: return eight.format(value);
    }
}

// inDecimals 0 to 3 choose 2, 3, 4 or 8 decimals, and any other value chooses 8.
std::string inValueText(double value, int16_t inDecimals)
{
    static const rt::NumberMask masks[] = {rt::NumberMask("0.00"), rt::NumberMask("0.000"),
                                           rt::NumberMask("0.0000"), rt::NumberMask("0.00000000")};
    const int16_t i = inDecimals >= 0 && inDecimals <= 3 ? inDecimals : 3;
    return masks[i].format(value);
}

// Field k of a row, for k from 2 to 9. Fields 2 to 5 sit at fixed offsets: field 4 starts at p + 1
// + 2 * (width + 1). Any other k, or a row without a comma, gives an empty view.
std::string_view chainRowField(std::string_view row, int k)
{
    const size_t p = row.find(',');
    if (p == std::string_view::npos || k < 2 || k > 9) return {};
    if (k <= 5) {
        // X1, Y1, X2, Y2 stand at fixed places after the name
        const size_t start = p + 1 + static_cast<size_t>(k - 2) * (chainFieldWidth + 1);
        return start < row.size() ? row.substr(start, chainFieldWidth) : std::string_view{};
    }
    // note1 may be empty: the later fields are found by their commas
    size_t start = p + 1 + 4 * (chainFieldWidth + 1);
    if (start > row.size()) return {};
    for (int i = 6; i < k; ++i) {
        const size_t c = row.find(',', start);
        if (c == std::string_view::npos) return {};
        start = c + 1;
    }
    const size_t end = row.find(',', start);
    // A field with no comma after it runs to the end of the row.
    return row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool isFailedField(std::string_view field) { return trimmed(field) == core::failedText; }

// The input side is 1 going forward and 2 going inverse. Both directions take their result from
// side 2.
std::string chainStep1Row(ChainDirection dir, std::string_view name, double x, double y, int16_t inDecimals,
                          OutDecimals decimals)
{
    const int16_t inSide = dir == ChainDirection::Forward ? 1 : 2;
    core::PointSide& in = core::curPoint.side[inSide];
    const std::string xText = inValueText(x, inDecimals), yText = inValueText(y, inDecimals);
    std::string row(name);
    row.reserve(name.size() + 120);
    appendField(row, right16(xText));
    appendField(row, right16(yText));
    in.x = core::leftAligned(xText, chainFieldWidth);
    in.y = core::leftAligned(yText, chainFieldWidth);

    bool ok = false;
    try {
        if (dir == ChainDirection::Forward) {
            if (core::calcXy2blPlain(1)) {
                core::transformTokyoToJgd(ok);
                ok = ok && core::calcBl2xyPlain(2);
            }
        } else {
            ok = moveSide2(core::correctCrustalInverse, 2);
        }
    } catch (const rt::RuntimeError&) {
        ok = false;
    }
    appendResult(row, ok, core::curPoint.side[2], decimals);
    return row;
}

std::string chainStep2Row(ChainDirection dir, std::string_view row, OutDecimals decimals)
{
    const std::string_view fx = chainRowField(row, 4), fy = chainRowField(row, 5);
    bool ok = false;
    // Only full-width, numeric, unfailed X2 and Y2 are moved. Anything else gets the failure
    // result.
    const bool listed = fx.size() == chainFieldWidth && fy.size() == chainFieldWidth && !isFailedField(fx) &&
                        !isFailedField(fy) && rt::isNumeric(fx) && rt::isNumeric(fy);
    if (listed) {
        core::curPoint.side[2].x = std::string(fx);
        core::curPoint.side[2].y = std::string(fy);
        ok = dir == ChainDirection::Forward ? moveSide2(core::correctCrustalForward, 2)
                                            : moveSide2(core::transformJgdToTokyo, 1);
    }
    std::string out(row);
    // The result is read from side 2 going forward and from side 1 going inverse.
    appendResult(out, ok, core::curPoint.side[dir == ChainDirection::Forward ? 2 : 1], decimals);
    return out;
}

}  // namespace tools::chain
