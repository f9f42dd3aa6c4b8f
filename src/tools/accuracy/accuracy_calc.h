// The accuracy control table's calculation: up to three pairs of points, converted by the main window's
// plane engine, each pair's vector before and after the conversion, the change dS of the vector and its
// judgement against the tolerance of the pair's length L:
//   L < 500 m   tolerance 0.050 m
//   L >= 500 m  tolerance L / 10000, cut down to whole millimetres
// A pair is red exactly when dS, in whole millimetres, is above the tolerance the sheet prints, in whole
// millimetres. Every value is rounded to three decimals ("0.000", halves away from zero) before it is used
// further, so the judgement compares whole numbers and needs no quotient.
//
// The points of a pair are grid rows 2k and 2k + 1 (k = 0, 1, 2); point 1 minus point 2 is the vector.
#pragma once

#include "batch/batch_run.h"
#include "core/batch_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools::accuracy {

// The texts of the printed control sheet, each exactly its width in characters (right-aligned entries
// padded on the left, left-aligned on the right, longer texts keep their leftmost characters; an emptied
// entry is blanks only).
struct AccuracySheet {
    std::array<std::string, 24> coordTexts;          // 11 wide, right: 0-11 before, 12-23 after; 4k..4k+3 X1 X2 Y1 Y2
    std::array<std::string, 12> vectorTexts;         // 9 wide, right: 0-5 before, 6-11 after; 2k X, 2k+1 Y
    std::array<std::string, 6> vectorDiffTexts;      // 6 wide, right: 2k dX, 2k+1 dY
    std::array<std::string, 3> distanceChangeTexts;  // 5 wide, right: dS
    std::array<std::string, 3> toleranceTexts;       // 5 wide, left
};

// The sheet of the last completed calculation; the sheet print reads it.
extern AccuracySheet accuracySheet;

// A text cut or padded to `width` characters (UTF-8 code points).
std::string fixedWidth(const std::string& text, size_t width, bool rightAligned);

// Rounds to three decimals through the mask "0.000".
double round3(double value);

// One point's four values, rounded to three decimals; a point the engine did not convert has -9999 as
// both after-values and `failed` set. A point that was not sent (an empty pair) is all 0.
struct AccuracyPoint {
    double inX = 0, inY = 0, outX = 0, outY = 0;
    bool failed = false;
};

struct AccuracyPair {
    double vXb = 0, vYb = 0, vXa = 0, vYa = 0, dX = 0, dY = 0, dS = 0, L = 0;
    bool empty = true;          // all four vector components exactly 0
    int64_t dSmm = 0;           // dS in whole millimetres
    int64_t toleranceMm = 0;    // the tolerance in whole millimetres
    std::string tolerance;      // its text as the sheet and the cell show it (5 characters)
    bool red = false;           // dS above the tolerance
};

AccuracyPair judgePair(const AccuracyPoint& p1, const AccuracyPoint& p2);

// What the calculation shows: the window's cells Label7(0)-(32), the dS cells Label1(0)-(2), which
// tolerance cells are red, and the sheet.
struct AccuracyResult {
    std::array<AccuracyPair, 3> pairs;
    std::array<std::string, 33> cells;   // Label7
    std::array<std::string, 3> dsCells;  // Label1
    std::array<bool, 3> red{};
    AccuracySheet sheet;
};

AccuracyResult computeAccuracy(const std::array<AccuracyPoint, 6>& points);

// One row of the input grid as typed (UTF-8).
struct AccuracyGridRow {
    std::string name, x, y;
};
using AccuracyGrid = std::array<AccuracyGridRow, 6>;

// Pairs 2 and 3 tidied: pair 3 emptied unless pairs 2 and 3 are both complete, pair 2 emptied unless it is
// complete. Returns the number of pairs kept (1 to 3); pair 1 is always kept.
int tidyAccuracyPairs(AccuracyGrid& grid);

// The first box of the kept pairs that cannot be sent: a box empty, or an X or Y that is not wholly a
// number. Returns row * 3 + column (0 name, 1 X, 2 Y), or -1 when every box is sound.
int firstBadAccuracyBox(const AccuracyGrid& grid, int pairsKept);

// X and Y rewritten by the input decimals (0 "#####0.00" ... 3 "#####0.00000000"); an empty box or a
// text that is no number stays as it is.
void formatAccuracyBoxes(AccuracyGrid& grid, int inXyDecimals);

// "G," name "," X "," Y ",," for one row (a "," of the name becomes "､").
std::string accuracyWorkLine(const AccuracyGridRow& row);

inline constexpr const char* accuracyWorkFileName = "kanri.apa";

// A whole calculation after the grid was checked: the points of the kept pairs sent through the plane
// engine of `options.conversionKind` (naming off, forward), the listing read back, the pairs judged.
// Run-time errors propagate; the work files "kanri.apa" and "temp" are deleted on every path.
struct AccuracyRun {
    bool ok = false;                  // false: the listing did not hold one row per point sent
    std::vector<std::string> lines;   // the listing, "3par" removed (List3)
    std::array<std::string, 6> rows;  // listing line 17 + i (Label5)
    AccuracyResult result;
};

AccuracyRun runAccuracyCalculation(const AccuracyGrid& grid, int pairsKept, core::BatchOptions options,
                                   batch::BatchRunView& view, batch::RunClock& clock);

}  // namespace tools::accuracy
