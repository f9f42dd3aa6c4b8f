// What the SIMA and APA tests share: names that make a round trip hard, and files in a scratch folder.
#pragma once

#include "batch/input_lines.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace batch_test {

inline std::string cp932(std::string_view utf8) { return rt::utf8ToCp932(utf8); }

struct RoundTripName {
    const char* what;
    std::string written;   // CP932, as the writer is given it
    std::string readBack;  // CP932, as a reader must give it back
};

// Blanks inside and around, double-byte characters (one with the trail byte 0x5C), half-width katakana,
// a comma (read back as the half-width "､"), a name cut to 16 bytes inside a double-byte character, and
// no name at all.
inline std::vector<RoundTripName> roundTripNames()
{
    const std::string cut = rt::padCp932ToWidth(cp932("Aあいうえおかきく"), 16);  // "く" split: dropped
    return {
        {"blanks", cp932(" P 1  "), cp932(" P 1  ")},
        {"kanji", cp932("境界杭No.12"), cp932("境界杭No.12")},
        {"trail byte 0x5C", cp932("表ソ能"), cp932("表ソ能")},
        {"half-width katakana", cp932("ｷｮｳｶｲ1"), cp932("ｷｮｳｶｲ1")},
        {"comma", cp932("A,B,,"), cp932("A､B､､")},
        {"cut inside a double-byte character", cut, cp932("Aあいうえおかき ")},
        {"empty", "", ""},
    };
}

// X and Y texts as writers give them: 2, 3, 4 and 8 decimals, signs, the full 16 bytes.
inline const std::vector<std::pair<std::string, std::string>>& roundTripXy()
{
    static const std::vector<std::pair<std::string, std::string>> xy = {
        {"-12345.68", "98765.43"}, {"0.000", "-0.001"}, {"123.4560", "-7.0000"}, {"-123456.12345678", "5.00000000"},
    };
    return xy;
}

// A scratch folder of one test, removed with the fixture.
class PointFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("tolv_batch_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string writeBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string bytesOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes the records through the program's writer and gives the file (which must be CP932 bytes with
    // CR LF) with its twins: LF line ends, and LF without the last line end behind a UTF-8 byte-order mark.
    std::vector<std::string> writtenWithTwins(const std::string& name, const std::string& records) const
    {
        const std::string file = path(name);
        {
            rt::TextFileWriter w(file, rt::TextFileWriter::Mode::Output);
            w.writeRaw(records);
        }
        const std::string bytes = bytesOf(file);
        EXPECT_EQ(bytes, records);
        EXPECT_TRUE(allLinesEndCrLf(bytes));
        std::string lfNoEnd = withLf(bytes);
        lfNoEnd.pop_back();
        return {file, writeBytes("lf_" + name, withLf(bytes)), writeBytes("bom_" + name, "\xEF\xBB\xBF" + lfNoEnd)};
    }
    // Calls readPoint(line, n) on every line of a file, n counting the points before; readPoint tells
    // whether the line was a point. Gives the number of points.
    template <typename ReadPoint>
    static size_t readPoints(const std::string& file, ReadPoint readPoint)
    {
        batch::InputLines lines(file);
        std::string line;
        size_t n = 0;
        while (lines.next(line))
            if (readPoint(std::string_view(line), n)) ++n;
        return n;
    }
    // The same bytes with every CR LF turned into LF.
    static std::string withLf(std::string bytes)
    {
        std::string out;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += bytes[i];
        return out;
    }
    // Every line of the bytes ends with CR LF.
    static bool allLinesEndCrLf(const std::string& bytes)
    {
        if (bytes.empty() || !bytes.ends_with("\r\n")) return false;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        return true;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace batch_test
