// The crustal-deformation correction of latitude/longitude files (BL -> BL): every point on JGD2000
// corrected from before to after the deformation, or back with chkInv, by the loaded crustal grid
// alone (gridShift, the first guess of the inverse at the point itself), and written as a text listing
// whatever the save format.
//
// The listing: 18 header lines of 84 characters, then one ShortPair row a point: the name, the input
// latitude and longitude written anew from the values read in inBlFormat, the corrected ones in
// outBlFormat from their packed texts or "-9999." in both where the grid has no value; every row ends
// with the delimiter. Signs are kept in every notation.
#pragma once

#include "batch/batch_run.h"

#include <array>
#include <string>

namespace batch {

inline constexpr int crustBl2blHeaderLineCount = 18;

// The header lines of a run.
std::array<std::string, crustBl2blHeaderLineCount> crustBl2blHeaderLines(const RunContext& context);

RunResult crustBl2blFile(const RunContext& context);

}  // namespace batch
