// Extraction patterns: how a delimited text file of points is read. A PatternRecord is one line of
// twelve fields separated by single blanks:
//   1 delimiter (0 space, 1 comma, 2 tab)   2 name column   3 X or latitude column
//   4 Y or longitude column   5 first line read   6 excluded first-character class (0 full-width,
//   1 half-width, 2 none)   7..11 five excluded first characters ("*" for none)   12 the name (the rest
//   of the line, blanks included).
// The built-in pattern is line 0 of the pattern store; the user's patterns are the lines of "ptn.dat".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mainwindow {

inline constexpr const char* builtInPattern = "0 3 1 2 1 2 # * * * * TKY2JGD・PatchJGD形式";
inline constexpr const char* patternFileName = "ptn.dat";

// The fields of a record as the pattern controls take them.
struct PatternFields {
    int delimiter = 0;                   // Option6 index 0..2
    std::array<std::string, 4> columns;  // Text7(0)..Text7(3), as written in the record
    int leadCharClass = 2;               // 0 ticks "全角文字", 1 "半角文字", 2 neither
    std::array<std::string, 5> exclude;  // Text8(0)..Text8(4); "*" already made empty
    bool wellFormed = true;              // eleven blanks, delimiter and class 0..2
};

// Splits a record at its first eleven blanks. A record that is not well formed (fewer blanks, a
// delimiter or class outside 0..2) still gives fields: missing ones are empty, a bad delimiter reads as
// space and a bad class as none, so that choosing such a pattern never fails.
PatternFields parsePatternRecord(std::string_view record);

// The name listed for a record: the text after its eleventh blank. A record with fewer blanks (only a
// hand-edited file has one) is listed under its whole text.
std::string patternName(std::string_view record);

// The lines of a text file in the program folder (CP932 on disk), read to the end.
std::vector<std::string> readStoreLines(const std::string& path);

// The number a column or start-line box stands for: the number its text begins with (0 for none), or
// NaN when the text holds a number too large to read, which then fails every range test.
double patternBoxNumber(std::string_view text);

// The check of the name, X-or-latitude and Y-or-longitude columns (the texts of Text7(0) to Text7(2)):
// each must lie between 1 and 20, X must differ from the name, Y from the name and from X. Returns the
// index of the box to correct at the first failure (X for X equal to the name, Y for both equalities
// of Y), or -1 when the columns pass.
int firstBadColumn(const std::array<std::string, 3>& columns);

// The record of the pattern the controls hold, under `name`. A blank inside a field would split it and
// shift every field after it, so fields 2 to 11 lose their blanks (the readers of the columns ignore
// blanks in a number anyway); an empty exclusion becomes "*". The name loses every blank and "*".
std::string makePatternRecord(const PatternFields& fields, std::string_view name);

// Rewrites the pattern store with the user's records, one line each (CP932, CRLF); with no records the
// file is deleted. The lines go to a temporary file beside the store first, which then takes the store's
// place, so that a write that fails (a full disk, a read-only folder) leaves the old store whole. Raises
// the runtime error of the failure.
void writePatternStore(const std::string& path, const std::vector<std::string>& records);

}  // namespace mainwindow
