/*
 * Connects the coordinate list to files and to paper. SIMA lines are read through readLinesLimited
 * and turned into list rows or skipped line numbers, and the skipped numbers feed
 * skippedRecordsMessage. writeCogoList writes lines through a replacing writer that only takes
 * effect at commit. resultListPages splits result lines into pages of consecutive lines.
 */
#include "tools/cogo/coord_list_file.h"

#include "runtime/textfile.h"
#include "tools/cogo/coord_list_row.h"
#include "tools/sima_lines.h"

namespace tools::cogo {

namespace {
constexpr size_t listedSkippedLines = 50;
constexpr size_t resultLinesBeforeBreak = 65;
}  // namespace

CogoSimaRead readCogoSimaFile(const std::string& path, const std::function<void()>& opened)
{
    CogoSimaRead read;
    // The value form delegates to the reference form, which lets a caller keep the rows read
    // before a later failure.
    readCogoSimaFile(path, opened, read);
    return read;
}

void readCogoSimaFile(const std::string& path, const std::function<void()>& opened, CogoSimaRead& read)
{
    // Every line is counted, point record or not, so the kept numbers are 1-based file line
    // numbers.
    int64_t lineNo = 0;
    LimitedLineRead options;
    options.opened = opened;
    readLinesLimited(path, options, [&](std::string&& line) {
        ++lineNo;
        SimaPointReading r = readSimaPointRecord(line);
        // Lines that are not point records are dropped silently and appear in neither list.
        if (!r.isPointRecord) return;
        if (r.row)
            read.rows.push_back(std::move(*r.row));
        else
            read.skippedLines.push_back(lineNo);
    });
}

batch::DriverMessage skippedRecordsMessage(const std::vector<int64_t>& lines)
{
    std::string text = "次の行は座標データとして読めないため、読み飛ばしました。\r\n";
    // With 53 skipped lines, the first 50 are listed and the remaining 3 are counted after the
    // ellipsis.
    for (size_t i = 0; i < lines.size() && i < listedSkippedLines; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines[i]);
    }
    if (lines.size() > listedSkippedLines)
        text += " …ほか" + std::to_string(lines.size() - listedSkippedLines) + "行";
    return {text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "座標計算"};
}

void writeCogoList(const std::string& path, const std::vector<std::string>& lines)
{
    rt::ReplacingFileWriter out(path);
    for (const std::string& line : lines) out.writeLine(line);
    out.commit();
}

std::vector<ResultPage> resultListPages(const std::vector<std::string>& lines, size_t linesFit)
{
    // A zero fit is treated as one line so that every page takes at least one line.
    if (linesFit == 0) linesFit = 1;
    std::vector<ResultPage> pages;
    if (lines.empty()) return pages;
    pages.push_back({0, 0});
    for (size_t i = 0; i < lines.size(); ++i) {
        ResultPage& page = pages.back();
        const bool titleBreak = page.lineCount >= resultLinesBeforeBreak && lines[i].starts_with("【");
        if (page.lineCount > 0 && (titleBreak || page.lineCount >= linesFit)) pages.push_back({i, 0});
        ++pages.back().lineCount;
    }
    return pages;
}

}  // namespace tools::cogo
