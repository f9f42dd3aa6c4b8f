// The format conversion of coordinate files: one file of plane coordinates or of latitudes and
// longitudes (BatchOptions::formatDataKind) rewritten as space-, comma- or tab-separated text, SIMA or APA,
// with other decimals or another angle notation and the points renamed by the naming options. No
// geodesy: the values change only by the rounding of the masks they are written with.
//
// It runs in the frame of the file engines (batch/file_engine.h), which reads the input (point text
// through the extraction pattern, SIMA and APA by position), names the points, writes SIMA and APA,
// copies a SIMA input through when it goes to SIMA unrenamed, reports progress and stops. What is its own:
// - Xy: X and Y read as strict numbers and written with "0.00", "0.000", "0.0000" or "0.00000000" by
//   outXyDecimals, right-aligned in 16 characters;
// - Bl: the name, latitude and longitude taken from the pattern's columns, in SIMA and APA records too;
//   the values read in inBlFormat and written in outBlFormat by the listing's notation texts (signs
//   kept; below one degree DashedDms writes a degree part "0"), right-aligned in 16 characters;
// - text lines "value 1, delimiter, value 2, delimiter, name": the name last, as composed, a "," in it
//   written "､" on a comma-delimited line. A SIMA name (Xy) and the name column (Bl) are first cut to
//   16 bytes there; SIMA and APA output write names whole, as every SIMA and APA writer does;
// - SIMA written as SIMA keeps the height of every point, and in the copy-through a point record whose
//   X or Y does not read is copied unchanged, so that parcels naming it still find it;
// - the SIMA header "G00,03," and "座標データ"; no listing header;
// - the progress of the last update stays at the end (a 1,001-line file ends at 1,000).
//
// Speed: a line costs no allocation once the buffers have grown; bench/bench_format_conv.cpp measures a
// million lines in each of the three common cases.
#pragma once

#include "batch/batch_run.h"

namespace batch {

// The output masks of X and Y by outXyDecimals (0 to 3; others read as 1).
const char* formatXyMask(int16_t decimalsCode);

RunResult formatConvFile(const RunContext& context);

}  // namespace batch
