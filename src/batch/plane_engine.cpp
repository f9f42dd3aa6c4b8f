/*
 * Reads plane X and Y through a rounding mask and builds the texts, SIMA headers and listing rows
 * that the plane-coordinate engines share. PlaneEngineSpec::readValues reads both values strictly,
 * then passes each through PlaneXyRounding::round. That call writes the value with the input
 * decimals' plain mask, keeps the text in roundedText_, and returns the double the text reads as.
 * setInputSide must follow readValues for the same point, since it reuses those kept texts rather
 * than formatting again; setOutputSide formats the transformed values with the output mask.
 */
#include "batch/plane_engine.h"

#include "batch/format_conv.h"
#include "core/current_point.h"
#include "runtime/readers.h"

#include <charconv>
#include <cmath>

namespace batch {

// Turns the code into its plain mask text and delegates, so decimals_ is counted from the same
// mask that round writes with.
PlaneXyRounding::PlaneXyRounding(int16_t decimalsCode) : PlaneXyRounding(formatXyMask(decimalsCode)) {}

PlaneXyRounding::PlaneXyRounding(const std::string& mask) : mask_(mask)
{
    const size_t point = mask.find('.');
    // decimals_ is the count of characters after the '.': for "0.000" the point is at 1 of size 5,
    // so 5 - 1 - 1 = 3. A mask without a point gives 0.
    decimals_ = point == std::string::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

double PlaneXyRounding::round(double value, std::string& text) const
{
    // appendTo appends, so the text of the previous call must go first.
    text.clear();
    mask_.appendTo(text, value);
    // the text's digits as one whole number over the power of ten of its decimals: both exact below
    // 2^53, so the quotient is the double reading the text gives
    uint64_t scaled = 0;
    // The fast path needs the decimals to index the 16-entry powers table, roundedScaled to
    // succeed, and the scaled whole number to be exact as a double. With 3 decimals and a text of
    // "12.346", scaled is 12346 and the result is 12346 / 1e3.
    if (decimals_ <= 15 && mask_.roundedScaled(std::fabs(value), scaled) && scaled < (uint64_t{1} << 53)) {
        static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = static_cast<double>(scaled) / powers[decimals_];
        // The sign is put back because the magnitude came from fabs. A -0.0 input fails value != 0
        // and returns +0, while a small negative that rounds to zero returns -0.0, which
        // setInputSide still treats as zero.
        return std::signbit(value) && value != 0 ? -magnitude : magnitude;
    }
    double back = 0;
    // Without the fast path, the text is read as an exact decimal first, then by from_chars.
    if (rt::exactDecimalValue(text, back)) return back;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    // from_chars must consume the whole text, so trailing characters send it on to the strict
    // reader.
    if (ec == std::errc() && end == text.data() + text.size()) return back;
    // a text from_chars does not take whole (none is expected from a plain mask): the strict reader's
    // view of it, else the value as it was
    const std::optional<double> strict = rt::tryStrictNumber(text);
    return strict ? *strict : value;
}

SimaHeader planeSimaHeader(PlaneSimaKind kind, int16_t zone, bool inverse, int side)
{
    // the input side is Tokyo (before the deformation) on a forward run
    const bool firstSide = (side == 0) != inverse;
    // Both kinds pick their data title by firstSide. Side 0 forward and side 1 inverse give true,
    // and side 1 forward gives (false) != false, which is false.
    if (kind == PlaneSimaKind::Crustal)
        return {"世界測地系(" + std::to_string(zone) + "系)", firstSide ? "変動前 座標データ" : "変動後 座標データ"};
    return {"平面直角座標系：" + std::to_string(zone) + "系", firstSide ? "日本測地系 座標データ" : "世界測地系 座標データ"};
}

SimaHeader planeToGeographicSimaHeader(bool grs80, int16_t zone)
{
    return {std::string(grs80 ? "世界測地系(" : "日本測地系(") + std::to_string(zone) + "系)", "座標データ"};
}

std::array<std::string, planeWideHeaderLineCount> planeWideHeaderLines(const RunContext& context, SidePair pair)
{
    // The banner and the rule are drawn at this width.
    constexpr size_t wideChars = 200;
    const RunSettings& s = context.settings;
    const bool inverse = context.options.inverse;
    const bool crustal = pair == SidePair::Crustal;
    std::array<std::string, planeWideHeaderLineCount> lines;
    size_t i = 0;
    // Each line is stored at a running index, and the array has no room to spare. The crustal pair
    // adds a datum line but writes one note where the datum pair writes two, so both paths fill
    // exactly planeWideHeaderLineCount entries. Adding a line needs a balancing change or a larger
    // count.
    lines[i++] = bannerLine(wideChars);
    lines[i++] = programLine(s.versionMajor, s.versionMinor, s.versionRevision);
    lines[i++] = parameterFileLine(s.parPath, s.parVersion);
    lines[i++] = zoneLine(s.zoneNo);
    if (crustal) lines[i++] = datumLine(true);
    lines[i++] = sourceFileLine(context.inputPath);
    lines[i++] = sideNotationLine(pair, inverse, 0, s.inBlFormat);
    lines[i++] = sideNotationLine(pair, inverse, 1, s.outBlFormat);
    if (crustal) {
        lines[i++] = noteLine(ListingNote::NotCorrected);
    } else {
        lines[i++] = noteLine(ListingNote::NotConverted);
        lines[i++] = noteLine(ListingNote::ThreePar);
    }
    lines[i++] = noteLine(ListingNote::DroppedLines);
    lines[i++] = std::string();
    lines[i++] = core::approvalNoticeLine(crustal ? core::ApprovalKind::CrustalDeformation : core::ApprovalKind::DatumChange);
    lines[i++] = bannerLine(wideChars);
    lines[i++] = std::string();
    lines[i++] = directionLine(pair, inverse);
    lines[i++] = std::string();
    lines[i++] = columnTitleLine(planeWideColumnTitles(), context.options.saveFormat);
    lines[i++] = ruleLine(wideChars);
    return lines;
}

// Each side writes X then Y in 16-wide fields, so a narrow row is name, input X and Y, output X
// and Y. A wide row follows each side's pair with that side's angles in formats[side], or with
// failed fields when that side's pointer is null.
void appendPlanePairRow(std::string& out, const ConversionListing& listing, std::string_view cp932Name,
                        const PointResult& result, bool wide, const GeographicPoint* input,
                        const GeographicPoint* output, const std::array<int16_t, 2>& formats)
{
    listing.appendName(out, cp932Name);
    const GeographicPoint* angles[] = {input, output};
    for (size_t side = 0; side < 2; ++side) {
        listing.appendField(out, result.x[side], 16);
        listing.appendField(out, result.y[side], 16);
        if (!wide) continue;
        if (const GeographicPoint* a = angles[side])
            listing.appendPlaneAngles(out, a->B, a->L, a->gamma, a->m, formats[side]);
        else
            listing.appendFailedPlaneAngles(out);
    }
}

// The rounding and the input mask both follow inXyDecimals, so the rounded text and the input mask
// write the same digits.
PlaneEngineSpec::PlaneEngineSpec(const RunContext& context)
    : rounding_(context.settings.inXyDecimals),
      inMask_(core::xyPattern(context.settings.inXyDecimals)),
      outMask_(core::xyPattern(context.settings.outXyDecimals))
{
}

bool PlaneEngineSpec::readValues(const PointTextFile& reader, std::string_view first, std::string_view second,
                                 PointTextPoint& point)
{
    // The reader's strict read comes first. On false, neither value is rounded and roundedText_
    // still holds the previous point's texts.
    if (!reader.readValueTexts(first, second, point)) return false;
    point.first = rounding_.round(point.first, roundedText_[0]);
    point.second = rounding_.round(point.second, roundedText_[1]);
    return true;
}

void PlaneEngineSpec::setInputSide(const PointTextPoint& point, PointResult& result) const
{
    const double values[] = {point.first, point.second};
    std::string* texts[] = {&result.x[0], &result.y[0]};
    for (size_t i = 0; i < 2; ++i) {
        // a value that rounded to zero is written afresh: "-0.00" of a small negative reads back as 0
        if (values[i] == 0) {
            setXyText(*texts[i], inMask_, values[i]);
            continue;
        }
        std::string& out = *texts[i];
        const std::string& text = roundedText_[i];
        out.clear();
        // The text is padded on the left to simaXyWidth: "12.346" (6 characters) gets 10 blanks.
        if (text.size() < simaXyWidth) out.append(simaXyWidth - text.size(), ' ');
        // At most simaXyWidth characters are taken, so a longer text keeps its first 16.
        out.append(text, 0, simaXyWidth);
    }
}

void PlaneEngineSpec::setOutputSide(double X, double Y, PointResult& result) const
{
    // Output values are formatted fresh from the transformed doubles, with no kept text.
    setXyText(result.x[1], outMask_, X);
    setXyText(result.y[1], outMask_, Y);
}

}  // namespace batch
