// Small text rules shared by the SIMA and APA point records.
#pragma once

#include <string_view>

namespace batch {

// Every record the SIMA and APA writers build ends with this.
inline constexpr std::string_view recordEnd = "\r\n";

// A coordinate field without the blanks before it: SIMA writes X and Y right-aligned in 16 bytes, and
// files from elsewhere may carry such blanks in APA too. The number after them is the value.
inline std::string_view withoutLeadingBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace batch
