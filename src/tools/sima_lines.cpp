/*
 * Hands a file's lines, converted from CP932 to UTF-8, to a callback in order, and stops with the
 * limit message once core::maxListRows lines have been handed over; the second overload collects
 * them into a vector.
 */
#include "tools/sima_lines.h"

#include "batch/file_engine.h"
#include "batch/input_lines.h"
#include "core/point_list_row.h"
#include "platform/platform.h"
#include "runtime/sjis.h"

namespace tools {

namespace {
constexpr int64_t pumpEvery = 100;
}

batch::DriverMessage lineLimitMessage()
{
    return {"32,000行に達しました。\r\nこれ以降は読み込めません。", platform::MsgButtons::Ok,
            platform::MsgIcon::Information, "表示上の制限"};
}

void readLinesLimited(const std::string& path, const LimitedLineRead& options,
                      const std::function<void(std::string&& line)>& eachLine)
{
    batch::InputLines input(path);
    // Called only after the constructor above has opened the file, so a failed open raises before
    // the caller empties anything.
    if (options.opened) options.opened();
    if (options.setMaximum) options.setMaximum(batch::countInputLines(path));
    std::string raw;
    int64_t counter = 1;
    while (input.next(raw)) {
        eachLine(rt::cp932ToUtf8(raw));
        if (counter == core::maxListRows) {
            batch::showMessage(lineLimitMessage());
            break;
        }
        ++counter;
        if (counter % pumpEvery == 0) {
            if (options.setProgress) options.setProgress(counter);
            platform::pumpEvents();
        }
    }
}

std::vector<std::string> readLinesLimited(const std::string& path, const LimitedLineRead& options)
{
    std::vector<std::string> lines;
    readLinesLimited(path, options, [&](std::string&& line) { lines.push_back(std::move(line)); });
    return lines;
}

}  // namespace tools
