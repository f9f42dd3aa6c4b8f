// The datum change of latitude/longitude files, latitude and longitude only (BL -> BL): every point
// moved from the Tokyo datum to JGD2000, or back with chkInv, by datumShift (the grid, the 3-parameter
// shift as DatumMethod says), and written as a text listing whatever the save format.
//
// The listing: 18 header lines of 84 characters, then one ShortPair row a point: the name, the input
// latitude and longitude written anew from the values read in inBlFormat, the result in outBlFormat
// from its packed text, "-9999." in both for a point that could not be moved, then "3par" or nothing.
// Signs are kept on both sides in every notation.
#pragma once

#include "batch/batch_run.h"

#include <array>
#include <string>

namespace batch {

inline constexpr int datumBl2blHeaderLineCount = 18;

// The header lines of a run.
std::array<std::string, datumBl2blHeaderLineCount> datumBl2blHeaderLines(const RunContext& context);

RunResult datumBl2blFile(const RunContext& context);

}  // namespace batch
