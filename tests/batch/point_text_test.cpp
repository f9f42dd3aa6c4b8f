// Point text files through the extraction pattern: which lines are points, the name and the values they
// give, the files read alike whatever their line ends and byte-order mark, and the column check that
// refuses a pattern before a run starts.
#include "batch/point_text.h"
#include "core/angles.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

using batch::PointTextFile;
using batch::PointTextPoint;
using batch::PointTextValues;
using core::BatchOptions;
using core::Delimiter;
using core::LeadCharClass;

// Each fixture path is joined onto the directory that the build passes in as TOLV_TEST_DATA, so
// the trailing slash is needed.
const std::string dataDir = std::string(TOLV_TEST_DATA) + "/point_text/";

// The built-in pattern: blank-separated latitude, longitude and name, "#" lines excluded.
BatchOptions builtIn()
{
    return BatchOptions{};
}

// Columns count from 1, so the name is the first comma cell and the two values are cells 2 and 3;
// the comma and PlaneXy cases below rely on this layout.
BatchOptions commaPattern()
{
    BatchOptions o;
    o.delimiter = Delimiter::Comma;
    o.nameColumn = 1;
    o.xbColumn = 2;
    o.ylColumn = 3;
    return o;
}

// One point as it was read, together with its line number, so that a point read from the wrong
// line also fails; the defaulted == compares all four fields exactly.
struct Read {
    uint64_t line;
    std::string name;
    double first, second;
    bool operator==(const Read&) const = default;
};

// Opens the file and calls nextPoint until it returns false, taking lineNumber after each success
// so that the recorded number is the point's own line; format matters only when values is Angles.
std::vector<Read> readFile(const std::string& path, const BatchOptions& o, PointTextValues values,
                           int16_t format = core::PackedDms)
{
    PointTextFile file(o, values, format);
    file.open(path);
    std::vector<Read> out;
    PointTextPoint p;
    while (file.nextPoint(p)) out.push_back({file.lineNumber(), std::string(p.name), p.first, p.second});
    return out;
}

TEST(PointTextFileTest, BuiltInPatternReadsTheFixture)
{
    // Line numbers count every physical line, skipped ones included, so the gaps 1, 3 and 5 are
    // lines that were not taken.
    const std::vector<Read> expected = {
        {2, "P1", 353929.5, 1394512.25},
        {4, "P", 354000, 1394600},    // leading blanks vanish; "2" is the fourth field
        {6, "", 354100.123, 1394700.5},  // no name column: an empty name, still a point
    };
    // skipped: the "#" comment, the empty line, "＃" (not "#") whose first field is no number, a
    // half-width katakana field, "35x"
    EXPECT_EQ(readFile(dataDir + "space_bom_crlf.txt", builtIn(), PointTextValues::Angles), expected);
    // the LF twin without a last line end reads alike
    EXPECT_EQ(readFile(dataDir + "space_lf.txt", builtIn(), PointTextValues::Angles), expected);
}

TEST(PointTextFileTest, CommaCellsKeepTheirPlaces)
{
    // DecimalDeg: signs kept; an empty name cell does not shift latitude and longitude
    const std::vector<Read> expected = {
        {1, "", 353000, 1394200},
        {2, "\x93\x8C\x8B\x9E", 354052.44960, 1394601.65000},  // "東京" in CP932
        {3, "P3", -353000, -1391500},
    };
    // skipped: "1.0.0", "nan", 40000 degrees (beyond the 16-bit routines, no error)
    EXPECT_EQ(readFile(dataDir + "comma.csv", commaPattern(), PointTextValues::Angles, core::DecimalDeg), expected);
}

// DashedDms "35-9-29" packs to 35·10000 + 9·100 + 29 = 350929, and firstDegrees is 35 + 9/60 +
// 29/3600 ≈ 35.158056; in "-139-45-00" the sign covers the whole angle, so the result is -1394500
// and -(139 + 45/60) = -139.75.
TEST(PointTextFileTest, DegreesOfThePackedValues)
{
    PointTextFile file(builtIn(), PointTextValues::Angles, core::DashedDms);
    PointTextPoint p;
    ASSERT_TRUE(file.readLine("35-9-29 -139-45-00 A", 1, p));
    EXPECT_EQ(p.first, 350929);
    EXPECT_EQ(p.second, -1394500);
    EXPECT_NEAR(p.firstDegrees, 35 + 9 / 60.0 + 29 / 3600.0, 1e-12);
    EXPECT_NEAR(p.secondDegrees, -139.75, 1e-12);
    EXPECT_EQ(p.name, "A");
}

// selects(line, number) decides on the string and line number alone, without any file being
// opened; a case's what text is printed when that case fails.
TEST(PointTextFileTest, LineSelection)
{
    struct Case {
        const char* what;
        std::string line;
        uint64_t number;
        double startRow;
        LeadCharClass leadClass;
        bool selected;
    };
    const std::string fullHash = "\x81\x94 x";  // "＃"
    const Case cases[] = {
        {"empty line", "", 9, 1, LeadCharClass::None, false},
        {"line 4 below start row 5", "1 2", 4, 5, LeadCharClass::None, false},
        {"line 5 at start row 5", "1 2", 5, 5, LeadCharClass::None, true},
        {"start row unrounded: line 4 below 4.5", "1 2", 4, 4.5, LeadCharClass::None, false},
        {"start row 0 reads line 1", "1 2", 1, 0, LeadCharClass::None, true},
        {"# excluded", "# x", 9, 1, LeadCharClass::None, false},
        {"＃ is not #", fullHash, 9, 1, LeadCharClass::None, true},
        {"＃ under FullWidth", fullHash, 9, 1, LeadCharClass::FullWidth, false},
        {"＃ under HalfWidth", fullHash, 9, 1, LeadCharClass::HalfWidth, true},
        {"digit under FullWidth", "1 2", 9, 1, LeadCharClass::FullWidth, true},
        {"digit under HalfWidth", "1 2", 9, 1, LeadCharClass::HalfWidth, false},
        {"half-width katakana is single-byte", "\xB1 1 2", 9, 1, LeadCharClass::HalfWidth, false},
        {"half-width katakana under FullWidth", "\xB1 1 2", 9, 1, LeadCharClass::FullWidth, true},
        {"a leading blank is single-byte", " \x81\x94", 9, 1, LeadCharClass::HalfWidth, false},
        {"a leading blank before #", " # x", 9, 1, LeadCharClass::None, true},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that no case's start row or class carries over to the
        // next.
        BatchOptions o = builtIn();
        o.startRow = c.startRow;
        o.leadCharClass = c.leadClass;
        const PointTextFile file(o, PointTextValues::Angles);
        EXPECT_EQ(file.selects(c.line, c.number), c.selected) << c.what;
    }
}

// Setting excludeChars replaces the built-in "#" exclusion. The UTF-8 entries are matched against
// the line's first character in its own encoding. An empty entry excludes nothing, and a
// two-character entry never equals one first character.
TEST(PointTextFileTest, ExclusionCharacters)
{
    BatchOptions o = builtIn();
    o.excludeChars = {"", "\xEF\xBC\x83", "*", "\xEF\xBD\xB1", "ab"};  // "＃", "*", "ｱ" in UTF-8, two characters
    const PointTextFile file(o, PointTextValues::Angles);
    EXPECT_TRUE(file.selects("# x", 1)) << "no box holds #";
    EXPECT_FALSE(file.selects("\x81\x94 x", 1));  // "＃"
    EXPECT_FALSE(file.selects("*1 2", 1));
    EXPECT_FALSE(file.selects("\xB1 1 2", 1));  // "ｱ"
    EXPECT_TRUE(file.selects("abc", 1)) << "a box of two characters never equals one";
    // The match is on the whole first character, not just its lead byte.
    EXPECT_TRUE(file.selects("\x81\x95 x", 1)) << "another double-byte character with the same lead byte";
}

// PlaneXy values must be plain decimal numbers; the exact EXPECT_EQ requires the parse to give the
// same double as the literal.
TEST(PointTextFileTest, PlaneXyAreStrictNumbers)
{
    const PointTextFile file(builtIn(), PointTextValues::PlaneXy);
    PointTextPoint p;
    ASSERT_TRUE(file.readLine("-12345.678 98765.4321 P", 1, p));
    EXPECT_EQ(p.first, -12345.678);
    EXPECT_EQ(p.second, 98765.4321);
    // Thousands separators, hex prefixes, non-ASCII digits, nan, inf, unit suffixes, a line with
    // fewer than two value fields and an overflowing exponent all make readLine return false.
    for (const char* bad : {"1,000 2000 P", "&H10 2000 P", "0x10 2000 P", "\x82\x50\x82\x4F 2000 P", "nan 2000 P",
                            "inf 2000 P", "100m 2000 P", "100", "1e999 2000 P"})
        EXPECT_FALSE(file.readLine(bad, 1, p)) << bad;

    // In comma cells the blanks around a number are trimmed, but an empty cell, or a line with no
    // third cell, is refused.
    BatchOptions comma = commaPattern();
    const PointTextFile csv(comma, PointTextValues::PlaneXy);
    ASSERT_TRUE(csv.readLine("A, -10.5 , 20 ", 1, p)) << "blanks around a number";
    EXPECT_EQ(p.first, -10.5);
    EXPECT_FALSE(csv.readLine("A,,20", 1, p)) << "an empty value";
    EXPECT_FALSE(csv.readLine("A,10", 1, p)) << "a line too short";
}

// Bytes that form no character go into the name unchanged, and the comma after a lone lead byte
// still ends the cell, so the values stay in cells 2 and 3.
TEST(PointTextFileTest, UndecodableBytesNeitherCrashNorShift)
{
    const PointTextFile file(commaPattern(), PointTextValues::PlaneXy);
    PointTextPoint p;
    ASSERT_TRUE(file.readLine("\xFF\x80\x81,1,2", 1, p));
    EXPECT_EQ(p.name, "\xFF\x80\x81");
    EXPECT_EQ(p.first, 1);
    ASSERT_TRUE(file.readLine("\x81,1,2", 1, p)) << "a lead byte cut off by the comma";
    EXPECT_EQ(p.second, 2);
}

// With the name in column 20, fieldCount is 20 + 1 = 21; the 25-field line still reads, fields
// past 20 are ignored, and field 20 is "n20".
TEST(PointTextFileTest, FieldCountIsTheLargestColumnPlusOne)
{
    BatchOptions o = builtIn();
    o.nameColumn = 20;
    const PointTextFile file(o, PointTextValues::PlaneXy);
    EXPECT_EQ(file.fieldCount(), 21);
    std::string line = "1 2";
    for (int i = 3; i <= 25; ++i) line += " n" + std::to_string(i);
    PointTextPoint p;
    ASSERT_TRUE(file.readLine(line, 1, p));
    EXPECT_EQ(p.name, "n20");
}

class PointTextFileOnDisk : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file; TearDown removes it even after a failed test.
    void SetUp() override { path_ = "/tmp/tolv_point_text_" + std::to_string(::getpid()) + ".txt"; }
    void TearDown() override { std::remove(path_.c_str()); }
    void write(const std::string& bytes)
    {
        // Binary mode writes CR, BOM and other bytes unchanged; the temporary stream closes at the
        // end of the statement, so the bytes are on disk before open.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string path_;
};

// An empty file yields no line, and lineNumber stays 0; the static_assert fixes its type as
// uint64_t.
TEST_F(PointTextFileOnDisk, EmptyFileHasNoLines)
{
    write("");
    PointTextFile file(builtIn(), PointTextValues::Angles);
    file.open(path_);
    EXPECT_FALSE(file.nextLine());
    EXPECT_EQ(file.lineNumber(), 0u);
    static_assert(std::is_same_v<decltype(file.lineNumber()), uint64_t>);
}

TEST_F(PointTextFileOnDisk, ByteOrderMarkAtTheStartOfEveryLine)
{
    write("\xEF\xBB\xBF\r\n\xEF\xBB\xBF" "1 2 A\n");
    PointTextFile file(builtIn(), PointTextValues::PlaneXy);
    file.open(path_);
    ASSERT_TRUE(file.nextLine());
    EXPECT_EQ(file.line(), "") << "the mark is no character of line 1";
    ASSERT_TRUE(file.nextLine());
    // the mark makes the file UTF-8, where one that opens a later line (files joined) is dropped as well
    EXPECT_EQ(file.line(), "1 2 A") << "nor of a later line";
}

TEST_F(PointTextFileOnDisk, LineOfManyMegabytesIsReadWhole)
{
    std::string big = "1 2 ";
    big.append(8 << 20, 'N');
    write("x\r\n" + big + "\r\n3 4 B");
    PointTextFile file(builtIn(), PointTextValues::PlaneXy);
    file.open(path_);
    PointTextPoint p;
    ASSERT_TRUE(file.nextPoint(p));
    EXPECT_EQ(file.lineNumber(), 2u);
    EXPECT_EQ(p.name.size(), big.size() - 4);
    ASSERT_TRUE(file.nextPoint(p));
    EXPECT_EQ(p.name, "B");
    // Once the points run out, lineNumber stays at 3, so the last line, which has no line end, was
    // still counted.
    EXPECT_FALSE(file.nextPoint(p));
    EXPECT_EQ(file.lineNumber(), 3u);
}

// A column is valid only in 1..20 and when all three differ: 0, 21 and -2 are out of range, and
// the last three cases each repeat a column.
TEST(ColumnCheckTest, RefusesColumnsOutOfRangeOrEqual)
{
    struct Case {
        int32_t name, xb, yl;
        bool valid;
    };
    const Case cases[] = {
        {3, 1, 2, true}, {20, 1, 19, true}, {0, 1, 2, false}, {3, 21, 2, false},
        {3, 1, -2, false}, {1, 1, 2, false}, {3, 2, 2, false}, {3, 1, 3, false},
    };
    for (const Case& c : cases) {
        BatchOptions o;
        // The comma operator assigns all three columns in one statement.
        o.nameColumn = c.name, o.xbColumn = c.xb, o.ylColumn = c.yl;
        EXPECT_EQ(PointTextFile::columnsValid(o), c.valid) << c.name << " " << c.xb << " " << c.yl;
    }
}

TEST(ColumnCheckTest, ShowsItsMessage)
{
    // ScriptedPlatform records each message box shown; valid default columns pass without showing
    // one.
    testing_support::ScriptedPlatform platform;
    BatchOptions o;
    EXPECT_TRUE(batch::checkPatternColumns(o));
    EXPECT_TRUE(platform.boxes.empty());

    o.ylColumn = o.xbColumn;
    // The reply is queued before the call that shows the box; equal xb and yl columns fail, with
    // exactly one box that has a two-line CRLF text, an Ok button, an exclamation icon and the
    // program title.
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_FALSE(batch::checkPatternColumns(o));
    ASSERT_EQ(platform.boxes.size(), 1u);
    const testing_support::RecordedBox& box = platform.boxes[0];
    EXPECT_EQ(box.text, "抽出ﾃﾞｰﾀの列は1～20の範囲で、重ならないように指定してください。\r\n"
                        "「ｵﾌﾟｼｮﾝ」の抽出ﾊﾟﾀｰﾝを確認してください。");
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Tolv TOOL 4");
}

}  // namespace
