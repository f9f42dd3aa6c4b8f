/*
 * Builds what the chain tool writes out: the 14-line report header, the SIMA "A01," record of a
 * listing row, and the comma listing and SIMA files made from them. The direction decides the
 * order of the two parameter-file lines, the conversion line, the group titles and the SIMA data
 * title. A row's final coordinates are read from its fields 7 and 8. Whether the row failed is
 * judged from fields 7 and 8 going forward, and from fields 4 and 5 going inverse.
 */
#include "tools/chain/chain_report.h"

#include "batch/listing.h"
#include "core/approval_notice.h"
#include "platform/version.h"
#include "runtime/textfile.h"
#include "tools/tool_save.h"

namespace tools::chain {

namespace {

// The width of the banner and rule lines.
constexpr size_t headerWidth = 132;

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Strips only spaces; an empty or all-space view gives an empty view.
std::string_view trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string parLine(const char* lead, const std::string& label, const std::string& version)
{
    return std::string(lead) + label + " (" + version + ")";
}

// Going forward, the spacing is the same for save and print. Going inverse, print puts 22 and 12
// blanks where save puts 23 and 11.
std::string groupTitles(ChainDirection dir, ChainHeaderUse use)
{
    if (dir == ChainDirection::Forward)
        return blanks(28) + "日本測地系" + blanks(18) + "世界測地系(地殻変動前)" + blanks(19) + "世界測地系(地殻変動後)";
    const bool print = use == ChainHeaderUse::Print;
    return blanks(print ? 22 : 23) + "世界測地系(地殻変動後)" + blanks(print ? 12 : 11) + "世界測地系(地殻変動前)" +
           blanks(25) + "日本測地系";
}

}  // namespace

// The parameter file of the direction's first step comes first: datum then crustal going forward,
// crustal then datum going inverse. The list holds 14 lines, matching chainHeaderLines.
std::vector<std::string> chainReportHeader(const ChainReportInfo& info, ChainHeaderUse use)
{
    const bool fwd = info.dir == ChainDirection::Forward;
    const std::string datum = parLine(" 測地系変換パラメータファイル:", info.datumLabel, info.datumVersion);
    const std::string crustal = parLine(" 地殻変動補正パラメータファイル:", info.crustalLabel, info.crustalVersion);
    return {
        batch::bannerLine(headerWidth),
        batch::programLine(platform::kVersionMajor, platform::kVersionMinor, platform::kVersionRevision),
        batch::zoneLine(info.zone),
        fwd ? datum : crustal,
        fwd ? crustal : datum,
        fwd ? " 日本測地系→世界測地系(地殻変動前)→世界測地系(地殻変動後)"
            : " 世界測地系(地殻変動後)→世界測地系(地殻変動前)→日本測地系",
        " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 結果欄の [3par] は、「東京大正」測地原点における3パラメータで変換したものです。",
        core::approvalDocumentLine,
        std::string(core::approvalStatusLine) + core::approvalKindLine(core::ApprovalKind::DatumChange) +
            core::approvalKindLine(core::ApprovalKind::CrustalDeformation),
        batch::bannerLine(headerWidth),
        groupTitles(info.dir, use),
        "      点名      ,     Ｘ座標     ,     Ｙ座標     ,     Ｘ座標     ,     Ｙ座標     , 結果 ,     Ｘ座標     ,"
        "     Ｙ座標     , 結果 ",
        batch::ruleLine(headerWidth),
    };
}

// The name is the row's text before its first comma, trimmed. A row that converted gives
// "A01,3,P1,x,y,,", and one that failed gives "A01,3,P1,,,,". A row without fields 7 and 8 is not
// judged failed, but its trimmed X and Y are empty, so it gets the same empty X and Y.
std::string chainSimaPoint(ChainDirection dir, std::string_view row, std::string_view number)
{
    const std::string_view name = trimmed(row.substr(0, row.find(',')));
    const std::string_view x = chainRowField(row, 7), y = chainRowField(row, 8);
    const bool failed = dir == ChainDirection::Forward
                            ? isFailedField(x) && isFailedField(y)
                            : isFailedField(chainRowField(row, 4)) && isFailedField(chainRowField(row, 5));
    std::string rec = "A01,";
    rec += number;
    rec += ',';
    rec += name;
    rec += ',';
    if (!failed) {
        rec += trimmed(x);
        rec += ',';
        rec += trimmed(y);
    } else {
        rec += ',';
    }
    rec += ",,";
    return rec;
}

void writeChainListing(rt::ReplacingFileWriter& out, const ChainReportInfo& info, const std::vector<std::string>& rows)
{
    // The listing always takes the Save form of the header.
    for (const std::string& line : chainReportHeader(info, ChainHeaderUse::Save)) out.writeLine(line);
    for (const std::string& row : rows) out.writeLine(row);
}

void writeChainSima(rt::ReplacingFileWriter& out, const ChainReportInfo& info, const std::vector<std::string>& rows,
                    const std::vector<std::string>& numbers, const std::string& carried,
                    const HeldPointRecords& held)
{
    out.writeLine("Z00,/Tolv TOOL 4 DATA/,");
    out.writeLine("G00,03,平面直角座標系：" + std::to_string(info.zone) + "系");
    out.writeLine(info.dir == ChainDirection::Forward ? "Z00,/世界測地系座標データ/," : "Z00,/日本測地系座標データ/,");
    out.writeLine("A00,");
    // A row with no number of its own gets an empty number field.
    writeSimaPointRecords(out, rows.size(), [&](size_t i) {
        return chainSimaPoint(info.dir, rows[i], i < numbers.size() ? numbers[i] : std::string_view{});
    }, held);
    out.writeLine("A99,");
    // The carried records come after "A99,", already ending in their own line ends.
    out.writeLine(carried);
}

}  // namespace tools::chain
