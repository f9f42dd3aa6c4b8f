// The point list as a saved file: the report header variants, the text rows, and SIMA and APA files read
// back by the readers of the point files.
#include "output/point_list_report.h"

#include "batch/apa.h"
#include "batch/sima.h"
#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using core::ConversionKind;
using core::CoordinateRoute;
using core::SaveFormat;
using core::SaveSide;
using output::PointListHeader;
using output::PointListWriter;
using output::ReportForm;

std::string blanks(size_t n) { return std::string(n, ' '); }
// Builds the rulers of the headers and the golden file, such as "_/" 100 times or ">" 78 times.
std::string repeat(std::string_view piece, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// A list row written out here by its rule: the ASCII-or-UTF-8 name padded to 16 CP932 bytes and a blank,
// each value right-aligned in its width and followed by a blank, then the note.
std::string listRow(const std::string& name, const std::vector<std::string>& values, const std::string& note = "")
{
    // The name is padded by its CP932 byte width, not its character count. For example, "基準点Ａ" is
    // 8 bytes, so it gets 8 blanks plus the separating blank. This matches the golden row "基準点Ａ"
    // followed by 9 spaces. Callers keep names within 16 bytes.
    std::string row = name + blanks(16 - static_cast<size_t>(rt::sjisByteWidth(name))) + " ";
    for (size_t i = 0; i < values.size(); ++i) {
        // Four-value rows (XyToXy, BlToBl) have every column 16 wide. Other rows repeat a
        // six-column group: X, Y, B and L are 16 wide, the fifth is 12 and the sixth is 10. So in
        // a twelve-value row, index 10 has k = 4.
        const size_t k = values.size() == 4 ? 0 : i % 6;
        const size_t width = k == 4 ? 12 : k == 5 ? 10 : 16;
        // For example, "-12345.678" has 10 characters and gets 6 blanks in width 16. "+00123.456"
        // gets 2 in width 12, and "0.99990123" gets none in width 10, as in values1 of the golden
        // file.
        row += blanks(width - values[i].size()) + values[i] + " ";
    }
    // The note goes after the last value's trailing blank, so a "3par" row ends "... 0.99990120
    // 3par".
    return row + note;
}

// Every header here uses zone 9 and version 4.7.0. The golden file shows that only the file name
// of parPath ("TKY2JGD.par") and its version reach the header text.
PointListHeader header(ConversionKind kind, CoordinateRoute route, SaveFormat format, bool inverse = false)
{
    PointListHeader h;
    h.kind = kind;
    h.route = route;
    h.format = format;
    h.inverse = inverse;
    h.zoneNo = 9;
    h.parPath = "/data/TKY2JGD.par";
    h.parVersion = "Ver.2.1.1";
    h.versionMajor = 4;
    h.versionMinor = 7;
    h.versionRevision = 0;
    return h;
}

// Runs the writer in the order a save uses: the head, each row with its index, then the end. The
// SIMA read-back expects row index i to come out as point number i + 1.
std::string written(const PointListHeader& h, SaveSide side, ReportForm form, const std::vector<std::string>& rows)
{
    PointListWriter writer(h, side, form);
    std::string out;
    writer.appendHead(out);
    for (size_t i = 0; i < rows.size(); ++i) writer.appendRow(out, rows[i], i);
    writer.appendEnd(out);
    return out;
}

// Splits at CR LF, failing the test if bytes remain without a closing CR LF. That remainder is
// dropped, and empty bytes give no lines.
std::vector<std::string> crlfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// ---- the header variants ----

struct VariantCase {
    // For each kind and route: the header's line count and the byte width of the Space title line.
    // Also the lines in which the hand-over form differs from the save for Space and for Comma.
    ConversionKind kind;
    CoordinateRoute route;
    size_t lines;
    size_t spaceTitleBytes;      // the save's title line with blanks
    std::vector<size_t> handOverSpace;  // lines of the Space header the hand-over writes otherwise
    std::vector<size_t> handOverComma;
};

TEST(PointListHeaderTest, VariantsByKindRouteDelimiterAndForm)
{
    using K = ConversionKind;
    using R = CoordinateRoute;
    const VariantCase cases[] = {
        {K::DatumChange, R::XyToXyAndBl, 16, 199, {14}, {}},
        {K::DatumChange, R::BlToBlAndXy, 16, 199, {14}, {}},
        {K::CrustalCorrection, R::XyToXyAndBl, 16, 199, {14}, {}},
        {K::CrustalCorrection, R::BlToBlAndXy, 16, 199, {14}, {}},
        {K::DatumChange, R::XyToXy, 15, 5 + 13 + 11 * 3 + 4 + 6 * 4, {14}, {14}},
        {K::CrustalCorrection, R::XyToXy, 15, 5 + 13 + 11 * 3 + 4 + 6 * 4, {14}, {14}},
        {K::DatumChange, R::BlToBl, 16, 6 + 13 * 4 + 4 * 5, {15}, {15}},
        {K::CrustalCorrection, R::BlToBl, 16, 6 + 13 * 4 + 4 * 5, {15}, {15}},
        {K::PlaneGeographic, R::XyToXyAndBl, 13, 107, {0, 9, 12}, {0, 9, 12}},
        {K::PlaneGeographic, R::BlToBlAndXy, 13, 107, {0, 9, 11, 12}, {0, 9, 11, 12}},
    };
    for (const VariantCase& c : cases) {
        for (bool inverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " route " << int(c.route) << " inverse " << inverse);
            const auto space = header(c.kind, c.route, SaveFormat::Space, inverse).lines(ReportForm::Save);
            ASSERT_EQ(space.size(), c.lines);
            // For example, a 16-line header has its title at 14 and its dash ruler at 15, as in
            // the golden file.
            const size_t titleLine = c.lines - 2;
            EXPECT_EQ(rt::sjisByteWidth(space[titleLine]), static_cast<int>(c.spaceTitleBytes));
            // only the title line depends on the delimiter
            for (SaveFormat format : {SaveFormat::Comma, SaveFormat::Tab}) {
                const auto other = header(c.kind, c.route, format, inverse).lines(ReportForm::Save);
                ASSERT_EQ(other.size(), c.lines);
                for (size_t i = 0; i < c.lines; ++i) {
                    if (i != titleLine) {
                        EXPECT_EQ(other[i], space[i]) << "line " << i;
                    }
                }
                // The title line must differ from the Space one, so a delimiter that had no effect
                // would fail here.
                EXPECT_NE(other[titleLine], space[titleLine]);
            }
            // the comma cells fill their columns, the last without closing blanks
            const std::string comma = header(c.kind, c.route, SaveFormat::Comma, inverse).lines(ReportForm::Save)[titleLine];
            std::vector<std::string> cells;
            std::stringstream split(comma);
            // std::getline yields no empty last piece for a trailing comma. The checks below
            // therefore also prove that the comma title line does not end with a delimiter or a
            // blank.
            for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
            // The column widths come from the header's own layout. Each cell but the last must
            // fill exactly its column's CP932 width.
            const auto titles = output::pointListColumnTitles(header(c.kind, c.route, SaveFormat::Comma).layout(),
                                                              c.route, ReportForm::Save);
            ASSERT_EQ(cells.size(), titles.size());
            for (size_t i = 0; i + 1 < cells.size(); ++i) EXPECT_EQ(rt::sjisByteWidth(cells[i]), titles[i].width) << cells[i];
            EXPECT_EQ(cells.back().back(), comma.back());
            EXPECT_NE(cells.back().back(), ' ');

            // the hand-over differs in its own lines only, and keeps the save's line count and title width
            for (SaveFormat format : {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab}) {
                const auto save = header(c.kind, c.route, format, inverse).lines(ReportForm::Save);
                const auto handOver = header(c.kind, c.route, format, inverse).lines(ReportForm::HandOver);
                ASSERT_EQ(handOver.size(), c.lines);
                std::vector<size_t> differing;
                for (size_t i = 0; i < c.lines; ++i)
                    if (save[i] != handOver[i]) differing.push_back(i);
                // The expected list is trimmed per case. Tab never differs in the title line, and
                // neither do the XyToXy and BlToBl routes. For example, PlaneGeographic
                // BlToBlAndXy with Tab differs only at 0, 9 and 12.
                std::vector<size_t> expected = format == SaveFormat::Space ? c.handOverSpace : c.handOverComma;
                if (format == SaveFormat::Tab) std::erase(expected, titleLine);
                if (c.route == R::XyToXy || c.route == R::BlToBl) std::erase(expected, titleLine);
                EXPECT_EQ(differing, expected) << "format " << int(format);
                // Even where the hand-over rewrites the Space title text, its byte width stays
                // that of the save, so columns below it still line up.
                if (format == SaveFormat::Space) {
                    EXPECT_EQ(rt::sjisByteWidth(handOver[titleLine]), rt::sjisByteWidth(save[titleLine]));
                }
            }
        }
    }
}

TEST(PointListHeaderTest, KindLinesNotesAndApproval)
{
    const auto datum = header(ConversionKind::DatumChange, CoordinateRoute::XyToXyAndBl, SaveFormat::Space).lines(ReportForm::Save);
    const auto crustal =
        header(ConversionKind::CrustalCorrection, CoordinateRoute::XyToXyAndBl, SaveFormat::Space, true).lines(ReportForm::Save);
    const std::string threePar = " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。";
    EXPECT_EQ(datum[7], threePar);
    EXPECT_EQ(std::count(crustal.begin(), crustal.end(), threePar), 0);
    EXPECT_EQ(crustal[4], " 測地系：世界測地系");
    EXPECT_EQ(crustal[9].find(" 地殻変動の補正"), crustal[9].size() - std::string(" 地殻変動の補正 (承認番号 未取得 承認日 なし)").size());
    // The inverse crustal banner names 変動後 first, with 82 '>' per side. Compare the forward datum
    // banner in the golden file, which uses 78 after the wider 日本測地系.
    EXPECT_EQ(crustal[12], blanks(21) + "変動後 " + repeat(">", 82) + " 変動前 " + repeat(">", 82));
    EXPECT_EQ(datum[3], " 平面直角座標系： 9 系");
    EXPECT_EQ(datum[5], " 計算値：ddmmss.sssss");

    // Inverse datum change: the shorter BlToBl header labels 世界測地系 as the input and 日本測地系 as the
    // computed side.
    const auto shortDatum = header(ConversionKind::DatumChange, CoordinateRoute::BlToBl, SaveFormat::Space, true).lines(ReportForm::Save);
    EXPECT_EQ(shortDatum[3], " 入力値：ddmmss.sssss");
    EXPECT_EQ(shortDatum[7], "");
    EXPECT_EQ(shortDatum[8], " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。");
    EXPECT_EQ(shortDatum[10], " 測地系の変換 (承認番号 未取得 承認日 なし)");
    EXPECT_EQ(shortDatum[13], blanks(24) + "世界測地系 (入力値)" + blanks(15) + "日本測地系 (計算値)");
    const auto shortCrustal = header(ConversionKind::CrustalCorrection, CoordinateRoute::XyToXy, SaveFormat::Space).lines(ReportForm::Save);
    EXPECT_EQ(shortCrustal[3], " 測地系：世界測地系");
    EXPECT_EQ(shortCrustal[4], " 平面直角座標系： 9 系");
    EXPECT_EQ(shortCrustal[9], " 地殻変動の補正 (承認番号 未取得 承認日 なし)");
    EXPECT_EQ(shortCrustal[12], blanks(26) + "変動前 (入力値)" + blanks(19) + "変動後 (計算値)");
    EXPECT_EQ(shortCrustal[14], repeat("-", 90));
    EXPECT_EQ(header(ConversionKind::CrustalCorrection, CoordinateRoute::XyToXy, SaveFormat::Space).lines(ReportForm::HandOver)[14],
              repeat("-", 92));

    // PlaneGeographic takes its datum line and latitude/longitude format line from planeDatum and
    // outBlFormat. It also changes rule widths by form: 55 "_/" handed over, 56 saved.
    PointListHeader plane = header(ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy, SaveFormat::Space);
    plane.planeDatum = core::PlaneDatum::Tokyo;
    plane.outBlFormat = core::DashedDms;
    const auto single = plane.lines(ReportForm::HandOver);
    EXPECT_EQ(single[0], repeat("_/", 55));
    EXPECT_EQ(single[2], " 平面直角座標系： 9 系");
    EXPECT_EQ(single[3], " 測地系：日本測地系");
    EXPECT_EQ(single[4], " 緯度・経度ﾌｫｰﾏｯﾄ：dd-mm-ss.sssss");
    EXPECT_EQ(single[11], blanks(6) + "点名" + blanks(13) + "緯度" + blanks(13) + "経度" + blanks(11) + "Ｘ座標" + blanks(12) +
                              "Ｙ座標" + blanks(7) + "真北方向角" + blanks(3) + "縮尺係数");
    plane.format = SaveFormat::Comma;
    // In comma form each title is centred in its column between blanks, and the comma takes the
    // place of the closing blank. The last column ends without padding.
    EXPECT_EQ(plane.lines(ReportForm::HandOver)[11], blanks(6) + "点名" + blanks(6) + "," + blanks(6) + "緯度" + blanks(6) + "," +
                                                         blanks(6) + "経度" + blanks(6) + "," + blanks(4) + "Ｘ座標" + blanks(6) +
                                                         "," + blanks(5) + "Ｙ座標" + blanks(5) + "," + " 真北方向角 ," + " 縮尺係数");
    EXPECT_EQ(plane.lines(ReportForm::Save)[0], repeat("_/", 56));
    EXPECT_EQ(plane.lines(ReportForm::Save)[12], repeat("-", 112));
}

// ---- a whole save, byte for byte ----

TEST(PointListSaveTest, FullPairDatumChangeGoldenFile)
{
    // Two sides of six values each: X, Y, latitude, longitude, then the fifth and sixth columns at
    // widths 12 and 10.
    const std::vector<std::string> side1 = {"-12345.678", "23456.789", "353015.12345", "1394530.54321", "+00123.456", "0.99990123"};
    const std::vector<std::string> side2 = {"-11990.123", "23166.456", "353026.77777", "1394518.11111", "+00123.450", "0.99990120"};
    std::vector<std::string> values = side1;
    values.insert(values.end(), side2.begin(), side2.end());
    const std::vector<std::string> rows = {
        listRow("基準点Ａ", values),
        listRow("P-2", values, "3par"),
        listRow("ABCDEFGHIJKLMNOP", values),
    };

    // The folder name includes the process id, so parallel test processes do not share the file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolv_save_golden_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "list.txt").string();
    // write() is given the rows and produces the whole file: head, rows and end.
    PointListWriter writer(header(ConversionKind::DatumChange, CoordinateRoute::XyToXyAndBl, SaveFormat::Space), SaveSide::OutputSide,
                           ReportForm::Save);
    rt::ReplacingFileWriter file(path);
    writer.write(file, rows);
    file.commit();
    const std::string bytes = rt::readFileBytes(path);
    std::filesystem::remove_all(dir);

    const std::string titles = blanks(6) + "点名" + blanks(13) + "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(12) + "緯度" + blanks(13) +
                               "経度" + blanks(7) + "真北方向角" + blanks(3) + "縮尺係数" + blanks(8) + "Ｘ座標" + blanks(11) +
                               "Ｙ座標" + blanks(12) + "緯度" + blanks(12) + "経度" + blanks(8) + "真北方向角" + blanks(3) +
                               "縮尺係数";
    const std::string values1 = "      -12345.678        23456.789     353015.12345    1394530.54321   +00123.456 0.99990123 ";
    const std::string values2 = "      -11990.123        23166.456     353026.77777    1394518.11111   +00123.450 0.99990120 ";
    // The expected file in UTF-8. It is converted to CP932 with CR LF per line below, and must
    // equal the written bytes exactly.
    const std::vector<std::string> expected = {
        repeat("_/", 100),
        " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
        " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
        " 平面直角座標系： 9 系",
        " 入力値：ddmmss.sssss",
        " 計算値：ddmmss.sssss",
        " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。",
        "",
        " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。国土地理院長の承認は受けていません。 測地系の変換 (承認番号 未取得 承認日 なし)",
        repeat("_/", 100),
        "",
        blanks(21) + "日本測地系 " + repeat(">", 78) + " 世界測地系 " + repeat(">", 78),
        "",
        titles,
        repeat("-", 200),
        "基準点Ａ         " + values1 + values2,
        "P-2              " + values1 + values2 + "3par",
        "ABCDEFGHIJKLMNOP " + values1 + values2,
    };
    // The conversion is done line by line, so the CR LF after each line, including the last, is
    // checked as well.
    std::string golden;
    for (const std::string& line : expected) golden += rt::utf8ToCp932(line) + "\r\n";
    EXPECT_EQ(bytes, golden);
    // the name's CP932 bytes and its padding
    EXPECT_NE(bytes.find("\x8A\xEE\x8F\x80\x93\x5F\x82\x60        \x20"), std::string::npos);
}

// ---- text rows ----

struct RowCase {
    // A row given to appendRow as the listRow text, and the delimited line it must become.
    const char* what;
    ConversionKind kind;
    CoordinateRoute route;
    SaveFormat format;
    std::string row;
    std::string expected;  // UTF-8, without line end
};

TEST(PointListSaveTest, TextRowsByRouteAndDelimiter)
{
    using K = ConversionKind;
    using R = CoordinateRoute;
    const std::vector<std::string> four = {"-100.000", "200.000", "-101.500", "201.500"};
    const std::vector<std::string> bl4 = {"353015.12345", "1394530.54321", "353026.77777", "1394518.11111"};
    const std::vector<std::string> six = {"-100.000", "200.000", "353015.12345", "1394530.54321", "+00123.456", "0.99990123"};
    const std::string x16 = "        -100.000", y16 = "         200.000";
    // The same listRow text is re-delimited per format. Comma XyToXy keeps a delimiter after the
    // last value, while BlToBl and PlaneGeographic end on the value. An empty XyToXyAndBl row
    // becomes a 16-blank name followed by 13 tabs.
    const RowCase cases[] = {
        {"XyToXy keeps a trailing delimiter", K::DatumChange, R::XyToXy, SaveFormat::Comma, listRow("P1", four),
         "P1              ," + x16 + "," + y16 + ",        -101.500,         201.500,"},
        {"XyToXy ends with its mark", K::DatumChange, R::XyToXy, SaveFormat::Tab, listRow("P1", four, "3par"),
         "P1              \t" + x16 + "\t" + y16 + "\t        -101.500\t         201.500\t3par"},
        {"BlToBl has no final delimiter", K::DatumChange, R::BlToBl, SaveFormat::Comma, listRow("P1", bl4),
         "P1              ,    353015.12345,   1394530.54321,    353026.77777,   1394518.11111"},
        {"BlToBl keeps the 3-parameter mark", K::DatumChange, R::BlToBl, SaveFormat::Space, listRow("P1", bl4, "3par"),
         "P1                   353015.12345    1394530.54321     353026.77777    1394518.11111 3par"},
        {"PlaneGeographic has six values and no final delimiter", K::PlaneGeographic, R::XyToXyAndBl, SaveFormat::Comma,
         listRow("P1", six), "P1              ," + x16 + "," + y16 + ",    353015.12345,   1394530.54321,  +00123.456,0.99990123"},
        {"PlaneGeographic from latitudes", K::PlaneGeographic, R::BlToBlAndXy, SaveFormat::Tab, listRow("P1", six),
         "P1              \t" + x16 + "\t" + y16 + "\t    353015.12345\t   1394530.54321\t  +00123.456\t0.99990123"},
        {"a comma in a name becomes ､ in comma text", K::DatumChange, R::XyToXy, SaveFormat::Comma, listRow("A,B", four),
         "A､B             ," + x16 + "," + y16 + ",        -101.500,         201.500,"},
        {"a comma in a name stays in blank text", K::DatumChange, R::XyToXy, SaveFormat::Space, listRow("A,B", four),
         listRow("A,B", four)},
        {"a short row gives empty fields", K::DatumChange, R::XyToXy, SaveFormat::Comma, "点A  12.5",
         "点A  12.5       ,点A  12.5,,,,"},
        {"an empty row", K::DatumChange, R::XyToXyAndBl, SaveFormat::Tab, "", blanks(16) + std::string(12, '\t') + "\t"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        PointListWriter writer(header(c.kind, c.route, c.format), SaveSide::OutputSide, ReportForm::Save);
        std::string out;
        // Row index 0 is passed. Each case builds its own writer, so no state carries between
        // cases.
        writer.appendRow(out, c.row, 0);
        EXPECT_EQ(out, rt::utf8ToCp932(c.expected) + "\r\n");
    }
}

// ---- SIMA and APA read back ----

struct PlaneCase {
    ConversionKind kind;
    CoordinateRoute route;
    SaveSide side;
    // For example, DatumChange XyToXyAndBl on the output side has X at 6, the start of the second
    // six-value side. BlToBlAndXy on the input side has X at 2, after latitude and longitude.
    // PlaneGeographic uses the same index for both sides.
    size_t xIndex;  // which value of the row is X (Y follows)
};

TEST(PointListSaveTest, SimaAndApaReadBackByRouteAndSide)
{
    using K = ConversionKind;
    using R = CoordinateRoute;
    const PlaneCase cases[] = {
        {K::DatumChange, R::XyToXyAndBl, SaveSide::InputSide, 0},  {K::DatumChange, R::XyToXyAndBl, SaveSide::OutputSide, 6},
        {K::CrustalCorrection, R::BlToBlAndXy, SaveSide::InputSide, 2}, {K::DatumChange, R::BlToBlAndXy, SaveSide::OutputSide, 8},
        {K::DatumChange, R::XyToXy, SaveSide::InputSide, 0},      {K::CrustalCorrection, R::XyToXy, SaveSide::OutputSide, 2},
        {K::PlaneGeographic, R::XyToXyAndBl, SaveSide::InputSide, 0}, {K::PlaneGeographic, R::XyToXyAndBl, SaveSide::OutputSide, 0},
        {K::PlaneGeographic, R::BlToBlAndXy, SaveSide::InputSide, 2}, {K::PlaneGeographic, R::BlToBlAndXy, SaveSide::OutputSide, 2},
    };
    // The names test a blank inside, a comma, and a name longer than 16 bytes that must be cut.
    const std::vector<std::string> names = {"基準 点1", "A,B", "P3", "ABCDEFGHIJKLMNOPQR"};
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " route " << int(c.route) << " side " << int(c.side));
        // Four values for XyToXy, one side of six for PlaneGeographic, and two sides of six
        // otherwise.
        const size_t count = c.route == R::XyToXy ? 4 : c.kind == K::PlaneGeographic ? 6 : 12;
        std::vector<std::string> rows;
        std::vector<std::vector<std::string>> values;
        for (size_t r = 0; r < names.size(); ++r) {
            std::vector<std::string> v;
            // Each value encodes its row and column ("1.100", "1.200", ...; every sixth is without
            // the "00", e.g. "1.6"). A reader taking X or Y from the wrong column or row therefore
            // fails the comparison.
            for (size_t i = 0; i < count; ++i) v.push_back(std::to_string(r + 1) + "." + std::to_string(i + 1) + (i % 6 == 5 ? "" : "00"));
            values.push_back(v);
            // Names are cut to 16 UTF-8 bytes before writing. The "3par" note goes on the second
            // row, except for PlaneGeographic.
            rows.push_back(listRow(names[r].substr(0, std::min<size_t>(names[r].size(), 16)), v, r == 1 && c.kind != K::PlaneGeographic ? "3par" : ""));
        }
        for (SaveFormat format : {SaveFormat::Sima, SaveFormat::Apa}) {
            const auto lines = crlfLines(written(header(c.kind, c.route, format), c.side, ReportForm::Save, rows));
            size_t found = 0;
            for (const std::string& line : lines) {
                if (format == SaveFormat::Sima) {
                    const auto point = batch::readSimaPoint(line);
                    if (!point) continue;
                    ASSERT_LT(found, rows.size());
                    EXPECT_EQ(point->number, std::to_string(found + 1));
                    // A SIMA name comes back padded to 16 CP932 bytes, with each comma as byte
                    // 0xA4.
                    std::string name = rt::padCp932ToWidth(rt::utf8ToCp932(names[found].substr(0, 16)), 16);
                    std::replace(name.begin(), name.end(), ',', '\xA4');
                    EXPECT_EQ(point->name, name);
                    EXPECT_EQ(point->x, values[found][c.xIndex]);
                    EXPECT_EQ(point->y, values[found][c.xIndex + 1]);
                    // An A01 record has a fixed shape: "A01," then the number, then 16-byte name,
                    // X and Y fields with their commas, and ",," at the end. With number "1" that
                    // is 4 + 1 + 1 + 16 + 1 + 16 + 1 + 16 + 2 = 58 bytes.
                    EXPECT_EQ(line.size(), 4 + point->number.size() + 1 + 16 + 1 + 16 + 1 + 16 + 2);
                } else {
                    const auto point = batch::readApaPoint(line);
                    if (!point) continue;
                    ASSERT_LT(found, rows.size());
                    // APA names are not padded. Their blanks are removed and commas become 0xA4,
                    // so "基準 点1" reads back as "基準点1".
                    std::string name = rt::utf8ToCp932(names[found].substr(0, 16));
                    std::erase(name, ' ');
                    std::replace(name.begin(), name.end(), ',', '\xA4');
                    EXPECT_EQ(point->name, name);
                    EXPECT_EQ(point->x, values[found][c.xIndex]);
                    EXPECT_EQ(point->y, values[found][c.xIndex + 1]);
                    // The byte before the closing comma is the check character computed over
                    // everything before it.
                    const size_t body = line.size() - 2;
                    EXPECT_EQ(line[body], batch::apaCheckChar(std::string_view(line).substr(0, body)));
                    EXPECT_EQ(line.back(), ',');
                }
                ++found;
            }
            EXPECT_EQ(found, rows.size());
            // The SIMA frame adds exactly five lines: Z00, G00 naming zone 9, the data title, A00
            // and A99. The APA frame adds its "A,02" head and "Z,&," end.
            if (format == SaveFormat::Sima) {
                ASSERT_EQ(lines.size(), rows.size() + 5);
                EXPECT_EQ(lines[0], "Z00,/Tolv TOOL 4 DATA/,");
                EXPECT_EQ(lines[1], rt::utf8ToCp932("G00,03,平面直角座標系：9系"));
                EXPECT_EQ(lines[2], rt::utf8ToCp932("Z00,/座標データ/,"));
                EXPECT_EQ(lines[3], "A00,");
                EXPECT_EQ(lines.back(), "A99,");
            } else {
                ASSERT_EQ(lines.size(), rows.size() + 2);
                EXPECT_TRUE(lines[0].starts_with("A,02,Tolv TOOL 4,Ver.")) << lines[0];
                EXPECT_EQ(lines.back(), "Z,&,");
            }
        }
    }
}

TEST(PointListSaveTest, IdenticalApaRowsHaveIdenticalLines)
{
    const std::vector<std::string> four = {"-100.000", "200.000", "-101.500", "201.500"};
    // Both rows read "P 1". The APA line drops the blank and carries no running number, so both
    // lines must be identical. They hold the output side, the third and fourth values.
    const auto lines = crlfLines(written(header(ConversionKind::DatumChange, CoordinateRoute::XyToXy, SaveFormat::Apa),
                                         SaveSide::OutputSide, ReportForm::Save, {listRow("P 1", four), listRow("P 1", four)}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], lines[2]);
    const std::string body = "G,P1,-101.500,201.500,,";
    EXPECT_EQ(lines[1], body + batch::apaCheckChar(body) + ",");
}

TEST(PointListSaveTest, BlToBlWritesTextWhateverTheFormat)
{
    const std::vector<std::string> bl4 = {"353015.12345", "1394530.54321", "353026.77777", "1394518.11111"};
    // BlToBl has no X or Y to put in SIMA, so the Sima format still gives the text list. That is
    // 16 header lines plus the row, which ends on its last value.
    const auto lines = crlfLines(written(header(ConversionKind::DatumChange, CoordinateRoute::BlToBl, SaveFormat::Sima),
                                         SaveSide::OutputSide, ReportForm::Save, {listRow("P1", bl4)}));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.back(), "P1                   353015.12345    1394530.54321     353026.77777    1394518.11111");
}

}  // namespace
