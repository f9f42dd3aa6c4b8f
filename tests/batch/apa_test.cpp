/*
 * Tests the APA point lines. The check character is tried against worked sums and a table of CP932
 * bodies. The header, point, bare point and end lines are compared as exact bytes. Written names
 * and coordinates are read back from files through the point fixture, and each read line's check
 * character is recomputed from the bytes before it.
 */
#include "batch/apa.h"
#include "batch/input_lines.h"
#include "point_file_fixture.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using batch_test::cp932;

TEST(ApaCheckChar, WorkedExamples)
{
    EXPECT_EQ(batch::apaCheckChar("G,P1,1.000,2.000,,"), '#');  // bytes add up to 899
    // Replacing "P" (80) with the two bytes of 点 raises the sum by 147 + 95 − 80 = 162, from 899
    // to 1061, so the check character changes too.
    EXPECT_EQ(batch::apaCheckChar(cp932("G,点1,1.000,2.000,,")), 'E');  // 点 is 147, 95: 1061
}

// Bodies with kanji, half-width katakana, a tab and CP932-only characters; the expected characters come
// from Python's cp932 codec (scripts/make_apa_check_table.py).
TEST(ApaCheckChar, MatchesTheCp932Table)
{
    // Each row holds the expected character as a decimal code, then a tab, then the escaped body.
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/apa_check_chars.tsv");
    ASSERT_TRUE(in) << "tests/data/apa_check_chars.tsv";
    std::string row;
    int rows = 0;
    while (std::getline(in, row)) {
        const size_t tab = row.find('\t');
        ASSERT_NE(tab, std::string::npos) << row;
        std::string body;
        // Unescapes the body: backslash-t becomes a tab, any other backslash pair yields its
        // second character, and a lone trailing backslash is kept as it is.
        for (size_t i = tab + 1; i < row.size(); ++i) {
            if (row[i] == '\\' && i + 1 < row.size()) {
                body += row[i + 1] == 't' ? '\t' : row[i + 1];
                ++i;
            } else {
                body += row[i];
            }
        }
        // std::stoi throws on a first field that is not a number, so a damaged row fails the test
        // instead of being compared against a junk character.
        const char expected = static_cast<char>(std::stoi(row.substr(0, tab)));
        EXPECT_EQ(batch::apaCheckChar(cp932(body)), expected) << body;
        ++rows;
    }
    // If the table were empty or cut short, the loop would pass having checked nothing; all twelve
    // rows must be read.
    EXPECT_EQ(rows, 12);
}

TEST(ApaWriter, HeaderPointAndEndLines)
{
    std::string out;
    batch::appendApaHeader(out);
    batch::appendApaPoint(out, {"P1", "1.000", "2.000"});
    batch::appendApaPoint(out, {cp932("点1"), "1.000", "2.000"});
    // The comma in the name is written as the half-width byte A4, which keeps the field count
    // unchanged.
    batch::appendApaPoint(out, {"P,1", "1.000", "2.000"});  // the check character counts the "､"
    // A bare point line has no check character field; it ends right after the empty field.
    batch::appendApaBarePoint(out, {"K1", "10.5", "20.5"});
    batch::appendApaEnd(out);
    // The "1" after the A4 escape is a separate literal, so the hex escape stops at A4 instead of
    // taking in the digit.
    const char expected[] = "A,02,Tolv TOOL 4,Ver.4.7.0,\r\n"
                            "G,P1,1.000,2.000,,#,\r\n"
                            "G,\x93_1,1.000,2.000,,E,\r\n"
                            "G,P\xA4" "1,1.000,2.000,,G,\r\n"
                            "G,K1,10.5,20.5,,\r\n"
                            "Z,&,\r\n";
    EXPECT_EQ(out, expected);
}

using ApaFile = batch_test::PointFileTest;

TEST_F(ApaFile, PointsComeBackFromTheWrittenFile)
{
    const auto names = batch_test::roundTripNames();
    const auto& xy = batch_test::roundTripXy();
    std::string out;
    batch::appendApaHeader(out);
    for (size_t i = 0; i < names.size(); ++i)
        batch::appendApaPoint(out, {names[i].written, xy[i % xy.size()].first, xy[i % xy.size()].second});
    batch::appendApaEnd(out);
    // Each file written from these bytes is read back on its own and checked in full.
    for (const std::string& f : writtenWithTwins("out.apa", out)) {
        const size_t n = readPoints(f, [&](std::string_view line, size_t i) {
            const auto p = batch::readApaPoint(line);
            // Lines the reader does not take as points, and points past the name list, are not
            // compared; the callback returns whether the line was a point.
            if (!p || i >= names.size()) return p.has_value();
            EXPECT_EQ(p->name, names[i].readBack) << names[i].what << " in " << f;
            EXPECT_EQ(p->x, xy[i % xy.size()].first) << f;
            EXPECT_EQ(p->y, xy[i % xy.size()].second) << f;
            // the line ends in the check character of everything before it
            const size_t body = line.size() - 2;
            EXPECT_EQ(line[body], batch::apaCheckChar(line.substr(0, body))) << line;
            return true;
        });
        EXPECT_EQ(n, names.size()) << f;
    }
}

TEST_F(ApaFile, BarePointLinesReadAsPoints)
{
    std::string out;
    batch::appendApaBarePoint(out, {"K1", "-100.000", "200.000"});
    // An empty name still makes a point, which is read back as an empty first field.
    batch::appendApaBarePoint(out, {"", "1.000", "2.000"});
    std::vector<std::string> read;
    readPoints(writeBytes("kanri.apa", out), [&](std::string_view line, size_t) {
        const auto p = batch::readApaPoint(line);
        if (p) read.push_back(std::string(p->name) + "|" + std::string(p->x) + "|" + std::string(p->y));
        return p.has_value();
    });
    EXPECT_EQ(read, (std::vector<std::string>{"K1|-100.000|200.000", "|1.000|2.000"}));
}

}  // namespace
