// The online map's packed values and page address.
#include "batch/online_map.h"

#include "core/shared_state.h"

#include <gtest/gtest.h>

namespace {

TEST(MapDdmmss, EveryNotation)
{
    struct Case {
        const char* text;
        int format;
        const char* expected;
    };
    // Trace: 139.747806 gives 0.747806 × 60 = 44.86836, so 44 minutes, and 0.86836 × 60 = 52.1016
    // seconds. Decimal degrees come out signed; empty text gives +00000.00000 there but 0.00000 in
    // the other notations. PackedDms rounds to five decimals, DotDms multiplies by 10000, and
    // DashedDms pads one-digit minutes to two.
    const Case cases[] = {
        {"35.5", core::DecimalDeg, "+353000.00000"},
        {"139.747806", core::DecimalDeg, "+1394452.10160"},
        {"35.9999999999", core::DecimalDeg, "+360000.00000"},  // the seconds carry
        {"", core::DecimalDeg, "+00000.00000"},
        {"-35.5", core::DecimalDeg, "-353000.00000"},
        {"1e300", core::DecimalDeg, "+00000.00000"},  // beyond the degrees the splitter holds
        {"354007.12345", core::PackedDms, "354007.12345"},
        {"354052.123456", core::PackedDms, "354052.12346"},
        {"", core::PackedDms, "0.00000"},
        {"abc", core::PackedDms, "0.00000"},
        {"-9999.", core::PackedDms, "-9999.00000"},
        {"1e999", core::PackedDms, "0.00000"},  // too large to read
        {"35.4007123", core::DotDms, "354007.12300"},
        {"35-09-29.00000", core::DashedDms, "350929.00000"},
        {"35-9-29", core::DashedDms, "350929.00000"},
        {"-35-09-29.00000", core::DashedDms, "-350929.00000"},
        {"139-44-52.1016", core::DashedDms, "1394452.10160"},
        {"", core::DashedDms, "0.00000"},
        {"35-75-10", core::DashedDms, "357510.00000"},  // minutes out of range: the digits as they stand
    };
    // The message names the input text and the notation of any failing case.
    for (const Case& c : cases) EXPECT_EQ(batch::toMapDdmmss(c.text, c.format), c.expected) << c.text << " in " << c.format;
}

// Whatever is typed into a box, the conversion gives a packed text: a number whose packed value is too
// large for a number (ten thousand times a dd.mmssss beyond 1.8e304) reads 0 like one too large to read.
TEST(MapDdmmss, NumbersTooLargeForThePackedValue)
{
    // A 307-digit text has the value 1e306.
    const std::string oneAnd306Zeros = "1" + std::string(306, '0');
    // Every text must convert without throwing in every notation. Only DotDms is checked for its
    // value: 1e306 × 10000 exceeds a double's range and reads 0.
    for (const std::string& text : {std::string("1e306"), std::string("-21d306"), oneAnd306Zeros, std::string("1.8e305")})
        for (const int format : {core::PackedDms, core::DotDms, core::DecimalDeg, core::DashedDms}) {
            std::string packed;
            EXPECT_NO_THROW(packed = batch::toMapDdmmss(text, format)) << text << " in " << format;
            if (format == core::DotDms) {
                EXPECT_EQ(packed, "0.00000") << text;
            }
        }
    // the largest that still fits is written as it is
    EXPECT_EQ(batch::toMapDdmmss("1e300", core::DotDms).substr(0, 5), "10000");
}

// Parts of the built-in record: five decimals and a "." before the decimals of the seconds. The
// degrees and minutes are joined with no marks, giving 354052.12346.
batch::MapAddressParts builtIn()
{
    batch::MapAddressParts parts;
    parts.urlHead = "maps.gsi.go.jp/watchizu.aspx?b=";
    parts.urlMiddle = "&l=";
    parts.secondMark = ".";
    parts.decimals = "5";
    return parts;
}

TEST(MapAddress, ValuesInBothNotations)
{
    struct Case {
        const char* what;
        batch::MapAddressParts parts;
        const char* mapB;
        const char* mapL;
        const char* lat;
        const char* lon;
    };
    // Degree notation with "." between the whole degrees and six decimals.
    batch::MapAddressParts degrees = builtIn();
    degrees.degreeNotation = true;
    degrees.degreeMark = ".";
    degrees.decimals = "6";
    batch::MapAddressParts twoDecimals = builtIn();
    twoDecimals.decimals = "2";
    twoDecimals.degreeMark = "d";
    twoDecimals.minuteMark = "m";
    batch::MapAddressParts sixDecimals = builtIn();
    sixDecimals.decimals = "6";
    sixDecimals.secondMark = "";
    batch::MapAddressParts joined = degrees;
    joined.degreeMark = "";
    joined.decimals = "3";
    batch::MapAddressParts threeDecimals = degrees;
    threeDecimals.decimals = "3";
    // Trace of the cut: 139 + 44/60 + 52.1/3600 = 139.7478055…, shown as 139.747805 where rounding
    // would give …806. Six decimals are requested but only five exist in the packed value, so five
    // digits follow the seconds. For the carry, 355959.999999 is 35.99999999997°, which cut to
    // three decimals would read 35.999. Its 36.000 shows the seconds rounded at five decimals to
    // 60 first.
    const Case cases[] = {
        {"built-in record", builtIn(), "354052.123456", "1394452.1", "354052.12346", "1394452.10000"},
        {"decimal degrees cut, not rounded", degrees, "354052.123456", "1394452.1", "35.681145", "139.747805"},
        {"two decimals cut", twoDecimals, "354052.129", "1394452.1", "35d40m52.12", "139d44m52.10"},
        {"six decimals, five there, no second mark", sixDecimals, "354052.129", "1394452.1", "35405212900",
         "139445210000"},
        {"negative latitude", builtIn(), "-354052.1", "1394452.1", "-354052.10000", "1394452.10000"},
        {"negative latitude in degrees", degrees, "-354052.1", "1394452.1", "-35.681138", "139.747805"},
        {"empty degree mark joins", joined, "354052.1", "1394452.1", "35681", "139747"},
        {"minutes of 60 stay", builtIn(), "356052.1", "1394452.1", "356052.10000", "1394452.10000"},
        {"blanks skipped", builtIn(), "35 40 52.1", "1394452.1", "354052.10000", "1394452.10000"},
        // seconds that round to 60 carry into the minutes and the degrees: whole degrees and decimals
        // come from one value
        {"carry into the degrees", threeDecimals, "355959.999999", "1395959.999999", "36.000", "140.000"},
        {"carry, negative", threeDecimals, "-355959.999999", "-1395959.999999", "-36.000", "-140.000"},
        {"just below the carry", threeDecimals, "355959.99999", "1395959.99998", "35.999", "139.999"},
        {"seconds of 60 as packed", threeDecimals, "355960", "1394460", "36.000", "139.750"},
        {"minutes carry only", threeDecimals, "354059.999999", "1394459.999999", "35.683", "139.750"},
    };
    for (const Case& c : cases) {
        const auto a = batch::buildMapAddress(c.parts, c.mapB, c.mapL);
        // The check stops the case on a refusal, since the optional is dereferenced next.
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->latitudeText, c.lat) << c.what;
        EXPECT_EQ(a->longitudeText, c.lon) << c.what;
    }
}

TEST(MapAddress, RefusedValues)
{
    batch::MapAddressParts negativeCount = builtIn();
    negativeCount.decimals = "-1";
    const std::tuple<const char*, batch::MapAddressParts, const char*, const char*> cases[] = {
        {"under ten minutes", builtIn(), "959.9", "1394452.1"},
        {"empty latitude", builtIn(), "", "1394452.1"},
        {"unreadable longitude", builtIn(), "354052.1", "abc"},
        {"zero", builtIn(), "0", "0"},
        {"too large to read", builtIn(), "1e999", "1394452.1"},
        {"negative decimals count", negativeCount, "354052.1", "1394452.1"},
    };
    // Each of these inputs must give no address at all.
    for (const auto& [what, parts, b, l] : cases) EXPECT_FALSE(batch::buildMapAddress(parts, b, l)) << what;
}

TEST(MapAddress, OrderAndTheEscapedUrl)
{
    const auto plain = batch::buildMapAddress(builtIn(), "354052.123456", "1394452.1");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->address, "http://maps.gsi.go.jp/watchizu.aspx?b=354052.12346&l=1394452.10000");
    EXPECT_EQ(plain->url, plain->address);

    batch::MapAddressParts parts;
    parts.urlHead = "example.jp/地図 page?q=a&b#";
    parts.urlMiddle = "&x=%41 %zz|";
    parts.urlTail = "&name=東京";
    parts.degreeMark = "&";
    parts.minuteMark = "#";
    parts.secondMark = " ";
    parts.decimals = "1";
    parts.longitudeFirst = true;
    // The marks are "&", "#" and " ", with one decimal. longitudeFirst swaps the two values
    // between the head and the middle.
    const auto odd = batch::buildMapAddress(parts, "354052.1", "1394452.1");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->latitudeText, "35&40#52 1");
    EXPECT_EQ(odd->longitudeText, "139&44#52 1");
    // Shown and copied as joined; the longitude stands first.
    EXPECT_EQ(odd->address, "http://example.jp/地図 page?q=a&b#139&44#52 1&x=%41 %zz|35&40#52 1&name=東京");
    // Handed to the browser escaped: the record's reserved characters and %-escapes kept, the values
    // wholly encoded.
    EXPECT_EQ(odd->url,
              "http://example.jp/%E5%9C%B0%E5%9B%B3%20page?q=a&b#139%2644%2352%201&x=%41%20%25zz%7C35%2640%2352%201"
              "&name=%E6%9D%B1%E4%BA%AC");
}

using batch::MapRefusal;
using batch::PointRow;
using K = core::ConversionKind;
using D = core::PlaneDatum;

TEST(MapPointRow, HandOverAndTakingOfTheCurrentPoint)
{
    struct Case {
        K kind;
        D planeDatum;
        bool inverse;
        bool japanMap;
        PointRow handOver;
        MapRefusal refusal;
        PointRow taken;
    };
    // Each row gives the kind, the plane datum, the direction and the map datum, then the expected
    // hand-over row, refusal and taken row. A refusal always comes with no row taken, though no
    // row can also be taken without a refusal.
    const Case cases[] = {
        {K::DatumChange, D::Jgd2000, false, false, PointRow::Lower, MapRefusal::None, PointRow::Lower},
        {K::DatumChange, D::Jgd2000, true, false, PointRow::Upper, MapRefusal::None, PointRow::Upper},
        {K::DatumChange, D::Jgd2000, false, true, PointRow::Upper, MapRefusal::None, PointRow::Upper},
        {K::DatumChange, D::Jgd2000, true, true, PointRow::Lower, MapRefusal::None, PointRow::Lower},
        {K::CrustalCorrection, D::Jgd2000, false, false, PointRow::Lower, MapRefusal::None, PointRow::Lower},
        {K::CrustalCorrection, D::Jgd2000, true, false, PointRow::Upper, MapRefusal::None, PointRow::Upper},
        {K::CrustalCorrection, D::Jgd2000, false, true, PointRow::Upper, MapRefusal::JapanOnly, PointRow::None},
        {K::PlaneGeographic, D::Tokyo, false, false, PointRow::Upper, MapRefusal::WorldOnly, PointRow::None},
        {K::PlaneGeographic, D::Jgd2000, true, false, PointRow::Upper, MapRefusal::None, PointRow::None},
        {K::PlaneGeographic, D::Jgd2000, false, true, PointRow::Upper, MapRefusal::JapanOnly, PointRow::None},
        {K::PlaneGeographic, D::Tokyo, false, true, PointRow::Upper, MapRefusal::None, PointRow::None},
        {K::FormatConversion, D::Tokyo, false, true, PointRow::Upper, MapRefusal::None, PointRow::None},
    };
    for (const Case& c : cases) {
        // The label names the case in failure messages; a japanMap of true reads as the Tokyo map.
        const std::string what = std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(static_cast<int>(c.planeDatum)) +
                                 (c.inverse ? " inverse" : " forward") + (c.japanMap ? " Tokyo map" : " JGD2000 map");
        // handOverRow is not checked for FormatConversion.
        if (c.kind != K::FormatConversion) {
            EXPECT_EQ(batch::handOverRow(c.kind, c.inverse, c.japanMap), c.handOver) << what;
        }
        const batch::PointTaking taking = batch::currentPointTaking(c.kind, c.planeDatum, c.inverse, c.japanMap);
        EXPECT_EQ(taking.refusal, c.refusal) << what;
        EXPECT_EQ(taking.row, c.taken) << what;
    }
}

TEST(MapPointRow, Notations)
{
    using R = core::CoordinateRoute;
    const int in = core::PackedDms, out = core::DotDms;
    // The lower row takes the output notation and the upper row the input notation. Of these
    // cases, only the PlaneGeographic upper row on the XY-to-XY-and-BL route takes the output
    // notation.
    EXPECT_EQ(batch::rowNotation(PointRow::Lower, K::DatumChange, R::BlToBlAndXy, in, out), out);
    EXPECT_EQ(batch::rowNotation(PointRow::Upper, K::DatumChange, R::BlToBlAndXy, in, out), in);
    EXPECT_EQ(batch::rowNotation(PointRow::Upper, K::DatumChange, R::XyToXyAndBl, in, out), in);
    EXPECT_EQ(batch::rowNotation(PointRow::Upper, K::PlaneGeographic, R::XyToXyAndBl, in, out), out);
    EXPECT_EQ(batch::rowNotation(PointRow::Upper, K::PlaneGeographic, R::BlToBlAndXy, in, out), in);
}

}  // namespace
