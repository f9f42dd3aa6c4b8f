/*
 * Checks the SIMA and APA point readers and the SIMA writer against literal lines and written
 * files. The reader table is run through readWith, which turns each reader's result into a vector
 * of strings, so one comparison covers SIMA points, APA points and nthCommaField; nullopt stands
 * for a line that is not a point. The writing tests first compare the bytes of the header, point
 * and end records. They then write the text into every file that writtenWithTwins returns and read
 * each point back with readSimaPoint. The InputLines tests cover a byte order mark at the start of
 * each line and an empty file.
 */
#include "batch/apa.h"
#include "batch/input_lines.h"
#include "batch/sima.h"
#include "core/text_fields.h"
#include "point_file_fixture.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using batch_test::cp932;

// ---- the positional reader of SIMA and APA records, and nthCommaField

enum class Reader { Sima, SimaA01Comma, Sima7, Apa, NthCommaField };

// One row of the reader table: the reader to call, the input line, and the expected fields or
// nullopt.
struct ReaderCase {
    const char* what;
    Reader reader;
    std::string line;
    // Only NthCommaField uses it; fields count from 1, so 1 is the text before the first comma.
    int k;  // the field of nthCommaField
    // SIMA: number, name, X, Y, height; APA: name, X, Y; nthCommaField: the field. Nothing: no point.
    std::optional<std::vector<std::string>> fields;
};

std::optional<std::vector<std::string>> readWith(const ReaderCase& c)
{
    using V = std::vector<std::string>;
    // Lays a SimaPoint out in the table's order, with every field turned into std::string so that
    // the vectors compare by value.
    auto sima = [](std::optional<batch::SimaPoint> p) -> std::optional<V> {
        if (!p) return std::nullopt;
        return V{std::string(p->number), std::string(p->name), std::string(p->x), std::string(p->y),
                 std::string(p->height)};
    };
    switch (c.reader) {
    case Reader::Sima: return sima(batch::readSimaPoint(c.line));
    // The explicit "A01," prefix requires the comma, so "A011,..." is refused; the default prefix
    // accepts it, as the "A01 as a prefix only" case shows.
    case Reader::SimaA01Comma: return sima(batch::readSimaPoint(c.line, "A01,"));
    // With 7 fields the height ends at its own comma, so "50.0" comes back where the default
    // reading gives "50.0,".
    case Reader::Sima7: return sima(batch::readSimaPoint(c.line, batch::simaPointPrefix, 7));
    case Reader::Apa: {
        const auto p = batch::readApaPoint(c.line);
        if (!p) return std::nullopt;
        return V{std::string(p->name), std::string(p->x), std::string(p->y)};
    }
    case Reader::NthCommaField: {
        const auto f = core::nthCommaField(c.line, c.k);
        if (!f) return std::nullopt;
        return V{std::string(*f)};
    }
    }
    // Every enumerator returns inside the switch; this return keeps a value on the path for an
    // out-of-range Reader.
    return std::nullopt;
}

TEST(PositionalReader, TakesEveryFieldFromItsPlace)
{
    using V = std::vector<std::string>;
    // In the default SIMA reading the height is the rest of the line after the Y comma. That is
    // why ",," leaves "," as the height and a line without trailing commas leaves it empty.
    const std::vector<ReaderCase> cases = {
        // SIMA: an empty field keeps its place, so X and Y stay fields 4 and 5
        {"well-formed record", Reader::Sima, "A01,1,P1,   -12345.678,    98765.432,,", 0,
         V{"1", "P1", "-12345.678", "98765.432", ","}},
        {"empty name with a height", Reader::Sima, "A01,5,,100.0,200.0,50.0,", 0,
         V{"5", "", "100.0", "200.0", "50.0,"}},
        {"empty name, height alone in 7 fields", Reader::Sima7, "A01,5,,100.0,200.0,50.0,", 0,
         V{"5", "", "100.0", "200.0", "50.0"}},
        {"empty number", Reader::Sima, "A01,,P2,1.5,2.5,,", 0, V{"", "P2", "1.5", "2.5", ","}},
        {"no trailing commas", Reader::Sima, "A01,7,P3,10.0,20.0", 0, V{"7", "P3", "10.0", "20.0", ""}},
        {"missing fields are empty", Reader::Sima, "A01,8,P4", 0, V{"8", "P4", "", "", ""}},
        {"kind alone", Reader::Sima, "A01", 0, V{"", "", "", "", ""}},
        {"double-byte name with trail byte 0x5C", Reader::Sima, cp932("A01,3,表ソ,1,2,,"), 0,
         V{"3", cp932("表ソ"), "1", "2", ","}},
        {"lower-case a01", Reader::Sima, "a01,1,P,1,2,,", 0, std::nullopt},
        {"header record", Reader::Sima, "Z00,/A01/,", 0, std::nullopt},
        {"zone record", Reader::Sima, "G00,03,", 0, std::nullopt},
        {"parcel point", Reader::Sima, "B01,1,P1,", 0, std::nullopt},
        {"end record", Reader::Sima, "A99,", 0, std::nullopt},
        {"blank before the kind", Reader::Sima, " A01,1,P,1,2,,", 0, std::nullopt},
        {"A01 as a prefix only", Reader::Sima, "A011,1,P,1,2,,", 0, V{"1", "P", "1", "2", ","}},
        {"A01, asked for", Reader::SimaA01Comma, "A011,1,P,1,2,,", 0, std::nullopt},
        {"A01, asked for and present", Reader::SimaA01Comma, "A01,1,P,1,2,,", 0, V{"1", "P", "1", "2", ","}},
        // APA: name, X and Y are fields 2 to 4 whatever the check character
        {"check character blank", Reader::Apa, "G,P1,1.000,2.000,, ,", 0, V{"P1", "1.000", "2.000"}},
        {"check character comma", Reader::Apa, "G,P1,1.000,2.000,,,,", 0, V{"P1", "1.000", "2.000"}},
        {"empty name, check character a digit", Reader::Apa, "G,,1.000,2.000,,5,", 0, V{"", "1.000", "2.000"}},
        {"bare line", Reader::Apa, "G,K1,10.5,20.5,,", 0, V{"K1", "10.5", "20.5"}},
        {"bare line without trailing commas", Reader::Apa, "G,K2,10.5,20.5", 0, V{"K2", "10.5", "20.5"}},
        {"blanks before X and Y", Reader::Apa, "G,K3,  10.5, 20.5,,#,", 0, V{"K3", "10.5", "20.5"}},
        {"missing fields are empty", Reader::Apa, "G,", 0, V{"", "", ""}},
        {"header line", Reader::Apa, "A,02,Tolv TOOL 4,Ver.4.7.0,", 0, std::nullopt},
        {"end line", Reader::Apa, "Z,&,", 0, std::nullopt},
        {"lower-case g", Reader::Apa, "g,P1,1.000,2.000,,#,", 0, std::nullopt},
        {"G without comma", Reader::Apa, "GP1,1.000,2.000,,#,", 0, std::nullopt},
        // nthCommaField: the field exists only when its closing comma does
        {"first field", Reader::NthCommaField, "A01,5,,100.0,", 1, V{"A01"}},
        {"empty field keeps its place", Reader::NthCommaField, "A01,5,,100.0,", 3, V{""}},
        {"closed field", Reader::NthCommaField, "A01,5,,100.0,", 4, V{"100.0"}},
        {"unclosed field", Reader::NthCommaField, "A01,5,,100.0", 4, std::nullopt},
        {"beyond the line", Reader::NthCommaField, "A01,5,", 4, std::nullopt},
    };
    // Each failure prints the case's description and line, so one loop can check every row.
    for (const ReaderCase& c : cases) EXPECT_EQ(readWith(c), c.fields) << c.what << ": " << c.line;
}

// ---- writing

using SimaFile = batch_test::PointFileTest;

TEST(SimaWriter, HeaderPointAndEndRecords)
{
    std::string out;
    // Expected order: a fixed title record, G00 with "03," followed by the first text, the second
    // text between slashes in a Z00 record, then A00. Every record ends in CRLF.
    batch::appendSimaHeader(out, {"平面直角座標系：9系", "世界測地系"});
    EXPECT_EQ(out, cp932("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系：9系\r\nZ00,/世界測地系/,\r\nA00,\r\n"));

    out.clear();
    // An empty first text leaves the G00 record as "G00,03," with nothing after it.
    batch::appendSimaHeader(out, {"", "座標データ"});
    EXPECT_EQ(out, cp932("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,\r\nZ00,/座標データ/,\r\nA00,\r\n"));

    out.clear();
    // The comma inside "P,1" is written as the byte 0xA4, so it cannot split the name field.
    batch::appendSimaPoint(out, {"12", "P,1", "-12345.678", "98765.432", ""});
    batch::appendSimaPoint(out, {"13", "", "1.00", "2.00", "50.00"});
    batch::appendSimaEnd(out);
    // X and Y are right-aligned in 16 characters, e.g. six blanks before "-12345.678". An empty
    // height leaves ",," before the line end.
    EXPECT_EQ(out, "A01,12,P\xA4" "1,      -12345.678,       98765.432,,\r\n"
                   "A01,13,,            1.00,            2.00,50.00,\r\n"
                   "A99,\r\n");
}

TEST_F(SimaFile, PointsComeBackFromTheWrittenFile)
{
    std::string out;
    batch::appendSimaHeader(out, {"平面直角座標系：9系", "変換後"});
    const auto names = batch_test::roundTripNames();
    const auto& xy = batch_test::roundTripXy();
    std::vector<std::string> numbers;
    for (size_t i = 0; i < names.size(); ++i) {
        // Point numbers are 1-based decimal strings, kept so the reading pass can compare them.
        numbers.push_back(std::to_string(i + 1));
        // The coordinate pairs are reused in a cycle when there are more names than pairs.
        const auto& [x, y] = xy[i % xy.size()];
        batch::appendSimaPoint(out, {numbers.back(), names[i].written, x, y, ""});
    }
    batch::appendSimaEnd(out);
    // The header text must be found in CP932, so the writer's output holds CP932 bytes rather than
    // UTF-8.
    EXPECT_NE(out.find(cp932("平面直角座標系：9系")), std::string::npos);  // CP932 in the file

    for (const std::string& f : writtenWithTwins("out.sim", out)) {
        // The callback returns true for a line that reads as a point and false otherwise. Points
        // past the written names are accepted unchecked, so n must come out equal to the number of
        // names.
        const size_t n = readPoints(f, [&](std::string_view line, size_t i) {
            const auto p = batch::readSimaPoint(line);
            if (!p || i >= names.size()) return p.has_value();
            EXPECT_EQ(p->number, numbers[i]) << f;
            // The name is compared with readBack rather than written, because writing can change a
            // name, as with the comma in the header test.
            EXPECT_EQ(p->name, names[i].readBack) << names[i].what << " in " << f;
            EXPECT_EQ(p->x, xy[i % xy.size()].first) << f;
            EXPECT_EQ(p->y, xy[i % xy.size()].second) << f;
            return true;
        });
        EXPECT_EQ(n, names.size()) << f;
    }
}

TEST_F(SimaFile, ByteOrderMarkSkippedAtTheStartOfEveryLine)
{
    // Both lines start with the UTF-8 byte order mark, so a mark has to be skipped at every line
    // start, not only at the start of the file.
    batch::InputLines lines(writeBytes("bom.sim", "\xEF\xBB\xBF" "A01,1,P,1,2,,\r\n\xEF\xBB\xBF" "A01,2,Q,3,4,,\r\n"));
    std::string line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_TRUE(batch::readSimaPoint(line));
    ASSERT_TRUE(lines.next(line));
    // files joined: the second one's mark opens a line of a UTF-8 file
    EXPECT_TRUE(batch::readSimaPoint(line));
    // After the two lines, next reports no more input, and lineCount has counted exactly those
    // two.
    EXPECT_FALSE(lines.next(line));
    EXPECT_EQ(lines.lineCount(), 2u);
}

TEST_F(SimaFile, EmptyFileHasNoLines)
{
    // A zero-byte file yields no line at all, not one empty line.
    batch::InputLines lines(writeBytes("empty.sim", ""));
    std::string line;
    EXPECT_FALSE(lines.next(line));
    EXPECT_EQ(lines.lineCount(), 0u);
}

}  // namespace
