// Online-map records: ten lines each (name; "NE" or "EN"; the address before the first value, between
// the values and after the second; the marks after the degrees, minutes and seconds; the number of
// decimals; "世界測地系" or "日本測地系"). Record 0 is built in; the user's records are the lines of
// "map3.dat" in the program folder.
#pragma once

#include <array>
#include <string>

namespace mainwindow {

inline constexpr int mapRecordLines = 10;
inline constexpr const char* mapFileName = "map3.dat";

// The national survey authority's map service; only the page and the query keys b and l are fixed.
inline constexpr const char* builtInMapHost = "watchizu.gsi.go.jp";

// The built-in record, line by line.
const std::array<std::string, mapRecordLines>& builtInMapRecord();

}  // namespace mainwindow
