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

// The packed texts of the result rows and files, built from the splitters above:
// latitude/longitude: d "##0", m "00", s "00.00000" from splitDegToDms, without sign ("353929.15720");
void appendLatLonText(std::string& out, double degrees);
std::string latLonText(double degrees);
// bearing of true north: sign text, d "##0", m "00", s "00.000" from splitDegToDms3 ("-01234.568").
void appendBearingText(std::string& out, double degrees);
std::string bearingText(double degrees);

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
