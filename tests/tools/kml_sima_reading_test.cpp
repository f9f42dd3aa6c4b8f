// The converter's SIMA point readers: which lines become rows and how, the import rectangle, the table's
// row limit and the direct conversion's work file.
#include "tools/simakml/kml_point_row.h"
#include "tools/simakml/sima_points.h"

#include "runtime/sjis.h"
#include "support/kml_check.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tools::simakml;
using testing_support::ScratchFolder;

namespace {

struct ReadCase {
    const char* what;
    const char* line;
    // The expected name, X and Y fields of the row.
    std::optional<std::array<const char*, 3>> nameXY;  // nothing: the line is passed over
};

TEST(KmlSimaReading, BuildsRowsFromPointRecordsByPosition)
{
    // A row comes only from a line starting with exactly "A01,". The name loses blanks and tabs
    // but keeps full-width spaces. X and Y are rounded to three decimals (-12.3456 gives -12.346,
    // 7.0005 gives 7.001), and both must be numeric and non-empty. The default bound of 3000000 is
    // inclusive.
    const ReadCase cases[] = {
        {"plain record", "A01,1,P1,100.0,200.0,5.0,", {{"P1", "100.000", "200.000"}}},
        {"no closing comma", "A01,1,P1,10.5,20.5", {{"P1", "10.500", "20.500"}}},
        {"more than six fields", "A01,1,P1,9,8,5,x,y,", {{"P1", "9.000", "8.000"}}},
        {"empty name keeps X and Y in place", "A01,1,,100.0,200.0,", {{"", "100.000", "200.000"}}},
        {"blanks removed from the name", "A01,1,P 1 ,0,0,", {{"P1", "0.000", "0.000"}}},
        {"a tab in the name", "A01,1,P\t1,0,0,", {{"P1", "0.000", "0.000"}}},
        {"full-width space stays", "A01,1,Ｐ　1,0,0,", {{"Ｐ　1", "0.000", "0.000"}}},
        {"negative X", "A01,1,P1,-5,0,", {{"P1", "-5.000", "0.000"}}},
        {"right-aligned values", "A01,1,P1,        -12.3456,     7.0005,", {{"P1", "-12.346", "7.001"}}},
        {"X not a number", "A01,1,P1,abc,0,", std::nullopt},
        {"ends after X", "A01,1,P1,100", std::nullopt},
        {"empty Y", "A01,1,P1,100,,", std::nullopt},
        {"lower-case record", "a01,1,P1,0,0,", std::nullopt},
        {"blank before the record", " A01,1,P1,0,0,", std::nullopt},
        {"other record", "D00,1,A-1,1,", std::nullopt},
        {"empty line", "", std::nullopt},
        {"X on the default bound", "A01,1,P1,3000000,-3000000,", {{"P1", "3000000.000", "-3000000.000"}}},
        {"X beyond the default bound", "A01,1,P1,3000000.001,0,", std::nullopt},
    };
    KmlProjection projection;
    projection.keiset(8);
    // The AutoInput texts fill the type, the two remarks and the icon. A tab in a remark becomes a
    // blank, so "備考\t1" is written as "備考 1".
    const SimaRowBuilder builder(projection, ReadRectangle{}, AutoInput{"種別", "備考\t1", "", "red-dot.png"});
    for (const auto& c : cases) {
        const auto row = builder.row(c.line);
        if (!c.nameXY) {
            EXPECT_FALSE(row) << c.what;
            continue;
        }
        ASSERT_TRUE(row) << c.what;
        const auto f = splitKmlPointRow(*row);
        EXPECT_EQ(f[fName], (*c.nameXY)[0]) << c.what;
        EXPECT_EQ(f[fX], (*c.nameXY)[1]) << c.what;
        EXPECT_EQ(f[fY], (*c.nameXY)[2]) << c.what;
        // Every row has nine fields, so it holds eight tabs.
        EXPECT_EQ(std::count(row->begin(), row->end(), '\t'), 8) << c.what;
    }
    // In the zone with index 8, the point (100000, 50000) projects to latitude 36.899931 and
    // longitude 140.394377.
    EXPECT_EQ(*builder.row("A01,1,P1,100000,50000,"),
              "種別\tP1\t100000.000\t50000.000\t備考 1\t\t36.899931\t140.394377\tred-dot.png");
}

TEST(KmlSimaReading, RectangleBoundsAreInclusiveAndReadFromTheBoxes)
{
    struct Case {
        const char* what;
        std::array<const char*, 4> boxes;  // upper right X, Y, lower left X, Y
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {"on the upper right corner", {"100", "200", "-100", "-200"}, 100, 200, true},
        {"on the lower left corner", {"100", "200", "-100", "-200"}, -100, -200, true},
        {"just above", {"100", "200", "-100", "-200"}, 100.001, 0, false},
        {"just left", {"100", "200", "-100", "-200"}, 0, -200.001, false},
        {"abc reads 0", {"abc", "", "", ""}, 0, 0, true},
        {"abc reads 0, above", {"abc", "", "", ""}, 0.5, 0, false},
        {"12.5m reads 12.5", {"12.5m", "", "", ""}, 12.5, 0, true},
        {"empty boxes: the defaults", {"", "", "", ""}, -3000000, 3000000, true},
    };
    for (const auto& c : cases) {
        // Each box is read by its leading number: "abc" is 0 and "12.5m" is 12.5. An empty box
        // keeps the default bound, so "abc" alone sets the upper right X to 0, which puts 0.5
        // outside.
        const auto r = ReadRectangle::fromBoxes(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.what;
    }
}

TEST(KmlSimaReading, TableReadingStopsWhenTheRowThatFillsTheTableIsAdded)
{
    ScratchFolder folder;
    const std::string sima = folder.file("p.sim");
    testing_support::writeBytes(sima, "G00,03,\r\nA01,1,P1,1,1,\r\nA01,2,P2,2,2,\r\nA01,3,P3,3,3,\r\nA99,\r\n");
    KmlProjection projection;
    projection.keiset(8);
    const SimaRowBuilder builder(projection, ReadRectangle{}, AutoInput{});
    struct Case {
        size_t tableRows, limit;
        bool full;
        size_t added;
    };
    // readSimaRows reports true once the row it just added brings tableRows plus added up to the
    // limit, and it stops there. So 31999/32000 adds 1 and 0/3 adds 3. A table already at its
    // limit adds nothing and reports false, because no row of this read filled it.
    for (const Case c : {Case{31999, 32000, true, 1}, Case{0, 3, true, 3}, Case{0, 32000, false, 3},
                         Case{32000, 32000, false, 0}}) {
        std::vector<std::string> rows;
        const bool full = readSimaRows(sima, builder, c.tableRows, c.limit, [&](std::string&& r) { rows.push_back(r); });
        EXPECT_EQ(full, c.full) << c.tableRows << "/" << c.limit;
        EXPECT_EQ(rows.size(), c.added) << c.tableRows << "/" << c.limit;
    }
}

// sima2 ignores the table limit and writes all 40001 usable rows: 40002 A01 lines minus the one
// whose X is "x". Names are converted from CP932 to UTF-8.
TEST(KmlSimaReading, DirectConversionWritesEveryRowAsUtf8WithCrLf)
{
    ScratchFolder folder;
    const std::string sima = folder.file("p.sim");
    std::string content = rt::utf8ToCp932("A01,1,境界1,1,1,\r\nA01,2,P2,x,2,\r\n");
    // These 40000 lines end in LF alone.
    for (int i = 0; i < 40000; ++i) content += "A01," + std::to_string(i) + ",N,0,0,\n";
    testing_support::writeBytes(sima, content);
    KmlProjection projection;
    projection.keiset(8);
    const SimaRowBuilder builder(projection, ReadRectangle{}, AutoInput{"", "", "", "丂"});
    EXPECT_EQ(sima2(sima, builder, folder.file("temp")), 40001u);
    const std::string work = testing_support::readBytes(folder.file("temp"));
    EXPECT_EQ(work.substr(0, work.find("\r\n")), "\t境界1\t1.000\t1.000\t\t\t36.000009\t139.833344\t丂");
    EXPECT_EQ(std::count(work.begin(), work.end(), '\n'), 40001);
    // Equal counts of CR and LF show that every line, including those read with LF alone, is
    // written with CRLF.
    EXPECT_EQ(std::count(work.begin(), work.end(), '\r'), 40001);
}

}  // namespace
