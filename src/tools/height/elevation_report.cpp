/*
 * Builds the elevation tool's row fields, its report text and its SIMA file. Each row's fields are
 * fixed-width texts from two masks: eight decimals right-aligned in 16 for X and Y, three decimals
 * in 8 for heights. correctElevationPoint also writes X and Y into side 2 of core::curPoint,
 * projects them, corrects the height there and stores both heights in curPoint.
 * elevationReportText joins the CP932 header lines with each row's list text. elevationSimaText
 * rebuilds each A01 record from the trimmed fields, and every line of both ends with
 * batch::recordEnd.
 */
#include "tools/height/elevation_report.h"

#include "batch/listing.h"
#include "batch/record_text.h"
#include "core/approval_notice.h"
#include "core/current_point.h"
#include "core/grid.h"
#include "core/height.h"
#include "core/text_fields.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

namespace tools::height {

namespace {

constexpr size_t xyWidth = 16;
constexpr size_t heightWidth = 8;
constexpr size_t bannerChars = 102;


// False when the value's text is wider than the field and so was cut.
bool setRightAligned(std::string& field, double value, const rt::NumberMask& mask, size_t width)
{
    field.clear();
    const std::string text = mask.format(value);
    core::appendRightAligned(field, text, width);
    // The field is filled even when the text is too wide, so the caller decides whether to keep
    // the cut field or blank it.
    return text.size() <= width;
}

const rt::NumberMask& xyMask()
{
    static const rt::NumberMask mask("0.00000000");
    return mask;
}

const rt::NumberMask& heightMask()
{
    static const rt::NumberMask mask("0.000");
    return mask;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The caller never gets an empty field back as " ": an all-blank text gives an empty view,
    // while "  1.5 " gives "1.5".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    const size_t last = text.find_last_not_of(' ');
    // Only trailing blanks go, because the name is padded on the right to 16 bytes; leading blanks
    // are kept as part of the name.
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

void appendFourFields(std::string& out, const ElevationListRow& row)
{
    out.append(row.name).append(1, ',').append(row.x).append(1, ',').append(row.y).append(1, ',');
    out.append(row.heightIn).append(1, ',');
}

}  // namespace

std::string ElevationListRow::listText() const
{
    std::string out;
    // 68 is the converted length: 16 for the name, 16 each for X and Y, 8 each for the two
    // heights, and four commas.
    out.reserve(68);
    appendFourFields(out, *this);
    if (converted) out.append(heightOut);
    return out;
}

void ElevationListRow::appendReportLine(std::string& out) const
{
    appendFourFields(out, *this);
    if (converted) out.append(heightOut);
    else out.append(heightWidth, ' ');
    out.append(batch::recordEnd);
}

bool elevationValueFits(double value, bool height)
{
    return height ? heightMask().format(value).size() <= heightWidth : xyMask().format(value).size() <= xyWidth;
}

double toDecimals(double value, int decimals)
{
    // Rounds by formatting and reading back. A decimals value of 3 uses the height mask and any
    // other value uses the eight-decimal mask. Example: 12.34567 at 3 becomes 12.346.
    return rt::strictNumber(decimals == 3 ? heightMask().format(value) : xyMask().format(value));
}

namespace {

// With `blankWhenWide` a value too wide for its field leaves the field blank instead of cut.
bool setPlace(std::string_view cp932Name, double x, double y, ElevationListRow& row, bool blankWhenWide = false)
{
    row.name.clear();
    rt::appendCp932PaddedToWidth(row.name, cp932Name, elevationNameWidth);
    const bool xFits = setRightAligned(row.x, x, xyMask(), xyWidth);
    const bool yFits = setRightAligned(row.y, y, xyMask(), xyWidth);
    // Blanking happens only after the width check, so the return value still reports the cut even
    // when the field is left blank.
    if (blankWhenWide && !xFits) row.x.assign(xyWidth, ' ');
    if (blankWhenWide && !yFits) row.y.assign(xyWidth, ' ');
    return xFits && yFits;
}

}  // namespace

void uncorrectedElevationRow(std::string_view cp932Name, double x, double y, std::string_view heightField,
                             ElevationListRow& row)
{
    // a cut field would show another number than the record holds: rather none
    setPlace(cp932Name, x, y, row, true);
    row.heightIn.clear();
    // The record's own height text is kept as read, not reformatted; one longer than 8 bytes is
    // blanked rather than cut.
    if (heightField.size() <= heightWidth) core::appendRightAligned(row.heightIn, heightField, heightWidth);
    else row.heightIn.assign(heightWidth, ' ');
    row.heightOut.clear();
    row.converted = false;
}

bool correctElevationPoint(std::string_view cp932Name, double x, double y, double heightIn, ElevationListRow& row)
{
    bool fits = setPlace(cp932Name, x, y, row);
    // The call is written before `&& fits` so the height field is always filled; with the operands
    // swapped, an earlier failure would skip it and leave the field stale.
    fits = setRightAligned(row.heightIn, heightIn, heightMask(), heightWidth) && fits;
    row.converted = true;

    // The projection reads the already formatted X and Y texts from side 2, so the position used
    // is the eight-decimal value the row shows.
    core::PointSide& side = core::curPoint.side[2];
    side.x = row.x;
    side.y = row.y;
    double heightOut = core::noGridValue;
    bool ok = false;
    // a point the projection refuses has no position of its own: no correction rather than the last
    // point's
    if (core::calcXy2blPlain(2)) core::correctHeight(side.latDeg, side.lonDeg, heightIn, heightOut, ok);
    core::curPoint.heightIn = heightIn;
    // A failed correction stores noGridValue rather than the initial heightOut, so curPoint never
    // keeps a value from a point that was not corrected.
    core::curPoint.heightOut = ok ? heightOut : core::noGridValue;
    if (ok) fits = setRightAligned(row.heightOut, heightOut, heightMask(), heightWidth) && fits;
    else row.heightOut.assign(heightWidth, ' ');
    return fits;
}

std::vector<std::string> elevationReportHeader(const ElevationReportInfo& info)
{
    return {
        batch::bannerLine(bannerChars),
        batch::programLine(info.major, info.minor, info.revision),
        batch::zoneLine(info.zone),
        batch::parameterFileLine(info.parFileLabel, info.parVersion),
        info.reverse ? " 地殻変動後標高 → 地殻変動前標高" : " 地殻変動前標高 → 地殻変動後標高",
        "",
        core::approvalDocumentLine,
        std::string(core::approvalStatusLine) + core::approvalKindLine(core::ApprovalKind::Elevation),
        batch::bannerLine(bannerChars),
        "",
        info.reverse ? "      点名      ,     Ｘ座標     ,     Ｙ座標     ,変動後Ｈ,変動前Ｈ"
                     : "      点名      ,     Ｘ座標     ,     Ｙ座標     ,変動前Ｈ,変動後Ｈ",
        batch::ruleLine(bannerChars),
    };
}

const char* elevationListHeader(bool reverse)
{
    return reverse ? "      点名            Ｘ座標           Ｙ座標      変動後Ｈ 変動前Ｈ"
                   : "      点名            Ｘ座標           Ｙ座標      変動前Ｈ 変動後Ｈ";
}

std::string elevationReportText(const std::vector<std::string>& header, const std::vector<ElevationListRow>& rows)
{
    std::string out;
    // The header lines are UTF-8 and are converted here; the rows are already CP932 and are
    // appended as they are.
    for (const std::string& line : header) out.append(rt::utf8ToCp932(line)).append(batch::recordEnd);
    for (const ElevationListRow& row : rows) out.append(row.listText()).append(batch::recordEnd);
    return out;
}

std::string elevationSimaZoneRecord(int zone)
{
    return rt::utf8ToCp932("G00,03,平面直角座標系：" + std::to_string(zone) + "系") + std::string(batch::recordEnd);
}

std::string elevationSimaTitleRecord()
{
    return rt::utf8ToCp932("Z00,/Tolv TOOL 4 標高補正DATA/,") + std::string(batch::recordEnd);
}

std::string elevationSimaText(int zone, const std::vector<ElevationListRow>& rows)
{
    std::string out = elevationSimaZoneRecord(zone) + elevationSimaTitleRecord();
    out.append("A00,").append(batch::recordEnd);
    // The A01 numbers count the rows from 1 in list order, uncorrected rows included.
    size_t number = 0;
    for (const ElevationListRow& row : rows) {
        out.append("A01,").append(std::to_string(++number)).append(1, ',');
        // Names go through commaSafeName so that a "," in a name cannot add a field to the record.
        out.append(core::commaSafeName(withoutTrailingBlanks(row.name))).append(1, ',');
        out.append(trimmed(row.x)).append(1, ',').append(trimmed(row.y)).append(1, ',');
        if (row.converted) out.append(trimmed(row.heightOut));
        // The comma is written even when there is no corrected height, so every A01 record has the
        // same number of fields.
        out.append(1, ',').append(batch::recordEnd);
    }
    out.append("A99,").append(batch::recordEnd);
    return out;
}

}  // namespace tools::height
