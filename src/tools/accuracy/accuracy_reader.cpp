/*
 * Turns a coordinate file into rows of the table's point list. readAccuracyInput picks the fields
 * by the file's kind and counts the lines once, for the warning and the progress maximum. It then
 * reads the file again and splits each line. Each line whose X and Y parse wholly as numbers goes
 * as a pointRow to the view's callbacks. accuracyPointRow builds the same row for a single point.
 * The row ends in a fixed 34-character tail, which the window's list click slices back into name,
 * X and Y.
 */
#include "tools/accuracy/accuracy_reader.h"

#include "batch/file_engine.h"
#include "core/text_fields.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <algorithm>

namespace tools::accuracy {

const char* const accuracyLineLimitMessage =
    "ファイルの総行数が、32,000行を超えています。\r\nコメント行など座標データとして無効な行を除いて\r\n"
    "32,000点を超える分は読み込まれません。";

namespace {

const char* const rowMasks[4] = {"######0.00", "######0.000", "######0.0000", "######0.00000000"};

// The formatted text is cut to its leftmost 16 characters, then padded on the left to exactly 16,
// so X and Y are right-aligned.
void appendValue(std::string& row, const rt::NumberMask& mask, double v)
{
    std::string text = mask.format(v);
    if (text.size() > 16) text.resize(16);
    row.append(16 - text.size(), ' ');
    row += text;
}

// The name is padded to 16 CP932 bytes before conversion, so its length in UTF-8 characters
// varies. The blank, X, blank, Y tail is always 34 characters.
std::string pointRow(std::string_view cp932Name, const rt::NumberMask& mask, double x, double y)
{
    std::string row = rt::cp932ToUtf8(rt::padCp932ToWidth(cp932Name, 16));
    row += ' ';
    appendValue(row, mask, x);
    row += ' ';
    appendValue(row, mask, y);
    return row;
}

}  // namespace

std::string accuracyPointRow(std::string_view cp932Name, double x, double y, int inXyDecimals)
{
    // Decimals outside 0 to 3 take the nearest mask.
    return pointRow(cp932Name, rt::NumberMask(rowMasks[std::clamp(inXyDecimals, 0, 3)]), x, y);
}

int64_t readAccuracyInput(const std::string& path, const core::BatchOptions& options, int inXyDecimals,
                          const AccuracyReadView& view)
{
    const batch::InputKind kind = batch::inputKindOf(path);
    const char delimiter = core::delimiterChar(options.delimiter);
    int nameField = options.nameColumn, xField = options.xbColumn, yField = options.ylColumn;
    // Just enough fields to reach the largest configured column.
    int fieldCount = std::max({nameField, xField, yField}) + 1;
    if (kind == batch::InputKind::Sima) {
        nameField = 3, xField = 4, yField = 5, fieldCount = 6;
    } else if (kind == batch::InputKind::Apa) {
        nameField = 2, xField = 3, yField = 4, fieldCount = 5;
    }
    // Kept between 1 and core::maxFieldCount, whatever the columns or the fixed layouts ask.
    fieldCount = std::clamp(fieldCount, 1, core::maxFieldCount);

    const int64_t lines = batch::countInputLines(path);
    if (lines > maxAccuracyPoints && view.tooManyLines) view.tooManyLines();
    if (view.setProgressMaximum) view.setProgressMaximum(lines);

    const rt::NumberMask mask(rowMasks[std::clamp(inXyDecimals, 0, 3)]);
    rt::TextFileReader reader(path, rt::FileOrigin::Outside);
    std::string line;
    int64_t listed = 0;
    // Stops at 32,000 listed points, not lines. Empty or skipped lines are not counted, so the
    // progress value can end below its line-count maximum.
    while (listed < maxAccuracyPoints && reader.readLineRaw(line)) {
        if (line.empty()) continue;
        core::Fields f;
        if (kind == batch::InputKind::Text) {
            // The appended delimiter ends the last field like every other one.
            line += delimiter;
            f = core::splitFields(line, delimiter, fieldCount);
        } else {
            f = core::splitRecord(line, fieldCount);
        }
        const auto x = rt::tryStrictNumber(f[xField]);
        const auto y = rt::tryStrictNumber(f[yField]);
        if (!x || !y) continue;
        const std::string row = pointRow(f[nameField], mask, *x, *y);
        // Events are pumped before each row is added.
        if (view.pumpEvents) view.pumpEvents();
        if (view.addRow) view.addRow(row);
        ++listed;
        if (view.setProgressValue) view.setProgressValue(listed);
    }
    return listed;
}

}  // namespace tools::accuracy
