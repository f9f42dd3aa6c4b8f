// Files from outside the program: the judgement between CP932 and UTF-8 from the first line of a file that
// is not plain ASCII, and the reader that hands a UTF-8 file over as its CP932 copy while the program's own
// files read as before.
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
// while CP932 kanji are practically never valid UTF-8: a file that is valid UTF-8 and holds three- or
// four-byte characters of Japanese text is UTF-8. CP932 half-width katakana in pairs can be valid two-byte
// UTF-8 ("ﾃｽ" is the UTF-8 of "ý"): such a file stays CP932.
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

// CP932 level-2 kanji (lead bytes 0xE0 to 0xEA) before a full-width character or a kanji whose trail byte
// is ASCII can be valid UTF-8 of three bytes: "槇２" (EA A0 82 51) is U+A802 and "Q", "皓１" (E1 A9 82 50)
// U+1A42 and "P". A user-defined character (lead bytes 0xF0 to 0xF4, here U+E000 and on, as Windows reads
// them) before a character whose bytes both lie in 0x80 to 0xBF, or before two half-width katakana, can be
// valid UTF-8 of four bytes outside the blocks Japanese text has them in: "\uE0FB原" (F1 80 8C B4) is
// U+40334 in an unassigned plane, "\uE04F村" a Shavian letter, "\uE057あ" Tangut, "\uE2A3松" and
// "\uE33E藤" private use. Such UTF-8 is no Japanese text, so a file of these real names stays CP932.
TEST(TextEncoding, NamesWhoseCp932IsValidUtf8StayCp932)
{
    const char* names[] = {"凜１", "槇２", "遙３", "凜子", "熙子", "瑤子", "遙子", "槇本", "槇谷", "堯Ａ",
                           "爐ア", "皓１", "盧山", "筧本", "篁２", "箏子", "\uE0FB原", "\uE04F村", "\uE057あ",
                           "\uE2A3松", "\uE33E藤", "\uE1B7ｱｲ"};
    std::string all;
    for (const char* name : names) {
        const std::string line = rt::utf8ToCp932(std::string("A01,1,") + name + ",1000.000,2000.000,\r\n");
        const std::string text = rt::utf8ToCp932(std::string("1000.000 2000.000 ") + name + "\r");
        ASSERT_TRUE(rt::isValidUtf8(line) && rt::isValidUtf8(text)) << name << " is not a case";
        for (const bool toEnd : {true, false}) {
            EXPECT_EQ(rt::judgeEncoding(line, toEnd), TextEncoding::Cp932) << name;
            EXPECT_EQ(rt::judgeEncoding(text + text, toEnd), TextEncoding::Cp932) << name << ", CR";
        }
        all += line;
    }
    EXPECT_EQ(rt::judgeEncoding(all, true), TextEncoding::Cp932) << "all of them in one file";
    // where the file cannot be CP932 ("あ," in UTF-8 ends in a lead byte before a comma), its UTF-8 reading
    // is taken all the same
    EXPECT_EQ(rt::judgeEncoding(all + "A01,2,基準点あ,1,2,\r\n", true), TextEncoding::Utf8);
}

// Names in UTF-8 with the symbols, marks and rarer ideographs that Japanese text uses read as UTF-8 without
// the mark, whether or not their bytes are valid CP932 as well.
TEST(TextEncoding, Utf8NamesWithJapaneseSymbolsWithoutTheMark)
{
    const char* names[] = {"境界杭①", "㈱測量", "第Ⅲ工区", "面積１０㎡", "→北", "※仮点", "〒１００",
                           "山﨑", "髙橋", "𠮷田", "ヶ丘", "々", "℃№", "★☆", "◎○△□", "┼",
                           "“点”", "∠Ａ", "ｱｲｳ基準", "⽇野", "\uE0FB", "水路\uE0FB", "葛\U000E0100飾",
                           "\U0001B001の", "🈁"};
    for (const char* name : names) {
        const std::string line = std::string("A01,1,") + name + ",1000.000,2000.000,\r\n";
        for (const bool toEnd : {true, false}) {
            EXPECT_EQ(rt::judgeEncoding(line + line, toEnd), TextEncoding::Utf8) << name;
            EXPECT_EQ(rt::judgeEncoding(rt::utf8ToCp932(line + line), toEnd), TextEncoding::Cp932)
                << name << " in CP932";
        }
    }
}

// The blocks where Japanese text lives, at their edges. Of the characters of four bytes, only those of the
// blocks where Japanese text has them count: the kana supplements (hentaigana), emoji and pictographs
// (U+1F4CD, U+1F3E0 and U+1F201 in names), the ideographic extensions and the ideographic variation
// selectors. The rest of the planes, which CP932's user-defined characters read as, do not; the private use
// characters that Windows reads those user-defined characters as (U+E000 to U+E757) do.
TEST(TextEncoding, CharactersOfJapaneseText)
{
    for (const char32_t c : {0x2000, 0x206F, 0x2070, 0x20AC, 0x20CF, 0x2100, 0x23FF, 0x2460, 0x27BF, 0x2E80,
                             0x2FFF, 0x3000, 0x30FF, 0x3190, 0x319F, 0x31F0, 0x4DBF, 0x4E00, 0x9FFF, 0xE000,
                             0xE0FB, 0xE757, 0xF900, 0xFAFF, 0xFE30, 0xFE4F, 0xFF00, 0xFF61, 0xFF9F, 0xFFEF,
                             0x1AFF0, 0x1AFFF, 0x1B000, 0x1B001, 0x1B16F, 0x1F000, 0x1F201, 0x1F3E0, 0x1F4CD,
                             0x1FAFF, 0x20000, 0x20BB7, 0x2A6DF, 0x2FA1F, 0x323AF, 0xE0100, 0xE01EF})
        EXPECT_TRUE(rt::isJapaneseTextCharacter(c)) << std::hex << static_cast<uint32_t>(c);
    for (const char32_t c : {0x0800, 0x0E01, 0x1A42, 0x1FFF, 0x20D0, 0x20FF, 0x2400, 0x245F, 0x27C0, 0x2E7F,
                             0x3100, 0x318F, 0x31A0, 0x31EF, 0x4DC0, 0xA000, 0xA802, 0xAC00, 0xD7A3, 0xDFFF,
                             0xE758, 0xF8FF, 0xFB00, 0xFE2F, 0xFE50, 0xFEFF, 0xFFF0, 0xFFFD, 0x10000, 0x1047A,
                             0x180A0, 0x1AFEF, 0x1B170, 0x1EFFF, 0x1FB00, 0x1FFFF, 0x323B0, 0x3FFFF, 0x40000,
                             0x40334, 0x80C72, 0xE0000, 0xE0040, 0xE00FF, 0xE01F0, 0xF03FC, 0x10F4E1, 0x10FFFF})
        EXPECT_FALSE(rt::isJapaneseTextCharacter(c)) << std::hex << static_cast<uint32_t>(c);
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

// The lines of the bytes read raw and in UTF-8, and how the reader read them: judged by the time the last
// line is read. A file of the bytes, read buffer by buffer, gives the same raw lines.
ReadLines readBoth(const std::string& bytes, FileOrigin origin)
{
    ReadLines got;
    rt::TextFileReader reader;
    reader.openBytes(bytes, origin);
    std::string line;
    while (reader.readLineRaw(line)) got.raw.push_back(line);
    got.encoding = reader.encoding();
    EXPECT_EQ(reader.position(), bytes.size());
    reader.openBytes(bytes, origin);
    while (reader.readLine(line)) got.utf8.push_back(line);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tolv_text_encoding_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << bytes;
    reader.open(path.string(), origin);
    std::vector<std::string> fromFile;
    while (reader.readLineRaw(line)) fromFile.push_back(line);
    EXPECT_EQ(reader.encoding(), got.encoding) << "from the file";
    EXPECT_EQ(reader.position(), bytes.size()) << "from the file";
    reader.close();
    std::filesystem::remove(path);
    EXPECT_EQ(fromFile, got.raw) << "from the file";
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

// The mark opens the file, and in a UTF-8 file every line of files joined byte for byte (copy /b, cat)
// that a Windows editor saved with it: there it is dropped as well. A CP932 file keeps its bytes.
TEST(TextFileReader, TheMarkIsDroppedFromTheStartOfEveryUtf8LineAndCp932ReadsAsBefore)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> raw;
    };
    const std::string names = rt::utf8ToCp932("35 139 境界杭No.1\r\n35 139 ｷｮｳｶｲ");
    const std::vector<std::string> nameLines = {rt::utf8ToCp932("35 139 境界杭No.1"),
                                                rt::utf8ToCp932("35 139 ｷｮｳｶｲ")};
    const Case cases[] = {
        {"the mark alone is one empty line", mark, {""}},
        {"the mark and an empty line", mark + "\r\n", {""}},
        {"a mark that opens a later line", mark + "a\r\n" + mark + "b\n" + mark + "\r" + mark, {"a", "b", "", ""}},
        {"a mark that opens the first line beyond ASCII", "a\r\n" + mark + "b", {"a", "b"}},
        {"files joined", mark + "1 2 基準点\r\n" + mark + "3 4 測点\r\n",
         {rt::utf8ToCp932("1 2 基準点"), rt::utf8ToCp932("3 4 測点")}},
        {"a mark inside a line is a character CP932 cannot hold", mark + "a" + mark + "\r\nb " + mark,
         {"a?", "b ?"}},
        {"CP932 behind the mark", mark + names, nameLines},
        {"CP932 byte for byte", names, nameLines},
        {"a mark before a later line of CP932", names + "\r\n" + mark + "c",
         {nameLines[0], nameLines[1], mark + "c"}},
        {"bytes that are neither, byte for byte", std::string("P\x81\xFF\x00Q\r\n", 7), {std::string("P\x81\xFF\x00Q", 5)}},
    };
    for (const Case& c : cases) EXPECT_EQ(readBoth(c.bytes, FileOrigin::Outside).raw, c.raw) << c.what;
}

// Lines of ASCII read the same in both encodings: the judgement waits for the first line that holds a byte
// above 0x7F, however far into the file it comes (point files often start with thousands of plainly
// numbered points), judges from there and holds for that line and every one after it.
TEST(TextFileReader, TheFirstLineBeyondAsciiDecidesForTheRest)
{
    std::string asciiStart;
    for (int i = 1; i <= 3000; ++i)
        asciiStart += "A01," + std::to_string(i) + ",P" + std::to_string(i) + ",1000.000,2000.000,\r\n";
    ASSERT_GT(asciiStart.size(), rt::encodingSampleBytes);
    std::vector<std::string> names;
    std::string namesText;
    for (const char* name : {"測点", "基準点", "道路", "水準点", "東京都"}) {
        names.push_back(std::string("A01,9,") + name + ",1000.000,2000.000,");
        namesText += names.back() + "\r\n";
    }
    ASSERT_TRUE(rt::isValidCp932(namesText)) << "the names are UTF-8 that is valid CP932 too";

    const ReadLines lateUtf8 = readBoth(asciiStart + namesText, FileOrigin::Outside);
    EXPECT_EQ(lateUtf8.encoding, TextEncoding::Utf8);
    ASSERT_EQ(lateUtf8.utf8.size(), 3005u);
    EXPECT_EQ(std::vector<std::string>(lateUtf8.utf8.begin() + 3000, lateUtf8.utf8.end()), names);
    EXPECT_EQ(lateUtf8.raw.back(), rt::utf8ToCp932(names.back()));
    EXPECT_EQ(lateUtf8.raw.front(), "A01,1,P1,1000.000,2000.000,");

    const ReadLines lateCp932 = readBoth(asciiStart + rt::utf8ToCp932(namesText), FileOrigin::Outside);
    EXPECT_EQ(lateCp932.encoding, TextEncoding::Cp932);
    EXPECT_EQ(std::vector<std::string>(lateCp932.utf8.begin() + 3000, lateCp932.utf8.end()), names);

    const ReadLines earlyUtf8 = readBoth(namesText + asciiStart + namesText, FileOrigin::Outside);
    EXPECT_EQ(earlyUtf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(earlyUtf8.raw.back(), rt::utf8ToCp932(names.back())) << "beyond the first buffer too";

    // judged once, from a sample of lines beyond ASCII: CP932 names after a full sample of UTF-8 ones read
    // as the UTF-8 they are not
    std::string sampleOfNames;
    while (sampleOfNames.size() <= rt::encodingSampleBytes) sampleOfNames += namesText;
    const ReadLines once =
        readBoth(sampleOfNames + asciiStart + rt::utf8ToCp932(namesText), FileOrigin::Outside);
    const std::string cp932Last = rt::utf8ToCp932(names.back());
    EXPECT_EQ(once.raw.back(), rt::utf8ToCp932(cp932Last));
    EXPECT_NE(once.raw.back(), cp932Last);
}

// The judgement reads on across lines of ASCII until it has seen a sample's length of lines beyond ASCII or
// the end of the file: a CP932 file whose first name alone would be valid UTF-8 ("莉子", E4 BB 8E 71, is
// "从q") and whose ordinary names come after thousands of plainly numbered points reads as CP932, the
// points in the buffer or far beyond it. Its UTF-8 twin reads as UTF-8.
TEST(TextFileReader, TheJudgementReadsOnAcrossAsciiLines)
{
    const std::string first = "A01,1,莉子,1000.000,2000.000,";
    ASSERT_TRUE(rt::isValidUtf8(rt::utf8ToCp932(first))) << "the first name alone would read as UTF-8";
    const std::vector<std::string> names = {first, "A01,9001,測点,1000.000,2000.000,",
                                            "A01,9002,基準点,1000.000,2000.000,"};
    for (const int points : {100, 3000, 20000}) {
        std::string ascii;
        for (int i = 2; i <= points; ++i) ascii += "A01," + std::to_string(i) + ",P,1000.000,2000.000,\r\n";
        const std::string text = names[0] + "\r\n" + ascii + names[1] + "\r\n" + names[2] + "\r\n";
        const ReadLines cp932 = readBoth(rt::utf8ToCp932(text), FileOrigin::Outside);
        EXPECT_EQ(cp932.encoding, TextEncoding::Cp932) << points << " points";
        ASSERT_EQ(cp932.utf8.size(), static_cast<size_t>(points) + 2);
        EXPECT_EQ(cp932.utf8.front(), names[0]) << points << " points";
        EXPECT_EQ(std::vector<std::string>(cp932.utf8.end() - 2, cp932.utf8.end()),
                  std::vector<std::string>(names.begin() + 1, names.end()))
            << points << " points";
        const ReadLines utf8 = readBoth(text, FileOrigin::Outside);
        EXPECT_EQ(utf8.encoding, TextEncoding::Utf8) << points << " points";
        EXPECT_EQ(utf8.utf8, cp932.utf8) << points << " points";
    }
}

// A pipe (a FIFO, standard input) cannot be read ahead: its judgement takes the lines beyond ASCII that the
// reader's buffer holds, a sample's length of the file from the judged line on, and reads on from there as
// from a file. Names within that length are judged together as in a file; a CP932 file whose first name
// alone would be valid UTF-8 ("莉子") and whose ordinary names come only after more than the buffer of
// ASCII lines reads as UTF-8, where the same file on disk reads as CP932.
TEST(TextFileReader, APipeIsJudgedFromTheReadersBuffer)
{
    const std::string first = rt::utf8ToCp932("A01,1,莉子,1000.000,2000.000,\r\n");
    const std::string ordinary = rt::utf8ToCp932("A01,9001,測点,1000.000,2000.000,\r\n");
    const auto asciiLines = [](int points) {
        std::string ascii;
        for (int i = 2; i <= points; ++i) ascii += "A01," + std::to_string(i) + ",P,1000.000,2000.000,\r\n";
        return ascii;
    };
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding expected;
    };
    const Case cases[] = {
        {"UTF-8 names across ASCII lines", "A01,1,東京都,1,2,\r\n" + asciiLines(100) + "A01,2,測点1,1,2,\r\n",
         TextEncoding::Utf8},
        {"CP932 names within the buffer", first + asciiLines(100) + ordinary, TextEncoding::Cp932},
        {"CP932 names beyond the buffer", first + asciiLines(3000) + ordinary, TextEncoding::Utf8},
    };
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("tolv_text_encoding_fifo_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::thread feed([&] { std::ofstream(fifo, std::ios::binary) << c.bytes; });
        rt::TextFileReader reader(fifo.string(), FileOrigin::Outside);
        std::vector<std::string> lines;
        std::string line;
        while (reader.readLineRaw(line)) lines.push_back(line);
        const TextEncoding got = reader.encoding();
        reader.close();
        feed.join();
        std::filesystem::remove(fifo);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(lines.size(), static_cast<size_t>(std::count(c.bytes.begin(), c.bytes.end(), '\n'))) << c.what;
    }
}

// Where the lines from the judged one to the end of the file fill the sample to its last byte, the last
// line, without a line end, is judged with the others: here it alone shows the file UTF-8 (the names
// before, "Café", are of two-byte characters whose bytes are CP932 half-width katakana as well).
TEST(TextFileReader, ASampleThatRunsToTheEndOfTheFileHoldsItsLastLine)
{
    const std::string lastLine = "A01,99,基準点,1000.000,2000.000,";
    for (const std::string& before : {std::string(), std::string("A01,0,P,1000.000,2000.000,\r\n")}) {
        for (const size_t length : {rt::encodingSampleBytes - 1, rt::encodingSampleBytes}) {
            std::string lines;
            int n = 0;
            while (lines.size() + lastLine.size() + 100 < length)
                lines += "A01," + std::to_string(++n) + ",Café,1000.000,2000.000,\r\n";
            lines.insert(lines.find("Caf"), length - lines.size() - lastLine.size(), 'x');
            ASSERT_EQ(lines.size() + lastLine.size(), length);
            ASSERT_EQ(rt::judgeEncoding(lines, true), TextEncoding::Cp932) << "the lines without the last";
            const ReadLines got = readBoth(before + lines + lastLine, FileOrigin::Outside);
            const std::string what = std::to_string(length) + " bytes after " + std::to_string(before.size());
            EXPECT_EQ(got.encoding, TextEncoding::Utf8) << what;
            EXPECT_EQ(got.utf8.back(), lastLine) << what;
        }
    }
}

// The first line beyond ASCII where the first buffer ends, with each line end, and after a line longer than
// a buffer: the lines before it as they stand, the line and the rest judged from a sample that starts with it.
TEST(TextFileReader, TheFirstLineBeyondAsciiAtTheEndOfABuffer)
{
    const std::string utf8Name = "A01,9,基準点,1000.000,2000.000,";  // the first byte above 0x7F is its 7th
    const size_t buffer = rt::encodingSampleBytes;
    for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
        for (const size_t before : {buffer - 40, buffer - 7, buffer - 6, buffer - 5, buffer - 1, buffer, buffer + 1,
                                    3 * buffer + 5}) {
            std::string ascii;
            size_t lines = 0;
            while (ascii.size() + 60 < before) {
                ascii += "A01," + std::to_string(++lines) + ",P,1000.000,2000.000," + lineEnd;
            }
            ascii += std::string(before - ascii.size() - lineEnd.size(), 'x') + lineEnd;  // one line to `before`
            ++lines;
            ASSERT_EQ(ascii.size(), before);
            const ReadLines got = readBoth(ascii + utf8Name + lineEnd + utf8Name, FileOrigin::Outside);
            const std::string what = std::to_string(before) + " bytes before, line end " + std::to_string(lineEnd[0]);
            EXPECT_EQ(got.encoding, TextEncoding::Utf8) << what;
            ASSERT_EQ(got.raw.size(), lines + 2) << what;
            EXPECT_EQ(got.raw[lines - 1], std::string(got.raw[lines - 1].size(), 'x')) << what;
            EXPECT_EQ(got.raw[lines], rt::utf8ToCp932(utf8Name)) << what;
            EXPECT_EQ(got.utf8.back(), utf8Name) << what;
        }
    }
    // a line of ASCII longer than a buffer before the names, in CP932 and in UTF-8
    const std::string longLine = std::string(3 * buffer + 11, 'y') + "\r\n";
    EXPECT_EQ(readBoth(longLine + utf8Name, FileOrigin::Outside).raw.back(), rt::utf8ToCp932(utf8Name));
    EXPECT_EQ(readBoth(longLine + rt::utf8ToCp932(utf8Name), FileOrigin::Outside).raw.back(),
              rt::utf8ToCp932(utf8Name));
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

// UTF-8 whose only characters beyond the kana, kanji and symbols of Japanese text are of four bytes (emoji)
// or super- and subscripts and currency signs reads as UTF-8, though its bytes are valid CP932 as well (as
// those of a file of one or two names often are): a character CP932 cannot hold becomes "?". So does UTF-8
// whose names are all valid CP932 but one that holds a user-defined character as Windows gives it (U+E000
// to U+E757), however many lines of ASCII come before that name: its CP932 copy holds the character as the
// CP932 file it came from did (F1 80 for U+E0FB), and every name reads as it was written.
TEST(TextFileReader, Utf8NamesWithEmojiSignsOrUserDefinedCharactersReadAsUtf8)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> utf8;
    };
    std::vector<std::string> gaijiLate = {"1,東京都", "2,測点1"};
    for (int i = 3; i <= 3000; ++i) gaijiLate.push_back(std::to_string(i) + ",P,1000.000,2000.000");
    gaijiLate.push_back("3001,水路\uE0FB");
    const Case cases[] = {
        {{"1,東京都", "2,基準点📍"}, {"1,東京都", "2,基準点?"}},
        {{"1,北緯35⁰", "2,基準点€"}, {"1,北緯35?", "2,基準点?"}},
        {{"1,東京都", "2,測点1", "3,\uE0FB水路"}, {"1,東京都", "2,測点1", "3,\uE0FB水路"}},
        {gaijiLate, gaijiLate},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& line : c.lines) text += line + "\r\n";
        ASSERT_TRUE(rt::isValidCp932(text)) << c.lines.back() << " is no case";
        const ReadLines got = readBoth(text, FileOrigin::Outside);
        EXPECT_EQ(got.encoding, TextEncoding::Utf8) << c.lines.back();
        EXPECT_EQ(got.utf8, c.utf8) << c.lines.back();
    }
    EXPECT_EQ(readBoth("1,\uE000\uE0FB\uE757\r\n", FileOrigin::Outside).raw.front(), "1,\xF0\x40\xF1\x80\xF9\xFC");
}

}  // namespace
