// What comes back from the geoid program: its end, its output file checked line by line, the rows of
// the list and their average.
//
// The output is used only when it is sound: the program started and ended with code 0, the file exists,
// it holds exactly one line per input line, and every line ends in a 15-character column that reads as a
// number (the height, or 999.0000 where the model has none). Anything else is reported with
// geoidFailedMessage and nothing is loaded, so that the list, the old result file and "temp" stay.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::height {

inline constexpr int geoidMaxRows = 32000;  // the rows the list shows

// "ジオイド高の計算に失敗しました。", CR LF and the reason (one line).
std::string geoidFailedMessage(const std::string& reason);

// The reason a program's end is not a success, the first line of its error output first; none for a
// normal end with code 0.
std::optional<std::string> geoidEndProblem(const platform::ProcessEnd& end, const std::string& program);

// The output file read and checked against the number of lines sent. `rows` receives the first
// geoidMaxRows lines in UTF-8; the whole file is checked. The reason when it is not sound.
std::optional<std::string> readGeoidOutput(const std::string& path, int64_t linesSent,
                                           std::vector<std::string>& rows);

// The two average rows of computed rows: 67 "-", then 43 blanks, "平均ジオイド高 = " and the mean of
// their geoid columns written "0.0000". None when a row's last 8 characters are "999.0000" or there are
// no rows.
std::optional<std::pair<std::string, std::string>> geoidAverageRows(const std::vector<std::string>& rows);

// A result or model name that would be a path: one holding "/" or "\", or "." or "..". The message
// titled "ジオイド高の計算" to show, none for a sound name.
std::optional<std::string> geoidNameProblem(std::string_view name);

}  // namespace tools::height
