// The coordinate list of the coordinate geometry tool: its rows, the SIMA point records they come from
// and go to, and the numbering of new points.
#include "tools/cogo/coord_list_row.h"

#include <gtest/gtest.h>

using namespace tools::cogo;

TEST(CoordListRow, FromSimaPointRecords)
{
    struct Case {
        const char* line;
        const char* row;  // nullptr: a point record that does not read
    } cases[] = {
        {"A01,7,BM1,-12.5,56.5,,", "00007,BM1             ,    -12.50000000,     56.50000000"},
        {"A01,  12abc,P12,10,2,100.5,xyz", "00012,P12             ,     10.00000000,      2.00000000"},
        // a number that is no number reads 0; a longer number text keeps its leftmost five
        {"A01,abc,P,0,0,", "00000,P               ,      0.00000000,      0.00000000"},
        {"A01,1234567,P,0,0,", "12345,P               ,      0.00000000,      0.00000000"},
        // names are cut or padded to 16 characters, double-byte ones too
        {"A01,1,ABCDEFGHIJKLMNOPQR,1,2,", "00001,ABCDEFGHIJKLMNOP,      1.00000000,      2.00000000"},
        {"A01,1,測点あいうえおかきくけこさしすせそた,1,2,",
         "00001,測点あいうえおかきくけこさしすせ,      1.00000000,      2.00000000"},
            // X with eight digits before the point is 17 characters: the row keeps the leftmost 16
        {"A01,1,P,12345678.123456789,2,", "00001,P               ,12345678.1234568,      2.00000000"},
        // a field or the comma after Y missing, or a number beyond a double
        {"A01,12,P12,10,2", nullptr},
        {"A01,12,P12,10", nullptr},
        {"A01,", nullptr},
        {"A01,1,P,1e400,2,", nullptr},
        {"A01,1e400,P,1,2,", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SimaPointReading r = readSimaPointRecord(c.line);
        EXPECT_TRUE(r.isPointRecord);
        if (c.row) {
            ASSERT_TRUE(r.row.has_value());
            EXPECT_EQ(*r.row, c.row);
        } else {
            EXPECT_FALSE(r.row.has_value());
        }
    }
    for (const char* other : {"B01,1,P,1,2,", "A01 1,P,1,2,", "a01,1,P,1,2,", "", "A00,"})
        EXPECT_FALSE(readSimaPointRecord(other).isPointRecord) << other;
}

TEST(CoordListRow, RegisteredRowsAndTheirReading)
{
    // the name is cut to 16 Shift_JIS bytes, a split double-byte character becomes a blank
    EXPECT_EQ(registeredCoordListRow(27, "あいうえおかきくけ", 100, -200.5, "0.000"),
              "00027,あいうえおかきく,         100.000,        -200.500");
    EXPECT_EQ(registeredCoordListRow(3, "AあいうえおかきくX", 1, 2, "0.00"),
              "00003,Aあいうえおかき ,            1.00,            2.00");
    EXPECT_EQ(registeredCoordListRow(1, "", 12345678.123456789, 0, "0.00000000"),
              "00001,                ,12345678.1234568,      0.00000000");

    const CoordListEntry e = splitCoordListRow("00012,P1              ,    -12.50000000,     56.50000000");
    EXPECT_EQ(e.number, 12);
    EXPECT_EQ(e.name, "P1");
    EXPECT_EQ(e.x, -12.5);
    EXPECT_EQ(e.y, 56.5);
    // leading blanks of a name stay; only the trailing ones go
    EXPECT_EQ(splitCoordListRow("00001, P 1  ,1,2").name, " P 1");
    EXPECT_EQ(coordRowNumber("00007,BM1,1,2"), 7);
}

TEST(CoordListRow, NextCodeIsTheSmallestFreeNumber)
{
    auto rows = [](std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back(registeredCoordListRow(n, "P", 0, 0, "0.000"));
        return out;
    };
    struct Case {
        std::vector<std::string> rows;
        double next;
    } cases[] = {
        {rows({}), 1},
        {rows({1, 2, 3}), 4},
        {rows({1, 3, 4}), 2},
        {rows({3, 4}), 1},
        {rows({1, 2, 5}), 3},
        {rows({0, 1, 2}), 3},  // a point 0 is no gap before 1
        {rows({1, 1, 2, 2}), 3},
        {rows({1, 2, 2, 4}), 3},
        {rows({2, 2, 3}), 1},
        {{"-0001,P,0,0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        EXPECT_EQ(nextcode(c.rows), c.next);
    }
}

TEST(CoordListRow, SimaFileOfTheList)
{
    const std::vector<std::string> rows = {
        readSimaPointRecord("A01,3,P3,100,200,,").row.value(),
        registeredCoordListRow(12345, "点", 1.5, -2.25, "0.000"),
    };
    const std::vector<std::string> expected = {
        "Z00,/Tolv TOOL 4 DATA/,",
        "G00,03,",
        "Z00,/座標データ/,",
        "A00,",
        "A01,    3,P3              ,    100.00000000,    200.00000000,,",
        "A01,12345,点              ,           1.500,          -2.250,,",
        "A99,",
    };
    EXPECT_EQ(coordListSimaLines(rows), expected);
    // a point record reads back as the row it came from; a read name is 16 characters wide, so a
    // registered double-byte name comes back one blank wider
    EXPECT_EQ(readSimaPointRecord(expected[4]).row.value_or(""), rows[0]);
    EXPECT_EQ(readSimaPointRecord(expected[5]).row.value_or(""),
              "12345,点               ,      1.50000000,     -2.25000000");
}
