/*
 * Each print setting starts as its default text; the font button later replaces all five.
 */
#include "output/print_settings.h"

namespace output {

std::string printFont = defaultPrintFont;
std::string printFontSize = defaultPrintFontSize;
std::string printOffsetY = defaultPrintOffsetY;
std::string printOffsetX = defaultPrintOffsetX;
std::string printLines = defaultPrintLines;

}  // namespace output
