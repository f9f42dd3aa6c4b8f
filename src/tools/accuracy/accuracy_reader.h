// The accuracy table's point reader: every point of a coordinate file as one row of the table's point
// list, AccuracyPointRow = the name cut or padded to 16 CP932 bytes, " ", X right-aligned in 16, " ",
// Y right-aligned in 16 (X and Y by the input decimals, "######0.00" ... "######0.00000000").
//
// Fields by the path's ending: ".sim" name 3, X 4, Y 5 of at most 6; ".apa" name 2, X 3, Y 4 of at most
// 5 (both split by position, no record tag required); any other file the main window's delimiter and
// columns, one delimiter appended to the line, at most (largest column + 1) fields. Empty lines and lines
// whose X or Y is not wholly a number are passed over. The file is read twice: once to count its lines
// (more than 32,000 gives the warning), once for the points, at most 32,000 of them. A UTF-8 file is read
// as its CP932 copy (rt::FileOrigin::Outside).
#pragma once

#include "core/batch_options.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tools::accuracy {

inline constexpr int maxAccuracyPoints = 32000;
// "ファイルの総行数が、32,000行を超えています。" CR LF "コメント行など座標データとして無効な行を除いて" CR LF
// "32,000点を超える分は読み込まれません。"
extern const char* const accuracyLineLimitMessage;

// One row of the point list (UTF-8) from a CP932 name and the two values.
std::string accuracyPointRow(std::string_view cp932Name, double x, double y, int inXyDecimals);

struct AccuracyReadView {
    std::function<void()> tooManyLines;                // the warning, before the second pass
    std::function<void(int64_t)> setProgressMaximum;   // the line count
    std::function<void(int64_t)> setProgressValue;     // the points listed so far
    std::function<void(const std::string&)> addRow;    // one AccuracyPointRow
    std::function<void()> pumpEvents;                  // after every listed point
};

// Reads `path` with the delimiter and columns of `options`; returns the points listed. Run-time errors
// of the file propagate.
int64_t readAccuracyInput(const std::string& path, const core::BatchOptions& options, int inXyDecimals,
                          const AccuracyReadView& view);

}  // namespace tools::accuracy
