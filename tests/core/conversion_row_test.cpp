// The point list's fixed-width rows (built, read back, searched) and the text forms of latitude,
// longitude and bearing in each angle notation.
#include "core/angles.h"
#include "core/point_list_row.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "support/error_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::RowLayout;

// Distinct values of the widths of a FullPair row: coordinates, bearing, scale, twice.
const std::vector<std::string> fullPairValues = {
    "-12345.678", "23456.789", "353015.12345", "1394512.54321", "+01234.567", "0.99990000",
    "-12000.001", "23000.002", "353025.12345", "1394500.54321", "-00012.001", "1.00001234"};

// Counts code points rather than bytes by letting rt::nextCodePoint move pos forward until it
// reaches the end, so a double-byte name can be compared with an ASCII name of the same byte
// width.
size_t characters(const std::string& text)
{
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) rt::nextCodePoint(text, pos);
    return n;
}

// The characters from the end of the row at which a value of the tail starts (1-based start in the tail).
std::string valueAt(const std::string& row, size_t tailLength, size_t start, size_t width)
{
    // The tail is the last tailLength bytes, and start is 1-based within it. In a FullPair row for
    // "P-1" (17 + 184 = 201 bytes), the second value (start 18, width 16) is substr(201 - 184 + 18
    // - 1 = 34, 16).
    return row.substr(row.size() - tailLength + start - 1, width);
}

// Each start is the previous start plus its width plus one blank. For example 1 + 16 + 1 = 18, and
// 69 + 12 + 1 = 82 where the 12-wide bearing gives way to the 10-wide scale. Building a row and
// reading it back with rowValues and rowName must give back the same values and name.
TEST(PointListRowTest, LayoutsPlaceEachValueRightAlignedAtItsStart)
{
    struct Case {
        RowLayout layout;
        size_t tail;
        std::vector<size_t> starts;
        std::vector<size_t> widths;
    };
    const Case cases[] = {
        {RowLayout::FullPair, 184, {1, 18, 35, 52, 69, 82, 93, 110, 127, 144, 161, 174}, {16, 16, 16, 16, 12, 10, 16, 16, 16, 16, 12, 10}},
        {RowLayout::ShortPair, 68, {1, 18, 35, 52}, {16, 16, 16, 16}},
        {RowLayout::FullSingle, 92, {1, 18, 35, 52, 69, 82}, {16, 16, 16, 16, 12, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        // ShortPair takes the first four values and FullSingle the first six, so the widths of
        // fullPairValues fit every layout.
        const std::vector<std::string> values(fullPairValues.begin(), fullPairValues.begin() + c.starts.size());
        const std::string row = core::pointListRow("P-1", values, c.layout);
        // The 17 leading bytes are the 16-byte name field and its separator blank, as the name
        // tests below show.
        ASSERT_EQ(row.size(), 17 + c.tail);
        EXPECT_EQ(row.substr(0, 17), "P-1              ");
        EXPECT_EQ(row.back(), ' ');
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string field = valueAt(row, c.tail, c.starts[i], c.widths[i]);
            EXPECT_EQ(field, std::string(c.widths[i] - values[i].size(), ' ') + values[i]);
            // The byte just after each field is a blank. For the last value this is the row's
            // final byte, which the check above already requires.
            EXPECT_EQ(row[row.size() - c.tail + c.starts[i] - 1 + c.widths[i]], ' ');  // its blank
        }
        EXPECT_EQ(core::rowValues(row, c.layout), values);
        EXPECT_EQ(core::rowName(row), "P-1");
    }
}

// Pins whole rows. In the second, the "3par" mark follows the tail's trailing blank with no blank
// of its own.
TEST(PointListRowTest, ExactRowTexts)
{
    EXPECT_EQ(core::pointListRow("1", {"-12345.68", "23456.79", "360000.00000", "1395000.00000", "+00000.000", "0.99990000"},
                                 RowLayout::FullSingle),
              "1                       -12345.68         23456.79     360000.00000    1395000.00000   +00000.000 0.99990000 ");
    EXPECT_EQ(core::pointListRow("No.7", {"353015.12345", "1394512.54321", "353025.12345", "1394500.54321"},
                                 RowLayout::ShortPair, "3par"),
              "No.7                 353015.12345    1394512.54321     353025.12345    1394500.54321 3par");
}

// Eight double-byte characters take 16 Shift_JIS bytes, like 16 ASCII letters. So the row has
// eight fewer code points but the same byte width, and the tail starts at the same column.
// wide.size() counts the name's bytes as the string holds them, not its Shift_JIS width.
TEST(PointListRowTest, DoubleByteNamesFillTheFieldInBytes)
{
    const std::string wide = "東京都千代田区一";  // eight double-byte characters: 16 bytes
    const std::string row = core::pointListRow(wide, fullPairValues, RowLayout::FullPair);
    const std::string ascii = core::pointListRow("ABCDEFGHIJKLMNOP", fullPairValues, RowLayout::FullPair);
    EXPECT_EQ(characters(row) + 8, characters(ascii));
    EXPECT_EQ(rt::sjisByteWidth(row), rt::sjisByteWidth(ascii));
    EXPECT_EQ(row.substr(wide.size()), ascii.substr(16));  // the same tail after the name
    EXPECT_EQ(core::rowName(row), wide);
    EXPECT_EQ(core::rowValues(row, RowLayout::FullPair), fullPairValues);

    // nine double-byte characters: the ninth is cut off, and a half cut character gives way to a blank
    EXPECT_EQ(core::rowName(core::pointListRow("東京都千代田区一二", {}, RowLayout::ShortPair)), wide);
    // "A" takes one byte and the seven characters up to 区 take 14, 15 in all. 一 would need bytes
    // 16 and 17, so it is dropped and a blank fills byte 16.
    const std::string cut = core::pointListRow("A東京都千代田区一", {}, RowLayout::ShortPair);
    EXPECT_EQ(cut.substr(0, cut.find("区") + 3) + " ", "A東京都千代田区 ");
    EXPECT_EQ(core::rowName(cut), "A東京都千代田区");
}

// Names keep the characters as typed: one CP932 cannot hold (U+20BB7) counts the one byte of the "?" a
// file carries in its place, and characters whose CP932 form reads back as another character (the wave
// dash U+301C becomes U+FF5E) stay themselves, uncut and cut alike.
TEST(PointListRowTest, NamesComeBackAsTypedAlsoOutsideShiftJis)
{
    const std::string yoshi = "\xF0\xA0\xAE\xB7";  // the "tsuchi-yoshi" variant of 吉, not in CP932
    const std::string wave = "\xE3\x80\x9C";        // U+301C
    struct Case {
        std::string name;
        // The expected field holds the name's own characters, not their file form, padded with
        // blanks to 16 counted bytes.
        std::string field;  // the 16-byte name field of the row
    } cases[] = {
        {yoshi + "野家", yoshi + "野家" + std::string(11, ' ')},
        {"1" + wave + "2", "1" + wave + "2" + std::string(12, ' ')},
        // cut: 𠮷 one byte, then seven double-byte characters fill 15, the eighth does not fit
        {yoshi + "東京都千代田区一二", yoshi + "東京都千代田区 "},
        {"ABCDEFGHIJKLMNO" + yoshi + "Z", "ABCDEFGHIJKLMNO" + yoshi},
    };
    for (const Case& c : cases) {
        const std::string row = core::pointListRow(c.name, fullPairValues, RowLayout::FullPair);
        EXPECT_EQ(row.substr(0, c.field.size() + 1), c.field + " ") << c.name;
        // Whatever the name, every row has the byte width of a row named "A". So a character
        // counted as one byte must not widen the row.
        EXPECT_EQ(rt::sjisByteWidth(row), rt::sjisByteWidth(core::pointListRow("A", fullPairValues, RowLayout::FullPair)))
            << c.name;
        // rowName is expected to give the field without its trailing blanks. For yoshi + "野家", 1 +
        // 2 + 2 = 5 counted bytes and 11 blanks make the field, and the name comes back whole.
        const size_t end = c.field.find_last_not_of(' ') + 1;
        EXPECT_EQ(core::rowName(row), c.field.substr(0, end)) << c.name;
        EXPECT_EQ(core::rowValues(row, RowLayout::FullPair), fullPairValues) << c.name;
    }
    // the file fields keep their "?"
    EXPECT_EQ(core::padToByteWidth(yoshi + "東京都千代田区一二", 16), "?東京都千代田区 ");
}

// A 17-character value in a 16-wide field is cut, not rounded: "-1234567.12345679" loses its final
// 9.
TEST(PointListRowTest, ValuesTooLongKeepTheirLeftmostCharacters)
{
    const std::string row =
        core::pointListRow("P", {"-1234567.12345679", "1.5", "2.5", "3.5"}, RowLayout::ShortPair);
    EXPECT_EQ(core::rowValues(row, RowLayout::ShortPair)[0], "-1234567.1234567");
}

// The mark is appended after the row, and the reader skips it. The same text inside the name is
// kept, because the name is read from the name field only.
TEST(PointListRowTest, ThreeParMarkIsIgnoredByTheReaderButNotInTheName)
{
    const std::string marked = core::pointListRow("A3par", fullPairValues, RowLayout::FullPair, "3par");
    const std::string plain = core::pointListRow("A3par", fullPairValues, RowLayout::FullPair);
    EXPECT_EQ(marked, plain + "3par");
    EXPECT_EQ(core::rowValues(marked, RowLayout::FullPair), fullPairValues);
    EXPECT_EQ(core::rowName(marked), "A3par");
}

// rowValues still returns four entries for a row far shorter than the tail. The blanks inside "1
// 12.5" are dropped to give "112.5", and values with no text left are empty.
TEST(PointListRowTest, ShortRowsGiveShortOrEmptyValues)
{
    const std::vector<std::string> values = core::rowValues("1   12.5", RowLayout::ShortPair);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], "112.5");
    EXPECT_EQ(values[1], "");
    EXPECT_EQ(core::rowName(""), "");
}

// The window is the first 16 characters, not bytes. For "Abc" the right-aligned value starts at
// byte 25 and is out of view. For eight double-byte characters, 8 + 1 separator + 7 value
// characters make the 16. The empty needle always matches, and fullwidth ｂ does not match ASCII b.
TEST(PointListRowTest, SearchLooksAtTheNameFieldOnly)
{
    const std::string row = core::pointListRow("Abc", {"12345.678"}, RowLayout::ShortPair);
    EXPECT_TRUE(core::rowNameContains(row, "b"));
    EXPECT_TRUE(core::rowNameContains(row, ""));
    EXPECT_FALSE(core::rowNameContains(row, "a"));  // case counts
    EXPECT_FALSE(core::rowNameContains(row, "123"));
    // a name of eight double-byte characters leaves the separator and seven value characters in view
    const std::string wide = core::pointListRow("東京都千代田区一", {"1234567890.12345"}, RowLayout::ShortPair);
    EXPECT_TRUE(core::rowNameContains(wide, "一 1234567"));
    EXPECT_FALSE(core::rowNameContains(wide, "12345678"));
    EXPECT_FALSE(core::rowNameContains(wide, "ｂ"));
}

// Datum change and crustal correction give FullPair when the route adds the other coordinate form,
// and ShortPair otherwise. Plane-geographic gives FullSingle, and format conversion gives no
// layout at all.
TEST(PointListRowTest, LayoutOfEachKindAndRoute)
{
    using core::ConversionKind;
    using core::CoordinateRoute;
    for (ConversionKind kind : {ConversionKind::DatumChange, ConversionKind::CrustalCorrection}) {
        EXPECT_EQ(core::rowLayoutOf(kind, CoordinateRoute::XyToXyAndBl), RowLayout::FullPair);
        EXPECT_EQ(core::rowLayoutOf(kind, CoordinateRoute::BlToBlAndXy), RowLayout::FullPair);
        EXPECT_EQ(core::rowLayoutOf(kind, CoordinateRoute::XyToXy), RowLayout::ShortPair);
        EXPECT_EQ(core::rowLayoutOf(kind, CoordinateRoute::BlToBl), RowLayout::ShortPair);
    }
    EXPECT_EQ(core::rowLayoutOf(ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl), RowLayout::FullSingle);
    EXPECT_EQ(core::rowLayoutOf(ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy), RowLayout::FullSingle);
    EXPECT_FALSE(core::rowLayoutOf(ConversionKind::FormatConversion, CoordinateRoute::XyToXyAndBl));
}

// Worked bearing: +01234.567 is 0°12'34.567". 12/60 + 34.567/3600 = 0.2 + 0.009601944 gives
// +0.209601944 to nine decimals. The sign is always written, and -00000.000 comes out as
// +0.000000000.
TEST(ValueFormatTest, LatitudeLongitudeAndBearingInEachNotation)
{
    struct Case {
        const char* packed;
        int16_t format;
        const char* shown;
    };
    const Case latLon[] = {
        {"353015.12345", core::PackedDms, "353015.12345"},
        {"353015.12345", core::DotDms, "35.301512345"},
        {"353015.12345", core::DecimalDeg, "35.504200958334"},  // the 1e-13 raises the last digit
        {"353015.12345", core::DashedDms, "35-30-15.12345"},
        {"1395000.00000", core::DecimalDeg, "139.833333333334"},
        {"1395000.00000", core::DashedDms, "139-50-00.00000"},
        {"03000.00000", core::DashedDms, "0-30-00.00000"},
    };
    for (const Case& c : latLon) EXPECT_EQ(core::latLonInFormat(c.packed, c.format), c.shown) << c.packed << " " << c.format;
    const Case bearing[] = {
        {"+01234.567", core::PackedDms, "+01234.567"},
        {"+01234.567", core::DotDms, "+0.1234567"},
        {"+01234.567", core::DecimalDeg, "+0.209601944"},
        {"+01234.567", core::DashedDms, "+0-12-34.567"},
        {"-01234.568", core::DotDms, "-0.1234568"},
        {"-01234.568", core::DecimalDeg, "-0.209602222"},
        {"-01234.568", core::DashedDms, "-0-12-34.568"},
        {"+00000.000", core::DecimalDeg, "+0.000000000"},
        {"-00000.000", core::DecimalDeg, "+0.000000000"},
        {"+10203.040", core::DashedDms, "+1-02-03.040"},
    };
    for (const Case& c : bearing) EXPECT_EQ(core::bearingInFormat(c.packed, c.format), c.shown) << c.packed << " " << c.format;
}

// "-9999." marks a failed point and passes through every notation unchanged.
TEST(ValueFormatTest, FailureMarkIsShownUnchangedInEveryNotation)
{
    for (int16_t f : {core::PackedDms, core::DotDms, core::DecimalDeg, core::DashedDms}) {
        EXPECT_EQ(core::latLonInFormat("-9999.", f), "-9999.");
        EXPECT_EQ(core::bearingInFormat("-9999.", f), "-9999.");
    }
}

// Texts that are numbers but cannot be cut into parts raise error 5, while text that is not a
// number raises a type mismatch.
TEST(ValueFormatTest, TextsThatCannotBeShownRaise)
{
    using testing_support::errorNumberOf;
    EXPECT_EQ(errorNumberOf([] { core::latLonInFormat("12345", core::DashedDms); }), 5);
    EXPECT_EQ(errorNumberOf([] { core::latLonInFormat("abc", core::DotDms); }), rt::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { core::bearingInFormat("+0.5", core::DashedDms); }), 5);
}

}  // namespace
