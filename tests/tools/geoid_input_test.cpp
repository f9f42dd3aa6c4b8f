// The geoid input file written from point files. Expected CP932 bytes of the names come from python's
// codec (python3 -c "print('あいうえおかきくけ'.encode('cp932'))") and stand here as escapes.
#include "tools/height/geoid_input.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "tools/geoid_fixture.h"

#include <gtest/gtest.h>

namespace {

using geoid_testing::readBytes;
using geoid_testing::ScratchFolder;
using geoid_testing::writeBytes;
using tools::height::writeGeoidInput;

const std::string aiu9 = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad\x82\xaf";  // 18 bytes
const std::string kijunten = "\x8a\xee\x8f\x80\x93\x5f";                                                // 基準点
const std::string fullAtoJ = "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66\x82\x67\x82\x68\x82\x69";                 // ＡＢＣＤＥＦＧＨＩＪ

// One point file: the delimiter between fields, the angle format handed to writeGeoidInput, the
// first row to read (counted over every line, empty ones included) and the exact bytes expected in
// the geoid input file.
struct Case {
    const char* what;
    core::Delimiter delimiter;
    int16_t format;
    double startRow;
    std::string input;
    std::string expected;
};

// Each written line is a 4-character number, the name right-aligned in 18 bytes, then latitude and
// longitude as packed degrees-minutes-seconds with four decimals in 15 characters each, ended by
// CR LF. Numbers count written lines only, so skipped lines leave no gaps, and packed input goes
// through unchecked: 352 stays 352.0000.
TEST(WriteGeoidInput, LinesAreFixedFieldsInTheGeoidProgramsLayout)
{
    using core::Delimiter;
    // columns: latitude 1, longitude 2, name 3
    const Case cases[] = {
        {"packed", Delimiter::Space, core::PackedDms, 1, "353930.12 1394512 P1\r\n",
         "   1                P1    353930.1200   1394512.0000\r\n"},
        {"dot dms", Delimiter::Space, core::DotDms, 1, "35.393012 139.4512 P2\n",
         "   1                P2    353930.1200   1394512.0000\r\n"},
        {"negative decimal degrees keep their sign", Delimiter::Space, core::DecimalDeg, 1, "-35.5 139.5 N\n",
         "   1                 N   -353000.0000   1393000.0000\r\n"},
        // seconds of 59.99996: 60.0000 at four decimals carries into minutes and degrees
        {"carry", Delimiter::Space, core::DecimalDeg, 1, "35.9999999889 139.016666666 C\n",
         "   1                 C    360000.0000   1390100.0000\r\n"},
        {"dashed part by part, text skipped", Delimiter::Space, core::DashedDms, 1,
         "abc 139-45-12 X\r\n35-9-29 139-45-12 D\r\n35-60-00 139-45-12 E\r\n",
         "   1                 D    350929.0000   1394512.0000\r\n"},
        {"text angles skipped without number", Delimiter::Space, core::PackedDms, 1,
         "lat lon H\r\n35 139 A\r\nnan 139 B\r\n351 1e999 C\r\n352 1391 D\r\n",
         "   1                 A        35.0000       139.0000\r\n   2                 D       352.0000      1391.0000\r\n"},
        {"lines ended by a lone CR", Delimiter::Space, core::PackedDms, 1,
         "lat lon H\r35 139 A\rnan 139 B\r\r352 1391 D\r",
         "   1                 A        35.0000       139.0000\r\n   2                 D       352.0000      1391.0000\r\n"},
        {"start row 3 counts the empty first line", Delimiter::Space, core::PackedDms, 3,
         "\r\n351 1391 S\r\n352 1392 T\r\n",
         "   1                 T       352.0000      1392.0000\r\n"},
        {"names of 18 bytes and nine full-width characters", Delimiter::Space, core::PackedDms, 1,
         "35 139 ABCDEFGHIJKLMNOPQR\n35 139 " + aiu9 + "\n",
         "   1ABCDEFGHIJKLMNOPQR        35.0000       139.0000\r\n   2" + aiu9 +
             "        35.0000       139.0000\r\n"},
        {"trailing blanks go, leading blanks stay", Delimiter::Comma, core::PackedDms, 1, "35,139, P3   \n",
         "   1                P3        35.0000       139.0000\r\n"},
        {"a wider name is cut to 18 bytes", Delimiter::Space, core::PackedDms, 1,
         "35 139 " + kijunten + fullAtoJ + "\n35 139 A" + aiu9 + "\n",
         "   1" + kijunten + fullAtoJ.substr(0, 12) + "        35.0000       139.0000\r\n" +
             "   2 A" + aiu9.substr(0, 16) + "        35.0000       139.0000\r\n"},
        {"an empty file", Delimiter::Space, core::PackedDms, 1, "", ""},
        {"blank lines and a UTF-8 file: the name in CP932", Delimiter::Tab, core::PackedDms, 1,
         "\xef\xbb\xbf   \r\n35\t139\t\xe6\xb8\xac\r\n",
         "   1" + std::string(16, ' ') + "\x91\xaa        35.0000       139.0000\r\n"},
    };
    ScratchFolder folder;
    // In the cut case the second name is 19 bytes; 18 would split a two-byte character, so 17
    // remain, right-aligned behind one blank. With start row 3 the empty first line is row 1, so S
    // on row 2 is skipped and T becomes number 1.
    for (const Case& c : cases) {
        core::BatchOptions options;
        options.delimiter = c.delimiter;
        options.startRow = c.startRow;
        // Every case runs with the same five empty entries, so only delimiter, start row and
        // format vary.
        options.excludeChars = {"", "", "", "", ""};
        writeBytes(folder.file("points.txt"), c.input);
        writeGeoidInput(folder.file("points.txt"), folder.file("temp"), options, c.format);
        EXPECT_EQ(readBytes(folder.file("temp")), c.expected) << c.what;
    }
}

TEST(WriteGeoidInput, NumbersWrapAfter9999AndTheTwentiethColumnReads)
{
    ScratchFolder folder;
    std::string input;
    // 10,001 lines: two past 9,999, so the numbers 1 and 2 come round a second time.
    for (int k = 0; k < 10001; ++k) input += "35 139 P\n";
    writeBytes(folder.file("points.txt"), input);
    core::BatchOptions options;
    EXPECT_EQ(writeGeoidInput(folder.file("points.txt"), folder.file("temp"), options, core::PackedDms), 10001);
    const std::string temp = readBytes(folder.file("temp"));
    // Each line here is 54 bytes (4 + 18 + 15 + 15 characters plus CR LF), so line k starts at k *
    // 54.
    const size_t line = 54;
    EXPECT_EQ(temp.substr(9998 * line, 4), "9999");
    EXPECT_EQ(temp.substr(9999 * line, 4), "   1");
    EXPECT_EQ(temp.substr(10000 * line, 4), "   2");

    // the name in column 20 of a 25-field line: the 21st field takes the rest
    options.nameColumn = 20;
    std::string fields = "35 139";
    // Fields f3 to f25 follow the two angles, so field 20 is f20.
    for (int k = 3; k <= 25; ++k) fields += " f" + std::to_string(k);
    writeBytes(folder.file("points.txt"), fields + "\n");
    writeGeoidInput(folder.file("points.txt"), folder.file("temp"), options, core::PackedDms);
    EXPECT_EQ(readBytes(folder.file("temp")), "   1               f20        35.0000       139.0000\r\n");
}

TEST(WriteGeoidInput, FilesThatCannotBeReadOrWrittenRaiseTheirErrors)
{
    ScratchFolder folder;
    writeBytes(folder.file("points.txt"), "35 139 P\n");
    core::BatchOptions options;
    const struct {
        std::string input, output;
        int number;
    } cases[] = {
        {folder.file("none.txt"), folder.file("temp"), rt::errFileNotFound},
        {folder.file("points.txt"), folder.file("no/temp"), rt::errPathNotFound},
    };
    for (const auto& c : cases) {
        try {
            writeGeoidInput(c.input, c.output, options, core::PackedDms);
            // Reaching this line means a file that cannot be read or written raised nothing.
            ADD_FAILURE() << "no error for " << c.input << " -> " << c.output;
        } catch (const rt::RuntimeError& e) {
            // Each failure must carry its own error number: file not found for the input, path not
            // found for an output in a missing folder.
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST(GeoidListRow, AnAngleTooLargeForADoubleReadsZeroInsteadOfRaising)
{
    // typed into a box of the window and registered: a raise there would end the program
    const std::string zero = tools::height::geoidListRow("1", "A", "0", "0");
    // Overflowing angles of either sign, as latitude or as longitude, must give the same row as a
    // typed 0.
    for (const char* typed : {"1e999", "-1e999"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(tools::height::geoidListRow("1", "A", typed, "0"), zero);
        EXPECT_EQ(tools::height::geoidListRow("1", "A", "0", typed), zero);
    }
}

TEST(GeoidRowBoxes, ANumberTooLargeForADoubleReadsZeroInsteadOfRaising)
{
    // rows also come from the geoid program's output, whose columns besides the height are not checked;
    // a raise when such a row is clicked would end the program
    std::string sound = tools::height::geoidListRow("7", "A", "350000", "1390000");
    // The list row ends in a 15-character column; putting a height there makes the row look like
    // one the geoid program computed.
    sound.replace(sound.size() - 15, 15, "        14.0000");  // the geoid column of a computed row
    const std::optional<tools::height::GeoidRowBoxes> kept = tools::height::geoidRowBoxes(sound);
    ASSERT_TRUE(kept);
    // The last 45 characters are three columns of 15, so tail, tail + 15 and tail + 30 start
    // latitude, longitude and geoid.
    const size_t tail = sound.size() - 45;  // latitude, longitude and geoid column, 15 characters each
    for (const size_t column : {tail, tail + 15, tail + 30}) {
        SCOPED_TRACE(column);
        std::string row = sound;
        row.replace(column, 15, "          1e999");
        std::optional<tools::height::GeoidRowBoxes> boxes;
        ASSERT_NO_THROW(boxes = tools::height::geoidRowBoxes(row));
        ASSERT_TRUE(boxes);
        // Only the overflowing column reads 0.0000; the other boxes keep what the sound row gave.
        EXPECT_EQ(boxes->latitude, column == tail ? "0.0000" : kept->latitude);
        EXPECT_EQ(boxes->longitude, column == tail + 15 ? "0.0000" : kept->longitude);
        EXPECT_EQ(boxes->geoid, column == tail + 30 ? "0.0000" : kept->geoid);
        EXPECT_EQ(boxes->number, "7");
    }
}

}  // namespace
