/*
 * Splits a line into views of its bytes, either collapsing runs of a blank or tab or by position
 * at commas. It also picks out one comma-closed field, makes names free of commas, trims blanks
 * and right-aligns text into columns. splitFields hands every comma request to splitRecord, and
 * both cap the count with clampFieldCount.
 */
#include "core/text_fields.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// Caps n so that fields_ is never indexed past maxFieldCount; an n of 0 or less leaves the loops
// unrun and gives no fields.
int clampFieldCount(int n) { return std::clamp(n, 0, maxFieldCount); }

}  // namespace

Fields splitFields(std::string_view line, char delimiter, int n)
{
    if (delimiter == ',') return splitRecord(line, n);
    Fields out;
    n = clampFieldCount(n);
    const char* p = line.data();
    const char* end = p + line.size();
    // Example with a blank and n = 2: "  a  b c" gives "a" and "b c", since leading and repeated
    // blanks are skipped here.
    while (p < end && out.count_ < n) {
        if (*p == delimiter) {
            ++p;
            continue;
        }
        if (out.count_ + 1 == n) {  // the last field asked for takes the rest of the line
            out.fields_[static_cast<size_t>(out.count_++)] = std::string_view(p, static_cast<size_t>(end - p));
            break;
        }
        const void* hit = std::memchr(p, delimiter, static_cast<size_t>(end - p));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        out.fields_[static_cast<size_t>(out.count_++)] = std::string_view(p, static_cast<size_t>(stop - p));
        p = stop;
    }
    return out;
}

Fields splitRecord(std::string_view line, int n)
{
    Fields out;
    n = clampFieldCount(n);
    // An empty line gives no field, while "," gives two empty ones: the first is closed by the
    // comma, the second runs to the end.
    if (line.empty()) return out;
    const char* p = line.data();
    const char* end = p + line.size();
    while (out.count_ < n) {
        if (out.count_ + 1 == n) {
            out.fields_[static_cast<size_t>(out.count_++)] = std::string_view(p, static_cast<size_t>(end - p));
            break;
        }
        const void* hit = std::memchr(p, ',', static_cast<size_t>(end - p));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        out.fields_[static_cast<size_t>(out.count_++)] = std::string_view(p, static_cast<size_t>(stop - p));
        if (!hit) break;  // a field that no comma closes runs to the end of the line
        // This may leave p at end, and the next field is then empty.
        p = stop + 1;
    }
    return out;
}

std::optional<std::string_view> nthCommaField(std::string_view line, int k)
{
    if (k < 1) return std::nullopt;
    size_t start = 0;
    for (int i = 1; i < k; ++i) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
    const size_t close = line.find(',', start);
    // Example: in "a,b,c" field 2 is "b", but field 3 has no closing comma and gives no value.
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(start, close - start);
}

std::string commaSafeName(std::string_view cp932Name)
{
    std::string out(cp932Name);
    for (char& c : out)  // a trail byte is never ",", so every "," found is a whole character
        if (c == ',') c = '\xA4';
    return out;
}

std::string commaSafeUtf8Name(std::string_view utf8Name)
{
    std::string out;
    // Each comma grows the text by two bytes, as "､" takes three in UTF-8, so the reserve only
    // covers a name without commas.
    out.reserve(utf8Name.size());
    for (const char c : utf8Name)  // every byte of a multi-byte UTF-8 character is above 0x7F
        if (c == ',')
            out += "\xEF\xBD\xA4";
        else
            out += c;
    return out;
}

std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void appendRightAligned(std::string& out, std::string_view text, size_t width)
{
    // Example: "12" in width 5 gives "   12", "123456" in width 4 gives "1234", and width 0
    // appends nothing.
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text.substr(0, width));
}

}  // namespace core
