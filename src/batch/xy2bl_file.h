// Plane coordinates to latitude and longitude (XY -> BL of the plane/geographic kind): every point of
// the run's zone taken back to latitude and longitude on the ellipsoid of the plane datum (JGD2000 GRS-80
// or Tokyo Bessel), with the grid bearing of true north and the point scale factor, by one projection
// context made when the run starts.
//
// X and Y are read and rounded to inXyDecimals as every plane engine reads them, and written back as
// read (outXyDecimals is not used). Latitude, longitude and bearing are written in outBlFormat from
// their packed texts: latitude and longitude unsigned ("##0", "00", "00.00000" of their magnitude), the
// bearing with its sign.
//
// Output: a listing of 14 header lines of 110 characters and one FullSingle row a point (109 bytes with
// blanks, every field followed by the delimiter; X and Y before the angles); or SIMA ("G00,03,世界測地系("
// or "G00,03,日本測地系(", the zone, "系)", "Z00,/座標データ/,", A01 records with the input X and Y); or
// APA with the input X and Y. A point the projection gives no result for (an absurd X or Y) keeps its
// row with "-9999." in latitude, longitude and bearing and "    -9999." as the scale, never the values
// of the point before; its X and Y are valid, so SIMA and APA keep it.
#pragma once

#include "batch/batch_run.h"

#include <array>
#include <string>

namespace batch {

inline constexpr int xy2blHeaderLineCount = 14;

// The header lines of a run's listing.
std::array<std::string, xy2blHeaderLineCount> xy2blHeaderLines(const RunContext& context);

RunResult xy2blFile(const RunContext& context);

}  // namespace batch
