// The SIMA file read of the tool windows: the lines of a file, as read, up to the list limit of 32,000
// lines (core::maxListRows), keeping the window alive while it reads.
//
// The lines are counted from 1. After the 32,000th line the limit message is shown and reading stops,
// also when the file ends there. Every 100th line (by the counter that the next line will carry) the
// progress is reported and the event loop runs (platform::pumpEvents). A caller that wants a progress
// maximum gets a counting pass over the whole file first.
//
// Line rule of the input files (batch::InputLines): CR LF or LF ends a line, a last line without its end
// counts, a UTF-8 file is read as its CP932 copy, and the CP932 bytes are handed over in UTF-8.
#pragma once

#include "batch/batch_driver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct LimitedLineRead {
    // Called once the file is open, before its first line is read: where a caller empties what the
    // lines replace, so that a file that cannot be opened leaves the old lines in place.
    std::function<void()> opened;
    // When set, the file's lines are counted first and the count is handed here (the progress maximum).
    std::function<void(int64_t)> setMaximum;
    // When set, the line counter is handed here every 100 lines, before the event loop runs.
    std::function<void(int64_t)> setProgress;
};

// "32,000行に達しました。" CR LF "これ以降は読み込めません。" (information, "表示上の制限").
batch::DriverMessage lineLimitMessage();

// Reads the lines of `path` into `eachLine`, in order. Errors of opening and reading are raised as
// rt::RuntimeError; the lines handed over before an error stay the caller's.
void readLinesLimited(const std::string& path, const LimitedLineRead& options,
                      const std::function<void(std::string&& line)>& eachLine);
// The same, collected.
std::vector<std::string> readLinesLimited(const std::string& path, const LimitedLineRead& options = {});

}  // namespace tools
