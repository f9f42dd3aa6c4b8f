// The page plan of a printed list: which rows go on which page and where each line lies.
//
// Every page repeats the list's header and then holds up to n rows. Lines follow each other at one
// pitch: the font's line height, shrunk just enough for the header and n rows to fit between the first
// line and the bottom of the printable area, but never below 0.95 of the font size (the glyphs of a
// fixed-pitch Japanese face would touch). When even that pitch leaves no room for n rows, a page takes
// as many rows as fit and the next row starts a new page under its header: no row is ever printed
// below the page. IPAMincho at 8 pt (3.10 mm high) on A4 landscape (202.9 mm printable) thus prints the
// header and 53 rows at 2.80 mm instead of 46 rows at the font's height.
//
// Sideways, a list whose widest line would pass the right edge is condensed just enough to fit.
//
// Pure arithmetic on millimetres; the plan of 32,000 rows takes microseconds (bench/bench_print.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace output {

struct PagePlanInput {
    size_t headerLines = 0;
    size_t rows = 0;
    size_t rowsPerPage = 1;   // n, at least 1
    double fontHeight = 0;    // mm, ascent + descent
    double fontSize = 0;      // mm, the em size
    double firstLine = 0;     // mm from the top of the printable area to the top of the first line
    double pageHeight = 0;    // mm, the printable height
};

struct PageRows {
    size_t firstRow;  // from 0
    size_t rowCount;
};

struct PagePlan {
    double pitch = 0;       // mm between the tops of two lines
    double firstLine = 0;
    size_t rowsPerPage = 1; // the rows a page actually takes: n, or fewer when n do not fit
    std::vector<PageRows> pages;

    // The top of the line `line` of a page (the header's first line is 0).
    double lineTop(size_t line) const { return firstLine + static_cast<double>(line) * pitch; }
};

// The smallest pitch, as a fraction of the font size.
inline constexpr double minimumPitchFactor = 0.95;

PagePlan planPages(const PagePlanInput& input);

// The font stretch in percent (at most 100) that makes a line `width` mm wide fit into `room` mm.
int condensedStretch(double width, double room);

// The widest line of a header and its rows, by CP932 width (the first of equals), or null when both are
// empty: the line whose printed width decides condensedStretch.
const std::string* widestLine(const std::vector<std::string>& header, const std::vector<std::string>& rows);

}  // namespace output
