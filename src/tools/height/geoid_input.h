// The geoid program's input file and the geoid tool's list rows, which share one fixed layout:
//
//   number 4 | name 18 CP932 bytes | latitude 15 | longitude 15 | (list rows and output lines) geoid 15
//
// The number stands right-aligned (1 to 9999, then 1 again), the name right-aligned without its trailing
// blanks, the packed ddmmss.ssss angles written "0.0000" right-aligned. An input line is 52 bytes; the
// program writes each line back with a 15-character geoid column after it.
#pragma once

#include "core/batch_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools::height {

inline constexpr int geoidNumberWidth = 4;
inline constexpr int geoidNameWidth = 18;   // CP932 bytes
inline constexpr int geoidAngleWidth = 15;
inline constexpr int geoidColumnWidth = 15;  // the geoid height column of list rows and output lines
inline constexpr int geoidInputLineWidth = geoidNumberWidth + geoidNameWidth + 2 * geoidAngleWidth;

// One input line in CP932 bytes, without line end: the number right-aligned in 4, the name (CP932
// bytes) without its trailing blanks, cut to 18 bytes as padToByteWidth cuts, right-aligned in 18, and
// the two packed angles with "0.0000" right-aligned in 15.
void appendGeoidInputLine(std::string& out, int number, std::string_view cp932Name, double latitude,
                          double longitude);

// The point number after `number`: 1 to 9999, then 1 again.
inline int nextGeoidNumber(int number) { return number + 1 >= 10000 ? 1 : number + 1; }

// A packed angle read from a point file's field in the input notation (AngleFormat), for the geoid
// input: PackedDms as it stands, DotDms times 10000, DecimalDeg packed with the carry decided at four
// decimals (core::packedFromDegrees4), DashedDms read part by part (core::readPackedAngle). The sign is
// kept in every notation. No value when the field does not read: the line is skipped.
std::optional<double> geoidPackedAngle(std::string_view field, int16_t angleFormat);

// writeGeoidInput: the points of the text file `inputPath`, read through the extraction pattern by the
// rule of the point files (batch::PointTextFile: empty lines, lines before the start row and lines
// excluded by their first character are skipped; runs of blanks or tabs are one separator, commas split
// by position; at most 21 fields), written to `outputPath` as geoid input lines, CP932 with CR LF; the
// file is created anew. Lines whose angles do not read are skipped and take no number. Returns the
// number of lines written. A file that cannot be read or written raises its run-time error (53, 61, 76
// ...); what was written then stays, and the caller must not use it.
int64_t writeGeoidInput(const std::string& inputPath, const std::string& outputPath,
                        const core::BatchOptions& options, int16_t angleFormat);

// ---- The list rows (UTF-8 texts of the window)

// A registered row: the number box's text right-aligned in 4, the name right-aligned in 18 CP932 bytes
// (a wider name is cut as padToByteWidthAsTyped cuts), the leading numbers of the latitude and
// longitude boxes written "0.0000" right-aligned in 15, and 15 blanks for the geoid column.
std::string geoidListRow(std::string_view numberText, std::string_view name, std::string_view latitudeText,
                         std::string_view longitudeText);

// A row put back into the boxes. The last 45 characters are latitude, longitude and geoid column, the
// first 4 the number, the characters between them the name. None for a row shorter than 49 characters.
struct GeoidRowBoxes {
    std::string number;     // the leading number, written without blanks or decimals
    std::string name;       // without its leading blanks
    std::string latitude;   // "0.0000"
    std::string longitude;  // "0.0000"
    std::string geoid;      // empty for 15 blanks, else "0.0000"
};
std::optional<GeoidRowBoxes> geoidRowBoxes(std::string_view row);

// The number box after a list whose last row is `lastRow`: the leading number of its first 4
// characters plus 1, or 1 when that reaches 10000 (an empty list, or a row without a number, gives 1).
std::string geoidNumberAfter(std::string_view lastRow);

}  // namespace tools::height
