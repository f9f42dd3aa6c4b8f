/*
 * Checks the geoid program's run and its result file, and turns any problem into a message for the
 * window. geoidEndProblem and readGeoidOutput return a message when something went wrong and no
 * value when all is well. readGeoidOutput also fills rows, at most geoidMaxRows of them, for the
 * list. geoidAverageRows builds the separator and average lines under those rows. geoidNameProblem
 * checks a file name.
 */
#include "tools/height/geoid_output.h"

#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace tools::height {

namespace {

std::string firstLine(const std::string& text)
{
    // Only the first line of the error output is kept; with no line end, npos keeps the whole
    // text.
    const size_t end = text.find_first_of("\r\n");
    return text.substr(0, end);
}

// The geoid column of a line: its last 15 bytes (ASCII in every sound line), when they read as a number.
std::optional<double> geoidColumn(std::string_view line)
{
    if (line.size() < 15) return std::nullopt;
    return rt::tryStrictNumber(line.substr(line.size() - 15));
}

}  // namespace

std::string geoidFailedMessage(const std::string& reason) { return "ジオイド高の計算に失敗しました。\r\n" + reason; }

std::optional<std::string> geoidEndProblem(const platform::ProcessEnd& end, const std::string& program)
{
    const std::string said = firstLine(end.errorOutput);
    if (!end.started) return "「" + program + "」を起動できませんでした。" + (said.empty() ? "" : " " + said);
    // Once the program has started, its own first error line is shown instead of the tool's text
    // if it crashed or returned non-zero.
    if (!said.empty() && (end.crashed || end.exitCode != 0)) return said;
    if (end.crashed) return "「" + program + "」が異常終了しました。";
    if (end.exitCode != 0) return "「" + program + "」が終了コード " + std::to_string(end.exitCode) + " で終了しました。";
    return std::nullopt;
}

std::optional<std::string> readGeoidOutput(const std::string& path, int64_t linesSent, std::vector<std::string>& rows)
{
    rows.clear();
    if (!rt::fileExists(path)) return "結果ファイル「" + path + "」が作成されませんでした。";
    rt::TextFileReader in(path);
    std::string line;
    int64_t count = 0;
    while (in.readLineRaw(line)) {
        ++count;
        // Reading stops at the first line without a readable geoid column, and the message names
        // that 1-based line.
        if (!geoidColumn(line))
            return "結果ファイルの " + std::to_string(count) + " 行目にジオイド高がありません。";
        // Every line is counted but only the first geoidMaxRows are kept. ASCII lines stay as they
        // are, and others are converted from CP932.
        if (count <= geoidMaxRows) rows.push_back(rt::isAscii(line) ? line : rt::cp932ToUtf8(line));
    }
    // Checked only after every line has read, so a short or long file is reported by its counts.
    if (count != linesSent)
        return "結果ファイルの行数 " + std::to_string(count) + " が入力の行数 " + std::to_string(linesSent) +
               " と一致しません。";
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> geoidAverageRows(const std::vector<std::string>& rows)
{
    if (rows.empty()) return std::nullopt;
    double sum = 0;
    for (const std::string& row : rows) {
        // One row ending "999.0000" means no average for the whole list.
        if (row.size() >= 8 && row.compare(row.size() - 8, 8, "999.0000") == 0) return std::nullopt;
        // A row whose column does not read adds 0 but still counts in the divisor: rows 36.5 and
        // 37.5 average 37.0000.
        sum += geoidColumn(row).value_or(0);
    }
    static const rt::NumberMask mask("0.0000");
    return std::make_pair(std::string(67, '-'),
                          std::string(43, ' ') + "平均ジオイド高 = " + mask.format(sum / static_cast<double>(rows.size())));
}

std::optional<std::string> geoidNameProblem(std::string_view name)
{
    // Returns the first problem found: a slash or backslash is checked before "." and "..".
    if (name.find_first_of("/\\") != std::string_view::npos) return "ファイル名に「/」「\\」は使えません。";
    if (name == "." || name == "..") return "ファイル名に「.」「..」は使えません。";
    return std::nullopt;
}

}  // namespace tools::height
