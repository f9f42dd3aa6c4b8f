// The page plan of printed lists: the pitch shrinks so that the header and n rows fit, never below 0.95
// of the font size, and a page that still cannot take n rows breaks early; no line passes the bottom.
#include "output/page_plan.h"

#include <gtest/gtest.h>

namespace {

using output::PagePlan;
using output::PagePlanInput;
using output::PageRows;

// IPAMincho at 8 pt: 3.10 mm high, the em 8 / 72 inch.
constexpr double height8 = 3.10, size8 = 8 * 25.4 / 72;
// Qt's printable area of A4 (PDF printer): 289.94 x 202.94 mm.
constexpr double a4Long = 289.94, a4Short = 202.94;

struct Case {
    const char* what;
    size_t header, rows, n;
    double pageHeight;
    double pitch;                  // expected
    std::vector<size_t> pageRows;  // rows on each page
};

TEST(PagePlanTest, PagesAndPitch)
{
    const Case cases[] = {
        // landscape, default 53 rows: 14 + 53 lines fit at (202.94 - 15 - 3.10) / 66
        {"53 landscape", 14, 53, 53, a4Short, (a4Short - 15 - height8) / 66, {53}},
        {"54 landscape", 14, 54, 53, a4Short, (a4Short - 15 - height8) / 66, {53, 1}},
        {"80 landscape", 14, 80, 53, a4Short, (a4Short - 15 - height8) / 66, {53, 27}},
        // portrait, 79 rows: 14 + 79 lines at (289.94 - 15 - 3.10) / 92
        {"53 portrait", 14, 53, 79, a4Long, (a4Long - 15 - height8) / 92, {53}},
        {"80 portrait", 14, 80, 79, a4Long, (a4Long - 15 - height8) / 92, {79, 1}},
        // few rows: the font's own height
        {"10 a page", 14, 25, 10, a4Short, height8, {10, 10, 5}},
        // the floor: 60 rows cannot fit at 0.95 of the em, so a page takes what fits and breaks early
        // (floor((202.94 - 15 - 3.10) / 2.681...) + 1 = 69 lines = 14 + 55 rows)
        {"60 at the floor", 14, 120, 60, a4Short, 0.95 * size8, {55, 55, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagePlanInput in;
        in.headerLines = c.header;
        in.rows = c.rows;
        in.rowsPerPage = c.n;
        in.fontHeight = height8;
        in.fontSize = size8;
        in.firstLine = 15;
        in.pageHeight = c.pageHeight;
        const PagePlan plan = output::planPages(in);
        EXPECT_NEAR(plan.pitch, c.pitch, 1e-12);
        ASSERT_EQ(plan.pages.size(), c.pageRows.size());
        size_t next = 0;
        for (size_t p = 0; p < plan.pages.size(); ++p) {
            EXPECT_EQ(plan.pages[p].firstRow, next) << "page " << p + 1;
            EXPECT_EQ(plan.pages[p].rowCount, c.pageRows[p]) << "page " << p + 1;
            next += plan.pages[p].rowCount;
            // the last line of the page ends inside the printable area
            EXPECT_LE(plan.lineTop(c.header + plan.pages[p].rowCount - 1) + height8, c.pageHeight + 1e-9);
        }
        EXPECT_EQ(next, c.rows);
        EXPECT_DOUBLE_EQ(plan.lineTop(0), 15);
    }
}

TEST(PagePlanTest, FloorIsNinetyFivePercentOfTheSize)
{
    // 8 pt: 2.68 mm
    EXPECT_NEAR(0.95 * size8, 2.681, 0.001);
    PagePlanInput in{14, 1000, 500, height8, size8, 15, a4Short};
    EXPECT_DOUBLE_EQ(output::planPages(in).pitch, 0.95 * size8);
}

TEST(PagePlanTest, EmptyListAndNoRoomStillEnd)
{
    PagePlanInput in{14, 0, 53, height8, size8, 15, a4Short};
    EXPECT_TRUE(output::planPages(in).pages.empty());
    // a header taller than the page: one row a page, never an endless loop
    in = {100, 3, 53, height8, size8, 15, a4Short};
    const PagePlan plan = output::planPages(in);
    EXPECT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.rowsPerPage, 1u);
}

TEST(PagePlanTest, CondensedStretch)
{
    EXPECT_EQ(output::condensedStretch(282.0, a4Long), 100);
    EXPECT_EQ(output::condensedStretch(a4Long, a4Long), 100);
    EXPECT_EQ(output::condensedStretch(317.5, a4Long), 91);  // 200 characters at 9 pt
    EXPECT_LE(317.5 * output::condensedStretch(317.5, a4Long) / 100, a4Long);
}

}  // namespace
