// Angle and text helpers used all over the program.
//
// Packed angles are one double whose decimal digits read ddd mm ss.sss (degrees * 10000 + minutes * 100
// + seconds, 139°50'00" is 1395000.); the sign belongs to the whole angle and minutes and seconds are not
// checked against 60. Degrees and minutes handed out are 16-bit integers, so a packed value of
// 327,680,000 or more, or decimal degrees beyond 32767, raise the overflow error (rt::errOverflow).
//
// The splitters decide the 60-second carry on the seconds text the program writes: with five decimals
// for latitudes and longitudes, with three for the bearing of true north, so that a text never shows
// 60 seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Packed ddmmss.sss to decimal degrees. a = |value / 10000| + 1e-13; d = Int(a); m = Int((a - d) * 100);
// s = ((a - d) * 100 - m) * 100; degrees = ((s / 60 + m) / 60 + d) * sign. The 1e-13 keeps a whole
// minute from falling just below itself, and leaves about 1e-9 seconds in s, so 353000. gives
// 35.50000000000027 rather than exactly 35.5. d, m and s describe the absolute value; sign is -1, 0, +1.
void unpackDdmmss(double value, double& degrees, int16_t& sign, int16_t& d, int16_t& m, double& s);
// The decimal degrees alone.
double unpackDdmmss(double value);

// Decimal degrees to whole degrees, minutes and seconds of the absolute value; signText is "-" below
// zero, else "+". x = |degrees| + 1e-11, d = Int(x), m = Int((x - d) * 60), s = ((x - d) * 60 - m) * 60;
// when s written with "00.00000" begins with "60", s becomes 0 and the minutes (then the degrees) carry.
void splitDegToDms(double degrees, int16_t& d, int16_t& m, double& s, std::string& signText);
// The same with the carry decided on "00.000" (the bearing of true north).
void splitDegToDms3(double degrees, int16_t& d, int16_t& m, double& s, std::string& signText);

// ---- Reading latitudes and longitudes
//
// The readers of files and of the typed boxes share these rules, so that a file and a box read the same
// text alike. A sign is kept in every notation: a negative text gives a negative packed value.

// The largest whole degrees the 16-bit routines hold.
inline constexpr double maxWholeDegrees = 32767;

// Whether unpackDdmmss takes the packed value without overflow (its whole degrees fit 16 bits).
bool packedFitsDegrees(double packed);

// Decimal degrees to the packed value: d, m and s of splitDegToDms written "#0", "00", "00.00000" and
// joined, read back, with the sign of the degrees. No value when the degrees (after the 60-second carry)
// do not fit 16 bits, where the splitter would overflow.
std::optional<double> packedFromDegrees(double degrees);

// The same with the 60-second carry decided on the seconds written "00.0000" (the geoid program's
// input file, which carries four decimals): 35.5 gives 353000.0000, and a value whose seconds round
// to 60.0000 carries into the minutes and degrees. No value beyond 32766 whole degrees.
std::optional<double> packedFromDegrees4(double degrees);

// DashedDms read part by part: a text of the shape [-]d-m-s (blanks around it allowed; d, m and s digits,
// s with an optional decimal part) is d * 10000 + m * 100 + s, so "35-9-29" is 35°09'29". Minutes and
// seconds must be below 60. The value is read from the digits d, m in two digits and s with two integer
// digits run together, so a text with two-digit minutes and seconds reads exactly as the same digits
// without the dashes do.
enum class DashedShape {
    Parts,       // the shape [-]d-m-s, minutes and seconds below 60: `packed` holds the value
    OutOfRange,  // the shape, with minutes or seconds of 60 or more
    Other,       // any other text
};
struct DashedReading {
    DashedShape shape;
    double packed;  // signed; a zero value is never negative
};
DashedReading readDashedParts(std::string_view text);

// A latitude or longitude text of a file read in an input notation (AngleFormat) into its packed value,
// sign kept. The text must be wholly a decimal number (blanks around it allowed): PackedDms the number
// itself; DotDms the number * 10000 with the mask "0.00000", read back; DecimalDeg packedFromDegrees;
// DashedDms part by part for the shape [-]d-m-s, and otherwise a leading "-" for the sign and the rest,
// with every "-" removed, as the number. No value when the text does not read, or when the degrees would
// not fit the 16-bit routines (the line is then skipped like any other that does not read).
std::optional<double> readPackedAngle(std::string_view text, int16_t angleFormat);

// The packed texts of the result rows and files, built from the splitters above:
// latitude/longitude: d "##0", m "00", s "00.00000" from splitDegToDms, without sign ("353929.15720");
void appendLatLonText(std::string& out, double degrees);
std::string latLonText(double degrees);
// The value the latitude/longitude text reads as ("353929.15720" gives 353929.1572), and the bearing
// text's with its sign ("-01234.568" gives -1234.568), from the split itself, without writing the text:
// the same doubles. No value for the few seconds only the written text can say (below 1e-5 and not
// zero); an overflow raises as the texts do.
std::optional<double> latLonTextValue(double degrees);
// bearing of true north: sign text, d "##0", m "00", s "00.000" from splitDegToDms3 ("-01234.568").
void appendBearingText(std::string& out, double degrees);
std::string bearingText(double degrees);
std::optional<double> bearingTextValue(double degrees);

// The part of a path after its last separator; "/" and "\" both count, so that Windows paths kept in
// settings and files still give their file name. A path without separator, or of one character, comes
// back whole.
std::string extractFileName(std::string_view path);
// The name without its last extension: everything before the last ".". A name without "." comes back
// whole. The search does not stop at a separator, so pass a file name, not a full path.
std::string stripExtension(std::string_view name);

// Pads a text with blanks, or cuts it, to exactly `width` Shift_JIS bytes (the fixed-width fields of the
// rows and files). A double-byte character that the cut would split is dropped and a blank takes its
// place. A character that Shift_JIS cannot hold counts as the one byte "?" it will be written as (and
// is "?" in a cut text). A negative width is an invalid procedure call (error 5).
std::string padToByteWidth(std::string_view text, long width);
// The same cut for texts the window keeps (the names of the point list's rows): the characters stay as
// typed, each counted with its CP932 width, so that a name reads back as it was entered. A character
// CP932 cannot hold keeps itself and counts one byte, the "?" a file will carry in its place, so the
// row still fills its field exactly when it is written.
std::string padToByteWidthAsTyped(std::string_view text, long width);

}  // namespace core
