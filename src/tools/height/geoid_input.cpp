/*
 * Builds the fixed-width lines shared by the geoid program's input file and the geoid tool's list,
 * and reads list rows back into box texts. A line is built by appending right-aligned fields to
 * one string: the number, the name, then the two angles through appendAngle. appendAngle formats
 * with one shared "0.0000" mask into a thread-local buffer. writeGeoidInput reads a point file
 * through batch::PointTextFile and turns each selected line's latitude and longitude into packed
 * angles with geoidPackedAngle. It numbers the lines that read and writes them with CR LF.
 * geoidRowBoxes and geoidNumberAfter split rows by UTF-8 characters, not bytes.
 */
#include "tools/height/geoid_input.h"

#include "batch/point_text.h"
#include "core/angles.h"
#include "core/shared_state.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace tools::height {

namespace {

// Built on first use and shared by every later call.
const rt::NumberMask& angleMask()
{
    static const rt::NumberMask mask("0.0000");
    return mask;
}

// Pads on the left only. A text as wide as width or wider goes in whole and pushes later columns
// right.
void appendRightAligned(std::string& out, std::string_view text, size_t width)
{
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}

void appendAngle(std::string& out, double packed)
{
    // thread_local gives each thread its own buffer, so calls from different threads do not share
    // it.
    thread_local std::string text;  // one buffer for the million lines of a file
    text.clear();
    angleMask().appendTo(text, packed);
    appendRightAligned(out, text, geoidAngleWidth);
}


std::string_view trimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view trimLeadingBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

}  // namespace

void appendGeoidInputLine(std::string& out, int number, std::string_view cp932Name, double latitude,
                          double longitude)
{
    // Sixteen chars hold the decimal text of any int, sign included.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    appendRightAligned(out, std::string_view(digits, static_cast<size_t>(end - digits)), geoidNumberWidth);
    std::string_view name = trimTrailingBlanks(cp932Name);
    // A name over 18 bytes is cut by padCp932ToWidth and trimmed again. A name of 18 bytes or
    // fewer goes in as it stands.
    if (name.size() > static_cast<size_t>(geoidNameWidth)) {
        const std::string cut = rt::padCp932ToWidth(name, geoidNameWidth);
        appendRightAligned(out, trimTrailingBlanks(cut), geoidNameWidth);
    } else {
        appendRightAligned(out, name, geoidNameWidth);
    }
    appendAngle(out, latitude);
    appendAngle(out, longitude);
}

std::optional<double> geoidPackedAngle(std::string_view field, int16_t angleFormat)
{
    switch (angleFormat) {
    // DotDms: 35.4012 times 10000 gives 354012, the packed ddmmss form; a value that fails
    // packedFitsDegrees gives no value.
    case core::DotDms: {
        const std::optional<double> value = rt::tryStrictNumber(field);
        if (!value) return std::nullopt;
        const double packed = *value * 10000;
        if (!core::packedFitsDegrees(packed)) return std::nullopt;
        return packed;
    }
    case core::DecimalDeg: {
        const std::optional<double> value = rt::tryStrictNumber(field);
        if (!value) return std::nullopt;
        // core::packedFromDegrees4 decides the carry at four decimals.
        return core::packedFromDegrees4(*value);
    }
    // Every other notation is read by core::readPackedAngle.
    default: return core::readPackedAngle(field, angleFormat);
    }
}

int64_t writeGeoidInput(const std::string& inputPath, const std::string& outputPath,
                        const core::BatchOptions& options, int16_t angleFormat)
{
    batch::PointTextFile points(options, batch::PointTextValues::Angles, angleFormat);
    points.open(inputPath);
    rt::TextFileWriter out(outputPath, rt::TextFileWriter::Mode::Output);
    // number only moves for lines that are written, so a skipped line takes no number; after 9999
    // it goes back to 1.
    int number = 0;
    int64_t written = 0;
    std::string line;
    while (points.nextLine()) {
        // Lines the extraction pattern or the line number rules out take no number.
        if (!points.selects(points.line(), points.lineNumber())) continue;
        const core::Fields fields = points.split(points.line());
        const std::optional<double> latitude = geoidPackedAngle(points.firstOf(fields), angleFormat);
        // A latitude that does not read skips the line without reading the longitude.
        if (!latitude) continue;
        const std::optional<double> longitude = geoidPackedAngle(points.secondOf(fields), angleFormat);
        if (!longitude) continue;
        number = nextGeoidNumber(number);
        line.clear();
        appendGeoidInputLine(line, number, points.nameOf(fields), *latitude, *longitude);
        // The line end goes into the buffer, so one writeRaw carries the whole line.
        line += "\r\n";
        out.writeRaw(line);
        ++written;
    }
    // Errors raised while closing propagate like read and write errors.
    points.close();
    out.close();
    return written;
}

std::string geoidListRow(std::string_view numberText, std::string_view name, std::string_view latitudeText,
                         std::string_view longitudeText)
{
    std::string row;
    // Widths are counted as CP932 bytes: "12" gets two blanks. A number text wider than 4 is not
    // cut.
    const int numberWidth = rt::sjisByteWidth(numberText);
    if (numberWidth < geoidNumberWidth) row.append(static_cast<size_t>(geoidNumberWidth - numberWidth), ' ');
    row.append(numberText);
    std::string fitted(name);
    // A name over 18 bytes is cut by padToByteWidthAsTyped and trimmed. The remaining width is
    // then filled with blanks on the left.
    if (rt::sjisByteWidth(fitted) > geoidNameWidth)
        fitted = std::string(trimTrailingBlanks(core::padToByteWidthAsTyped(fitted, geoidNameWidth)));
    row.append(static_cast<size_t>(geoidNameWidth - rt::sjisByteWidth(fitted)), ' ');
    row += fitted;
    // typed numbers too large for a double read 0, as the window's boxes do
    appendAngle(row, rt::leadingNumberOrZero(latitudeText));
    appendAngle(row, rt::leadingNumberOrZero(longitudeText));
    // The geoid column stays blank until the program's result fills it.
    row.append(geoidColumnWidth, ' ');
    return row;
}

namespace {
// The characters of a UTF-8 text, as the list counts them.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> chars;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        rt::nextCodePoint(text, pos);
        chars.push_back(text.substr(start, pos - start));
    }
    return chars;
}

// The caller keeps from + count within chars.size().
std::string join(const std::vector<std::string_view>& chars, size_t from, size_t count)
{
    std::string text;
    for (size_t k = from; k < from + count; ++k) text += chars[k];
    return text;
}
}  // namespace

std::optional<GeoidRowBoxes> geoidRowBoxes(std::string_view row)
{
    const std::vector<std::string_view> chars = characters(row);
    // tail is 2 × 15 + 15 = 45, so with the 4-character number a row needs at least 49 characters.
    constexpr size_t tail = 2 * geoidAngleWidth + geoidColumnWidth;
    if (chars.size() < geoidNumberWidth + tail) return std::nullopt;
    // The name is every character between the number and the tail, so names of any length split
    // back correctly.
    const size_t tailStart = chars.size() - tail;
    // rows also come from the geoid program's output, checked only in its height column: a number too
    // large for a double reads 0 here as well
    const auto number = [](const std::string& text) { return rt::leadingNumberOrZero(text); };
    GeoidRowBoxes boxes;
    // numberText writes the leading number without blanks: "  12" gives "12".
    boxes.number = rt::numberText(number(join(chars, 0, geoidNumberWidth)));
    boxes.name = std::string(trimLeadingBlanks(join(chars, geoidNumberWidth, tailStart - geoidNumberWidth)));
    boxes.latitude = angleMask().format(number(join(chars, tailStart, geoidAngleWidth)));
    boxes.longitude = angleMask().format(number(join(chars, tailStart + geoidAngleWidth, geoidAngleWidth)));
    const std::string geoid = join(chars, tailStart + 2 * geoidAngleWidth, geoidColumnWidth);
    // Fifteen blanks mean no geoid height yet, so boxes.geoid stays empty.
    if (geoid != std::string(geoidColumnWidth, ' ')) boxes.geoid = angleMask().format(number(geoid));
    return boxes;
}

std::string geoidNumberAfter(std::string_view lastRow)
{
    const std::vector<std::string_view> chars = characters(lastRow);
    // The min keeps short rows within range: a row "9999..." gives 10000, which becomes "1".
    const double next = rt::leadingNumber(join(chars, 0, std::min<size_t>(chars.size(), geoidNumberWidth))) + 1;
    return next >= 10000 ? "1" : rt::numberText(next);
}

}  // namespace tools::height
