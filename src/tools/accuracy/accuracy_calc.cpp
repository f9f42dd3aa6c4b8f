/*
 * Computes an accuracy check of a plane coordinate conversion for up to three pairs of points. The
 * grid's rows are tidied, checked and formatted, then sent as work lines through one of two file
 * engines, chosen by the conversion kind. For each pair, the listing's coordinates give a vector
 * before and after conversion, their difference, and the distance change measured against a
 * tolerance. tidyAccuracyPairs comes first: its count of kept pairs bounds both
 * firstBadAccuracyBox and runAccuracyCalculation, which hands its points to computeAccuracy.
 * Values pass through the 0.000 mask so that the figures compared are the figures shown.
 */
#include "tools/accuracy/accuracy_calc.h"

#include "batch/crust_xy2xy.h"
#include "batch/datum_xy2xy.h"
#include "batch/plane_engine_points.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "core/work_files.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <cmath>
#include <limits>

namespace tools::accuracy {

// computeAccuracy fills the sheet inside its own result, not this object.
AccuracySheet accuracySheet;

namespace {

const rt::NumberMask mask3("0.000");

std::string f3(double v) { return mask3.format(v); }

// Whole millimetres of a value already on the 0.001 grid; absurd values saturate.
int64_t millimetres(double metres)
{
    // The limit keeps the result within int64 and keeps two squares summed in judgePair below
    // 2^127. A NaN fails both tests and comes out as the negative limit.
    const double mm = std::round(metres * 1000.0);
    constexpr double limit = 4.0e18;
    if (!(mm < limit)) return mm > 0 ? static_cast<int64_t>(limit) : -static_cast<int64_t>(limit);
    if (!(mm > -limit)) return -static_cast<int64_t>(limit);
    return static_cast<int64_t>(mm);
}

// floor(sqrt(n)) for n < 2^127.
unsigned __int128 isqrt(unsigned __int128 n)
{
    // The long double estimate can be off by one either way for large n; the two loops settle it
    // on the exact floor.
    unsigned __int128 r = static_cast<unsigned __int128>(std::sqrt(static_cast<long double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// Checks only that the pair's two rows have a name, x and y; whether x and y are numbers is left
// to firstBadAccuracyBox.
bool complete(const AccuracyGrid& g, int pair)
{
    for (int row = 2 * pair; row < 2 * pair + 2; ++row)
        if (g[row].name.empty() || g[row].x.empty() || g[row].y.empty()) return false;
    return true;
}

void emptyPair(AccuracyGrid& g, int pair)
{
    g[2 * pair] = {};
    g[2 * pair + 1] = {};
}

}  // namespace

// Counts code points, not bytes or columns. For example, "12.345" at width 9, right-aligned, gives
// three spaces then the text. A longer text is cut at width characters with no padding.
std::string fixedWidth(const std::string& text, size_t width, bool rightAligned)
{
    size_t chars = 0, pos = 0;
    while (pos < text.size() && chars < width) {
        rt::nextCodePoint(text, pos);
        ++chars;
    }
    std::string cut = text.substr(0, pos);
    const std::string pad(width - chars, ' ');
    return rightAligned ? pad + cut : cut + pad;
}

// Round-trips the value through the 0.000 text, so later comparisons use the value as displayed.
double round3(double value) { return rt::leadingNumber(f3(value)); }

AccuracyPair judgePair(const AccuracyPoint& p1, const AccuracyPoint& p2)
{
    AccuracyPair p;
    p.vXb = round3(p1.inX - p2.inX);
    p.vYb = round3(p1.inY - p2.inY);
    p.vXa = round3(p1.outX - p2.outX);
    p.vYa = round3(p1.outY - p2.outY);
    p.dX = round3(p.vXb - p.vXa);
    p.dY = round3(p.vYb - p.vYa);
    p.dS = round3(std::sqrt(p.dX * p.dX + p.dY * p.dY));
    p.L = round3(std::sqrt(p.vXb * p.vXb + p.vYb * p.vYb));
    p.empty = p.vXb == 0 && p.vYb == 0 && p.vXa == 0 && p.vYa == 0;
    if (p.empty) return p;
    p.dSmm = millimetres(p.dS);
    // Tolerance is 50 mm for pairs closer than 500 m. Otherwise it is computed in integers so the
    // floor is exact. For example, vectors of 600 and 800 give a = 600000 and b = 800000; the
    // square root of 1e12 is 1000000, divided by 10000 gives 100 mm, so a dS of 0.101 is red.
    if (p.L < 500) {
        p.toleranceMm = 50;
    } else {
        // L / 10000 in whole millimetres: floor(sqrt(a^2 + b^2) / 10000) with a, b the components in mm
        const auto a = static_cast<__int128>(millimetres(p.vXb));
        const auto b = static_cast<__int128>(millimetres(p.vYb));
        const auto sum = static_cast<unsigned __int128>(a * a) + static_cast<unsigned __int128>(b * b);
        p.toleranceMm = static_cast<int64_t>(isqrt(sum) / 10000);
    }
    p.tolerance = fixedWidth(f3(static_cast<double>(p.toleranceMm) / 1000.0), 5, false);
    p.red = p.dSmm > p.toleranceMm;
    return p;
}

// Cell layout: 0-5 are the vectors before, 6-17 the converted coordinates (p1 x, p2 x, p1 y, p2 y
// per pair), 18-23 the vectors after, 24-29 the differences and 30-32 the tolerances.
AccuracyResult computeAccuracy(const std::array<AccuracyPoint, 6>& points)
{
    AccuracyResult r;
    AccuracySheet& s = r.sheet;
    for (int k = 0; k < 3; ++k) {
        const AccuracyPoint& p1 = points[2 * k];
        const AccuracyPoint& p2 = points[2 * k + 1];
        const AccuracyPair pair = judgePair(p1, p2);
        r.pairs[k] = pair;
        // the window's cells, empty pairs included
        r.cells[2 * k] = f3(pair.vXb);
        r.cells[2 * k + 1] = f3(pair.vYb);
        r.cells[6 + 4 * k] = p1.failed ? "" : f3(p1.outX);
        r.cells[7 + 4 * k] = p2.failed ? "" : f3(p2.outX);
        r.cells[8 + 4 * k] = p1.failed ? "" : f3(p1.outY);
        r.cells[9 + 4 * k] = p2.failed ? "" : f3(p2.outY);
        r.cells[18 + 2 * k] = f3(pair.vXa);
        r.cells[19 + 2 * k] = f3(pair.vYa);
        r.cells[24 + 2 * k] = f3(pair.dX);
        r.cells[25 + 2 * k] = f3(pair.dY);

        // In the sheet, empty pairs become blanks of the column width, while the window cells
        // above keep their zeros.
        const auto put = [&](std::string& entry, double v, size_t width) {
            entry = pair.empty ? std::string(width, ' ') : fixedWidth(f3(v), width, true);
        };
        const double before[4] = {p1.inX, p2.inX, p1.inY, p2.inY};
        const double after[4] = {p1.outX, p2.outX, p1.outY, p2.outY};
        for (int i = 0; i < 4; ++i) {
            put(s.coordTexts[4 * k + i], before[i], 11);
            put(s.coordTexts[12 + 4 * k + i], after[i], 11);
        }
        put(s.vectorTexts[2 * k], pair.vXb, 9);
        put(s.vectorTexts[2 * k + 1], pair.vYb, 9);
        put(s.vectorTexts[6 + 2 * k], pair.vXa, 9);
        put(s.vectorTexts[7 + 2 * k], pair.vYa, 9);
        put(s.vectorDiffTexts[2 * k], pair.dX, 6);
        put(s.vectorDiffTexts[2 * k + 1], pair.dY, 6);
        put(s.distanceChangeTexts[k], pair.dS, 5);
        s.toleranceTexts[k] = pair.empty ? std::string(5, ' ') : pair.tolerance;
        r.cells[30 + k] = pair.empty ? "" : pair.tolerance;
        r.dsCells[k] = s.distanceChangeTexts[k];
        r.red[k] = !pair.empty && pair.red;
    }
    return r;
}

// Pair 0 is always kept. An incomplete pair 1 empties pair 2 as well, even a complete one, so the
// kept pairs are always the first ones. Returns the count kept.
int tidyAccuracyPairs(AccuracyGrid& grid)
{
    if (!complete(grid, 1)) {
        emptyPair(grid, 1);
        emptyPair(grid, 2);
        return 1;
    }
    if (!complete(grid, 2)) {
        emptyPair(grid, 2);
        return 2;
    }
    return 3;
}

// Returns a box index of row * 3 plus the column (0 name, 1 x, 2 y); for example, a bad y in row 3
// gives 11. Returns -1 when every kept row passes.
int firstBadAccuracyBox(const AccuracyGrid& grid, int pairsKept)
{
    for (int row = 0; row < 2 * pairsKept; ++row) {
        const AccuracyGridRow& r = grid[row];
        if (r.name.empty()) return row * 3;
        if (r.x.empty() || !rt::isNumeric(r.x)) return row * 3 + 1;
        if (r.y.empty() || !rt::isNumeric(r.y)) return row * 3 + 2;
    }
    return -1;
}

void formatAccuracyBoxes(AccuracyGrid& grid, int inXyDecimals)
{
    static const char* const masks[4] = {"#####0.00", "#####0.000", "#####0.0000", "#####0.00000000"};
    // A decimals value outside 0 to 3 falls back to the three-decimal mask.
    const rt::NumberMask mask(masks[inXyDecimals >= 0 && inXyDecimals <= 3 ? inXyDecimals : 1]);
    for (AccuracyGridRow& r : grid)
        for (std::string* box : {&r.x, &r.y})
            if (const auto v = rt::tryStrictNumber(*box)) *box = mask.format(*v);
}

std::string accuracyWorkLine(const AccuracyGridRow& row)
{
    return "G," + core::commaSafeUtf8Name(row.name) + "," + row.x + "," + row.y + ",,";
}

AccuracyRun runAccuracyCalculation(const AccuracyGrid& grid, int pairsKept, core::BatchOptions options,
                                   batch::BatchRunView& view, batch::RunClock& clock)
{
    AccuracyRun run;
    // options is a copy, so the overrides below stay local to this run.
    const int sent = 2 * pairsKept;
    std::vector<std::string> workLines;
    for (int row = 0; row < sent; ++row) workLines.push_back(accuracyWorkLine(grid[row]));

    // the names stay as typed, the points go forward
    options.serialNumbering = false;
    options.namePrefix.clear();
    options.nameSuffix.clear();
    options.inverse = false;
    options.saveFormat = core::SaveFormat::Space;
    const batch::FileEngine engine = options.conversionKind == core::ConversionKind::DatumChange
                                         ? &batch::datumXy2xyFile
                                         : &batch::crustXy2xyFile;
    const auto removeWorkFiles = [] {
        if (const std::optional<std::string> folder = core::sessionFolderOf(core::workFolder))
            for (const char* name : {accuracyWorkFileName, "temp"}) rt::removeIfPresent(rt::joinPath(*folder, name));
    };
    batch::PlaneToolListing listing;
    // On failure the work files are removed, any error from that removal is dropped, and the
    // engine's error is rethrown. On success, a removal error propagates.
    try {
        listing = batch::runPlaneEngineOnPoints(accuracyWorkFileName, workLines, engine, options, view, clock);
    } catch (...) {
        try {
            removeWorkFiles();
        } catch (...) {
        }
        throw;
    }
    removeWorkFiles();

    run.lines = std::move(listing.lines);
    // Copies up to six listing lines after the header; rows the listing lacks stay empty.
    for (int i = 0; i < 6; ++i) {
        const size_t line = static_cast<size_t>(batch::planeToolHeaderLines + i);
        if (line < run.lines.size()) run.rows[i] = run.lines[line];
    }
    // Requires exactly one listing row per point sent; otherwise no result is computed.
    run.ok = listing.ok && listing.rows.size() == static_cast<size_t>(sent);
    if (!run.ok) return run;
    // Points that were not sent stay zero, so their pairs come out empty.
    std::array<AccuracyPoint, 6> points{};
    for (int i = 0; i < sent; ++i) {
        const batch::PlaneToolRow& row = listing.rows[i];
        AccuracyPoint& p = points[i];
        p.inX = round3(row.inX);
        p.inY = round3(row.inY);
        p.failed = row.failed;
        // A failed point's -9999 blanks its coordinate cells, yet the vectors after conversion are
        // still computed from it.
        p.outX = row.failed ? -9999.0 : round3(row.outX);
        p.outY = row.failed ? -9999.0 : round3(row.outY);
    }
    run.result = computeAccuracy(points);
    return run;
}

}  // namespace tools::accuracy
