// The text reader over bytes in memory: the same lines, raw and decoded, as over a file of those bytes.
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Holds the lines one reader gives through readLineRaw beside those another gives through
// readLine, so both ways of reading one set of bytes are compared together.
struct Lines {
    std::vector<std::string> raw;
    std::vector<std::string> decoded;
};

// Drains each reader to its end, so the two arguments must be separate readers. The one line
// buffer is reused, and each push copies the line as last read.
Lines readAll(rt::TextFileReader& raw, rt::TextFileReader& decoded)
{
    Lines out;
    std::string line;
    while (raw.readLineRaw(line)) out.raw.push_back(line);
    while (decoded.readLine(line)) out.decoded.push_back(line);
    return out;
}

TEST(TextFileReaderInMemory, GivesTheLinesAFileOfTheSameBytesGives)
{
    const std::string longLine(200000, 'x');  // longer than the file reader's buffer
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"CR LF and LF", "a,1\r\nb,2\nc,3\r\n"},
        {"no line end at the end", "a\r\nlast"},
        {"a lone CR at the end", "a\r"},
        {"CR inside a line", "a\rb\r\n"},
        {"empty lines", "\r\n\n\r\n"},
        {"CP932 text", "\x93\x5f\x96\xbc,\x83\x5c\r\n\xb1\xb2\r\n"},
        {"a cut lead byte", "A\x82"},
        {"NUL bytes", std::string("a\0b\r\n\0", 6)},
        {"a long line", "h\r\n" + longLine + "\r\nt"},
    };
    // One file name per process is rewritten for each case with trunc, so a shorter case never
    // keeps the tail bytes of a longer one before it.
    const fs::path file = fs::temp_directory_path() / ("tolv_rt_memory_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        }
        // The file readers are made only after the ofstream above has left its scope and closed,
        // so every byte of the case is on disk when they open it.
        rt::TextFileReader fileRaw(file.string()), fileDecoded(file.string());
        const Lines fromFile = readAll(fileRaw, fileDecoded);
        rt::TextFileReader memoryRaw, memoryDecoded;
        memoryRaw.openBytes(c.bytes);
        memoryDecoded.openBytes(c.bytes);
        EXPECT_EQ(memoryRaw.size(), c.bytes.size()) << c.what;
        const Lines fromMemory = readAll(memoryRaw, memoryDecoded);
        EXPECT_EQ(fromMemory.raw, fromFile.raw) << c.what;
        EXPECT_EQ(fromMemory.decoded, fromFile.decoded) << c.what;
        // Position equals the byte count after the last line, so the reader consumed every byte,
        // including a final lone CR, NUL bytes and a last line with no end.
        EXPECT_EQ(memoryRaw.position(), c.bytes.size()) << c.what;
        EXPECT_TRUE(memoryRaw.atEnd()) << c.what;
    }
    fs::remove(file);
}

TEST(TextFileReaderInMemory, ReopeningForgetsTheFormerBytes)
{
    rt::TextFileReader in;
    in.openBytes("first\r\nsecond\r\n");
    std::string line;
    ASSERT_TRUE(in.readLine(line));
    // Reopening halfway through: the unread "second" line must not come back, and the new bytes
    // give one line and then the end.
    in.openBytes("other");
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "other");
    EXPECT_FALSE(in.readLine(line));
}

}  // namespace
