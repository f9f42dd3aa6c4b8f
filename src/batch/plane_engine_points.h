// Running a plane engine for a tool: the accuracy control table and the area calculation send their
// points through datumXy2xyFile or crustXy2xyFile and read the listing back by fixed positions. This is
// the one place that knows that contract:
// - exactly 17 header lines, whatever the delimiter;
// - one row per point sent, in order; with "3par" removed from its end, the last 68 characters hold input
//   X, input Y, output X and output Y at characters 1, 18, 35 and 52 (16 each, right-aligned), whatever the
//   name's bytes; a failed point has "-9999." in both outputs.
// The work file is written bare (CP932, CR LF after every line, no header, end line or check character)
// in the work folder and read by the engine as the CP932 it is, never judged as a user's file would be
// (a name such as ﾃｽﾄ基準 alone could pass for UTF-8); the engine runs into "temp" there as a Space
// listing, and both files stay for the caller to delete.
#pragma once

#include "batch/batch_run.h"

#include <string>
#include <vector>

namespace batch {

inline constexpr int planeToolHeaderLines = 17;

struct PlaneToolRow {
    std::string name;  // the row's first 16 CP932 bytes (never cut inside a character), UTF-8, blanks kept
    double inX = 0, inY = 0, outX = 0, outY = 0;
    bool threePar = false;  // the row ended in "3par" (a name holding "3par" does not count)
    bool failed = false;    // both outputs "-9999."
};

struct PlaneToolListing {
    bool ok = false;                 // false: the listing did not hold one readable row per point
    std::vector<std::string> lines;  // every line, "3par" removed, UTF-8 (header included)
    std::vector<PlaneToolRow> rows;  // empty when !ok
};

// Writes `workLines` (UTF-8, the caller's bare APA point lines) to `workFileName` in core::workFolder,
// runs `engine` on it with `options` (forced to forward-or-as-given direction and a Space listing by the
// caller's choice: only saveFormat is set here) into "temp", and reads the listing back. Run-time errors
// propagate with their numbers.
PlaneToolListing runPlaneEngineOnPoints(const std::string& workFileName, const std::vector<std::string>& workLines,
                                        FileEngine engine, core::BatchOptions options, BatchRunView& view,
                                        RunClock& clock);

// One listing row (CP932 bytes, "3par" still on it) read by the contract; false when it does not parse.
bool readPlaneToolRow(std::string_view cp932Row, PlaneToolRow& row);

}  // namespace batch
