// The coordinate geometry tool's files and pages: its coordinate list read from a SIMA file, either list
// written to a file, and the pages of a printed result list.
#pragma once

#include "batch/batch_driver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools::cogo {

struct CogoSimaRead {
    std::vector<std::string> rows;       // one per point record that reads, in file order
    std::vector<int64_t> skippedLines;   // the line numbers of point records that do not
};

// The point records of a SIMA file, by the read of the tool windows (32,000 lines at most, with its
// message; the event loop runs every 100 lines). `opened` runs once the file is open, before its first
// line: a file that cannot be opened raises and leaves the caller's list as it was. A point record that
// does not read is skipped and its line number kept; reading goes on. A read that fails later raises
// with the rows read so far in `into`.
void readCogoSimaFile(const std::string& path, const std::function<void()>& opened, CogoSimaRead& into);
CogoSimaRead readCogoSimaFile(const std::string& path, const std::function<void()>& opened);

// "次の行は座標データとして読めないため、読み飛ばしました。" CR LF and the line numbers, at most 50 of
// them ("…" and the count of the others after them); OK, exclamation, title "座標計算".
batch::DriverMessage skippedRecordsMessage(const std::vector<int64_t>& lines);

// The lines written to `path` (CP932, CR LF) in place of the old file, which stays whole when the write
// fails. Failures raise rt::RuntimeError.
void writeCogoList(const std::string& path, const std::vector<std::string>& lines);

// The header line above the coordinate list on paper and on the clipboard.
inline constexpr const char* coordListHeader = "番 号,     点  名     ,     Ｘ座標    ,     Ｙ座標";

// The pages of the result list: a new page before a block title ("【") once more than 65 lines stand on
// the page, and before any line that would pass the bottom of the page (`linesFit` lines fit a page).
struct ResultPage {
    size_t firstLine;
    size_t lineCount;
};
std::vector<ResultPage> resultListPages(const std::vector<std::string>& lines, size_t linesFit);

}  // namespace tools::cogo
