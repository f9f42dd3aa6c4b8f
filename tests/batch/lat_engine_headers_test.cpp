// The listing headers of the latitude/longitude engines without a second pair of plane coordinates and
// of the projection of latitude/longitude files, line by line as typed for every direction, delimiter and
// notation, and of the plane coordinates taken back to latitude and longitude; written whole over an empty input and over a file whose first row follows them.
#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/listing.h"
#include "batch/xy2bl_file.h"
#include "lat_engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using batch_test::cp932;
using core::SaveFormat;

// The notation names as the headers print them, indexed by the notation number 0 to 3 that
// inBlFormat and outBlFormat hold.
const char* const notations[] = {"ddmmss.sssss", "dd.mmsssssss", "dd.dddddddddddd", "dd-mm-ss.sssss"};

using batch_test::blanks;
using batch_test::rep;

// One combination the header tests run: the direction, the save format, and the input and output
// notations.
struct Options {
    bool inverse;
    SaveFormat format;
    int16_t in, out;
};

// Gives both directions with each save format and each input notation, with the output notation
// paired as 3 - in. Every notation so appears once on each side, though not every pair is tried: 2
// × 3 × 4 = 24 combinations, or 2 × 5 × 4 = 40 with SIMA and APA added.
std::vector<Options> everyOption(bool withSimaApa)
{
    std::vector<Options> all;
    std::vector<SaveFormat> formats{SaveFormat::Space, SaveFormat::Comma, SaveFormat::Tab};
    if (withSimaApa) {
        formats.push_back(SaveFormat::Sima);
        formats.push_back(SaveFormat::Apa);
    }
    for (bool inverse : {false, true})
        for (SaveFormat f : formats)
            for (int16_t in = 0; in < 4; ++in) all.push_back({inverse, f, in, static_cast<int16_t>(3 - in)});
    return all;
}

class LatHeaderTest : public batch_test::LatEngineTest {
protected:
    // Sets the fields that the fixture's context copies into each run, so it has to come before
    // run.
    void choose(const Options& o)
    {
        options.inverse = o.inverse;
        options.saveFormat = o.format;
        settings.inBlFormat = o.in;
        settings.outBlFormat = o.out;
    }
    // The header written over an empty input and over one point: exactly `expected`, then the row.
    void expectHeader(batch::FileEngine engine, const std::vector<std::string>& expected, const Options& o)
    {
        // The expected lines are converted with cp932 so they match the bytes run returns.
        std::vector<std::string> typed;
        for (const std::string& line : expected) typed.push_back(cp932(line));
        // A label naming the combination, printed with any failing check.
        const std::string what = "inverse " + std::to_string(o.inverse) + " format " +
                                 std::to_string(static_cast<int>(o.format)) + " in " + std::to_string(o.in);
        EXPECT_EQ(run(engine, ""), typed) << what;
        // The comment line writes nothing, so the single row follows the header directly and
        // starts with its point name.
        const std::vector<std::string> withRow = run(engine, "# heading\r\n35 139 P1\r\n");
        ASSERT_EQ(withRow.size(), typed.size() + 1) << what;
        EXPECT_EQ(withRow[typed.size()].substr(0, 2), "P1") << what;
    }
    // The 14 lines of the listings between latitude/longitude and plane coordinates, for every option,
    // datum and zone 9 or 13; line 6 names the input's or the output's notation.
    void expectPlaneGeographicHeaders(batch::FileEngine engine, const std::string& space, const std::string& comma,
                                      const std::string& tab, bool outputNotation)
    {
        // Each full-width character counts two bytes in Shift-JIS, so the space heading is 107
        // bytes wide.
        EXPECT_EQ(rt::sjisByteWidth(space), 107);
        const std::string commaBytes = cp932(comma);
        // These are the one-based byte positions of the commas. Five 16-byte fields, each followed
        // by a comma, give 17, 34, 51, 68 and 85. The 12-byte bearing field " 真北方向角 " then gives
        // 85 + 12 + 1 = 98.
        std::vector<size_t> commas;
        for (size_t i = 0; i < commaBytes.size(); ++i)
            if (commaBytes[i] == ',') commas.push_back(i + 1);
        EXPECT_EQ(commas, (std::vector<size_t>{17, 34, 51, 68, 85, 98}));

        // 24 combinations, two datums and two zones make 96 headers, and each is checked over an
        // empty input and over one row.
        for (const Options& o : everyOption(false)) {
            for (core::PlaneDatum datum : {core::PlaneDatum::Jgd2000, core::PlaneDatum::Tokyo}) {
                for (int16_t zone : {9, 13}) {
                    choose(o);
                    options.planeDatum = datum;
                    settings.zoneNo = zone;
                    const std::vector<std::string> expected = {
                        rep("_/", 55),
                        " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
                        " 平面直角座標系： " + std::to_string(zone) + " 系",
                        datum == core::PlaneDatum::Jgd2000 ? " 測地系：世界測地系" : " 測地系：日本測地系",
                        " 変換元ファイル：in.txt",
                        std::string(" 緯度・経度ﾌｫｰﾏｯﾄ：") + notations[outputNotation ? o.out : o.in],
                        "",
                        " ",
                        " ",
                        "  測地系の変換 (承認番号 未取得 承認日 なし)",
                        rep("_/", 55),
                        "",
                        o.format == SaveFormat::Comma ? comma : o.format == SaveFormat::Tab ? tab : space,
                        std::string(110, '-'),
                    };
                    expectHeader(engine, expected, o);
                }
            }
        }
    }
};

TEST_F(LatHeaderTest, DatumChangeOfLatitudesAndLongitudes)
{
    // Runs all 40 combinations. These 18 header lines are what the row tests skip before a datum
    // listing's rows.
    for (const Options& o : everyOption(true)) {
        choose(o);
        // The inverse swaps the two datum labels over the input and computed columns, and the
        // notation lines name o.in and o.out.
        const std::vector<std::string> expected = {
            rep("_/", 42),
            " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
            " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
            " 変換元ファイル：in.txt",
            std::string(" 入力値：") + notations[o.in],
            std::string(" 計算値：") + notations[o.out],
            " 計算値に「-9999.」がある行は，変換されなかった行です。",
            " 行末の「3par」は、「東京大正」測地原点における3パラメータで変換したものです。",
            " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
            "",
            " 国土地理院の技術資料（TKY2JGD）に基づいて作成したプログラムです。",
            " 国土地理院長の承認は受けていません。",
            " 測地系の変換 (承認番号 未取得 承認日 なし)",
            rep("_/", 42),
            "",
            o.inverse ? blanks(25) + "世界測地系（入力値）" + blanks(13) + "日本測地系（計算値）"
                      : blanks(25) + "日本測地系（入力値）" + blanks(13) + "世界測地系（計算値）",
            blanks(5) + "点名" + blanks(15) + "緯度" + blanks(12) + "経度" + blanks(13) + "緯度" + blanks(13) + "経度",
            std::string(84, '-'),
        };
        options.datumMethod = core::DatumMethod::All3Par;  // no grid needed for the row
        expectHeader(batch::datumBl2blFile, expected, o);
    }
}

TEST_F(LatHeaderTest, CrustalCorrectionOfLatitudesAndLongitudes)
{
    // Runs the same 40 combinations, again over 18 lines. Only the title lines and the
    // before/after labels differ from the datum listing, and the direction swaps those labels.
    for (const Options& o : everyOption(true)) {
        choose(o);
        const std::vector<std::string> expected = {
            rep("_/", 42),
            " 変換プログラム：Tolv TOOL 4 Ver.4.7.0",
            " 変換パラメータファイル:TKY2JGD.par (Ver.2.1.1)",
            " 測地系：世界測地系",
            " 変換元ファイル：in.txt",
            std::string(" 入力値：") + notations[o.in],
            std::string(" 計算値：") + notations[o.out],
            " 計算値に「-9999.」がある行は，補正されなかった行です。",
            " コメント行(先頭が半角「#」の行)や数値の形式が不正な行は削除されます｡",
            "",
            " ",
            " ",
            "  地殻変動の補正 (承認番号 未取得 承認日 なし)",
            rep("_/", 42),
            "",
            o.inverse ? blanks(27) + "変動後（入力値）" + blanks(17) + "変動前（計算値）"
                      : blanks(27) + "変動前（入力値）" + blanks(17) + "変動後（計算値）",
            blanks(5) + "点名" + blanks(15) + "緯度" + blanks(12) + "経度" + blanks(13) + "緯度" + blanks(13) + "経度",
            std::string(84, '-'),
        };
        expectHeader(batch::crustBl2blFile, expected, o);
    }
}

TEST_F(LatHeaderTest, LatitudesAndLongitudesToPlaneCoordinates)
{
    // The space heading pads each label to its column, and expectPlaneGeographicHeaders checks
    // that it is 107 bytes wide.
    const std::string space = blanks(6) + "点名" + blanks(13) + "緯度" + blanks(13) + "経度" + blanks(12) + "Ｘ座標" +
                              blanks(11) + "Ｙ座標" + blanks(7) + "真北方向角" + blanks(3) + "縮尺係数";
    // The widths of the comma heading's columns are fixed by the comma positions checked in
    // expectPlaneGeographicHeaders.
    const std::string comma = "      点名      ,      緯度      ,      経度      ,     Ｘ座標     ,     Ｙ座標     ,"
                              " 真北方向角 , 縮尺係数";
    // The tab heading has no padding at all.
    const std::string tab = "点名\t緯度\t経度\tＸ座標\tＹ座標\t真北方向角\t縮尺係数";
    expectPlaneGeographicHeaders(batch::bl2xyFile, space, comma, tab, false);
}

// X and Y before the angles; line 6 names outBlFormat (the notation of the angles written), the
// direction and inBlFormat change nothing.
TEST_F(LatHeaderTest, PlaneCoordinatesToLatitudesAndLongitudes)
{
    // Keeps the forward heading's widths, with the X and Y columns moved before latitude and
    // longitude.
    const std::string space = blanks(6) + "点名" + blanks(12) + "Ｘ座標" + blanks(11) + "Ｙ座標" + blanks(13) + "緯度" +
                              blanks(13) + "経度" + blanks(7) + "真北方向角" + blanks(3) + "縮尺係数";
    // The latitude and longitude labels sit one byte further right in their 16-byte fields than in
    // the forward heading.
    const std::string comma = "      点名      ,     Ｘ座標     ,     Ｙ座標     ,       緯度     ,       経度     ,"
                              " 真北方向角 , 縮尺係数";
    const std::string tab = "点名\tＸ座標\tＹ座標\t緯度\t経度\t真北方向角\t縮尺係数";
    expectPlaneGeographicHeaders(batch::xy2blFile, space, comma, tab, true);
}

}  // namespace
