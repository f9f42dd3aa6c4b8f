// Latitude/longitude files to plane coordinates (BL -> XY of the plane/geographic kind): every point
// projected into the run's zone on the ellipsoid of the plane datum (JGD2000 GRS-80 or Tokyo Bessel),
// with the grid bearing of true north and the point scale factor, by one projection context made when
// the run starts.
//
// Reading, by inBlFormat: PackedDms the number; DotDms the number × 10000 to five decimals of seconds;
// DecimalDeg the degrees to twelve decimals (the value itself, not its packed form); DashedDms by the
// dashed rule of the point files. Signs are kept. Every angle written (latitude, longitude, bearing) is
// in inBlFormat: latitude and longitude are the values read written back; X and Y by outXyDecimals.
//
// Output: a listing of 14 header lines of 110 characters and one FullSingle row a point (109 bytes with
// blanks, every field followed by the delimiter); or SIMA ("G00,03,世界測地系(" or "G00,03,日本測地系(",
// the zone, "系)", "Z00,/座標データ/,", A01 records with the computed X and Y); or APA. A point the
// projection gives no result for (outside the zone's series domain, a latitude beyond the poles, a
// packed value read as degrees) keeps its row with "-9999." in X, Y and bearing and "    -9999." as the
// scale, and is left out of SIMA and APA.
#pragma once

#include "batch/batch_run.h"
#include "batch/listing.h"

#include <array>
#include <string>

namespace batch {

inline constexpr int bl2xyHeaderLineCount = 14;

// The header lines of a run's listing.
std::array<std::string, bl2xyHeaderLineCount> bl2xyHeaderLines(const RunContext& context);
// The 14 lines of the listings between latitude/longitude and plane coordinates of one datum (this one
// and xy2blFile): banner, program, zone, datum of the plane datum, source file, the notation line of
// `angleFormat`, the notice, banner, the column titles of the save format, rule (110 characters).
std::array<std::string, bl2xyHeaderLineCount> planeGeographicHeaderLines(const RunContext& context,
                                                                        std::span<const ColumnTitle> titles,
                                                                        int16_t angleFormat);

RunResult bl2xyFile(const RunContext& context);

}  // namespace batch
