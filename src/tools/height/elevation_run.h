// The elevation tool's file run: every point of a SIMA file or of a blank-separated text file corrected
// by the elevation grid, written to the corrected SIMA work file ("temp") and the report work file
// ("temp2"), each corrected row handed to the window's list.
//
// Input kinds, by the path's last four characters in any case: ".sim" SIMA, anything else text.
// - SIMA: a line beginning "A01" is split by position into 7 fields (number, name, X, Y, height, rest),
//   so an empty name keeps its place. With a numeric height, X and Y the point is corrected and written
//   "A01,number,name,X,Y,corrected height," with X and Y right-aligned in 16 and the height in 8 (8
//   blanks where the grid has no value); otherwise, or when X, Y, the height or the corrected height is
//   wider than its field (it would be written cut, as another number), the line is copied as it is and
//   the point gets a row with its height field as read and no fifth field (a field of that row that
//   would not fit is blank). "G00" and "Z00" records become the tool's own two; every other line is
//   copied.
// - Text: X, Y, height and the name (the rest of the line, blanks kept), split at runs of blanks. Empty
//   lines, lines beginning "#", lines whose X, Y or height is not wholly a number (or whose height holds
//   "("), lines with a value or corrected height wider than its field and lines without a name are
//   skipped. The corrected SIMA file gets the tool's two header records, the points numbered from 1 up
//   to 99,999 (a SIMA number has five digits; later points are only in the report), and "A99".
// Heights are read with all their decimals; the rows show them with three.
//
// The list takes at most 32,000 rows; the work files take every point. After a line at which the number
// of rows handed to the list is 5 or a multiple of 200 (0 included) the run yields to the window.
//
// Run-time errors (a missing input, a full disk) propagate; the files are closed by their objects. A line
// costs no allocation once the buffers have grown (bench/bench_elevation.cpp).
#pragma once

#include "runtime/textfile.h"
#include "tools/height/elevation_report.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools::height {

// What the file run needs of the window.
class ElevationRunView {
public:
    virtual ~ElevationRunView() = default;
    // Rows the list holds.
    virtual size_t listCount() const = 0;
    // Called only while the list holds fewer than elevationMaxListRows rows.
    virtual void appendRow(const ElevationListRow& row) = 0;
    // Lets the window handle its events.
    virtual void yield() = 0;
};

struct ElevationRunFiles {
    std::string input;
    std::string temp;   // the corrected SIMA file
    std::string temp2;  // the report
};

struct ElevationRunResult {
    bool simaInput = false;
    int64_t points = 0;             // rows written to the report
    int64_t simaPointsLeftOut = 0;  // text input: points beyond 99,999, in the report only
};

// The run. `reportHeader` holds the 12 header lines (UTF-8) of the direction the run starts with; `zone`
// names the coordinate system in the SIMA records. The input is read as a file from outside
// (rt::FileOrigin::Outside): a UTF-8 file as its CP932 copy.
ElevationRunResult runElevationFile(const ElevationRunFiles& files, const std::vector<std::string>& reportHeader,
                                    int zone, ElevationRunView& view);
// The same run on an input and work files already open (a file or bytes in memory); the input kind is
// given. All three are closed at the end.
ElevationRunResult runElevation(rt::TextFileReader& input, bool simaInput, rt::TextFileWriter& temp,
                                rt::TextFileWriter& temp2, const std::vector<std::string>& reportHeader, int zone,
                                ElevationRunView& view);

}  // namespace tools::height
