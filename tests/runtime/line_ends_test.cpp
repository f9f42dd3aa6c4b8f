// Line ends of the files the program reads: CR LF, LF and a lone CR each end a line, in a file read whole in
// memory and in a file read buffer by buffer alike, so that a file saved with any of the three gives the same
// lines, and the same line count, as its CR LF copy.
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// `text` with every "\n" written as the given line end.
std::string withLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

std::vector<std::string> linesOf(rt::TextFileReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLineRaw(line)) lines.push_back(line);
    EXPECT_EQ(reader.position(), reader.size()) << "every byte is consumed, the line ends too";
    return lines;
}

class LineEnds : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tolv_le_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The lines of a file of these bytes, read from the disk.
    std::vector<std::string> fileLines(const std::string& bytes, rt::FileOrigin origin)
    {
        const std::string p = (dir / "in.txt").string();
        std::ofstream(p, std::ios::binary) << bytes;
        rt::TextFileReader reader(p, origin);
        return linesOf(reader);
    }
    std::vector<std::string> memoryLines(const std::string& bytes, rt::FileOrigin origin)
    {
        rt::TextFileReader reader;
        reader.openBytes(bytes, origin);
        return linesOf(reader);
    }
    fs::path dir;
};

TEST_F(LineEnds, CrLfLfAndALoneCrGiveTheSameLines)
{
    // a five-point SIMA file with an empty line and a last line without its line end
    const std::string sima = rt::utf8ToCp932("G00,03,\nA01,1,A0,1000.000,2000.000,\nA01,2,測点2,1001.000,2001.000,\n"
                                             "\nA01,3,ｷｮｳｶｲ,1002.000,2002.000,\nA01,4,A3,3,4,\nA01,5,A4,5,6,\nA99,");
    const std::vector<std::string> expected = {
        "G00,03,", "A01,1,A0,1000.000,2000.000,", rt::utf8ToCp932("A01,2,測点2,1001.000,2001.000,"), "",
        rt::utf8ToCp932("A01,3,ｷｮｳｶｲ,1002.000,2002.000,"), "A01,4,A3,3,4,", "A01,5,A4,5,6,", "A99,"};
    for (const rt::FileOrigin origin : {rt::FileOrigin::Program, rt::FileOrigin::Outside}) {
        for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
            const std::string bytes = withLineEnds(sima, lineEnd);
            EXPECT_EQ(fileLines(bytes, origin), expected) << "line end " << int(lineEnd[0]);
            EXPECT_EQ(memoryLines(bytes, origin), expected) << "line end " << int(lineEnd[0]);
            EXPECT_EQ(fileLines(bytes + lineEnd, origin), expected) << "a line end after the last line adds none";
        }
    }
}

TEST_F(LineEnds, MixedLineEndsAndEmptyLines)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one of each", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"two lone CRs are an empty line", "a\r\rb", {"a", "", "b"}},
        {"LF then CR LF", "a\n\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"a CR at the end", "a\r", {"a"}},
        {"a lone CR alone", "\r", {""}},
        {"CR LF alone", "\r\n", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileLines(c.bytes, rt::FileOrigin::Program), c.lines) << c.what;
        EXPECT_EQ(memoryLines(c.bytes, rt::FileOrigin::Outside), c.lines) << c.what;
    }
}

// A CR that is the last byte of one read and an LF that is the first of the next are one line end; a CR
// that ends a read followed by anything else is a line end of its own.
TEST_F(LineEnds, ALineEndAcrossTheReadBuffer)
{
    for (const std::string after : {"\nB", "B", "\rB"}) {
        std::string bytes;
        while (bytes.size() + 30 < (size_t{1} << 16)) bytes += "A01,1,A0,1000.000,2000.000,\r\n";
        const size_t lines = bytes.size() / 29;
        bytes += std::string((size_t{1} << 16) - 1 - bytes.size(), 'x');
        bytes += "\r";  // the last byte of the first 64 KiB
        bytes += after;
        bytes += std::string(70000, 'y') + "\r";  // and a CR at the end of a buffer grown for a long line
        const std::vector<std::string> got = fileLines(bytes, rt::FileOrigin::Program);
        const size_t expected = lines + 2 + (after == "\rB" ? 1 : 0);
        ASSERT_EQ(got.size(), expected) << int(after[0]);
        EXPECT_EQ(got[lines].size() + lines * 29 + 1, size_t{1} << 16);
        EXPECT_EQ(got.back(), "B" + std::string(70000, 'y'));
    }
}

}  // namespace
