#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tolv_rt_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(Sjis, RoundTripOfFullWidthHalfWidthKatakanaAndAscii)
{
    const std::string text = "測点No.1 ﾊﾟﾗﾒｰﾀﾌｧｲﾙ ＴＫＹ２ＪＧＤ 標高版 ①";
    const std::string bytes = rt::utf8ToCp932(text);
    // 測点 (4) "No.1 " (5) ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (10) " " ＴＫＹ２ＪＧＤ (14) " " 標高版 (6) " " ① (2)
    EXPECT_EQ(bytes.size(), 4u + 5 + 10 + 1 + 14 + 1 + 6 + 1 + 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x91);  // 測 = 0x91AA
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xAA);
    EXPECT_EQ(rt::cp932ToUtf8(bytes), text);
    EXPECT_EQ(rt::sjisByteWidth(text), static_cast<int>(bytes.size()));
}

TEST(Sjis, ByteWidths)
{
    EXPECT_EQ(rt::sjisByteWidth(""), 0);
    EXPECT_EQ(rt::sjisByteWidth("ABC"), 3);
    EXPECT_EQ(rt::sjisByteWidth("ｱｲｳ"), 3);
    EXPECT_EQ(rt::sjisByteWidth("アイウ"), 6);
    EXPECT_EQ(rt::sjisByteWidth("－９９９９．"), 12);
}

TEST(Sjis, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(rt::utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no CP932 form
}

TEST_F(TempFolder, WritesCrLfInCp932AndReadsCrLfOrLf)
{
    {
        rt::TextFileWriter w(path("out.txt"), rt::TextFileWriter::Mode::Output);
        w.writeLine("A01,1,点1,-12345.678,");
        w.write("ｶﾅ");
        w.writeLine("");
        w.close();
    }
    std::ifstream in(path("out.txt"), std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(raw, "A01,1,\x93_1,-12345.678,\r\n\xB6\xC5\r\n");

    std::ofstream(path("mixed.txt"), std::ios::binary) << "one\r\ntwo\nthree";
    rt::TextFileReader r(path("mixed.txt"));
    std::string line;
    std::vector<std::string> lines;
    while (r.readLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(r.position(), r.size());
}

TEST_F(TempFolder, AppendAddsToTheEnd)
{
    rt::TextFileWriter(path("a.txt"), rt::TextFileWriter::Mode::Output).writeLine("1");
    rt::TextFileWriter(path("a.txt"), rt::TextFileWriter::Mode::Append).writeLine("2");
    EXPECT_EQ(rt::readFileBytes(path("a.txt")), "1\r\n2\r\n");
}

TEST_F(TempFolder, LongLinesCrossTheBuffer)
{
    const std::string longLine(200000, 'x');
    {
        rt::TextFileWriter w(path("long.txt"), rt::TextFileWriter::Mode::Output);
        w.writeLine(longLine);
        w.writeLine("end");
    }
    rt::TextFileReader r(path("long.txt"));
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(r.readLine(line));
}

TEST_F(TempFolder, MissingFileAndMissingFolderRaiseTheirErrors)
{
    EXPECT_EQ(errorOf([&] { rt::TextFileReader r(path("none.txt")); }), rt::errFileNotFound);
    EXPECT_EQ(errorOf([&] { rt::TextFileReader r(path("nofolder/none.txt")); }), rt::errPathNotFound);
    EXPECT_EQ(errorOf([&] { rt::TextFileWriter w(path("nofolder/x.txt"), rt::TextFileWriter::Mode::Output); }),
              rt::errPathNotFound);
}

TEST(TextFileWriter, FullDiskIsError61EvenWhenItShowsOnlyAtClose)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // a small write stays in the buffer; the shortage shows when it is flushed by close()
    EXPECT_EQ(errorOf([] {
                  rt::TextFileWriter w("/dev/full", rt::TextFileWriter::Mode::Output);
                  w.writeLine("x");
                  w.close();
              }),
              rt::errDiskFull);
    // a large write fails on the way
    EXPECT_EQ(errorOf([] {
                  rt::TextFileWriter w("/dev/full", rt::TextFileWriter::Mode::Output);
                  for (int i = 0; i < 10000; ++i) w.writeLine("0123456789012345678901234567890123456789");
              }),
              rt::errDiskFull);
}

TEST(Paths, JoinCollapsesADoubledSeparatorButKeepsALeadingOne)
{
    EXPECT_EQ(rt::joinPath("/home/u/work", "temp"), "/home/u/work/temp");
    EXPECT_EQ(rt::joinPath("/", "temp"), "/temp");
    EXPECT_EQ(rt::joinPath("/home/u/work/", "temp"), "/home/u/work/temp");
    EXPECT_EQ(rt::joinPath("//server/share", "a.par"), "//server/share/a.par");
}

}  // namespace

namespace {
TEST(Sjis, WidthOfACharacterCp932CannotHoldIsTheOneByteWrittenForIt)
{
    EXPECT_EQ(rt::sjisByteWidth("a\xF0\x9F\x98\x80"), 2);
}
}  // namespace
