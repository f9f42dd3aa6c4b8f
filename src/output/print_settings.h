// The print settings of every printed list: the printer font and size, the vertical and horizontal
// offsets in millimetres and the rows on a landscape page of the point-list print. Each is kept as the
// text the user typed or chose, without validation; a print converts the text where it needs a number.
// The main window shows and edits them (Label19, Text2) and the settings store keeps them ("pf", "ps",
// "py", "px", "pn").
#pragma once

#include <string>

namespace output {

inline constexpr const char* defaultPrintFont = "ＭＳ 明朝";
inline constexpr const char* defaultPrintFontSize = "8";
inline constexpr const char* defaultPrintOffsetY = "0";
inline constexpr const char* defaultPrintOffsetX = "0";
inline constexpr const char* defaultPrintLines = "53";

extern std::string printFont;      // "pf", shown in Label19(0)
extern std::string printFontSize;  // "ps", shown in Label19(1)
extern std::string printOffsetY;   // "py", Text2(0) "位置補正　縦", mm added to every page's top
extern std::string printOffsetX;   // "px", Text2(1) "横", mm added to every line's left
extern std::string printLines;     // "pn", Text2(2) "行数"

}  // namespace output
