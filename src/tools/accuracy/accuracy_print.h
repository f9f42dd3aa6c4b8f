// The printed accuracy control sheet: one A4 landscape page, millimetres from the top left corner of
// the printable area, both print offsets added to every x and y, everything bold and in one colour.
// The sheet's own numbers come from AccuracySheet; the print settings' font size is used at 9 points
// for this sheet only, the shared setting stays as the user chose it.
#pragma once

#include "platform/platform.h"
#include "tools/accuracy/accuracy_calc.h"

#include <array>
#include <string>

namespace tools::accuracy {

struct AccuracyPrintInput {
    const AccuracySheet* sheet = nullptr;
    std::array<std::string, 9> headers;  // Text4(0)-(8); (5) unused
    std::array<std::string, 6> rows;     // the listing rows of the six points (Label5)
    int zoneNo = 9;
    std::string font;                    // printFont
    double offsetX = 0, offsetY = 0;     // an offset that is no number counts as 0
};

// The name printed for a listing row: its first 32 - n characters, n the CP932 bytes of its first 16.
std::string accuracyRowName(const std::string& row);

// Draws the page and ends the document. False when the printer could not start or end it; the document
// is then aborted.
bool printAccuracyTable(platform::Printer& printer, const AccuracyPrintInput& in);

}  // namespace tools::accuracy
