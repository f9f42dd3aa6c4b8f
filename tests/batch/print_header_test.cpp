// The headers of the printed point list: seven variants by kind, layout and route, line by line as
// the print specifies them, and the rows per page of each layout.
#include "output/print_header.h"

#include "core/approval_notice.h"
#include "runtime/sjis.h"

#include <gtest/gtest.h>

namespace {

using core::ConversionKind;
using core::CoordinateRoute;
using output::PrintLayout;

// Repeats piece n times, giving an empty string for n ≤ 0; times("_/", 100) is a rule 200 columns
// wide.
std::string times(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Header lines are compared byte for byte, leading blank included. The version 4.7.0 comes from
// the version fields set in the loop, and the parameter line shows only the file name of parPath
// with parVersion.
const std::string program = " 変換プログラム：Tolv TOOL 4 Ver.4.7.0";
const std::string parFile = " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)";
const std::string zone13 = " 平面直角座標系： 13 系";
const std::string notConverted = " 計算値に「-9999.」がある行は，変換されなかった行です。";
const std::string notCorrected = " 計算値に「-9999.」がある行は，補正されなかった行です。";
const std::string threePar = " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。";
const std::string jgd = " 測地系：世界測地系";
const std::string tokyo = " 測地系：日本測地系";
// Landscape headings carry the column set twice, once for each side, while the plane layout
// carries it once.
const std::string wideXy =
    "      点名             Ｘ座標           Ｙ座標            緯度             経度       真北方向角   縮尺係数        "
    "Ｘ座標           Ｙ座標            緯度            経度        真北方向角   縮尺係数";
const std::string wideBl =
    "      点名             緯度             経度            Ｘ座標            Ｙ座標      真北方向角   縮尺係数        "
    "緯度             経度            Ｘ座標           Ｙ座標       真北方向角   縮尺係数";
const std::string planeXy = "      点名             Ｘ座標           Ｙ座標            緯度             経度       真北方向角   縮尺係数";
const std::string planeBl = "      点名             緯度             経度            Ｘ座標            Ｙ座標      真北方向角   縮尺係数";
const std::string narrowXy = "     点名              Ｘ座標           Ｙ座標           Ｘ座標           Ｙ座標";
const std::string narrowBl = "      点名             緯度             経度             緯度             経度";

// Copies the notice lines into a vector so that join can splice them in; portrait and plane
// headers use these lines, while landscape uses the single approvalNoticeLine.
std::vector<std::string> notice3(core::ApprovalKind kind)
{
    const auto lines = core::approvalNoticeLines(kind);
    return {lines.begin(), lines.end()};
}

// Only these fields vary between cases; every other input is fixed in the loop.
struct Case {
    const char* what;
    ConversionKind kind;
    core::PlaneDatum planeDatum;
    CoordinateRoute route;
    bool inverse;
    std::vector<std::string> lines;
};

// Concatenates the parts in the order given.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(PrintHeaderTest, SevenVariants)
{
    using core::ApprovalKind;
    // In Shift_JIS each full-width character takes two bytes, so the datum banner is 21 + 11 + 78
    // + 12 + 78 = 200 and the crustal banner is 21 + 7 + 82 + 8 + 82 = 200, matching the 200-wide
    // rules. An inverse run swaps the two labels.
    const std::string datumBanner = blanks(21) + "日本測地系 " + times(">", 78) + " 世界測地系 " + times(">", 78);
    const std::string datumBannerInv = blanks(21) + "世界測地系 " + times(">", 78) + " 日本測地系 " + times(">", 78);
    const std::string crustalBanner = blanks(21) + "変動前 " + times(">", 82) + " 変動後 " + times(">", 82);
    const Case cases[] = {
        {"datum landscape XY", ConversionKind::DatumChange, core::PlaneDatum::Jgd2000, CoordinateRoute::XyToXyAndBl, false,
         {times("_/", 100), program, parFile, zone13, " 入力値(緯度・経度・真北方向角)：dd.dddddddddddd",
          " 計算値(緯度・経度・真北方向角)：dd-mm-ss.sssss", notConverted, threePar, "",
          core::approvalNoticeLine(ApprovalKind::DatumChange), times("_/", 100), datumBanner, wideXy, times("-", 200)}},
        {"datum landscape BL inverse", ConversionKind::DatumChange, core::PlaneDatum::Jgd2000, CoordinateRoute::BlToBlAndXy, true,
         {times("_/", 100), program, parFile, zone13, " 入力値(緯度・経度・真北方向角)：dd.dddddddddddd",
          " 計算値(緯度・経度・真北方向角)：dd-mm-ss.sssss", notConverted, threePar, "",
          core::approvalNoticeLine(ApprovalKind::DatumChange), times("_/", 100), datumBannerInv, wideBl, times("-", 200)}},
        {"crustal landscape", ConversionKind::CrustalCorrection, core::PlaneDatum::Jgd2000, CoordinateRoute::XyToXyAndBl, false,
         {times("_/", 100), program, parFile, zone13, jgd, " 入力値(緯度・経度・真北方向角)：dd.dddddddddddd",
          " 計算値(緯度・経度・真北方向角)：dd-mm-ss.sssss", notCorrected, "",
          core::approvalNoticeLine(ApprovalKind::CrustalDeformation), times("_/", 100), crustalBanner, wideXy,
          times("-", 200)}},
        {"datum portrait XY", ConversionKind::DatumChange, core::PlaneDatum::Jgd2000, CoordinateRoute::XyToXy, false,
         join({{times("_/", 45), program, parFile, zone13, notConverted, threePar, ""}, notice3(ApprovalKind::DatumChange),
               {times("_/", 45), "                         日本測地系 (入力値)              世界測地系 (計算値)", narrowXy,
                times("-", 90)}})},
        {"datum portrait BL inverse", ConversionKind::DatumChange, core::PlaneDatum::Jgd2000, CoordinateRoute::BlToBl, true,
         join({{times("_/", 43), program, parFile, " 入力値：dd.dddddddddddd", " 計算値：dd-mm-ss.sssss", notConverted,
                threePar, ""},
               notice3(ApprovalKind::DatumChange),
               {times("_/", 43), "                        世界測地系 (入力値)               日本測地系 (計算値)", narrowBl,
                times("-", 86)}})},
        {"crustal portrait XY inverse", ConversionKind::CrustalCorrection, core::PlaneDatum::Jgd2000, CoordinateRoute::XyToXy, true,
         join({{times("_/", 45), program, parFile, zone13, jgd, notCorrected, ""}, notice3(ApprovalKind::CrustalDeformation),
               {times("_/", 45), "                           変動後 (入力値)                  変動前 (計算値)", narrowXy,
                times("-", 90)}})},
        {"crustal portrait BL", ConversionKind::CrustalCorrection, core::PlaneDatum::Jgd2000, CoordinateRoute::BlToBl, false,
         join({{times("_/", 43), program, parFile, jgd, " 入力値：dd.dddddddddddd", " 計算値：dd-mm-ss.sssss", notCorrected, ""},
               notice3(ApprovalKind::CrustalDeformation),
               {times("_/", 43), "                          変動前 (入力値)                   変動後 (計算値)", narrowBl,
                times("-", 86)}})},
        {"plane XY Tokyo", ConversionKind::PlaneGeographic, core::PlaneDatum::Tokyo, CoordinateRoute::XyToXyAndBl, false,
         join({{times("_/", 55), program, tokyo, zone13, " 緯度・経度ﾌｫｰﾏｯﾄ：dd-mm-ss.sssss", ""},
               notice3(ApprovalKind::DatumChange), {times("_/", 55), planeXy, times("-", 110)}})},
        {"plane BL JGD2000", ConversionKind::PlaneGeographic, core::PlaneDatum::Jgd2000, CoordinateRoute::BlToBlAndXy, false,
         join({{times("_/", 55), program, jgd, zone13, " 緯度・経度ﾌｫｰﾏｯﾄ：dd-mm-ss.sssss", ""},
               notice3(ApprovalKind::DatumChange), {times("_/", 55), planeBl, times("-", 110)}})},
    };
    // The counts are checked apart from c.lines, so an expected list of the wrong length also
    // fails; landscape rules are 200 wide, portrait 90 or 86, plane 110.
    const size_t counts[] = {14, 14, 14, 14, 15, 14, 15, 12, 12};
    size_t k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        output::PrintHeaderInput in;
        in.kind = c.kind;
        in.planeDatum = c.planeDatum;
        in.route = c.route;
        in.inverse = c.inverse;
        in.inBlFormat = 2;
        in.outBlFormat = 3;
        in.zoneNo = 13;
        in.parPath = "/data/TKY2JGD.par";
        in.parVersion = "Ver.2.1.1";
        in.versionMajor = 4;
        in.versionMinor = 7;
        in.versionRevision = 0;
        const std::vector<std::string> lines = output::printHeaderLines(in);
        EXPECT_EQ(lines.size(), counts[k++]);
        // The sizes are asserted equal before the element loop, so indexing stays in range; each
        // mismatch reports a 1-based line number.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << "line " << i + 1;
    }
    // the widths the rows line up with
    EXPECT_EQ(rt::sjisByteWidth(datumBanner), 200);
    EXPECT_EQ(rt::sjisByteWidth(crustalBanner), 200);
}

TEST(PrintHeaderTest, LayoutsAndRowsPerPage)
{
    // A plane-geographic kind gets the Plane layout; the other kinds are Landscape or Portrait
    // depending on the route, and each layout has its own left margin.
    EXPECT_EQ(output::printLayoutOf(ConversionKind::DatumChange, CoordinateRoute::XyToXyAndBl), PrintLayout::Landscape);
    EXPECT_EQ(output::printLayoutOf(ConversionKind::CrustalCorrection, CoordinateRoute::BlToBlAndXy), PrintLayout::Landscape);
    EXPECT_EQ(output::printLayoutOf(ConversionKind::DatumChange, CoordinateRoute::BlToBl), PrintLayout::Portrait);
    EXPECT_EQ(output::printLayoutOf(ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl), PrintLayout::Plane);
    EXPECT_EQ(output::baseLeft(PrintLayout::Landscape), 10);
    EXPECT_EQ(output::baseLeft(PrintLayout::Portrait), 25);
    EXPECT_EQ(output::baseLeft(PrintLayout::Plane), 20);

    // The row count is given as text; Landscape keeps it as is, while Portrait maps 53 to 79 and 1
    // to 1, and Plane maps 60 to 90.
    EXPECT_EQ(output::rowsPerPage(PrintLayout::Landscape, "53"), 53);
    EXPECT_EQ(output::rowsPerPage(PrintLayout::Portrait, "53"), 79);
    EXPECT_EQ(output::rowsPerPage(PrintLayout::Plane, "60"), 90);
    EXPECT_EQ(output::rowsPerPage(PrintLayout::Portrait, "1"), 1);
    // Zero, empty text, letters, a negative number, a fraction and trailing characters each yield
    // no row count.
    for (const char* bad : {"0", "", "abc", "-3", "2.5", "53x"})
        EXPECT_FALSE(output::rowsPerPage(PrintLayout::Landscape, bad)) << bad;
}

}  // namespace
