/*
 * Turns the point list's text rows into a saved listing or a hand-over list. PointListHeader
 * gathers the run settings and builds the header lines. cutRow splits each row into a CP932 name,
 * value fields measured from the row's end, and the 3-parameter mark. PointListWriter fixes the
 * output format at construction, then write streams the head, every row and the end into the file
 * in chunks. The SIMA and APA formats keep only the name and the plane X and Y. A layout without
 * plane fields falls back to the space-separated format.
 */
#include "output/point_list_report.h"

#include "batch/apa.h"
#include "batch/sima.h"
#include "core/approval_notice.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "platform/platform.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace output {

namespace {

using batch::ColumnTitle;
using core::CoordinateRoute;
using core::RowLayout;

// Ends a pair row whose point was moved by the 3-parameter shift. It is cut off before the value
// fields are measured from the row's end, and written back after them.
constexpr std::string_view threeParMark = "3par";
constexpr std::string_view crlf = "\r\n";

// Banner and rule widths in characters.
constexpr size_t fullPairWidth = 200;
constexpr size_t shortPairWidth = 90;
constexpr size_t shortPairHandOverRule = 92;
constexpr size_t fullSingleWidth = 112;
// The FullSingle hand-over uses this narrower banner and rule.
constexpr size_t fullSingleHandOverWidth = 110;

// Blanks before and between the side titles of the ShortPair header.
constexpr int datumSideLead = 24, datumSideGap = 15;
// Each pair of numbers is passed as the lead and the gap to batch::sideTitleLine for its kind of
// conversion.
constexpr int crustalSideLead = 26, crustalSideGap = 19;

// Wide titles, X and Y first: the save's (also the printed wide titles) ...
constexpr ColumnTitle fullPairXySave[] = {
    {"点名", 6, 6, 16},      {"Ｘ座標", 13, 5, 16},   {"Ｙ座標", 11, 5, 16},  {"緯度", 12, 7, 16},    {"経度", 13, 7, 16},
    {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}, {"Ｘ座標", 8, 5, 16},   {"Ｙ座標", 11, 5, 16},  {"緯度", 12, 7, 16},
    {"経度", 12, 6, 16},     {"真北方向角", 8, 1, 12}, {"縮尺係数", 3, 1, 10}};
// ... and the hand-over's, whose first seven are also the FullSingle titles with X and Y first.
constexpr ColumnTitle fullPairXyHandOver[] = {
    {"点名", 6, 6, 16},      {"Ｘ座標", 12, 5, 16},   {"Ｙ座標", 11, 5, 16},  {"緯度", 13, 7, 16},    {"経度", 13, 7, 16},
    {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}, {"Ｘ座標", 7, 5, 16},   {"Ｙ座標", 11, 5, 16},  {"緯度", 13, 7, 16},
    {"経度", 12, 6, 16},     {"真北方向角", 8, 1, 12}, {"縮尺係数", 3, 1, 10}};
// Wide titles, latitude first: the save's; the hand-over's are the listing's titles, whose first seven
// are also the save's FullSingle titles with latitude first.
constexpr ColumnTitle fullPairBlSave[] = {
    {"点名", 6, 6, 16},      {"緯度", 13, 6, 16},     {"経度", 13, 6, 16},    {"Ｘ座標", 12, 5, 16},  {"Ｙ座標", 12, 5, 16},
    {"真北方向角", 6, 1, 12}, {"縮尺係数", 3, 1, 10}, {"緯度", 8, 6, 16},     {"経度", 13, 6, 16},    {"Ｘ座標", 12, 5, 16},
    {"Ｙ座標", 11, 5, 16},   {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}};
// The ShortPair titles are the same for the save and the hand-over.
constexpr ColumnTitle shortPairXy[] = {
    {"点名", 5, 5, 16}, {"Ｘ座標", 13, 5, 16}, {"Ｙ座標", 11, 5, 16}, {"Ｘ座標", 11, 5, 16}, {"Ｙ座標", 11, 5, 16}};
constexpr ColumnTitle shortPairBl[] = {
    {"点名", 6, 6, 16}, {"緯度", 13, 6, 16}, {"経度", 13, 6, 16}, {"緯度", 13, 6, 16}, {"経度", 13, 6, 16}};
// FullSingle, latitude first, in the hand-over.
constexpr ColumnTitle fullSingleBlHandOver[] = {
    {"点名", 6, 6, 16},     {"緯度", 13, 6, 16},     {"経度", 13, 6, 16},     {"Ｘ座標", 11, 4, 16},
    {"Ｙ座標", 12, 5, 16}, {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}};

// A FullSingle list shows the first seven titles of a wide list, for its only side.
constexpr size_t fullSingleTitleCount = 7;

// Routes that start from latitude and longitude list them before X and Y.
bool latitudeFirst(CoordinateRoute route)
{
    return route == CoordinateRoute::BlToBlAndXy || route == CoordinateRoute::BlToBl;
}

batch::SidePair sidePairOf(core::ConversionKind kind)
{
    return kind == core::ConversionKind::CrustalCorrection ? batch::SidePair::Crustal : batch::SidePair::Datum;
}

core::ApprovalKind approvalOf(core::ConversionKind kind)
{
    return kind == core::ConversionKind::CrustalCorrection ? core::ApprovalKind::CrustalDeformation
                                                           : core::ApprovalKind::DatumChange;
}

// Where the row's X and Y stand among its fields (from 0), by route and side; -1 for the route BlToBl.
int planeFieldIndex(RowLayout layout, CoordinateRoute route, core::SaveSide side)
{
    // In FullPair each side holds six value fields. With latitude first, these are latitude,
    // longitude, X, Y, the angle and the scale, so X is at 2 on the input side and at 8 on the
    // output side. With X first, X is at 0 and 6.
    const bool output = side == core::SaveSide::OutputSide;
    switch (layout) {
    case RowLayout::FullPair:
        if (route == CoordinateRoute::BlToBlAndXy) return output ? 8 : 2;
        return output ? 6 : 0;
    case RowLayout::ShortPair:
        // ShortPair on BlToBl has no plane fields at all, which makes the writer drop SIMA and
        // APA.
        if (route == CoordinateRoute::BlToBl) return -1;
        return output ? 2 : 0;
    // FullSingle has one side, so the side does not matter.
    case RowLayout::FullSingle: return route == CoordinateRoute::BlToBlAndXy ? 2 : 0;
    }
    return 0;
}

// The text as CP932 bytes: ASCII is both already.
void appendCp932(std::string& out, std::string_view utf8)
{
    if (rt::isAscii(utf8)) out.append(utf8);
    else out.append(rt::utf8ToCp932(utf8));
}

// A field for a SIMA or APA record: as cut, or with every blank removed. `utf8` texts are made CP932
// (a value is ASCII unless a short row reached into the name); the name is CP932 already.
void setField(std::string& field, std::string_view text, bool withoutBlanks, bool utf8 = true)
{
    field.clear();
    if (withoutBlanks) {
        for (char c : text)
            if (c != ' ') field.push_back(c);
    } else {
        field.assign(text);
    }
    if (utf8 && !rt::isAscii(field)) field = rt::utf8ToCp932(field);
}

// UTF-8 continuation bytes have the form 10xxxxxx; a character never starts at one.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// ---- header ----

PointListHeader PointListHeader::current(const core::BatchOptions& options)
{
    PointListHeader h;
    // The RunSettings base is filled first; the options below then fill the fields that describe
    // this run.
    static_cast<batch::RunSettings&>(h) = batch::RunSettings::current();
    h.kind = options.conversionKind;
    h.planeDatum = options.planeDatum;
    h.route = options.route;
    h.inverse = options.inverse;
    h.format = options.saveFormat;
    return h;
}

// A kind and route with no layout are listed as FullPair.
RowLayout PointListHeader::layout() const { return core::rowLayoutOf(kind, route).value_or(RowLayout::FullPair); }

std::span<const ColumnTitle> pointListColumnTitles(RowLayout layout, CoordinateRoute route, ReportForm form)
{
    const bool handOver = form == ReportForm::HandOver;
    const bool bl = latitudeFirst(route);
    switch (layout) {
    case RowLayout::FullPair:
        // The FullPair hand-over with latitude first uses the listing's own titles.
        if (bl) return handOver ? batch::conversionColumnTitles() : std::span<const ColumnTitle>(fullPairBlSave);
        return handOver ? fullPairXyHandOver : fullPairXySave;
    case RowLayout::ShortPair: return bl ? shortPairBl : shortPairXy;
    case RowLayout::FullSingle:
        // With X first, FullSingle uses the first seven hand-over titles in both forms.
        if (!bl) return std::span<const ColumnTitle>(fullPairXyHandOver).first(fullSingleTitleCount);
        if (handOver) return fullSingleBlHandOver;
        // The FullSingle save with latitude first borrows the listing's first seven titles.
        return batch::conversionColumnTitles().first(fullSingleTitleCount);
    }
    return fullPairXySave;
}

std::vector<std::string> PointListHeader::lines(ReportForm form) const
{
    using batch::NotationLabel;
    const bool handOver = form == ReportForm::HandOver;
    const bool crustal = kind == core::ConversionKind::CrustalCorrection;
    const std::string program = batch::programLine(versionMajor, versionMinor, versionRevision);
    const std::string titles = batch::columnTitleLine(pointListColumnTitles(layout(), route, form), format);
    std::vector<std::string> out;
    auto add = [&](std::string line) { out.push_back(std::move(line)); };
    auto addNotice = [&](core::ApprovalKind approval) {
        for (std::string& line : core::approvalNoticeLines(approval)) add(std::move(line));
    };

    // FullPair carries one approval line. ShortPair and FullSingle carry the full notice from
    // core::approvalNoticeLines.
    switch (layout()) {
    case RowLayout::FullPair:
        add(batch::bannerLine(fullPairWidth));
        add(program);
        add(batch::parameterFileLine(parPath, parVersion));
        add(batch::zoneLine(zoneNo));
        // Only crustal corrections print the datum line and leave out the 3-parameter note.
        if (crustal) add(batch::datumLine(true));
        add(batch::notationLine(NotationLabel::InputShort, inBlFormat));
        add(batch::notationLine(NotationLabel::OutputShort, outBlFormat));
        add(batch::noteLine(batch::ListingNote::NotConverted));
        if (!crustal) add(batch::noteLine(batch::ListingNote::ThreePar));
        add("");
        add(core::approvalNoticeLine(approvalOf(kind)));
        add(batch::bannerLine(fullPairWidth));
        add("");
        add(batch::directionLine(sidePairOf(kind), inverse));
        add("");
        add(titles);
        add(batch::ruleLine(fullPairWidth));
        break;
    case RowLayout::ShortPair:
        add(batch::bannerLine(shortPairWidth));
        add(program);
        add(batch::parameterFileLine(parPath, parVersion));
        if (crustal) add(batch::datumLine(true));
        // ShortPair on BlToBl shows the input and output notations instead of the zone.
        if (route == CoordinateRoute::BlToBl) {
            add(batch::notationLine(NotationLabel::InputShort, inBlFormat));
            add(batch::notationLine(NotationLabel::OutputShort, outBlFormat));
        } else {
            add(batch::zoneLine(zoneNo));
        }
        add(batch::noteLine(batch::ListingNote::NotConverted));
        if (!crustal) add(batch::noteLine(batch::ListingNote::ThreePar));
        add("");
        addNotice(approvalOf(kind));
        add(batch::bannerLine(shortPairWidth));
        add("");
        add(crustal ? batch::sideTitleLine(batch::SidePair::Crustal, inverse, crustalSideLead, crustalSideGap)
                    : batch::sideTitleLine(batch::SidePair::Datum, inverse, datumSideLead, datumSideGap));
        add(titles);
        // The hand-over rule is wider than the banner; the save's rule matches the banner.
        add(batch::ruleLine(handOver ? shortPairHandOverRule : shortPairWidth));
        break;
    case RowLayout::FullSingle: {
        const size_t width = handOver ? fullSingleHandOverWidth : fullSingleWidth;
        add(batch::bannerLine(width));
        add(program);
        add(batch::zoneLine(zoneNo));
        // The FullSingle datum line follows the chosen plane datum.
        add(batch::datumLine(planeDatum == core::PlaneDatum::Jgd2000));
        add(batch::notationLine(NotationLabel::Plane, outBlFormat));
        add("");
        addNotice(core::ApprovalKind::DatumChange);
        add(batch::bannerLine(width));
        add("");
        add(titles);
        add(batch::ruleLine(width));
        break;
    }
    }
    return out;
}

// ---- rows ----

void cutRow(std::string_view row, RowLayout layout, bool pairKind, CutRow& cut)
{
    // the name: the first 16 CP932 bytes, as the list holds it
    cut.name.clear();
    const size_t nameBytes = static_cast<size_t>(core::rowNameBytes);
    const std::string_view head = row.substr(0, nameBytes);
    if (rt::isAscii(head)) {
        cut.name.assign(head);
        // An ASCII name is padded with blanks to the full rowNameBytes width.
        cut.name.resize(nameBytes, ' ');
    } else {
        // at most 16 characters reach 16 bytes
        size_t pos = 0;
        // pos stops after at most nameBytes code points, so only whole characters are converted to
        // CP932.
        for (size_t chars = 0; chars < nameBytes && pos < row.size(); ++chars) rt::nextCodePoint(row, pos);
        cut.name = rt::padCp932ToWidth(rt::utf8ToCp932(row.substr(0, pos)), nameBytes);
    }

    // Only pair layouts carry the mark; FullSingle rows are never checked for it.
    cut.threePar = pairKind && row.ends_with(threeParMark);
    if (cut.threePar) row.remove_suffix(threeParMark.size());

    // the value tail from the row's end; a short row gives what it has, never half a character
    const size_t tailLength = core::rowTailLength(layout);
    // If the row is shorter than the tail, the tail starts at 0. If the cut falls inside a
    // multibyte character, it moves forward past the continuation bytes. For example, with a tail
    // of 100 bytes and a 110-byte row whose bytes 10 and 11 continue a three-byte character, the
    // tail starts at 12.
    size_t start = row.size() > tailLength ? row.size() - tailLength : 0;
    while (start < row.size() && isContinuationByte(row[start])) ++start;
    const std::string_view tail = row.substr(start);

    cut.fields.clear();
    for (const core::RowField& f : core::rowFields(layout)) {
        // RowField::start counts from 1. The start is clipped to the tail and substr stops at its
        // end, so a short tail gives shorter or empty trailing fields and never throws.
        const size_t at = std::min(f.start - 1, tail.size());
        cut.fields.push_back(tail.substr(at, f.width));
    }
}

PointListWriter::PointListWriter(PointListHeader header, core::SaveSide side, ReportForm form)
    : header_(std::move(header)), side_(side), form_(form)
{
    layout_ = header_.layout();
    pairKind_ = layout_ != RowLayout::FullSingle;
    xField_ = planeFieldIndex(layout_, header_.route, side_);
    format_ = header_.format;
    // SIMA and APA need X and Y. Without plane fields (index -1), the writer switches to the space
    // format.
    if (xField_ < 0 && (format_ == core::SaveFormat::Sima || format_ == core::SaveFormat::Apa))
        format_ = core::SaveFormat::Space;
    // The header keeps the format actually used, so its title line matches the rows.
    header_.format = format_;
    delimiter_ = batch::listingDelimiter(format_);
}

void PointListWriter::appendHead(std::string& out) const
{
    switch (format_) {
    case core::SaveFormat::Sima:
        // The SIMA header names the zone from the header's zone number.
        batch::appendSimaHeader(out, {"平面直角座標系：" + std::to_string(header_.zoneNo) + "系", "座標データ"});
        break;
    case core::SaveFormat::Apa: batch::appendApaHeader(out); break;
    default:
        // Text formats write the full header lines, converted to CP932 with CR LF endings.
        for (const std::string& line : header_.lines(form_)) {
            appendCp932(out, line);
            out.append(crlf);
        }
        break;
    }
}

void PointListWriter::appendRow(std::string& out, std::string_view row, size_t index)
{
    // cut_ and the text buffers are members, reused for every row.
    cutRow(row, layout_, pairKind_, cut_);
    // x and y are called only in the SIMA and APA cases, where the constructor has ensured xField_
    // >= 0.
    const auto x = [&] { return cut_.fields[static_cast<size_t>(xField_)]; };
    const auto y = [&] { return cut_.fields[static_cast<size_t>(xField_) + 1]; };
    switch (format_) {
    case core::SaveFormat::Sima:
        setField(xText_, x(), false);
        setField(yText_, y(), false);
        // SIMA points are numbered from 1 in row order.
        batch::appendSimaPoint(out, {std::to_string(index + 1), cut_.name, xText_, yText_, {}});
        break;
    case core::SaveFormat::Apa:
        // every blank removed, also inside the name
        setField(name_, cut_.name, true, false);
        setField(xText_, x(), true);
        setField(yText_, y(), true);
        batch::appendApaPoint(out, {name_, xText_, yText_});
        break;
    default: {
        // With a comma delimiter the name goes through core::commaSafeName.
        if (delimiter_ == ',') out.append(core::commaSafeName(cut_.name));
        else out.append(cut_.name);
        for (std::string_view field : cut_.fields) {
            out.push_back(delimiter_);
            appendCp932(out, field);
        }
        // FullPair rows always end in a delimiter followed by the mark, if any. ShortPair rows do
        // the same except on BlToBl, which adds the mark only with a delimiter before it.
        // FullSingle rows end after their last field.
        switch (layout_) {
        case RowLayout::FullSingle: break;  // no final delimiter
        case RowLayout::ShortPair:
            if (header_.route == CoordinateRoute::BlToBl) {
                // no final delimiter, but a row moved by the 3-parameter shift keeps its mark
                if (cut_.threePar) out.push_back(delimiter_), out.append(threeParMark);
                break;
            }
            [[fallthrough]];
        case RowLayout::FullPair:
            out.push_back(delimiter_);
            if (cut_.threePar) out.append(threeParMark);
            break;
        }
        break;
    }
    }
    // SIMA and APA records come with their own line endings from the batch append functions.
    if (format_ != core::SaveFormat::Sima && format_ != core::SaveFormat::Apa) out.append(crlf);
}

void PointListWriter::appendEnd(std::string& out) const
{
    // Text formats have no closing lines.
    if (format_ == core::SaveFormat::Sima) batch::appendSimaEnd(out);
    else if (format_ == core::SaveFormat::Apa) batch::appendApaEnd(out);
}

void PointListWriter::write(rt::ReplacingFileWriter& file, std::span<const std::string> rows)
{
    // The buffer is flushed once it reaches 64 KiB. The extra 1024 bytes reserved let the row that
    // crosses the limit fit, usually without reallocating.
    constexpr size_t chunk = 1 << 16;
    std::string buffer;
    buffer.reserve(chunk + 1024);
    appendHead(buffer);
    for (size_t i = 0; i < rows.size(); ++i) {
        appendRow(buffer, rows[i], i);
        if (buffer.size() >= chunk) {
            file.writeRaw(buffer);
            buffer.clear();
        }
    }
    // The end and whatever is left are written in one final call, even when the buffer is empty.
    appendEnd(buffer);
    file.writeRaw(buffer);
}

}  // namespace output
