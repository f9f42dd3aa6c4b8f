/*
 * Applies the extraction pattern of a BatchOptions value to CP932 text lines. selects tests a
 * line's emptiness, number, first-character class and exclusion characters, and split cuts it into
 * fieldCount_ fields. readValueTexts reads the two value fields either as plain X and Y or as
 * packed angles converted to degrees. readLine chains these steps for one line, and nextPoint runs
 * it over the file opened by open, passing each line with its running count. checkPatternColumns
 * guards a run by showing a message box when the columns fail columnsValid.
 */
#include "batch/point_text.h"

#include "core/angles.h"
#include "platform/platform.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <algorithm>
#include <optional>

namespace batch {

namespace {

constexpr int firstColumn = 1;
constexpr int lastColumn = 20;

// The bytes of the first character of a line: two for a lead byte with its trail, else one.
std::string_view firstCharacter(std::string_view line)
{
    // Callers pass only a non-empty line, since line[0] is read unchecked. A lead byte that ends
    // the line counts as one byte.
    const size_t len = rt::isCp932LeadByte(static_cast<unsigned char>(line[0])) && line.size() >= 2 ? 2 : 1;
    return line.substr(0, len);
}

}  // namespace

const char* const columnCheckMessage =
    "抽出ﾃﾞｰﾀの列は1～20の範囲で、重ならないように指定してください。\r\n"
    "「ｵﾌﾟｼｮﾝ」の抽出ﾊﾟﾀｰﾝを確認してください。";

PointTextFile::PointTextFile(const core::BatchOptions& options, PointTextValues values, int16_t angleFormat)
    : delimiter_(core::delimiterChar(options.delimiter)),
      nameColumn_(options.nameColumn),
      xbColumn_(options.xbColumn),
      ylColumn_(options.ylColumn),
      fieldCount_(std::max({options.nameColumn, options.xbColumn, options.ylColumn}) + 1),
      startRow_(options.startRow),
      leadCharClass_(options.leadCharClass),
      values_(values),
      angleFormat_(angleFormat)
{
    // Exclusion characters are converted once here, so selects compares raw CP932 bytes without
    // converting per line.
    for (size_t i = 0; i < excludeChars_.size(); ++i) excludeChars_[i] = rt::utf8ToCp932(options.excludeChars[i]);
}

bool PointTextFile::columnsValid(const core::BatchOptions& options)
{
    const int32_t columns[] = {options.nameColumn, options.xbColumn, options.ylColumn};
    for (int32_t c : columns)
        if (c < firstColumn || c > lastColumn) return false;
    // All three columns are checked against each other, so any duplicate fails, for example name 2
    // and Y 2.
    return columns[0] != columns[1] && columns[0] != columns[2] && columns[1] != columns[2];
}

bool PointTextFile::selects(std::string_view line, uint64_t lineNumber) const
{
    if (line.empty()) return false;
    if (static_cast<double>(lineNumber) < startRow_) return false;
    const bool doubleByte = rt::isCp932LeadByte(static_cast<unsigned char>(line[0]));
    if (leadCharClass_ == core::LeadCharClass::HalfWidth && !doubleByte) return false;
    // Any other class lets both kinds of first character through.
    if (leadCharClass_ == core::LeadCharClass::FullWidth && doubleByte) return false;
    const std::string_view first = firstCharacter(line);
    for (const std::string& excluded : excludeChars_)
        if (!excluded.empty() && excluded == first) return false;
    return true;
}

core::Fields PointTextFile::split(std::string_view line) const
{
    return core::splitFields(line, delimiter_, fieldCount_);
}

std::string_view PointTextFile::nameOf(const core::Fields& fields) const { return fields[nameColumn_]; }

bool PointTextFile::readValues(const core::Fields& fields, PointTextPoint& point) const
{
    return readValueTexts(firstOf(fields), secondOf(fields), point);
}

bool PointTextFile::readValueTexts(std::string_view first, std::string_view second, PointTextPoint& point) const
{
    // Both values must read before point is touched, so a false return leaves point as it was.
    if (values_ == PointTextValues::PlaneXy) {
        const std::optional<double> x = rt::tryStrictNumber(first);
        if (!x) return false;
        const std::optional<double> y = rt::tryStrictNumber(second);
        if (!y) return false;
        point.first = *x;
        point.second = *y;
        // Degrees are zeroed here, so a plane point never carries the angles of an earlier point.
        point.firstDegrees = point.secondDegrees = 0;
        return true;
    }
    const std::optional<double> lat = core::readPackedAngle(first, angleFormat_);
    if (!lat) return false;
    const std::optional<double> lon = core::readPackedAngle(second, angleFormat_);
    if (!lon) return false;
    point.first = *lat;
    point.second = *lon;
    // The signed packed values are kept in first and second, and the degrees are derived from
    // them.
    point.firstDegrees = core::unpackDdmmss(*lat);
    point.secondDegrees = core::unpackDdmmss(*lon);
    return true;
}

bool PointTextFile::readLine(std::string_view line, uint64_t lineNumber, PointTextPoint& point) const
{
    if (!selects(line, lineNumber)) return false;
    const core::Fields fields = split(line);
    if (!readValues(fields, point)) return false;
    // The name is set only after the values read, and it is a view into line_ that nextLine
    // overwrites.
    point.name = nameOf(fields);
    return true;
}

void PointTextFile::open(const std::string& path)
{
    lines_.open(path);
    // Clearing makes line() empty until the first nextLine.
    line_.clear();
}

bool PointTextFile::nextLine()
{
    if (lines_.next(line_)) return true;
    line_.clear();
    return false;
}

bool PointTextFile::nextPoint(PointTextPoint& point)
{
    while (nextLine())
        if (readLine(line_, lines_.lineCount(), point)) return true;
    return false;
}

bool checkPatternColumns(const core::BatchOptions& options)
{
    if (PointTextFile::columnsValid(options)) return true;
    // The message box is shown before returning false, so callers only need to stop the run.
    platform::msgBox(columnCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, core::appTitle);
    return false;
}

}  // namespace batch
