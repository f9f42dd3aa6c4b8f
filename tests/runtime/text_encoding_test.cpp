// Files from outside the program: the judgement between CP932 and UTF-8 from the start of a file, and the
// reader that hands a UTF-8 file over as its CP932 copy while the program's own files read as before.
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::FileOrigin;
using rt::TextEncoding;

const std::string mark = "\xEF\xBB\xBF";

TEST(TextEncoding, JudgedFromTheStartOfTheFile)
{
    struct Case {
        const char* what;
        std::string head;
        bool wholeFile;
        TextEncoding expected;
    };
    const std::string utf8Names = "A01,1,基準点あ,1,2,,\r\n";  // "あ," cannot be CP932: 0x82 then ","
    const std::string partialUtf8 = std::string(100, 'x') + "\r\n" + utf8Names + "A01,2,\xE5\x9F";
    const Case cases[] = {
        {"empty", "", true, TextEncoding::Cp932},
        {"ASCII", "A01,1,P,1,2,,\r\n", true, TextEncoding::Cp932},
        {"CP932 names", rt::utf8ToCp932(utf8Names + "A01,2,ｷｮｳｶｲ,3,4,,\r\n"), true, TextEncoding::Cp932},
        {"UTF-8 behind the mark", mark + utf8Names, true, TextEncoding::Utf8},
        {"the mark before ASCII", mark + "1 2 P\r\n", true, TextEncoding::Utf8},
        {"the mark alone", mark, true, TextEncoding::Utf8},
        {"UTF-8 without the mark that cannot be CP932", utf8Names, true, TextEncoding::Utf8},
        {"UTF-8 without the mark that is CP932 too", "1 2 \xC3\xBD\r\n", true, TextEncoding::Cp932},
        {"the mark before CP932 bytes", mark + rt::utf8ToCp932(utf8Names), true, TextEncoding::Cp932},
        {"neither", "1 2 \x81\xFF\xE3\r\n", true, TextEncoding::Cp932},
        {"a character cut by the end of a partial head", partialUtf8, false, TextEncoding::Utf8},
        {"the same cut in a whole file", partialUtf8, true, TextEncoding::Cp932},
        {"a partial head of one line cut inside a character", "A01,1,基準点あ,\xE5\x9F", false,
         TextEncoding::Utf8},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::judgeEncoding(c.head, c.wholeFile), c.expected) << c.what;
}

// Japanese names in UTF-8 are often valid CP932 as well (a byte 0xA1 to 0xBF reads as half-width katakana),
// while CP932 kanji are practically never valid UTF-8: a file that is valid UTF-8 and holds a three- or
// four-byte character is UTF-8. CP932 half-width katakana in pairs can be valid two-byte UTF-8 ("ﾃｽ" is the
// UTF-8 of "ý"): such a file stays CP932.
TEST(TextEncoding, EverydaySurveyNamesWithoutTheMark)
{
    const char* names[] = {"測点", "基準点", "道路", "水準点", "東京都", "多角点", "中央", "境界杭", "引照点",
                           "筆界点", "測点ＮＯ．１", "道路ｷｮｳｶｲ"};
    for (const char* name : names) {
        const std::string line = std::string("A01,1,") + name + ",1000.000,2000.000,\r\n";
        for (const bool wholeFile : {true, false}) {
            EXPECT_EQ(rt::judgeEncoding(line, wholeFile), TextEncoding::Utf8) << name << " in UTF-8";
            EXPECT_EQ(rt::judgeEncoding(rt::utf8ToCp932(line), wholeFile), TextEncoding::Cp932) << name << " in CP932";
            const std::string text = std::string("1000.000 2000.000 ") + name + "\r";  // a lone CR ends the line
            EXPECT_EQ(rt::judgeEncoding(text + text, wholeFile), TextEncoding::Utf8) << name << " in UTF-8, CR";
        }
    }
    for (const char* kana : {"ﾃｽ", "ﾅｶ", "ﾄｲ", "ﾎｼ"}) {
        const std::string cp932 = rt::utf8ToCp932(std::string("A01,1,") + kana + ",1000.000,2000.000,\r\n");
        ASSERT_TRUE(rt::isValidUtf8(cp932)) << kana;
        EXPECT_EQ(rt::judgeEncoding(cp932, true), TextEncoding::Cp932) << kana;
        EXPECT_EQ(rt::judgeEncoding(cp932 + cp932, false), TextEncoding::Cp932) << kana;
    }
}

TEST(TextEncoding, ValidityOfEachEncoding)
{
    EXPECT_TRUE(rt::isValidUtf8("aé基\xF0\xA0\xAE\xB7"));
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE5\x9F"})
        EXPECT_FALSE(rt::isValidUtf8(bad));
    EXPECT_TRUE(rt::isValidUtf8("\xE5\x9F", true)) << "cut at the end";

    EXPECT_TRUE(rt::isValidCp932(rt::utf8ToCp932("表ソ能ｱ①～髙")));
    EXPECT_FALSE(rt::isValidCp932("\x82,")) << "a lead byte before a comma";
    EXPECT_FALSE(rt::isValidCp932("\x80")) << "no character";
    EXPECT_FALSE(rt::isValidCp932("\x85\x40")) << "an unassigned code";
    EXPECT_FALSE(rt::isValidCp932("a\x82"));
    EXPECT_TRUE(rt::isValidCp932("a\x82", true)) << "cut at the end";
}

struct ReadLines {
    std::vector<std::string> raw, utf8;
    TextEncoding encoding;
};

ReadLines readBoth(const std::string& bytes, FileOrigin origin)
{
    ReadLines got;
    rt::TextFileReader reader;
    reader.openBytes(bytes, origin);
    got.encoding = reader.encoding();
    std::string line;
    while (reader.readLineRaw(line)) got.raw.push_back(line);
    EXPECT_EQ(reader.position(), bytes.size());
    reader.openBytes(bytes, origin);
    while (reader.readLine(line)) got.utf8.push_back(line);
    return got;
}

TEST(TextFileReader, AnOutsideUtf8FileReadsAsItsCp932Copy)
{
    const std::string text = "A01,1,基準点ＡＢ,1,2,,\r\nA01,2,Café\xF0\xA0\xAE\xB7,3,4,,\nZ00,ｷｮｳｶｲ～";
    const ReadLines outside = readBoth(mark + text, FileOrigin::Outside);
    EXPECT_EQ(outside.encoding, TextEncoding::Utf8);
    const std::vector<std::string> cp932Lines = {rt::utf8ToCp932("A01,1,基準点ＡＢ,1,2,,"), "A01,2,Caf??,3,4,,",
                                                 rt::utf8ToCp932("Z00,ｷｮｳｶｲ～")};
    EXPECT_EQ(outside.raw, cp932Lines);
    const std::vector<std::string> utf8Lines = {"A01,1,基準点ＡＢ,1,2,,", "A01,2,Caf??,3,4,,", "Z00,ｷｮｳｶｲ～"};
    EXPECT_EQ(outside.utf8, utf8Lines) << "what the CP932 copy decodes to";

    // the program's own files read their bytes as they stand, the mark included
    const ReadLines own = readBoth(mark + text, FileOrigin::Program);
    EXPECT_EQ(own.encoding, TextEncoding::Cp932);
    EXPECT_EQ(own.raw.front(), mark + "A01,1,\xE5\x9F\xBA\xE6\xBA\x96\xE7\x82\xB9\xEF\xBC\xA1\xEF\xBC\xA2,1,2,,");
}

TEST(TextFileReader, TheMarkIsDroppedFromTheFirstLineOnlyAndCp932ReadsAsBefore)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> raw;
    };
    const std::string names = rt::utf8ToCp932("35 139 境界杭No.1\r\n35 139 ｷｮｳｶｲ");
    const Case cases[] = {
        {"the mark alone is one empty line", mark, {""}},
        {"the mark and an empty line", mark + "\r\n", {""}},
        {"a mark further on is a character CP932 cannot hold", mark + "a\r\n" + mark + "b", {"a", "?b"}},
        {"CP932 behind the mark", mark + names, {rt::utf8ToCp932("35 139 境界杭No.1"), rt::utf8ToCp932("35 139 ｷｮｳｶｲ")}},
        {"CP932 byte for byte", names, {rt::utf8ToCp932("35 139 境界杭No.1"), rt::utf8ToCp932("35 139 ｷｮｳｶｲ")}},
        {"bytes that are neither, byte for byte", std::string("P\x81\xFF\x00Q\r\n", 7), {std::string("P\x81\xFF\x00Q", 5)}},
    };
    for (const Case& c : cases) EXPECT_EQ(readBoth(c.bytes, FileOrigin::Outside).raw, c.raw) << c.what;
}

// The judgement sees the first buffer (64 KiB) only and holds for the whole file.
TEST(TextFileReader, TheStartOfALongFileDecidesForAllOfIt)
{
    std::string asciiStart;
    while (asciiStart.size() < rt::encodingSampleBytes) asciiStart += "12345.678 -98765.432 P1\r\n";
    const std::string utf8Line = "1 2 基準点あ";

    const ReadLines lateUtf8 = readBoth(asciiStart + utf8Line, FileOrigin::Outside);
    EXPECT_EQ(lateUtf8.encoding, TextEncoding::Cp932) << "nothing in the first buffer tells it is UTF-8";
    EXPECT_EQ(lateUtf8.raw.back(), utf8Line);

    const ReadLines earlyUtf8 = readBoth(utf8Line + "\r\n" + asciiStart + utf8Line, FileOrigin::Outside);
    EXPECT_EQ(earlyUtf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(earlyUtf8.raw.back(), rt::utf8ToCp932(utf8Line)) << "beyond the first buffer too";
}

// A short UTF-8 file of such names reads as UTF-8 (its CP932 copy), and a CP932 file byte for byte.
TEST(TextFileReader, AShortUtf8FileOfSurveyNamesReadsAsUtf8)
{
    const std::string text = "A01,1,測点,1000.000,2000.000,\r\nA01,2,基準点,1001.000,2001.000,\r\n";
    const ReadLines utf8 = readBoth(text, FileOrigin::Outside);
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.utf8, (std::vector<std::string>{"A01,1,測点,1000.000,2000.000,", "A01,2,基準点,1001.000,2001.000,"}));
    const ReadLines cp932 = readBoth(rt::utf8ToCp932(text), FileOrigin::Outside);
    EXPECT_EQ(cp932.encoding, TextEncoding::Cp932);
    EXPECT_EQ(cp932.raw, (std::vector<std::string>{rt::utf8ToCp932("A01,1,測点,1000.000,2000.000,"),
                                                   rt::utf8ToCp932("A01,2,基準点,1001.000,2001.000,")}));
}

}  // namespace
