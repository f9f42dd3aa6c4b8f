// The rows of the main window's point list and the text forms of the values they show.
//
// A row is one fixed-width line: the point name made exactly 16 Shift_JIS bytes (its characters kept as
// typed, padToByteWidthAsTyped) and one blank, then the values of its layout, each right-aligned in its
// width (16 for a coordinate, 12 for the bearing of true north, 10 for the scale factor; a longer text
// keeps its leftmost characters) and followed by one blank, then the conversion note ("3par" or
// nothing). Every character after the name is single-byte, so the value tail has one length in
// characters and bytes alike; the name field is fixed in bytes only, which is why readers find the
// values by counting from the end of the row.
//
// Latitude, longitude and the bearing are held as packed texts (353015.12345, +01234.567) and shown in
// the side's AngleFormat; "-9999." (a value that could not be computed) is shown unchanged in every
// notation.
#pragma once

#include "core/batch_options.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The most rows the point list takes.
inline constexpr int maxListRows = 32000;
// Width of the name field in Shift_JIS bytes.
inline constexpr long rowNameBytes = 16;

enum class RowLayout {
    FullPair,    // X, Y, B, L (in route order), bearing, scale of the input point, the same of the output point
    ShortPair,   // the input pair, the output pair
    FullSingle,  // the first pair, the second pair, bearing, scale of one point
};

// One value of a row: where it starts in the value tail (counted from 1) and its width.
struct RowField {
    size_t start;
    size_t width;
};

// 184, 68 or 92 characters.
size_t rowTailLength(RowLayout layout);
std::span<const RowField> rowFields(RowLayout layout);
// The layout a conversion writes; none for the format conversion, which writes no rows of its own.
std::optional<RowLayout> rowLayoutOf(ConversionKind kind, CoordinateRoute route);

// The row of a point: `values` in the order of the layout's fields (missing ones count as empty).
std::string pointListRow(std::string_view name, const std::vector<std::string>& values, RowLayout layout,
                         std::string_view note = {});

// The name of a row: its first 16 characters made 16 Shift_JIS bytes, blanks trimmed at both ends; the
// characters come back as the row holds them, also those CP932 cannot hold.
std::string rowName(std::string_view row);
// The values of a row by the layout: every "3par" removed from the row, the tail taken from its right
// end, each value cut at its place and stripped of every blank. A row shorter than the tail gives
// shorter or empty values.
std::vector<std::string> rowValues(std::string_view row, RowLayout layout);
// Whether `text` occurs in the row's first 16 characters (the name field); an empty text always does.
bool rowNameContains(std::string_view row, std::string_view text);

// The packed text of a latitude or longitude in an AngleFormat: PackedDms as stored, DotDms the number
// / 10000 ("0.000000000"), DecimalDeg its decimal degrees ("0.000000000000"), DashedDms "35-30-15.12345".
// A text that is not a number raises error 13; one too short to be cut raises error 5.
std::string latLonInFormat(const std::string& packed, int16_t angleFormat);
// The packed bearing text (+01234.567) in an AngleFormat: PackedDms as stored, DotDms "+0.1234567",
// DecimalDeg "+0.209601944" (the sign "-" only for a negative number), DashedDms "+0-12-34.567".
std::string bearingInFormat(const std::string& bearing, int16_t angleFormat);
// Decimal degrees of the magnitude of a packed number: a = |v| / 10000 + 1e-13, d = Int(a),
// p = (a - d) * 100, m = Int(p), s = (p - m) * 100, d + (m + s / 60) / 60. The 1e-13 can raise the last
// digit shown: 353015.12345 reads 35.504200958334.
double packedMagnitudeDegrees(double packed);

}  // namespace core
