// APA coordinate files (".apa"): comma-separated lines, CP932 bytes with CR LF.
//
// Writing: a file written afresh holds the header line "A,02,Tolv TOOL 4,Ver.<major>.<minor>.<revision>,"
// (the program's version), one point line per point (ApaPoint) and the end line "Z,&,". A point line is
// "G," name "," X "," Y ",," check character ","; its body, everything before the check character, gives
// the check character (apaCheckChar). The work files that the accuracy control table and the area
// calculation hand to the plane-coordinate engines hold bare point lines: the body alone. The writers
// build each line, its CR LF included, into a string that the caller writes as it is.
//
// Reading: a point line is a line that begins with "G,"; every other line is passed over. The line is
// split by position (core::splitRecord), so an empty name keeps its place and name, X and Y are always
// fields 2, 3 and 4, whatever the check character (a blank, a comma, a digit) or none at all, as in the bare
// lines. The check character is never verified.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace batch {

inline constexpr std::string_view apaPointPrefix = "G,";
// Fields the engines ask for: the fifth takes the rest of the line.
inline constexpr int apaFieldCount = 5;
inline constexpr std::string_view apaEndLine = "Z,&,";

// One point line. The texts are CP932 bytes. Written, the name has every "," replaced by the half-width
// "､"; X and Y are written as given (the writers pass them without blanks). Read, the texts are views into
// the line, X and Y without the blanks before them.
struct ApaPoint {
    std::string_view name;
    std::string_view x;
    std::string_view y;
};

// The check character of a point line's body: the sum of its CP932 bytes (each byte once, a double-byte
// character its lead and its trail byte) modulo 64, plus 32; a character from " " to "_".
// "G,P1,1.000,2.000,," gives "#".
char apaCheckChar(std::string_view body);

void appendApaHeader(std::string& out);
void appendApaPoint(std::string& out, const ApaPoint& point);
// The bare point line of the tools' work files: the body without a check character.
void appendApaBarePoint(std::string& out, const ApaPoint& point);
void appendApaEnd(std::string& out);

// The point of a line, or nothing when the line is no point line. The views live as long as the line.
std::optional<ApaPoint> readApaPoint(std::string_view line, int fieldCount = apaFieldCount);

}  // namespace batch
