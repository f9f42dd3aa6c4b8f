// Which parameter files the elevation tool takes.
//
// A chosen file (and the file the tool loads at its opening) must be an elevation file by its first line:
// the line begins "for PatchJGD" and holds "標高版" or "(H)" anywhere. The conversion buttons ask less of
// the loaded grid: its header line 1 holds "(H)" or "標高版", wherever it begins.
#pragma once

#include <string_view>

namespace tools::height {

bool isElevationParLine(std::string_view line1);
bool isElevationGridLine(std::string_view line1);

}  // namespace tools::height
