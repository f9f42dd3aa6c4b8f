/*
 * Builds and reads the fixed-width rows of the point list, and turns packed angle texts into the
 * user's notation. pointListRow writes the name field, then each value right-aligned in its
 * layout's field table. rowName and rowValues read a row back. The values are found by taking the
 * layout's tail length in characters from the row's right end and cutting each field at its start,
 * so the name's byte count never shifts them. The cuts count UTF-8 code points, not bytes, so rows
 * with double-byte names cut the same way.
 */
#include "core/point_list_row.h"

#include "core/angles.h"
#include "core/current_point.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <cmath>

namespace core {

namespace {

constexpr size_t pairWidth = 16, bearingWidth = 12, scaleWidth = 10;
constexpr const char* convNote3Par = "3par";
constexpr int errInvalidCall = 5;  // a text too short to be cut where its notation says

// Each field is followed by one blank, so the next start is start + width + 1. Coordinates are 16
// wide, the bearing at 69 and 161 is 12 wide and the scale at 82 and 174 is 10 wide. The output
// point's fields repeat the input point's from 93.
constexpr RowField fullPairFields[] = {{1, pairWidth},     {18, pairWidth},    {35, pairWidth},  {52, pairWidth},
                                       {69, bearingWidth}, {82, scaleWidth},   {93, pairWidth},  {110, pairWidth},
                                       {127, pairWidth},   {144, pairWidth},   {161, bearingWidth}, {174, scaleWidth}};
constexpr RowField shortPairFields[] = {{1, pairWidth}, {18, pairWidth}, {35, pairWidth}, {52, pairWidth}};
constexpr RowField fullSingleFields[] = {{1, pairWidth},  {18, pairWidth},     {35, pairWidth},
                                         {52, pairWidth}, {69, bearingWidth}, {82, scaleWidth}};

// Byte offsets of the characters of a UTF-8 text, and its end: the names may hold double-byte characters,
// and the readers count characters, not bytes.
std::vector<size_t> characterStarts(std::string_view text)
{
    // One offset per character plus the end offset, so starts.size() - 1 is the character count;
    // an empty text gives just {0}.
    std::vector<size_t> starts;
    size_t pos = 0;
    while (pos < text.size()) {
        starts.push_back(pos);
        rt::nextCodePoint(text, pos);
    }
    starts.push_back(text.size());
    return starts;
}

// Left$(text, n) in characters.
std::string_view leftCharacters(std::string_view text, size_t n)
{
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size() - 1;
    return text.substr(0, starts[std::min(n, count)]);
}

// Right$(text, n) in characters.
std::string_view rightCharacters(std::string_view text, size_t n)
{
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size() - 1;
    // count - min(n, count) is the first kept character; n of 0 gives starts[count], the empty
    // end, and n past the count gives the whole text.
    return text.substr(starts[count - std::min(n, count)]);
}

// Mid$(text, start, width) in characters, start counted from 1.
std::string_view midCharacters(std::string_view text, size_t start, size_t width)
{
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size() - 1;
    // A start past the end, or a width running past it, is clamped, which is how a row shorter
    // than the tail gives short or empty values instead of an error.
    const size_t first = std::min(start - 1, count);
    const size_t last = std::min(first + width, count);
    return text.substr(starts[first], starts[last] - starts[first]);
}

std::string withoutAll(std::string_view text, std::string_view piece)
{
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t at = text.find(piece, pos);
        if (at == std::string_view::npos) break;
        out.append(text.substr(pos, at - pos));
        pos = at + piece.size();
    }
    out.append(text.substr(pos));
    return out;
}

// A packed text cut into "degrees-mm-ss...": everything before its last `lastLength` characters, "-",
// the first two of them, "-", the rest.
std::string dashed(const std::string& packed, size_t lastLength)
{
    // "353015.00000" (12 characters) with lastLength 10 has head 2 and gives "35" + "-30-" +
    // "15.00000". A text exactly lastLength long gives a leading dash.
    if (packed.size() < lastLength) throw rt::RuntimeError(errInvalidCall);
    const size_t head = packed.size() - lastLength;
    return packed.substr(0, head) + "-" + packed.substr(head, 2) + "-" + packed.substr(head + 2);
}

}  // namespace

size_t rowTailLength(RowLayout layout)
{
    // Ends on the last field's trailing blank, so the tail starts at the first value. After the
    // name, a full-pair row has one blank and then these 184 characters.
    const RowField& last = rowFields(layout).back();
    return last.start + last.width;  // the last value's blank included
}

std::span<const RowField> rowFields(RowLayout layout)
{
    switch (layout) {
    case RowLayout::ShortPair: return shortPairFields;
    case RowLayout::FullSingle: return fullSingleFields;
    case RowLayout::FullPair: break;
    }
    return fullPairFields;
}

std::optional<RowLayout> rowLayoutOf(ConversionKind kind, CoordinateRoute route)
{
    switch (kind) {
    case ConversionKind::DatumChange:
    case ConversionKind::CrustalCorrection:
        return route == CoordinateRoute::XyToXy || route == CoordinateRoute::BlToBl ? RowLayout::ShortPair
                                                                                     : RowLayout::FullPair;
    case ConversionKind::PlaneGeographic: return RowLayout::FullSingle;
    case ConversionKind::FormatConversion: break;
    }
    return std::nullopt;
}

std::string pointListRow(std::string_view name, const std::vector<std::string>& values, RowLayout layout,
                         std::string_view note)
{
    std::string row = padToByteWidthAsTyped(name, rowNameBytes);
    row += ' ';
    const std::span<const RowField> fields = rowFields(layout);
    for (size_t i = 0; i < fields.size(); ++i) {
        row += rightAligned(i < values.size() ? values[i] : std::string(), fields[i].width);
        row += ' ';
    }
    row += note;
    return row;
}

std::string rowName(std::string_view row)
{
    // The cut is made in characters and then made 16 bytes; an all-blank name field gives an empty
    // name.
    const std::string field = padToByteWidthAsTyped(leftCharacters(row, rowNameBytes), rowNameBytes);
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> rowValues(std::string_view row, RowLayout layout)
{
    // The note is removed first so the right end is the last value's blank. Every "3par" is taken
    // out, also one inside the name, which lies outside the tail.
    const std::string plain = withoutAll(row, convNote3Par);
    const std::string_view tail = rightCharacters(plain, rowTailLength(layout));
    std::vector<std::string> values;
    for (const RowField& f : rowFields(layout))
        values.push_back(withoutAll(midCharacters(tail, f.start, f.width), " "));
    return values;
}

bool rowNameContains(std::string_view row, std::string_view text)
{
    return leftCharacters(row, rowNameBytes).find(text) != std::string_view::npos;
}

double packedMagnitudeDegrees(double packed)
{
    // The 1e-13 keeps a quotient that lands just under a digit boundary from losing a minute. For
    // example, 353000 / 10000 is stored just under 35.3, so without it Int(p) would be 29 with s
    // near 100, reading about 35.511 instead of 35.5.
    const double a = std::fabs(packed) / 10000 + 1e-13;
    const double d = rt::intPart(a);
    const double p = (a - d) * 100;
    const double m = rt::intPart(p);
    const double s = (p - m) * 100;
    return d + (m + s / 60) / 60;
}

std::string latLonInFormat(const std::string& packed, int16_t angleFormat)
{
    if (packed == failedText) return packed;
    switch (angleFormat) {
    case DotDms: {
        static const rt::NumberMask mask("0.000000000");
        return mask.format(rt::strictNumber(packed) / 10000);
    }
    case DecimalDeg: {
        static const rt::NumberMask mask("0.000000000000");
        return mask.format(packedMagnitudeDegrees(rt::strictNumber(packed)));
    }
    case DashedDms: return dashed(packed, 10);
    default: return packed;
    }
}

std::string bearingInFormat(const std::string& bearing, int16_t angleFormat)
{
    if (bearing == failedText) return bearing;
    switch (angleFormat) {
    case DotDms: {
        static const rt::NumberMask mask("0.0000000");
        if (bearing.empty()) throw rt::RuntimeError(errInvalidCall);
        // Only the first character is kept as the sign, and the rest is parsed: "+01234.567" gives
        // "+" then 1234.567 / 10000 as "0.1234567".
        return bearing.substr(0, 1) + mask.format(rt::strictNumber(bearing.substr(1)) / 10000);
    }
    case DecimalDeg: {
        static const rt::NumberMask mask("0.000000000");
        const double value = rt::strictNumber(bearing);
        // The sign comes from the number and only the magnitude is converted, so a negative zero
        // is shown with "+".
        return (value < 0 ? "-" : "+") + mask.format(packedMagnitudeDegrees(value));
    }
    case DashedDms: return dashed(bearing, 8);
    default: return bearing;
    }
}

}  // namespace core
