/*
 * Reads the next raw line, counts it, and strips a UTF-8 byte-order mark from the first line only.
 */
#include "batch/input_lines.h"

#include <string_view>

namespace batch {

void dropUtf8Bom(std::string& firstLine)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (std::string_view(firstLine).starts_with(bom)) firstLine.erase(0, bom.size());
}

bool InputLines::next(std::string& line)
{
    if (!file_.readLineRaw(line)) return false;
    if (++lineCount_ == 1) dropUtf8Bom(line);
    return true;
}

}  // namespace batch
