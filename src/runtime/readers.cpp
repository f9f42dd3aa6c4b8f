/*
 * Reads numbers from text in two manners, both built on parseDecimal. leadingNumber drops every
 * blank, tab and newline, accepts the "&H" and "&O" radix forms, and takes whatever number starts
 * the text, giving 0 where none does. tryStrictNumber, strictNumber and isNumeric trim only outer
 * blanks and tabs and accept the text only when all of it is one decimal number. parseDecimal
 * first tries exactDecimalValue and only copies into a buffer for std::from_chars when that
 * refuses.
 */
#include "runtime/readers.h"

#include "runtime/errors.h"
#include "runtime/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace rt {

namespace {

// NotNumber means no digit was found or the reader failed; Overflow means the magnitude is beyond
// any finite double.
enum class ParseStatus { Ok, NotNumber, Overflow };

// Parses sign, digits, point, digits and an exponent (E or D) from `s`, which holds no blanks.
// `used` receives the number of characters that belong to the number.
ParseStatus parseDecimal(std::string_view s, double& value, size_t& used)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The usual text, at most 15 digits and no exponent, needs no copy: exactDecimalValue gives the very
    // double of the general reader below.
    {
        // j scans ahead without moving i, so when exactDecimalValue refuses (more than 15 digits,
        // no digit at all) the general read below restarts just after the sign. The substring
        // keeps the sign, so the value comes back signed: "12.5x" gives j = 4 and 12.5.
        size_t j = i;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        if (j < s.size() && s[j] == '.')
            for (++j; j < s.size() && s[j] >= '0' && s[j] <= '9';) ++j;
        const bool exponent = j < s.size() && (s[j] == 'e' || s[j] == 'E' || s[j] == 'd' || s[j] == 'D');
        if (!exponent && exactDecimalValue(s.substr(0, j), value)) {
            used = j;
            return ParseStatus::Ok;
        }
    }
    std::string buf;
    buf.reserve(s.size());
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') buf += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        buf += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') buf += s[i++], ++digits;
    }
    if (digits == 0) {
        used = 0;
        value = 0;
        return ParseStatus::NotNumber;
    }
    // An exponent letter counts only when at least one digit follows it: "2D3" reads as 2e3 =
    // 2000, while "1E" leaves used at 1 and reads 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
        if (expDigits > 0) {
            buf += exp;
            i = j;
        }
    }
    used = i;
    if (buf == ".") {
        value = 0;
        return ParseStatus::NotNumber;
    }
    double v = 0;
    // On result_out_of_range from_chars leaves v unchanged, so strtod's result is taken instead.
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // an underflow reads as zero, an overflow is an error
        double probe = std::strtod(buf.c_str(), nullptr);
        if (std::isinf(probe)) return ParseStatus::Overflow;
        v = probe;
    } else if (res.ec != std::errc()) {
        return ParseStatus::NotNumber;
    }
    // buf never holds the sign; the sign read at the start is applied here.
    value = negative ? -v : v;
    return ParseStatus::Ok;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "&H1F", "&O17": whole-number prefixes of leadingNumber.
bool parseRadix(std::string_view s, double& value)
{
    // "&17" is octal without the letter, so digits start at index 1. "&H" with no digits gives
    // true and 0.
    if (s.size() < 2 || s[0] != '&') return false;
    int radix = 0;
    size_t i = 2;
    if (s[1] == 'H' || s[1] == 'h')
        radix = 16;
    else if (s[1] == 'O' || s[1] == 'o')
        radix = 8;
    else if (s[1] >= '0' && s[1] <= '7')
        radix = 8, i = 1;
    else
        return false;
    uint64_t v = 0;
    size_t n = 0;
    for (; i < s.size(); ++i, ++n) {
        int digit;
        char c = s[i];
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= radix) break;
        v = v * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
        // The check after each digit keeps v far from wrapping its 64 bits.
        if (v > 0xFFFFFFFFull) raiseError(errOverflow);
    }
    // 16-bit and 32-bit values wrap to negative as the integer types do
    if (n <= 4 && radix == 16 && v >= 0x8000)
        value = static_cast<double>(static_cast<int16_t>(v));
    else if (v >= 0x80000000ull)
        value = static_cast<double>(static_cast<int32_t>(v));
    else
        value = static_cast<double>(v);
    return true;
}

}  // namespace

double leadingNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // Blanks inside are dropped too, so "1 000" reads 1000.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    double value = 0;
    if (parseRadix(s, value)) return value;
    size_t used = 0;
    if (parseDecimal(s, value, used) == ParseStatus::Overflow) raiseError(errOverflow);
    return value;
}

double leadingNumberOrZero(std::string_view text)
{
    try {
        return leadingNumber(text);
    } catch (const RuntimeError&) {
        return 0;
    }
}

std::optional<double> tryStrictNumber(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    double value = 0;
    size_t used = 0;
    // used must cover the whole trimmed text, so "12x" and "1E" give no value; an overflow gives
    // none either.
    if (parseDecimal(s, value, used) != ParseStatus::Ok || used != s.size()) return std::nullopt;
    return value;
}

double strictNumber(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    double value = 0;
    size_t used = 0;
    switch (parseDecimal(s, value, used)) {
    case ParseStatus::Overflow: raiseError(errOverflow);
    case ParseStatus::NotNumber: raiseError(errTypeMismatch);
    case ParseStatus::Ok: break;
    }
    // Text after a well-formed number, as in "1E" or "3 4", is a type mismatch.
    if (used != s.size()) raiseError(errTypeMismatch);
    return value;
}

bool isNumeric(std::string_view text) { return tryStrictNumber(text).has_value(); }

}  // namespace rt
