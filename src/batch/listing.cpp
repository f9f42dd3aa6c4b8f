#include "batch/listing.h"

#include "core/angles.h"
#include "core/approval_notice.h"
#include "core/current_point.h"
#include "core/point_list_row.h"
#include "core/projection.h"
#include "core/shared_state.h"
#include "core/parfile.h"
#include "core/text_fields.h"
#include "platform/platform.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace batch {

namespace {

// Banner, rule and direction line of the wide headers: one character for each of the 200 bytes of a row.
constexpr size_t wideLineBytes = 200;
// Blanks before the input side's name in the direction line.
constexpr size_t directionLead = 21;

// Line 17: both sides' latitude, longitude, X, Y, bearing and scale after the name.
constexpr ColumnTitle conversionTitles[] = {
    {"点名", 6, 6, 16},       {"緯度", 13, 6, 16},     {"経度", 13, 6, 16},      {"Ｘ座標", 12, 5, 16},
    {"Ｙ座標", 11, 5, 16},    {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10},   {"緯度", 8, 6, 16},
    {"経度", 13, 6, 16},      {"Ｘ座標", 12, 5, 16},   {"Ｙ座標", 11, 5, 16},    {"真北方向角", 7, 1, 12},
    {"縮尺係数", 3, 1, 10}};

// The wide plane-coordinate listings: both sides' X, Y, latitude, longitude, bearing and scale.
constexpr ColumnTitle planeWideTitles[] = {
    {"点名", 6, 6, 16},   {"Ｘ座標", 12, 5, 16},   {"Ｙ座標", 11, 5, 16}, {"緯度", 13, 7, 16},
    {"経度", 13, 7, 16},  {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}, {"Ｘ座標", 7, 5, 16},
    {"Ｙ座標", 11, 5, 16}, {"緯度", 13, 7, 16},     {"経度", 12, 6, 16},    {"真北方向角", 8, 1, 12},
    {"縮尺係数", 3, 1, 10}};

// The value of a packed text the core wrote ("353929.15720", "-01234.568"), straight from its digits.
double packedTextValue(std::string_view text)
{
    double value = 0;
    if (!rt::exactDecimalValue(text, value)) std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Latitude, longitude, bearing and scale of a side of the plane-coordinate rows.
constexpr size_t planeAngleWidths[] = {16, 16, 12, 10};

// Right-aligns, in `width` characters, the text appended to `out` since `start`: blanks before it, or
// its first `width` characters when it is longer (the point list's rule, core::rightAligned).
void alignSince(std::string& out, size_t start, size_t width)
{
    const size_t length = out.size() - start;
    if (length >= width)
        out.resize(start + width);
    else
        out.insert(start, width - length, ' ');
}

// The same rule for a text not yet appended: the blanks go first, so nothing is moved.
void appendAligned(std::string& out, std::string_view text, size_t width)
{
    if (text.size() >= width) {
        out.append(text.data(), width);
        return;
    }
    out.append(width - text.size(), ' ');
    out += text;
}

// The short titles of both sides' latitude and longitude, blank-aligned for every delimiter.
constexpr ColumnTitle shortPairTitles[] = {
    {"点名", 5, 0, 0}, {"緯度", 15, 0, 0}, {"経度", 12, 0, 0}, {"緯度", 13, 0, 0}, {"経度", 13, 0, 0}};

constexpr ColumnTitle planePairTitles[] = {
    {"点名", 5, 0, 0}, {"Ｘ座標", 14, 0, 0}, {"Ｙ座標", 11, 0, 0}, {"Ｘ座標", 11, 0, 0}, {"Ｙ座標", 11, 0, 0}};

std::string repeated(std::string_view piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The six values of one side in the point list's FullPair widths: the first or the second half of its
// twelve fields.
std::span<const core::RowField> sideFields(int side)
{
    return core::rowFields(core::RowLayout::FullPair).subspan(side == 1 ? 0 : 6, 6);
}

// The file name of a path for a header line. A name may hold a line break (the file system allows it);
// written as it is, it would add a line to a header that readers skip by counting its lines, so a CR or
// LF is written as "?", as any character a Shift_JIS file cannot hold.
std::string headerFileName(std::string_view path)
{
    std::string name = core::extractFileName(path);
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    return name;
}

}  // namespace

// ---- line builders ----

std::string bannerLine(size_t chars) { return repeated("_/", chars / 2); }

std::string ruleLine(size_t chars) { return std::string(chars, '-'); }

std::string programLine(int major, int minor, int revision)
{
    return std::string(" 変換プログラム：") + core::appTitle + " Ver." + std::to_string(major) + "." +
           std::to_string(minor) + "." + std::to_string(revision);
}

std::string parameterFileLine(std::string_view parPath, std::string_view parVersion)
{
    return " 変換パラメータファイル:" + headerFileName(parPath) + " (" + std::string(parVersion) + ")";
}

std::string zoneLine(int zone) { return " 平面直角座標系： " + std::to_string(zone) + " 系"; }

std::string datumLine(bool jgd2000) { return jgd2000 ? " 測地系：世界測地系" : " 測地系：日本測地系"; }

std::string sourceFileLine(std::string_view inputPath) { return " 変換元ファイル：" + headerFileName(inputPath); }

const char* notationText(int16_t angleFormat)
{
    switch (angleFormat) {
    case core::DotDms: return "dd.mmsssssss";
    case core::DecimalDeg: return "dd.dddddddddddd";
    case core::DashedDms: return "dd-mm-ss.sssss";
    default: return "ddmmss.sssss";
    }
}

std::string notationLine(NotationLabel label, int16_t angleFormat)
{
    const char* prefix = " 入力値(緯度・経度・真北方向角)：";
    switch (label) {
    case NotationLabel::OutputLong: prefix = " 計算値(緯度・経度・真北方向角)："; break;
    case NotationLabel::InputShort: prefix = " 入力値："; break;
    case NotationLabel::OutputShort: prefix = " 計算値："; break;
    case NotationLabel::Plane: prefix = " 緯度・経度ﾌｫｰﾏｯﾄ："; break;
    case NotationLabel::InputLong: break;
    }
    return std::string(prefix) + notationText(angleFormat);
}

const char* noteLine(ListingNote note)
{
    switch (note) {
    case ListingNote::NotCorrected: return " 計算値に「-9999.」がある行は，補正されなかった行です。";
    case ListingNote::ThreePar: return " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。";
    case ListingNote::DroppedLines: return " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡";
    case ListingNote::NotConverted: break;
    }
    return " 計算値に「-9999.」がある行は，変換されなかった行です。";
}

std::array<const char*, 2> sideNames(SidePair pair, bool inverse)
{
    const char* before = pair == SidePair::Crustal ? "変動前" : "日本測地系";
    const char* after = pair == SidePair::Crustal ? "変動後" : "世界測地系";
    if (inverse) return {after, before};
    return {before, after};
}

std::string directionLine(SidePair pair, bool inverse)
{
    const auto [from, to] = sideNames(pair, inverse);
    // the two runs of ">" fill the line to its 200 bytes: 78 each between the datums, 82 between the
    // deformation states
    const size_t names = static_cast<size_t>(rt::sjisByteWidth(from) + rt::sjisByteWidth(to));
    const std::string run((wideLineBytes - directionLead - 3 - names) / 2, '>');
    return std::string(directionLead, ' ') + from + " " + run + " " + to + " " + run;
}

std::string sideTitleLine(SidePair pair, bool inverse, int lead, int gap)
{
    const auto [from, to] = sideNames(pair, inverse);
    return std::string(static_cast<size_t>(lead), ' ') + from + " (入力値)" + std::string(static_cast<size_t>(gap), ' ') +
           to + " (計算値)";
}

std::span<const ColumnTitle> conversionColumnTitles() { return conversionTitles; }

std::span<const ColumnTitle> planeWideColumnTitles() { return planeWideTitles; }

std::string columnTitleLine(std::span<const ColumnTitle> titles, core::SaveFormat format)
{
    std::string out;
    for (size_t i = 0; i < titles.size(); ++i) {
        const ColumnTitle& t = titles[i];
        switch (format) {
        case core::SaveFormat::Comma: {
            if (i > 0) out += ',';
            out.append(static_cast<size_t>(t.commaLead), ' ');
            out += t.title;
            const int rest = t.width - t.commaLead - rt::sjisByteWidth(t.title);
            if (i + 1 < titles.size() && rest > 0) out.append(static_cast<size_t>(rest), ' ');
            break;
        }
        case core::SaveFormat::Tab:
            if (i > 0) out += '\t';
            out += t.title;
            break;
        default:
            out.append(static_cast<size_t>(t.spaceLead), ' ');
            out += t.title;
            break;
        }
    }
    return out;
}

std::string shortDirectionLine(SidePair pair, bool inverse)
{
    const bool datum = pair == SidePair::Datum;
    return shortDirectionLine(pair, inverse, datum ? 25 : 27, datum ? 13 : 17);
}

std::string sideNotationLine(SidePair pair, bool inverse, int side, int16_t angleFormat)
{
    return std::string(" ") + sideNames(pair, inverse)[side != 0 ? 1 : 0] + "角度ﾌｫｰﾏｯﾄ：" + notationText(angleFormat);
}

std::string shortDirectionLine(SidePair pair, bool inverse, int lead, int gap)
{
    const auto [from, to] = sideNames(pair, inverse);
    return std::string(static_cast<size_t>(lead), ' ') + from + "（入力値）" + std::string(static_cast<size_t>(gap), ' ') +
           to + "（計算値）";
}

std::string planePairTitleLine() { return columnTitleLine(planePairTitles, core::SaveFormat::Space); }

std::string shortPairTitleLine() { return columnTitleLine(shortPairTitles, core::SaveFormat::Space); }

std::array<std::string, 3> approvalLinesAfterBlanks(core::ApprovalKind kind)
{
    return {" ", " ", std::string(" ") + core::approvalKindLine(kind)};
}

char listingDelimiter(core::SaveFormat format)
{
    switch (format) {
    case core::SaveFormat::Comma: return ',';
    case core::SaveFormat::Tab: return '\t';
    default: return ' ';
    }
}

// ---- header ----

ListingHeader ListingHeader::current(const core::BatchOptions& options, std::string inputPath)
{
    ListingHeader h;
    h.format = options.saveFormat;
    h.inverse = options.inverse;
    h.inBlFormat = core::inBlFormat;
    h.outBlFormat = core::outBlFormat;
    h.zoneNo = core::zoneNo;
    h.parPath = core::parPath;
    h.parVersion = core::parVersion;
    h.inputPath = std::move(inputPath);
    const platform::ProgramInfo info = platform::current().programInfo();
    h.versionMajor = info.major;
    h.versionMinor = info.minor;
    h.versionRevision = info.revision;
    return h;
}

std::array<std::string, listingHeaderLineCount> ListingHeader::lines() const
{
    if (pair == SidePair::Crustal)
        return {bannerLine(wideLineBytes),
                programLine(versionMajor, versionMinor, versionRevision),
                parameterFileLine(parPath, parVersion),
                zoneLine(zoneNo),
                datumLine(true),
                sourceFileLine(inputPath),
                notationLine(NotationLabel::InputLong, inBlFormat),
                notationLine(NotationLabel::OutputLong, outBlFormat),
                noteLine(ListingNote::NotCorrected),
                noteLine(ListingNote::DroppedLines),
                std::string(),
                core::approvalNoticeLine(core::ApprovalKind::CrustalDeformation),
                bannerLine(wideLineBytes),
                std::string(),
                directionLine(SidePair::Crustal, inverse),
                std::string(),
                columnTitleLine(conversionTitles, format),
                ruleLine(wideLineBytes)};
    return {bannerLine(wideLineBytes),
            programLine(versionMajor, versionMinor, versionRevision),
            parameterFileLine(parPath, parVersion),
            zoneLine(zoneNo),
            sourceFileLine(inputPath),
            notationLine(NotationLabel::InputLong, inBlFormat),
            notationLine(NotationLabel::OutputLong, outBlFormat),
            noteLine(ListingNote::NotConverted),
            noteLine(ListingNote::ThreePar),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            core::approvalNoticeLine(core::ApprovalKind::DatumChange),
            bannerLine(wideLineBytes),
            std::string(),
            directionLine(SidePair::Datum, inverse),
            std::string(),
            columnTitleLine(conversionTitles, format),
            ruleLine(wideLineBytes)};
}

void ListingHeader::write(rt::TextFileWriter& out) const
{
    for (const std::string& line : lines()) out.writeLine(line);
}

// ---- rows ----

ConversionListing::ConversionListing(core::SaveFormat format, int16_t inBlFormat, int16_t outBlFormat,
                                     int16_t inXyDecimals, int16_t outXyDecimals)
    : delimiter_(listingDelimiter(format)),
      inBlFormat_(inBlFormat),
      outBlFormat_(outBlFormat),
      inXyMask_(core::xyPattern(inXyDecimals)),
      outXyMask_(core::xyPattern(outXyDecimals))
{
}

ConversionListing ConversionListing::current(core::SaveFormat format)
{
    return ConversionListing(format, core::inBlFormat, core::outBlFormat, core::inXyDecimals, core::outXyDecimals);
}

void ConversionListing::appendLatLon(std::string& out, double packed, int16_t angleFormat) const
{
    switch (angleFormat) {
    case core::DotDms: dotMask_.appendTo(out, packed / 10000); break;
    case core::DecimalDeg:
        // the degrees of |P|, with the sign of P in front
        if (packed < 0) out += '-';
        degreeMask_.appendTo(out, core::packedMagnitudeDegrees(packed));
        break;
    case core::DashedDms: {
        // "dd-mm-ss.sssss": the last ten characters of |P| with "0.00000" are the minutes and seconds,
        // the rest the degrees; a value below one degree is first filled with zeros to one digit of
        // degrees, so that it is never cut into a misplaced or doubled "-"
        if (packed < 0) out += '-';
        const size_t start = out.size();
        packedMask_.appendTo(out, std::fabs(packed));
        const size_t length = out.size() - start;
        if (length < 11) out.insert(start, 11 - length, '0');
        out.insert(out.size() - 8, 1, '-');
        out.insert(out.size() - 11, 1, '-');
        break;
    }
    default: packedMask_.appendTo(out, packed); break;
    }
}

void ConversionListing::appendComputedLatLon(std::string& out, double degrees, int16_t angleFormat) const
{
    if (angleFormat == core::DotDms || angleFormat == core::DecimalDeg) {
        // the value of the packed text: the notations that compute their text start from it
        double packed;
        if (const std::optional<double> value = core::latLonTextValue(degrees)) {
            packed = *value;
        } else {
            std::string& text = scratch_;
            text.clear();
            core::appendLatLonText(text, degrees);
            packed = packedTextValue(text);
        }
        appendLatLon(out, degrees < 0 ? -packed : packed, angleFormat);
        return;
    }
    if (degrees < 0) out += '-';
    const size_t start = out.size();
    core::appendLatLonText(out, degrees);
    if (angleFormat == core::DashedDms) {
        // the last ten characters are the minutes and the seconds; a text has at least one degree digit
        const size_t length = out.size() - start;
        if (length < 11) out.insert(start, 11 - length, '0');
        out.insert(out.size() - 8, 1, '-');
        out.insert(out.size() - 11, 1, '-');
    }
}

void ConversionListing::appendField(std::string& out, std::string_view text, size_t width) const
{
    appendAligned(out, text, width);
    out += delimiter_;
}

void ConversionListing::appendShortPairRow(std::string& out, std::string_view cp932Name, double inLat, double inLon,
                                           const std::array<double, 2>* computed, std::string_view note) const
{
    const std::span<const core::RowField> f = core::rowFields(core::RowLayout::ShortPair);
    appendName(out, cp932Name);
    size_t start = out.size();
    appendLatLon(out, inLat, inBlFormat_);
    alignSince(out, start, f[0].width);
    out += delimiter_;
    start = out.size();
    appendLatLon(out, inLon, inBlFormat_);
    alignSince(out, start, f[1].width);
    out += delimiter_;
    for (size_t i = 0; i < 2; ++i) {
        start = out.size();
        if (computed)
            appendComputedLatLon(out, (*computed)[i], outBlFormat_);
        else
            out += core::failedText;
        alignSince(out, start, f[2 + i].width);
        out += delimiter_;
    }
    out += note;
}

void ConversionListing::appendPlaneAngles(std::string& out, double B, double L, double gamma, double m,
                                          int16_t angleFormat) const
{
    std::string& field = field_;
    for (const double degrees : {std::fabs(B), std::fabs(L)}) {
        field.clear();
        appendComputedLatLon(field, degrees, angleFormat);
        appendField(out, field, planeAngleWidths[0]);
    }
    field.clear();
    appendComputedBearing(field, -(gamma * core::radToDeg), angleFormat);
    appendField(out, field, planeAngleWidths[2]);
    field.clear();
    core::appendScaleText(field, m);
    appendField(out, field, planeAngleWidths[3]);
}

void ConversionListing::appendFailedPlaneAngles(std::string& out) const
{
    for (const size_t width : planeAngleWidths) appendField(out, core::failedText, width);
}

void ConversionListing::appendComputedBearing(std::string& out, double degrees, int16_t angleFormat) const
{
    if (angleFormat == core::DotDms || angleFormat == core::DecimalDeg) {
        // the notations that compute their text start from the value of the packed text (its sign:
        // "-" for a negative bearing, else "+")
        double value;
        if (const std::optional<double> known = core::bearingTextValue(degrees)) {
            value = *known;
        } else {
            scratch_.clear();
            core::appendBearingText(scratch_, degrees);
            value = packedTextValue(scratch_);
        }
        if (angleFormat == core::DotDms) {
            // the text's sign, then the magnitude / 10000 with "0.0000000"
            out += degrees < 0 ? '-' : '+';
            bearingDotMask_.appendTo(out, std::fabs(value) / 10000);
        } else {
            // "-" for a negative value, else "+"; the degrees with "0.000000000"
            out += value < 0 ? '-' : '+';
            bearingDegreeMask_.appendTo(out, core::packedMagnitudeDegrees(value));
        }
        return;
    }
    // the packed text, turned into the notation where it stands
    const size_t start = out.size();
    core::appendBearingText(out, degrees);
    if (angleFormat == core::DashedDms) {
        // the degrees, "-", the two minute digits, "-", the seconds (a bearing text has at least 10)
        const size_t length = out.size() - start;
        out.insert(start + length - 6, 1, '-');
        out.insert(start + length - 8, 1, '-');
    }
}

void ConversionListing::appendName(std::string& out, std::string_view cp932Name) const
{
    if (delimiter_ == ',' && cp932Name.find(',') != std::string_view::npos)
        rt::appendCp932PaddedToWidth(out, core::commaSafeName(cp932Name), core::rowNameBytes);
    else
        rt::appendCp932PaddedToWidth(out, cp932Name, core::rowNameBytes);
    out += delimiter_;
}

void ConversionListing::appendSide(std::string& out, int side, const ListingSide& values, int16_t angleFormat,
                                   const rt::NumberMask& xyMask) const
{
    const std::span<const core::RowField> f = sideFields(side);
    size_t start = out.size();
    appendLatLon(out, values.lat, angleFormat);
    alignSince(out, start, f[0].width);
    out += delimiter_;
    start = out.size();
    appendLatLon(out, values.lon, angleFormat);
    alignSince(out, start, f[1].width);
    out += delimiter_;
    if (!values.projected) {
        // no plane coordinates: "-9999." in X, Y, bearing and scale
        for (size_t i = 2; i < f.size(); ++i) {
            start = out.size();
            out += core::failedText;
            alignSince(out, start, f[i].width);
            out += delimiter_;
        }
        return;
    }
    start = out.size();
    xyMask.appendTo(out, values.x);
    alignSince(out, start, f[2].width);
    out += delimiter_;
    start = out.size();
    xyMask.appendTo(out, values.y);
    alignSince(out, start, f[3].width);
    out += delimiter_;
    start = out.size();
    if (angleFormat == core::PackedDms)
        out += values.bearing;  // the packed text is the bearing as written
    else
        out += core::bearingInFormat(std::string(values.bearing), angleFormat);
    alignSince(out, start, f[4].width);
    out += delimiter_;
    start = out.size();
    out += values.scale;
    alignSince(out, start, f[5].width);
    out += delimiter_;
}

void ConversionListing::appendRow(std::string& out, std::string_view cp932Name, const ListingSide& input,
                                  const ListingSide& output, std::string_view note) const
{
    appendName(out, cp932Name);
    appendSide(out, 1, input, inBlFormat_, inXyMask_);
    appendSide(out, 2, output, outBlFormat_, outXyMask_);
    out += note;
}

void ConversionListing::appendFailedRow(std::string& out, std::string_view cp932Name, const ListingSide& input) const
{
    appendName(out, cp932Name);
    appendSide(out, 1, input, inBlFormat_, inXyMask_);
    // "-9999." right-aligned in each value of side 2, the scale field too ("    -9999.")
    for (const core::RowField& f : sideFields(2)) {
        const size_t start = out.size();
        out += core::failedText;
        alignSince(out, start, f.width);
        out += delimiter_;
    }
}

void ConversionListing::writeRow(rt::TextFileWriter& file, std::string_view cp932Name, const ListingSide& input,
                                 const ListingSide& output, std::string_view note)
{
    line_.clear();
    appendRow(line_, cp932Name, input, output, note);
    line_ += "\r\n";
    file.writeRaw(line_);
}

void ConversionListing::writeFailedRow(rt::TextFileWriter& file, std::string_view cp932Name, const ListingSide& input)
{
    line_.clear();
    appendFailedRow(line_, cp932Name, input);
    line_ += "\r\n";
    file.writeRaw(line_);
}

}  // namespace batch
