// The accuracy table's judgement, worked out by hand: L = |point 1 - point 2| before the conversion,
// dS = |change of that vector|, tolerance 0.050 below 500 m, else L / 10000 cut to whole millimetres,
// red when dS is above the tolerance.
#include "tools/accuracy/accuracy_calc.h"

#include <gtest/gtest.h>

using tools::accuracy::AccuracyPoint;

namespace {

// One pair's case: the test fills only points[0], so points[1], point 2 of pair 0, stays zero on
// both sides; L is then the length of point 1 before, and dS is the length of its move.
struct JudgeCase {
    const char* what;
    double x1, y1;         // point 1 before; point 2 is the origin before and after
    double ax1, ay1;       // point 1 after
    const char* dS;        // distanceChangeTexts
    const char* tolerance; // toleranceTexts
    bool red;
};

// Worked numbers: 223.607 m is below 500, so the tolerance is 0.050, and dS = √(0.010² + 0.020²) =
// 0.0224 prints as 0.022. 1234.567 / 10000 = 0.1234567 is cut, not rounded, to 0.123. 100000 /
// 10000 = 10 fills five characters as 10.00, and a dS of 12.345 is cut to 12.34 the same way.
const JudgeCase judgeCases[] = {
    {"worked example", 100, 200, 100.010, 200.020, "0.022", "0.050", false},
    {"below 500, at the limit", 499.999, 0, 500.049, 0, "0.050", "0.050", false},
    {"below 500, a millimetre over", 400, 0, 400.051, 0, "0.051", "0.050", true},
    {"500 exactly uses the length rule and 0.050 is within it", 500, 0, 500.050, 0, "0.050", "0.050", false},
    {"1000.050 with 0.100 is within its printed tolerance", 1000.050, 0, 1000.150, 0, "0.100", "0.100", false},
    {"the same length on a diagonal", 600.030, 800.040, 600.030, 800.140, "0.100", "0.100", false},
    {"1000.100 with 0.100, a whole quotient", 1000.100, 0, 1000.200, 0, "0.100", "0.100", false},
    {"1000.200 with 0.100", 1000.200, 0, 1000.300, 0, "0.100", "0.100", false},
    {"1000.000 with 0.101", 1000, 0, 1000.101, 0, "0.101", "0.100", true},
    {"1234.567 cut to 0.123, dS at it", 1234.567, 0, 1234.690, 0, "0.123", "0.123", false},
    {"1234.567 cut to 0.123, dS over it", 1234.567, 0, 1234.691, 0, "0.124", "0.123", true},
    {"no change at all", 2000, 0, 2000, 0, "0.000", "0.200", false},
    {"100 km: tolerance cut to five characters", 100000, 0, 100000.5, 0, "0.500", "10.00", false},
    {"dS of 12.345 keeps five characters", 1000, 0, 1012.345, 0, "12.34", "0.100", true},
};

TEST(AccuracyJudgement, PairsAgainstTheirTolerance)
{
    for (const JudgeCase& c : judgeCases) {
        SCOPED_TRACE(c.what);
        // Six points make three pairs, pair k taking points 2k and 2k + 1, as the indices in the
        // empty-pair test show.
        std::array<AccuracyPoint, 6> points{};
        points[0] = {c.x1, c.y1, c.ax1, c.ay1, false};
        const tools::accuracy::AccuracyResult r = tools::accuracy::computeAccuracy(points);
        EXPECT_EQ(r.sheet.distanceChangeTexts[0], c.dS);
        EXPECT_EQ(r.sheet.toleranceTexts[0], c.tolerance);
        EXPECT_EQ(r.red[0], c.red);
        // the window shows what the sheet prints
        EXPECT_EQ(r.dsCells[0], c.dS);
        // Cell 30 + k holds pair k's tolerance in the window grid.
        EXPECT_EQ(r.cells[30], c.tolerance);
    }
}

TEST(AccuracyJudgement, WorkedExampleCellsAndSheet)
{
    std::array<AccuracyPoint, 6> points{};
    points[0] = {100, 200, 100.010, 200.020, false};
    const tools::accuracy::AccuracyResult r = tools::accuracy::computeAccuracy(points);
    // L = √(100² + 200²) = 223.6068, kept to the millimetre as 223.607.
    EXPECT_DOUBLE_EQ(r.pairs[0].L, 223.607);
    EXPECT_EQ(r.cells[0], "100.000");
    EXPECT_EQ(r.cells[1], "200.000");
    EXPECT_EQ(r.cells[6], "100.010");
    EXPECT_EQ(r.cells[8], "200.020");
    EXPECT_EQ(r.cells[18], "100.010");
    EXPECT_EQ(r.cells[19], "200.020");
    // The difference cells are before minus after: 100.000 − 100.010 = −0.010 and 200.000 −
    // 200.020 = −0.020.
    EXPECT_EQ(r.cells[24], "-0.010");
    EXPECT_EQ(r.cells[25], "-0.020");
    // The sheet right-aligns coordinates in 11 characters and vector texts in 9.
    EXPECT_EQ(r.sheet.coordTexts[0], "    100.000");
    EXPECT_EQ(r.sheet.coordTexts[1], "      0.000");
    EXPECT_EQ(r.sheet.coordTexts[2], "    200.000");
    EXPECT_EQ(r.sheet.coordTexts[14], "    200.020");
    EXPECT_EQ(r.sheet.vectorTexts[0], "  100.000");
    EXPECT_EQ(r.sheet.vectorTexts[7], "  200.020");
    EXPECT_EQ(r.sheet.vectorDiffTexts[0], "-0.010");
    EXPECT_EQ(r.sheet.vectorDiffTexts[1], "-0.020");
}

// Pair 0 is all zeros and pair 1 repeats one point, so both have L = 0 and count as empty. Their
// coordinate cells still read 0.000, but the tolerance and dS cells and the sheet texts go blank
// at their widths of 5, 11 and 9, and neither pair is red.
TEST(AccuracyJudgement, EmptyCoincidingAndFailedPairs)
{
    std::array<AccuracyPoint, 6> points{};
    points[2] = {10, 20, 10.5, 20.5, false};  // pair 2: the same point twice
    points[3] = points[2];
    points[4] = {100, 100, -9999, -9999, true};  // pair 3: point 1 not converted
    points[5] = {0, 0, 0.001, 0.002, false};
    const tools::accuracy::AccuracyResult r = tools::accuracy::computeAccuracy(points);
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(r.pairs[k].empty);
        EXPECT_EQ(r.cells[2 * k], "0.000");
        EXPECT_EQ(r.cells[30 + k], "");
        EXPECT_EQ(r.dsCells[k], "     ");
        EXPECT_FALSE(r.red[k]);
        EXPECT_EQ(r.sheet.toleranceTexts[k], "     ");
        EXPECT_EQ(r.sheet.coordTexts[4 * k], std::string(11, ' '));
        EXPECT_EQ(r.sheet.vectorTexts[6 + 2 * k], std::string(9, ' '));
    }
    EXPECT_EQ(r.cells[14], "");  // X after of the failed point
    EXPECT_EQ(r.cells[16], "");
    // Cell 15 lies between the failed point's two blank cells and keeps the other point's 0.001.
    EXPECT_EQ(r.cells[15], "0.001");
    // The sheet still prints the -9999 the failed point carries, and the pair is judged red.
    EXPECT_EQ(r.sheet.coordTexts[20], "  -9999.000");
    EXPECT_TRUE(r.red[2]);
}

TEST(AccuracyGrid, TidyCheckAndWorkLines)
{
    tools::accuracy::AccuracyGrid g{};
    g[0] = {"A", "1", "2"};
    g[1] = {"B", "3", "4"};
    g[2] = {"C", "5", ""};  // pair 2 incomplete
    g[3] = {"D", "7", "8"};
    g[4] = {"E", "9", "10"};
    g[5] = {"F", "11", "12"};
    tools::accuracy::AccuracyGrid t = g;
    // In both runs the pairs before the first incomplete one stay. Every row from that pair on is
    // cleared, even the complete pair 2 in this run, and the count of kept pairs is returned.
    EXPECT_EQ(tools::accuracy::tidyAccuracyPairs(t), 1);
    EXPECT_EQ(t[2].name, "");
    EXPECT_EQ(t[5].x, "");
    t = g;
    t[2].y = "6";
    t[5].y = "";
    EXPECT_EQ(tools::accuracy::tidyAccuracyPairs(t), 2);
    EXPECT_EQ(t[3].name, "D");
    EXPECT_EQ(t[4].name, "");

    struct BadCase {
        int row, column;
        const char* text;
        int expected;
    } bad[] = {{0, 0, "", 0}, {1, 1, "", 4}, {1, 2, "12a", 5}, {0, 1, "1e", 1}, {1, 0, "", 3}, {0, 2, " 7 ", -1}};
    for (const BadCase& c : bad) {
        SCOPED_TRACE(c.expected);
        tools::accuracy::AccuracyGrid b = g;
        std::string* box[3] = {&b[c.row].name, &b[c.row].x, &b[c.row].y};
        *box[c.column] = c.text;
        // The second argument is the number of pairs checked: with 1 only rows 0 and 1 are looked
        // at, so row 2's empty Y counts only with 2.
        EXPECT_EQ(tools::accuracy::firstBadAccuracyBox(b, 1), c.expected);
    }
    EXPECT_EQ(tools::accuracy::firstBadAccuracyBox(g, 2), 8);  // the empty Y of row 2

    tools::accuracy::AccuracyGrid f{};
    f[0] = {"A,B", "12345.6789", "x"};
    // Argument 0 gives two places, so 12345.6789 becomes 12345.68, and a box that is not a number
    // is left as typed.
    tools::accuracy::formatAccuracyBoxes(f, 0);
    EXPECT_EQ(f[0].x, "12345.68");
    EXPECT_EQ(f[0].y, "x");
    // A work line is G, the three boxes, then two empty fields. A comma in the name is replaced so
    // it cannot split the record.
    EXPECT_EQ(tools::accuracy::accuracyWorkLine(f[0]), "G,A､B,12345.68,x,,");
    EXPECT_EQ(tools::accuracy::accuracyWorkLine({}), "G,,,,,");
}

}  // namespace
