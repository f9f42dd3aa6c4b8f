/*
 * Builds, splits and converts the rows of the coordinate list. Rows read from SIMA pass through
 * readSimaPointRecord, and rows registered by a calculation pass through registeredCoordListRow.
 * Both end in joinCoordListRow, so one layout serves both. splitCoordListRow and coordRowNumber
 * read rows back for the search, for nextcode and for coordListSimaLines, which writes the list
 * out as SIMA records.
 */
#include "tools/cogo/coord_list_row.h"

#include "core/angles.h"
#include "core/text_fields.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <algorithm>
#include <cmath>

namespace tools::cogo {

namespace {


// Only ASCII blanks are trimmed.
std::string_view rtrimBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// Counts code points, not bytes, so a multi-byte character takes one place. "BM1" at width 16 gets
// 13 blanks, and a 20-character name keeps its first 16. count never exceeds width, so the append
// cannot underflow.
std::string padToChars(std::string_view text, size_t width)
{
    size_t pos = 0;
    size_t count = 0;
    while (pos < text.size() && count < width) {
        rt::nextCodePoint(text, pos);
        ++count;
    }
    std::string out(text.substr(0, pos));
    out.append(width - count, ' ');
    return out;
}

std::string joinCoordListRow(std::string_view number, std::string_view name, std::string_view x,
                             std::string_view y)
{
    std::string row;
    row.reserve(5 + 1 + name.size() + 1 + 2 * coordValueWidth + 1);
    row.append(number.substr(0, 5));
    row += ',';
    row.append(name);
    row += ',';
    core::appendRightAligned(row, x, coordValueWidth);
    row += ',';
    core::appendRightAligned(row, y, coordValueWidth);
    return row;
}

bool keepsWholePart(std::string_view coordinateText)
{
    const size_t point = coordinateText.find('.');
    // The whole part is measured up to the first point, or the full text when it has none. A
    // 16-digit whole part passes; a 17-digit one fails.
    return (point == std::string_view::npos ? coordinateText.size() : point) <= coordValueWidth;
}

std::string registeredCoordListRow(double number, std::string_view name, double x, double y,
                                   std::string_view mask)
{
    // The number is written with five zero-padded digits, so 7 becomes "00007". The name is fitted
    // by bytes here, not by characters as a SIMA read does.
    return joinCoordListRow(rt::formatNumber(number, "00000"), core::padToByteWidthAsTyped(name, coordNameWidth),
                            rt::formatNumber(x, mask), rt::formatNumber(y, mask));
}

CoordListEntry splitCoordListRow(std::string_view row)
{
    CoordListEntry entry;
    std::string_view fields[4];
    size_t start = 0;
    // Splits at up to three commas. Once a comma is missing, that field takes the rest of the row
    // and start moves past the end, so the later fields stay empty.
    for (int k = 0; k < 3; ++k) {
        const size_t comma = row.find(',', start);
        if (comma == std::string_view::npos) {
            fields[k] = row.substr(std::min(start, row.size()));
            start = row.size() + 1;
            continue;
        }
        fields[k] = row.substr(start, comma - start);
        start = comma + 1;
    }
    // The fourth field takes everything after the third comma, including any further commas.
    if (start <= row.size()) fields[3] = row.substr(start);
    entry.number = rt::leadingNumber(fields[0]);
    entry.name = std::string(rtrimBlanks(fields[1]));
    entry.x = rt::leadingNumber(fields[2]);
    entry.y = rt::leadingNumber(fields[3]);
    return entry;
}

double coordRowNumber(std::string_view row) { return rt::leadingNumber(row.substr(0, 5)); }

SimaPointReading readSimaPointRecord(std::string_view line)
{
    SimaPointReading reading;
    if (!line.starts_with("A01,")) return reading;
    reading.isPointRecord = true;
    // The five commas follow "A01", the number, the name, X and Y. field(k) is the text between
    // commas k-2 and k-1, so field(2) is the number and field(5) is Y.
    size_t commas[5];
    size_t pos = 0;
    for (size_t& c : commas) {
        c = line.find(',', pos);
        if (c == std::string_view::npos) return reading;
        pos = c + 1;
    }
    auto field = [&](int k) { return line.substr(commas[k - 2] + 1, commas[k - 1] - commas[k - 2] - 1); };
    double number, x, y;
    try {
        number = rt::leadingNumber(field(2));
        x = rt::leadingNumber(field(4));
        y = rt::leadingNumber(field(5));
    } catch (const rt::RuntimeError&) {
        return reading;
    }
    // the masks parsed once: a file read formats three numbers a record
    static const rt::NumberMask numberMask("00000");
    static const rt::NumberMask coordMask(simaCoordMask);
    std::string numberText, xText, yText;
    numberMask.appendTo(numberText, number);
    coordMask.appendTo(xText, x);
    coordMask.appendTo(yText, y);
    reading.row = joinCoordListRow(numberText, padToChars(field(3), coordNameWidth), xText, yText);
    return reading;
}

// Numbers below 1 are dropped, then the sorted numbers are scanned. For 1, 2, 2, 4 the candidate
// goes 1 to 2 to 3, the repeated 2 is passed over, and 4 stops the scan: the result is 3.
double nextcode(const std::vector<std::string>& rows)
{
    std::vector<double> numbers;
    numbers.reserve(rows.size());
    for (const std::string& row : rows) {
        const double n = coordRowNumber(row);
        if (n >= 1) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    double candidate = 1;
    for (double n : numbers) {
        if (n > candidate) break;
        if (n == candidate) candidate += 1;
    }
    return candidate;
}

std::vector<std::string> coordListSimaLines(const std::vector<std::string>& rows)
{
    std::vector<std::string> lines;
    lines.reserve(rows.size() + 5);
    lines.emplace_back("Z00,/Tolv TOOL 4 DATA/,");
    lines.emplace_back("G00,03,");
    lines.emplace_back("Z00,/座標データ/,");
    lines.emplace_back("A00,");
    for (const std::string& row : rows) {
        std::string line = "A01,";
        // The number is read back and right-aligned in 5, so the row's zero padding is not kept.
        core::appendRightAligned(line, rt::numberText(coordRowNumber(row)), 5);
        const size_t comma = row.find(',');
        // Everything from the first comma on is appended, keeping ",name,X,Y". A row with no comma
        // contributes only its number.
        if (comma != std::string::npos) line.append(row, comma);
        line += ",,";
        lines.push_back(std::move(line));
    }
    lines.emplace_back("A99,");
    return lines;
}

}  // namespace tools::cogo
