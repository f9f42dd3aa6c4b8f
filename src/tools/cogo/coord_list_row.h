// The rows of the coordinate list (List1) and the SIMA point records they come from and go to.
//
// A row is the number as five digits, the name 16 wide, X and Y right-aligned in 16, joined by ",":
// "00007,BM1             ,    -12.50000000,     56.50000000". Rows read from a SIMA file have the name
// padded or cut to 16 characters and X and Y written "0.00000000"; rows registered by a calculation have
// the name made 16 Shift_JIS bytes and X and Y in the output digits. A text longer than its field keeps
// its leftmost characters. Readers never rely on the name width: they split at the commas.
//
// Texts are UTF-8 in memory, as the list holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::cogo {

inline constexpr int coordNameWidth = 16;
inline constexpr int coordValueWidth = 16;
// X and Y of a row read from a SIMA file.
inline constexpr std::string_view simaCoordMask = "0.00000000";

// A row from its four field texts: each is cut or padded as the row layout says (the number to 5
// characters, X and Y right-aligned in 16); the name is taken as it is.
std::string joinCoordListRow(std::string_view number, std::string_view name, std::string_view x,
                             std::string_view y);
// Whether a coordinate text keeps its whole part when its field cuts it to 16 characters: the cut may
// lose decimals, never digits before the point.
bool keepsWholePart(std::string_view coordinateText);
// The row a calculation registers: the number "00000", the name made 16 Shift_JIS bytes, X and Y in
// `mask` (the output digits).
std::string registeredCoordListRow(double number, std::string_view name, double x, double y,
                                   std::string_view mask);

// A row split at its first three commas, as the search and the picking read it: the number read from
// the first field, the name with its trailing blanks removed, X and Y read as numbers.
struct CoordListEntry {
    double number = 0;
    std::string name;
    double x = 0;
    double y = 0;
};
CoordListEntry splitCoordListRow(std::string_view row);
// The number of a row, read from its first five characters.
double coordRowNumber(std::string_view row);

// A SIMA point record "A01,number,name,X,Y,..." (field 6 and after ignored) as a list row. No row when
// the line is not a point record, when it has fewer than five commas (a field or the comma after Y is
// missing), or when a number is too large for a double.
struct SimaPointReading {
    bool isPointRecord = false;        // the line begins "A01,"
    std::optional<std::string> row;    // set for a point record that reads
};
SimaPointReading readSimaPointRecord(std::string_view line);

// nextcode: the smallest point number of at least 1 that no row holds. Rows whose number is 0, negative
// or repeated leave no gap.
double nextcode(const std::vector<std::string>& rows);

// The SIMA file of a coordinate list, line by line without line ends: the header records, one A01
// record per row (the number right-aligned in 5, the row from its first comma on, then ",,") and "A99,".
std::vector<std::string> coordListSimaLines(const std::vector<std::string>& rows);

// The text a name box gives a pad of `width` characters: cut to its first `width` characters, or blanks
// appended.
std::string padToChars(std::string_view text, size_t width);

}  // namespace tools::cogo
