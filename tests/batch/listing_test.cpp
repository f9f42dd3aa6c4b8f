// The conversion listing: its 18-line header, built from the shared line builders, and its rows, which
// the batch driver shows as FullPair rows of the point list once the delimiters are blanks.
#include "batch/listing.h"
#include "core/approval_notice.h"
#include "core/current_point.h"
#include "core/parfile.h"
#include "core/point_list_row.h"
#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using batch::ConversionListing;
using batch::ListingHeader;
using batch::ListingSide;
using core::SaveFormat;

// The three text delimiters that every listing test loops over. With the two directions and four
// by four notations, the loops give 3 × 2 × 4 × 4 = 96 header combinations.
constexpr SaveFormat textFormats[] = {SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab};

// Widths are counted in CP932 bytes, not UTF-8 bytes, because the listing is written in CP932. A
// full-width character such as 緯 counts as 2.
int bytes(const std::string& utf8) { return rt::sjisByteWidth(utf8); }

// Splits the file text on CR LF and drops the terminators. Text after the last CR LF is not
// returned, and the expectation reports it. Empty text gives no lines.
std::vector<std::string> splitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    // Each step moves pos past both bytes of the terminator. The loop ends when no further CR LF
    // follows pos.
    for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
    return lines;
}

// The paths carry directories so the tests can check that only the file names reach the header
// ("TKY2JGD.par", "points.txt"). Major 4, minor 7 and revision 0 show as "Ver.4.7.0".
ListingHeader sampleHeader()
{
    ListingHeader h;
    h.zoneNo = 9;
    h.parPath = "/home/surveyor/par/TKY2JGD.par";
    h.parVersion = "Ver.2.1.1";
    h.inputPath = "/home/surveyor/data/points.txt";
    h.versionMajor = 4;
    h.versionMinor = 7;
    h.versionRevision = 0;
    return h;
}

// A point of the datum change: side 1 Tokyo, side 2 JGD2000.
const ListingSide side1{353015.12345, 1394512.54321, -12345.6785, 23456.7891, "+01234.567", "0.99990000"};
// Written with three decimals, side1's -12345.6785 rounds to -12345.679. Written with four,
// side2's -12000.0014 stays as it is. The bearing and scale texts are copied unchanged.
const ListingSide side2{353025.12345, 1394500.54321, -12000.0014, 23000.0025, "-00012.001", "1.00001234"};
// side1 and side2 written with PackedDms, three decimals in and four out.
const std::vector<std::string> side1Texts = {"353015.12345", "1394512.54321", "-12345.679", "23456.789",
                                             "+01234.567",   "0.99990000"};
const std::vector<std::string> side2Texts = {"353025.12345", "1394500.54321", "-12000.0014", "23000.0025",
                                             "-00012.001",   "1.00001234"};

// Builds one row without a file. A null output selects the failed row, which takes only side1 and
// drops the note.
std::string rowOf(const ConversionListing& listing, const std::string& cp932Name, const ListingSide* output,
                  const std::string& note = {})
{
    std::string row;
    if (output)
        listing.appendRow(row, cp932Name, side1, *output, note);
    else
        listing.appendFailedRow(row, cp932Name, side1);
    return row;
}

TEST(ListingHeaderTest, WrittenByHandFromTheLayout)
{
    // 100 repetitions of "_/" make the 200-byte banner that opens and closes the block.
    const std::string banner = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "_/";
        return s;
    }();
    const std::vector<std::string> expected = {
        banner,
        " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
        " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
        " 平面直角座標系： 9 系",
        " 変換元ファイル：points.txt",
        " 入力値(緯度・経度・真北方向角)：ddmmss.sssss",
        " 計算値(緯度・経度・真北方向角)：dd.dddddddddddd",
        " 計算値に「-9999.」がある行は，変換されなかった行です。",
        " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。",
        " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
        "",
        " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。国土地理院長の承認は受けていません。"
        " 測地系の変換 (承認番号 未取得 承認日 なし)",
        banner,
        "",
        "                     日本測地系 " + std::string(78, '>') + " 世界測地系 " + std::string(78, '>'),
        "",
        "      点名             緯度             経度            Ｘ座標           Ｙ座標       真北方向角   縮尺係数"
        "        緯度             経度            Ｘ座標           Ｙ座標       真北方向角   縮尺係数",
        std::string(200, '-'),
    };
    ListingHeader h = sampleHeader();
    h.outBlFormat = core::DecimalDeg;
    const auto lines = h.lines();
    ASSERT_EQ(lines.size(), expected.size());
    // Messages count lines from 1, as the listing is read.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// Written to a file, every combination of delimiter, direction and notations gives 18 header lines and
// the first row on line 19; only lines 6, 7, 15 and 17 depend on the options.
TEST(ListingHeaderTest, EveryCombinationWritesEighteenLinesBeforeTheFirstRow)
{
    // The process id in the name keeps parallel runs from writing the same file.
    const fs::path file = fs::temp_directory_path() / ("tolv_listing_" + std::to_string(::getpid()));
    // The lines under the sample's own options are the baseline that the option-independent lines
    // must match.
    const auto fixed = sampleHeader().lines();
    int combinations = 0;
    for (SaveFormat format : textFormats)
        for (bool inverse : {false, true})
            for (int16_t in = 0; in < 4; ++in)
                for (int16_t out = 0; out < 4; ++out) {
                    SCOPED_TRACE(testing::Message() << static_cast<int>(format) << inverse << in << out);
                    ListingHeader h = sampleHeader();
                    h.format = format;
                    h.inverse = inverse;
                    h.inBlFormat = in;
                    h.outBlFormat = out;
                    ConversionListing listing(format, in, out, core::Places3, core::Places4);
                    {
                        rt::TextFileWriter w(file.string(), rt::TextFileWriter::Mode::Output);
                        h.write(w);
                        listing.writeRow(w, "P1", side1, side2, "3par");
                        w.close();
                    }
                    // The file is read as raw bytes. It must hold the 18 header lines and one row,
                    // each ending in CR LF.
                    const std::vector<std::string> lines = splitCrLf(rt::readFileBytes(file.string()));
                    ASSERT_EQ(lines.size(), 19u);
                    // The written row equals appendRow's text, so writeRow adds only the line end.
                    // The header lines below are compared after conversion to CP932.
                    EXPECT_EQ(lines[18], rowOf(listing, "P1", &side2, "3par"));
                    const auto written = h.lines();
                    for (size_t i = 0; i < 18; ++i) {
                        EXPECT_EQ(lines[i], rt::utf8ToCp932(written[i])) << "line " << i + 1;
                        if (i != 5 && i != 6 && i != 14 && i != 16) {
                            EXPECT_EQ(written[i], fixed[i]) << "line " << i + 1;
                        }
                    }
                    EXPECT_EQ(written[5], batch::notationLine(batch::NotationLabel::InputLong, in));
                    EXPECT_EQ(written[6], batch::notationLine(batch::NotationLabel::OutputLong, out));
                    // rfind at position 0 is a starts-with test. The direction line opens with 21
                    // blanks and the source system, which the inverse direction swaps.
                    EXPECT_EQ(written[14].rfind(std::string(21, ' ') + (inverse ? "世界測地系" : "日本測地系"), 0), 0u);
                    ++combinations;
                }
    fs::remove(file);
    // 96 confirms that every loop ran in full.
    EXPECT_EQ(combinations, 96);
}

TEST(ListingHeaderTest, LinesThatAreEasyToGetWrong)
{
    ListingHeader h = sampleHeader();
    h.zoneNo = 13;
    h.parPath.clear();
    h.parVersion.clear();
    const auto lines = h.lines();
    // A two-digit zone is still set off by one blank on each side.
    EXPECT_EQ(lines[3], " 平面直角座標系： 13 系") << "the zone stands between two blanks";
    // With no parameter file, both the file name and the version are empty, leaving only " ()".
    EXPECT_EQ(lines[2], " 変換パラメータファイル: ()") << "no parameter file loaded";
    // Converted to CP932 so that the last byte, not a UTF-8 sequence, is checked.
    const std::string line10 = rt::utf8ToCp932(lines[9]);
    EXPECT_EQ(line10.back(), '\xA1') << "line 10 ends with the half-width full stop";
    EXPECT_EQ(bytes(lines[0]), 200);
    EXPECT_EQ(bytes(lines[17]), 200);

    for (bool inverse : {false, true}) {
        // Width trace: 21 blanks + 10 bytes for five kanji + 1 + 78 + 1 + 10 + 1 + 78 = 200.
        const std::string direction = batch::directionLine(batch::SidePair::Datum, inverse);
        const std::string first = inverse ? "世界測地系" : "日本測地系";
        const std::string second = inverse ? "日本測地系" : "世界測地系";
        EXPECT_EQ(direction, std::string(21, ' ') + first + " " + std::string(78, '>') + " " + second + " " +
                                 std::string(78, '>'));
        EXPECT_EQ(bytes(direction), 200);
    }
    // the deformation states' line fills the same 200 bytes with runs of 82
    EXPECT_EQ(batch::directionLine(batch::SidePair::Crustal, true),
              std::string(21, ' ') + "変動後 " + std::string(82, '>') + " 変動前 " + std::string(82, '>'));
}

// The column titles row takes a different shape for each delimiter.
TEST(ListingHeaderTest, ColumnTitlesByDelimiter)
{
    ListingHeader h = sampleHeader();
    const std::vector<std::string> titles = {"点名", "緯度", "経度", "Ｘ座標", "Ｙ座標", "真北方向角", "縮尺係数",
                                             "緯度", "経度", "Ｘ座標", "Ｙ座標", "真北方向角", "縮尺係数"};

    h.format = SaveFormat::Space;
    // With blanks the titles row is 199 bytes, one short of the rule below it.
    EXPECT_EQ(bytes(h.lines()[16]), 199);

    h.format = SaveFormat::Tab;
    // With tabs the titles carry no padding and are joined by single tabs.
    std::string joined = titles[0];
    for (size_t i = 1; i < titles.size(); ++i) joined += "\t" + titles[i];
    EXPECT_EQ(h.lines()[16], joined);

    // each comma cell is as wide as the field below it, the last has no closing blank
    h.format = SaveFormat::Comma;
    const std::string line = h.lines()[16];
    std::vector<std::string> cells;
    // The last piece is taken when find returns npos, since substr from pos to npos reads to the
    // end.
    for (size_t pos = 0;;) {
        const size_t comma = line.find(',', pos);
        cells.push_back(line.substr(pos, comma - pos));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    ASSERT_EQ(cells.size(), 13u);
    // The name field's width, then each FullPair field's width. Only the first 12 are compared,
    // because the last cell is checked literally.
    std::vector<int> widths = {static_cast<int>(core::rowNameBytes)};
    for (const core::RowField& f : core::rowFields(core::RowLayout::FullPair)) widths.push_back(static_cast<int>(f.width));
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        EXPECT_EQ(bytes(cells[i]), widths[i]) << "cell " << i + 1;
        EXPECT_NE(cells[i].find(titles[i]), std::string::npos);
    }
    EXPECT_EQ(cells.back(), " 縮尺係数");
    // The 4-byte title sits between six blanks on each side, 16 bytes in all.
    EXPECT_EQ(cells[0], "      点名      ");
    EXPECT_EQ(cells[5], " 真北方向角 ");
}

TEST(ListingHeaderTest, CurrentTakesTheCoreStateAndThePlatformVersion)
{
    testing_support::ScriptedPlatform platform;
    platform.info.major = 5;
    platform.info.minor = 12;
    platform.info.revision = 3;
    // current reads these shared core globals. They are saved here and restored straight after the
    // lines are built, so the following tests see their old values.
    const int16_t zone = core::zoneNo, in = core::inBlFormat;
    const std::string path = core::parPath, version = core::parVersion;
    core::zoneNo = 19;
    core::inBlFormat = core::DashedDms;
    core::parPath = "/p/2400ver201.par";
    core::parVersion = "Ver.2.0.1";
    core::BatchOptions options;
    options.saveFormat = SaveFormat::Tab;
    options.inverse = true;
    // A Windows path still yields only "in.txt", so backslashes also separate the directory from
    // the name.
    const auto lines = ListingHeader::current(options, "C:\\data\\in.txt").lines();
    core::zoneNo = zone;
    core::inBlFormat = in;
    core::parPath = path;
    core::parVersion = version;

    // The version comes from the platform, not from the core state.
    EXPECT_EQ(lines[1], " 変換プログラム：Tolv TOOL 4 Ver.5.12.3");
    EXPECT_EQ(lines[2], " 変換パラメータファイル:2400ver201.par (Ver.2.0.1)");
    EXPECT_EQ(lines[3], " 平面直角座標系： 19 系");
    EXPECT_EQ(lines[4], " 変換元ファイル：in.txt");
    EXPECT_EQ(lines[5], " 入力値(緯度・経度・真北方向角)：dd-mm-ss.sssss");
    // Five kanji take 15 UTF-8 bytes after the 21 blanks. The inverse direction puts 世界測地系 first.
    EXPECT_EQ(lines[14].substr(21, 15), "世界測地系");
    // The Tab format set in the options reaches the titles row.
    EXPECT_NE(lines[16].find('\t'), std::string::npos);
}

// Rows of a converted point with and without "3par" and of a failed point, in every delimiter: 13
// delimiters, and with blanks for the delimiters the FullPair row of the point list.
TEST(ConversionListingTest, RowsAreFullPairRowsOnceTheDelimitersAreBlanks)
{
    const std::string kanjiName = rt::utf8ToCp932("東京都千代田区一番町");  // 20 bytes, cut to 16
    // A failed point shows "-9999." in all six output columns.
    const std::vector<std::string> failedSide = {"-9999.", "-9999.", "-9999.", "-9999.", "-9999.", "-9999."};
    struct Case {
        std::string name;  // CP932
        const ListingSide* output;
        std::string note;
        std::vector<std::string> outputTexts;
    };
    const Case cases[] = {
        {"P-1", &side2, "3par", side2Texts},
        {kanjiName, &side2, "", side2Texts},
        {"NG", nullptr, "", failedSide},
    };
    for (SaveFormat format : textFormats)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(format) << " " << c.name);
            // Both sides use PackedDms. Side 1 is written with three decimals and side 2 with
            // four, matching side1Texts and side2Texts.
            const ConversionListing listing(format, core::PackedDms, core::PackedDms, core::Places3, core::Places4);
            const char delimiter = batch::listingDelimiter(format);
            std::string row = rowOf(listing, c.name, c.output, c.note);
            // blank rows: the FullPair comparison below places every delimiter
            if (format != SaveFormat::Space) {
                // 13 delimiters: one after the name and one after each of the 12 values. A note,
                // when present, follows the last one.
                EXPECT_EQ(std::count(row.begin(), row.end(), delimiter), 13);
            }
            if (format != SaveFormat::Space) std::replace(row.begin(), row.end(), delimiter, ' ');
            std::vector<std::string> values = side1Texts;
            values.insert(values.end(), c.outputTexts.begin(), c.outputTexts.end());
            // Compared in UTF-8 because pointListRow takes the name in UTF-8.
            EXPECT_EQ(rt::cp932ToUtf8(row),
                      core::pointListRow(rt::cp932ToUtf8(c.name), values, core::RowLayout::FullPair, c.note));
        }
}

TEST(ConversionListingTest, FailedPointAndNoteEndTheRow)
{
    const ConversionListing listing(SaveFormat::Comma, core::PackedDms, core::PackedDms, core::Places3, core::Places4);
    const std::string converted = rowOf(listing, "A", &side2, "3par");
    EXPECT_EQ(std::count(converted.begin(), converted.end(), ','), 13);
    // The note directly follows the comma after the last scale factor.
    EXPECT_TRUE(converted.ends_with(",1.00001234,3par"));
    const std::string grid = rowOf(listing, "A", &side2);
    EXPECT_EQ(std::count(grid.begin(), grid.end(), ','), 13);
    // Without a note, the row still ends with the comma after the scale factor.
    EXPECT_TRUE(grid.ends_with("1.00001234,"));
    const std::string failed = rowOf(listing, "A", nullptr);
    EXPECT_EQ(std::count(failed.begin(), failed.end(), ','), 13);
    // Failed output values are right-aligned in their field widths: 16 bytes for the first four,
    // then 12 and 10. Side 1's values are kept in the failed row.
    const std::string f16 = std::string(10, ' ') + "-9999.";
    EXPECT_TRUE(failed.ends_with("0.99990000," + f16 + "," + f16 + "," + f16 + "," + f16 + ",      -9999.,    -9999.,"))
        << failed;
}

TEST(ConversionListingTest, CommaInANameIsTheHalfWidthCommaInCommaOutputOnly)
{
    const std::string name = "A," + rt::utf8ToCp932("点") + ",B";
    const std::string commaRow =
        rowOf(ConversionListing(SaveFormat::Comma, 0, 0, core::Places3, core::Places3), name, &side2);
    // In comma output each comma in the name becomes byte 0xA4, so the row still has exactly 13
    // commas. The 6-byte name is padded with 10 blanks to 16 bytes, and the delimiter makes 17.
    EXPECT_EQ(commaRow.substr(0, 17), "A\xA4" + rt::utf8ToCp932("点") + "\xA4" + "B" + std::string(10, ' ') + ",");
    EXPECT_EQ(std::count(commaRow.begin(), commaRow.end(), ','), 13);
    const std::string tabRow = rowOf(ConversionListing(SaveFormat::Tab, 0, 0, core::Places3, core::Places3), name, &side2);
    // With tabs the name's commas stay as they are.
    EXPECT_EQ(tabRow.substr(0, 17), name + std::string(10, ' ') + "\t");
}

// Latitude and longitude from the packed value P in each notation, negative values keeping their sign.
TEST(ConversionListingTest, LatitudeAndLongitudeInEachNotation)
{
    // The notation passed with each call decides the text, not the listing's own notations. The
    // leading "x" checks that appendLatLon appends rather than replaces.
    const ConversionListing listing(SaveFormat::Space, 0, 0, core::Places3, core::Places3);
    struct Case {
        int16_t format;
        double packed;
        const char* text;
    };
    // Trace: 353015.12345 is 35 + 30/60 + 15.12345/3600 = 35.504200958333…, shown with twelve
    // decimals. DotDms divides by 10000. DashedDms keeps the sign in front of zero degrees and
    // writes two-digit minutes and seconds with five decimals.
    const Case cases[] = {
        {core::PackedDms, 353015.12345, "353015.12345"},
        {core::PackedDms, 1394512.54321, "1394512.54321"},
        {core::PackedDms, -353015.12345, "-353015.12345"},
        {core::DotDms, 353015.12345, "35.301512345"},
        {core::DotDms, 1394512.54321, "139.451254321"},
        {core::DotDms, -353015.12345, "-35.301512345"},
        {core::DecimalDeg, 353015.12345, "35.504200958334"},  // the 1e-13 of the unpacking shows
        {core::DecimalDeg, 1394512.54321, "139.753484225000"},
        {core::DecimalDeg, 353000.0, "35.500000000000"},
        {core::DecimalDeg, -353015.12345, "-35.504200958334"},
        {core::DecimalDeg, -1394512.54321, "-139.753484225000"},
        {core::DashedDms, 353015.12345, "35-30-15.12345"},
        {core::DashedDms, 1394512.54321, "139-45-12.54321"},
        {core::DashedDms, -353015.12345, "-35-30-15.12345"},
        {core::DashedDms, 959.5, "0-09-59.50000"},  // below one degree: degrees and minutes filled
        {core::DashedDms, 5959.5, "0-59-59.50000"},
        {core::DashedDms, -1.25, "-0-00-01.25000"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        listing.appendLatLon(out, c.packed, c.format);
        EXPECT_EQ(out, std::string("x") + c.text) << c.format << " " << c.packed;
    }
}

// Three-digit degrees in DecimalDeg: three digits, a point and twelve decimals fill the 16 characters.
TEST(ConversionListingTest, DecimalDegreeLongitudeFillsItsFieldExactly)
{
    const ConversionListing listing(SaveFormat::Space, core::DecimalDeg, core::DecimalDeg, core::Places3, core::Places3);
    // The row begins with side 1, so these are side1's values. The 15-character latitude is padded
    // to 16 bytes. The field after the 16-byte name and its delimiter starts at byte 17.
    const std::string row = rowOf(listing, "P", &side2);
    EXPECT_EQ(row.substr(34, 17), "139.753484225000 ");
    EXPECT_EQ(row.substr(17, 17), " 35.504200958334 ");
    // the bearing follows the point list's rule for the notation
    EXPECT_EQ(row.substr(85, 13), core::rightAligned(core::bearingInFormat("+01234.567", core::DecimalDeg), 12) + " ");
}

TEST(ApprovalNoticeTest, OneSetOfTextsInBothForms)
{
    using core::ApprovalKind;
    for (ApprovalKind kind : {ApprovalKind::DatumChange, ApprovalKind::CrustalDeformation}) {
        const auto three = core::approvalNoticeLines(kind);
        for (const std::string& line : three) EXPECT_TRUE(line.starts_with(" ") && !line.starts_with("  ")) << line;
        EXPECT_EQ(three[0], core::approvalNoticeLines(ApprovalKind::Elevation)[0]);
        EXPECT_EQ(three[1], core::approvalNoticeLines(ApprovalKind::Elevation)[1]);
        EXPECT_NE(three[2].find("未取得"), std::string::npos) << "no approval number is claimed";
        EXPECT_EQ(core::approvalNoticeLine(kind), three[0] + three[1].substr(1) + three[2]);
    }
    // Only the crustal-deformation notice names the deformation correction.
    EXPECT_NE(core::approvalNoticeLine(ApprovalKind::CrustalDeformation).find("地殻変動の補正"), std::string::npos);
}

}  // namespace
