/*
 * Builds what the Hokkaido tool writes of its list: the header lines for a target and a use, the
 * comma listing, and the SIMA file. hokkaidoReportHeader puts together target-specific opening
 * lines from the info's caption, false origin, unit, zone and parameter labels, then adds a
 * closing banner, title, column titles and rule, each as wide as headerWidth gives.
 * writeHokkaidoListing writes the Save header and then the rows unchanged. writeHokkaidoSima reads
 * each row's name and final X, Y back by field position through rowName and rowField, so it relies
 * on the fixed row layout that the conversions produce.
 */
#include "tools/hokkaido/hokkaido_report.h"

#include "batch/listing.h"
#include "core/approval_notice.h"
#include "core/current_point.h"
#include "core/shared_state.h"
#include "platform/version.h"
#include "runtime/textfile.h"
#include "tools/tool_save.h"

namespace tools::hokkaido {

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The title line: blanks before each name (and after the last).
std::string titleLine(std::initializer_list<std::pair<int, const char*>> parts, int trailing = 0)
{
    std::string s;
    for (const auto& [gap, name] : parts) s += blanks(gap) + name;
    return s + blanks(trailing);
}

// Width of the two banner lines and the rule. TokyoDatum and OldHokkaido fall to the default of
// 98.
size_t headerWidth(HokkaidoTarget target)
{
    switch (target) {
    case HokkaidoTarget::Jgd2000: return 126;
    case HokkaidoTarget::CrustalCorrected: return 166;
    default: return 98;
    }
}

// In 間 the old caption gains "(間)", and the gaps around it shrink by one (lead 28 rather than 29)
// and by three (23 rather than 26), four blanks in all.
std::string title(HokkaidoTarget target, bool ken, HeaderUse use)
{
    const char* old = ken ? "道庁座標(間)" : "道庁座標";
    const int lead = ken ? 28 : 29;
    // Save and Print titles differ only in some gaps. Jgd2000 uses 25 and 24 blanks in Save but 26
    // and 23 in Print. OldHokkaido uses gaps of 28 and 21 plus 24 or 25 trailing blanks in Save,
    // against 29 and 22 with no trailing blanks in Print.
    if (use == HeaderUse::Save) {
        switch (target) {
        case HokkaidoTarget::TokyoDatum: return titleLine({{lead, old}, {ken ? 23 : 26, "日本測地系"}});
        case HokkaidoTarget::Jgd2000:
            return titleLine({{lead, old}, {ken ? 22 : 25, "日本測地系"}, {24, "世界測地系"}});
        case HokkaidoTarget::CrustalCorrected:
            return titleLine({{lead, old},
                              {ken ? 22 : 25, "日本測地系"},
                              {18, "世界測地系(地殻変動前)"},
                              {19, "世界測地系(地殻変動後)"}});
        case HokkaidoTarget::OldHokkaido:
            return titleLine({{28, "日本測地系(m)"}, {21, ken ? "道庁座標(間)" : "道庁座標(m)"}}, ken ? 24 : 25);
        }
    }
    switch (target) {
    case HokkaidoTarget::TokyoDatum: return titleLine({{lead, old}, {ken ? 23 : 26, "日本測地系"}});
    case HokkaidoTarget::Jgd2000: return titleLine({{lead, old}, {ken ? 23 : 26, "日本測地系"}, {23, "世界測地系"}});
    case HokkaidoTarget::CrustalCorrected:
        return titleLine({{lead, old},
                          {ken ? 23 : 26, "日本測地系"},
                          {18, "世界測地系(地殻変動前)"},
                          {18, "世界測地系(地殻変動後)"}});
    case HokkaidoTarget::OldHokkaido:
        return titleLine({{29, "日本測地系(m)"}, {22, ken ? "道庁座標(間)" : "道庁座標(m)"}});
    }
    // Reached only for a target value outside the four enumerators, and then the title is empty.
    return {};
}

// TokyoDatum and OldHokkaido share the five columns. Jgd2000 adds an X, Y pair and 結果 for the
// conversion note, and CrustalCorrected adds the corrected pair and a second 結果.
const char* columnTitles(HokkaidoTarget target)
{
    switch (target) {
    case HokkaidoTarget::Jgd2000:
        return "      点名      ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,"
               "     Ｙ座標     , 結果";
    case HokkaidoTarget::CrustalCorrected:
        return "      点名      ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,"
               "     Ｙ座標     , 結果 ,     Ｘ座標     ,     Ｙ座標     , 結果";
    default: return "      点名      ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,     Ｙ座標";
    }
}

const char* directionLine(HokkaidoTarget target)
{
    switch (target) {
    case HokkaidoTarget::TokyoDatum: return " 道庁座標→日本測地系";
    case HokkaidoTarget::Jgd2000: return " 道庁座標→日本測地系→世界測地系(地殻変動前)";
    case HokkaidoTarget::CrustalCorrected: return " 道庁座標→日本測地系→世界測地系(地殻変動前)→世界測地系(地殻変動後)";
    case HokkaidoTarget::OldHokkaido: return " 日本測地系→道庁座標";
    }
    return "";
}

// Only unit 1 is marked; 0 or any other value gives an empty text.
const char* kenMark(int16_t unit) { return unit == 1 ? " (間)" : ""; }

}  // namespace

// Line counts: OldHokkaido has 4 opening lines, TokyoDatum 5, Jgd2000 10 and CrustalCorrected 11,
// each followed by the same 4 closing lines.
std::vector<std::string> hokkaidoReportHeader(const HokkaidoReportInfo& info, HeaderUse use)
{
    const HokkaidoTarget t = info.target;
    const size_t width = headerWidth(t);
    const std::string banner = batch::bannerLine(width);
    const std::string version =
        batch::programLine(platform::kVersionMajor, platform::kVersionMinor, platform::kVersionRevision);
    // xo and yo are the boxes as typed, so the header repeats their text exactly rather than a
    // formatted number.
    const std::string oldSystem = " 旧座標系：" + info.oldSystemCaption + " 原点座標：X=" + info.xo + " Y=" + info.yo +
                                  kenMark(info.unit);
    const std::string zone = batch::zoneLine(info.zone);
    // The closing four lines are shared by every target, so targets other than OldHokkaido show
    // the banner both first and here.
    const std::string tail[] = {banner, title(t, info.unit == 1, use), columnTitles(t), batch::ruleLine(width)};

    std::vector<std::string> lines;
    // OldHokkaido opens with the version instead of the banner, puts the zone before the old
    // system, and has no parameter, note or approval lines.
    if (t == HokkaidoTarget::OldHokkaido) {
        lines = {version, zone, oldSystem, directionLine(t)};
    } else {
        lines = {banner, version, oldSystem, zone};
        if (t == HokkaidoTarget::Jgd2000)
            lines.push_back(" 変換パラメータファイル:" + info.par1Label + " (" + info.par1Version + ")");
        if (t == HokkaidoTarget::CrustalCorrected) {
            lines.push_back(" 測地系変換パラメータファイル:" + info.par1Label + " (" + info.par1Version + ")");
            lines.push_back(" 地殻変動補正パラメータファイル:" + info.par2Label + " (" + info.par2Version + ")");
        }
        lines.push_back(directionLine(t));
        if (t != HokkaidoTarget::TokyoDatum) {
            lines.push_back(" 計算値に「-9999.」がある行は，変換されなかった行です。");
            lines.push_back(" 結果欄の [3par] は、「東京大正」測地原点における3パラメータで変換したものです。");
            // The approval line is the status text followed by one kind line for the datum change,
            // and a second kind line for crustal deformation only on CrustalCorrected. It is
            // pushed after the document line even though it is built first.
            std::string approvals = std::string(core::approvalStatusLine) +
                                    core::approvalKindLine(core::ApprovalKind::DatumChange);
            if (t == HokkaidoTarget::CrustalCorrected)
                approvals += core::approvalKindLine(core::ApprovalKind::CrustalDeformation);
            lines.push_back(core::approvalDocumentLine);
            lines.push_back(approvals);
        }
    }
    lines.insert(lines.end(), std::begin(tail), std::end(tail));
    return lines;
}

int hokkaidoRowsPerPage(HokkaidoTarget target) { return target == HokkaidoTarget::CrustalCorrected ? 50 : 80; }

void writeHokkaidoListing(rt::ReplacingFileWriter& out, const HokkaidoReportInfo& info,
                          const std::vector<std::string>& rows)
{
    for (const std::string& line : hokkaidoReportHeader(info, HeaderUse::Save)) out.writeLine(line);
    for (const std::string& row : rows) out.writeLine(row);
}

// Record order: title, coordinate system, data title (omitted for OldHokkaido), A00, one A01 per
// row with the held records placed among them, A99, then the carried text.
void writeHokkaidoSima(rt::ReplacingFileWriter& out, const HokkaidoReportInfo& info,
                       const std::vector<std::string>& rows, const std::vector<std::string>& numbers,
                       const std::string& carried, const HeldPointRecords& held)
{
    const HokkaidoTarget t = info.target;
    out.writeLine(std::string("Z00,/") + core::appTitle + " DATA/,");
    if (t == HokkaidoTarget::OldHokkaido)
        out.writeLine("G00,03," + info.oldSystemCaption + kenMark(info.unit));
    else
        out.writeLine("G00,03,平面直角座標系：" + std::to_string(info.zone) + "系");
    switch (t) {
    case HokkaidoTarget::TokyoDatum: out.writeLine("Z00,/日本測地系座標データ/,"); break;
    case HokkaidoTarget::Jgd2000: out.writeLine("Z00,/世界測地系座標データ/,"); break;
    case HokkaidoTarget::CrustalCorrected: out.writeLine("Z00,/世界測地系(地殻変動後)座標データ/,"); break;
    case HokkaidoTarget::OldHokkaido: break;
    }
    out.writeLine("A00,");

    // The field holding the target's final X, with Y in the next field: 4 (the first output) for
    // TokyoDatum and OldHokkaido, 6 for the JGD2000 pair, and 9 for the corrected pair.
    const int xField = t == HokkaidoTarget::Jgd2000 ? 6 : t == HokkaidoTarget::CrustalCorrected ? 9 : 4;
    // Strips half-width blanks at both ends, so left- and right-aligned fields give the same text.
    // An all-blank field gives an empty text.
    auto trimmed = [](std::string_view s) {
        const size_t b = s.find_first_not_of(' ');
        if (b == std::string_view::npos) return std::string();
        return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
    };
    writeSimaPointRecords(out, rows.size(), [&](size_t i) {
        const std::string& row = rows[i];
        // A row beyond numbers, or with an empty entry, is numbered by its ordinal from 1; the
        // third such row gets "3".
        std::string number = i < numbers.size() ? numbers[i] : std::string();
        if (number.empty()) number = std::to_string(i + 1);
        // rowField returns an empty view when a row does not reach the field, so a shorter row
        // gives empty X and Y.
        std::string x = trimmed(rowField(row, xField)), y = trimmed(rowField(row, xField + 1));
        // The coordinates are cleared only when both are the failed text, and then the record
        // carries empty X and Y.
        if (x == core::failedText && y == core::failedText) x.clear(), y.clear();
        return "A01," + number + "," + rowName(row) + "," + x + "," + y + ",,";
    }, held);
    out.writeLine("A99,");
    // carried already starts each record with its own line end, so it is written raw; the empty
    // writeLine that follows ends the last record.
    out.write(carried);
    out.writeLine("");
}

}  // namespace tools::hokkaido
