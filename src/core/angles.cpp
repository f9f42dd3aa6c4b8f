#include "core/angles.h"

#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <charconv>
#include <cmath>

namespace core {

namespace {

// Int() of a value stored into a 16-bit integer: overflow beyond -32768..32767 (and for NaN). The value
// is whole already, so this is rt::toInt16 without its rounding.
int16_t int16Floor(double value)
{
    const double whole = std::floor(value);
    if (!(whole >= -32768.0 && whole <= 32767.0)) rt::raiseError(rt::errOverflow);
    return static_cast<int16_t>(whole);
}

const rt::NumberMask& degreesMask()
{
    static const rt::NumberMask mask("##0");
    return mask;
}
const rt::NumberMask& minutesMask()
{
    static const rt::NumberMask mask("00");
    return mask;
}
const rt::NumberMask& seconds5Mask()
{
    static const rt::NumberMask mask("00.00000");
    return mask;
}
const rt::NumberMask& seconds4Mask()
{
    static const rt::NumberMask mask("00.0000");
    return mask;
}
const rt::NumberMask& seconds3Mask()
{
    static const rt::NumberMask mask("00.000");
    return mask;
}

// The splitter shared by the five- and three-decimal forms. `secondsText` receives the seconds as the
// carry test wrote them, so that the texts built on it need not format them twice.
void splitDegrees(double degrees, const rt::NumberMask& secondsMask, int16_t& dOut, int16_t& mOut, double& sOut,
                  bool& negative, std::string& secondsText)
{
    negative = degrees < 0;
    double x = std::fabs(degrees) + 1e-11;
    int16_t d = int16Floor(x);
    x = (x - d) * 60;
    int16_t m = int16Floor(x);
    double s = (x - m) * 60;
    secondsText.clear();
    secondsMask.appendTo(secondsText, s);
    if (secondsText.size() >= 2 && secondsText[0] == '6' && secondsText[1] == '0') {
        s = 0;
        ++m;
        if (m == 60) {
            m = 0;
            d = rt::toInt16(d + 1.0);
        }
        secondsText.clear();
        secondsMask.appendTo(secondsText, s);
    }
    dOut = d;
    mOut = m;
    sOut = s;
}

// The same split with the seconds kept as the integer their text's digits make (seconds * 10^decimals,
// rounded as the mask writes them), the carry tested on it: the text of the seconds need not be written
// only to be read back. False, before anything is decided, where only the text can say.
bool splitDegreesScaled(double degrees, const rt::NumberMask& secondsMask, int decimals, int16_t& dOut,
                        int16_t& mOut, int64_t& secondsOut)
{
    static constexpr uint64_t powers[] = {1, 10, 100, 1000, 10000, 100000};
    const uint64_t unit = powers[decimals];
    double x = std::fabs(degrees) + 1e-11;
    int16_t d = int16Floor(x);
    x = (x - d) * 60;
    int16_t m = int16Floor(x);
    uint64_t seconds;
    if (!secondsMask.roundedScaled((x - m) * 60, seconds)) return false;
    if (seconds / unit == 60) {  // the text starts "60": a minute more
        seconds = 0;
        ++m;
        if (m == 60) {
            m = 0;
            d = rt::toInt16(d + 1.0);
        }
    }
    dOut = d;
    mOut = m;
    secondsOut = static_cast<int64_t>(seconds);
    return true;
}

// A whole number as the masks "##0" (minDigits 1) and "00" (minDigits 2) write it: its digits, filled
// with zeros in front to minDigits. The splitters' degrees and minutes are never negative; a negative
// value still takes the mask.
void appendWhole(std::string& out, int16_t value, int minDigits)
{
    if (value < 0) {
        (minDigits == 1 ? degreesMask() : minutesMask()).appendTo(out, value);
        return;
    }
    char buffer[8];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (auto n = end - buffer; n < minDigits; ++n) out += '0';
    out.append(buffer, end);
}

void appendDms(std::string& out, int16_t d, int16_t m, const std::string& secondsText)
{
    appendWhole(out, d, 1);
    appendWhole(out, m, 2);
    out += secondsText;
}

// The packed magnitude the text d "##0", m "00", seconds "ss.sssss" reads as: that decimal is
// N / 10^5 with N = d * 10^9 + m * 10^7 + the seconds' seven digits, and N / 100000. (N below 2^53, both
// exact) is the double nearest to it, the value reading the text gives. No value for a seconds text
// of another shape.
std::optional<double> packedFromParts(int16_t d, int16_t m, const std::string& secondsText)
{
    if (d < 0 || m < 0 || m > 99 || secondsText.size() != 8 || secondsText[2] != '.') return std::nullopt;
    int64_t n = int64_t{d} * 1000000000 + int64_t{m} * 10000000;
    int64_t s = 0;
    for (size_t i = 0; i < secondsText.size(); ++i) {
        if (i == 2) continue;
        const char c = secondsText[i];
        if (c < '0' || c > '9') return std::nullopt;
        s = s * 10 + (c - '0');
    }
    return static_cast<double>(n + s) / 100000.;
}

}  // namespace

void unpackDdmmss(double value, double& degrees, int16_t& sign, int16_t& d, int16_t& m, double& s)
{
    const int16_t sg = value > 0 ? 1 : (value < 0 ? -1 : 0);
    double a = std::fabs(value / 10000) + 1e-13;
    const int16_t dd = int16Floor(a);
    a = (a - dd) * 100;
    const int16_t mm = int16Floor(a);
    const double ss = (a - mm) * 100;
    sign = sg;
    d = dd;
    m = mm;
    s = ss;
    degrees = ((ss / 60 + mm) / 60 + dd) * sg;
}

double unpackDdmmss(double value)
{
    double degrees, s;
    int16_t sign, d, m;
    unpackDdmmss(value, degrees, sign, d, m, s);
    return degrees;
}

void splitDegToDms(double degrees, int16_t& d, int16_t& m, double& s, std::string& signText)
{
    bool negative;
    std::string secondsText;
    splitDegrees(degrees, seconds5Mask(), d, m, s, negative, secondsText);
    signText = negative ? "-" : "+";
}

void splitDegToDms3(double degrees, int16_t& d, int16_t& m, double& s, std::string& signText)
{
    bool negative;
    std::string secondsText;
    splitDegrees(degrees, seconds3Mask(), d, m, s, negative, secondsText);
    signText = negative ? "-" : "+";
}

void appendLatLonText(std::string& out, double degrees)
{
    int16_t d, m;
    double s;
    bool negative;
    std::string secondsText;  // short enough to stay in the string's own buffer
    splitDegrees(degrees, seconds5Mask(), d, m, s, negative, secondsText);
    appendDms(out, d, m, secondsText);
}

std::string latLonText(double degrees)
{
    std::string out;
    appendLatLonText(out, degrees);
    return out;
}

void appendBearingText(std::string& out, double degrees)
{
    int16_t d, m;
    double s;
    bool negative;
    std::string secondsText;
    splitDegrees(degrees, seconds3Mask(), d, m, s, negative, secondsText);
    out += negative ? '-' : '+';
    appendDms(out, d, m, secondsText);
}

std::string bearingText(double degrees)
{
    std::string out;
    appendBearingText(out, degrees);
    return out;
}

std::optional<double> bearingTextValue(double degrees)
{
    int16_t d, m;
    int64_t seconds;
    if (!splitDegreesScaled(degrees, seconds3Mask(), 3, d, m, seconds)) return std::nullopt;
    // the digits of d "##0", m "00", s "00.000" read as one number of three decimals, with the sign
    const double magnitude = static_cast<double>(int64_t{d} * 10000000 + int64_t{m} * 100000 + seconds) / 1000.;
    return degrees < 0 ? -magnitude : magnitude;
}

std::optional<double> latLonTextValue(double degrees)
{
    int16_t d, m;
    int64_t seconds;
    if (!splitDegreesScaled(degrees, seconds5Mask(), 5, d, m, seconds)) return std::nullopt;
    // the digits of d "##0", m "00", s "00.00000" read as one number of five decimals
    return static_cast<double>(int64_t{d} * 1000000000 + int64_t{m} * 10000000 + seconds) / 100000.;
}

bool packedFitsDegrees(double packed)
{
    // the first step of unpackDdmmss; NaN fails the comparison
    return std::floor(std::fabs(packed / 10000) + 1e-13) <= maxWholeDegrees;
}

std::optional<double> packedFromDegrees(double degrees)
{
    // whole degrees of 32767 may still carry into 32768: let the splitter decide there
    const double whole = std::floor(std::fabs(degrees) + 1e-11);
    if (!(whole <= maxWholeDegrees)) return std::nullopt;
    std::string text;
    if (whole < maxWholeDegrees) {
        int16_t d, m;
        double s;
        bool negative;
        std::string secondsText;
        if (const std::optional<double> magnitude = latLonTextValue(degrees))
            return degrees < 0 && *magnitude != 0 ? -*magnitude : *magnitude;
        splitDegrees(degrees, seconds5Mask(), d, m, s, negative, secondsText);
        if (const std::optional<double> magnitude = packedFromParts(d, m, secondsText))
            return degrees < 0 && *magnitude != 0 ? -*magnitude : *magnitude;
        appendDms(text, d, m, secondsText);
    } else {
        try {
            appendLatLonText(text, degrees);
        } catch (const rt::RuntimeError&) {
            return std::nullopt;
        }
    }
    const std::optional<double> magnitude = rt::tryStrictNumber(text);
    if (!magnitude) return std::nullopt;
    return degrees < 0 && *magnitude != 0 ? -*magnitude : *magnitude;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlankChar(text[b])) ++b;
    while (e > b && isBlankChar(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// The run of digits at text[i]; i moves past it.
std::string_view digitsAt(std::string_view text, size_t& i)
{
    const size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return text.substr(start, i - start);
}

// Whether a run of digits stands for a number below 60.
bool belowSixty(std::string_view digits)
{
    size_t k = 0;
    while (k + 1 < digits.size() && digits[k] == '0') ++k;  // leading zeros
    digits.remove_prefix(k);
    if (digits.size() > 2) return false;
    const int v = digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
    return v < 60;
}

// The two-digit form of a run of digits below 60.
void appendTwoDigits(std::string& out, std::string_view digits)
{
    const char high = digits.size() >= 2 ? digits[digits.size() - 2] : '0';
    out += high;
    out += digits.back();
}

}  // namespace

DashedReading readDashedParts(std::string_view text)
{
    const DashedReading other{DashedShape::Other, 0};
    const std::string_view t = trimBlanks(text);
    size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (negative) ++i;
    const std::string_view d = digitsAt(t, i);
    if (d.empty() || i >= t.size() || t[i] != '-') return other;
    ++i;
    const std::string_view m = digitsAt(t, i);
    if (m.empty() || i >= t.size() || t[i] != '-') return other;
    ++i;
    const std::string_view s = digitsAt(t, i);
    if (s.empty()) return other;
    std::string_view fraction;
    if (i < t.size() && t[i] == '.') {
        const size_t start = i++;
        digitsAt(t, i);
        fraction = t.substr(start, i - start);
    }
    if (i != t.size()) return other;
    if (!belowSixty(m) || !belowSixty(s)) return {DashedShape::OutOfRange, 0};

    std::string joined(d);
    appendTwoDigits(joined, m);
    appendTwoDigits(joined, s);
    joined += fraction;
    double value = 0;
    const auto res = std::from_chars(joined.data(), joined.data() + joined.size(), value);
    if (res.ec != std::errc() || !std::isfinite(value)) return {DashedShape::OutOfRange, 0};
    return {DashedShape::Parts, negative && value != 0 ? -value : value};
}

std::optional<double> readPackedAngle(std::string_view text, int16_t angleFormat)
{
    std::optional<double> packed;
    switch (angleFormat) {
    case DotDms: {
        const std::optional<double> value = rt::tryStrictNumber(text);
        // beyond this the degrees cannot fit, and the mask is spared a huge number
        if (!value || !(std::fabs(*value) < maxWholeDegrees + 1)) return std::nullopt;
        static const rt::NumberMask mask("0.00000");
        std::string written;
        mask.appendTo(written, *value * 10000);
        packed = rt::tryStrictNumber(written);
        break;
    }
    case DecimalDeg: {
        const std::optional<double> value = rt::tryStrictNumber(text);
        if (!value) return std::nullopt;
        packed = packedFromDegrees(*value);
        break;
    }
    case DashedDms: {
        const DashedReading parts = readDashedParts(text);
        if (parts.shape == DashedShape::OutOfRange) return std::nullopt;
        if (parts.shape == DashedShape::Parts) {
            packed = parts.packed;
            break;
        }
        // any other shape: a leading "-" is the sign, the rest is read without its dashes
        std::string_view t = trimBlanks(text);
        const bool negative = !t.empty() && t[0] == '-';
        if (negative) t.remove_prefix(1);
        std::string digits;
        digits.reserve(t.size());
        for (char c : t)
            if (c != '-') digits += c;
        if (negative && !digits.empty() && digits[0] == '+') return std::nullopt;
        packed = rt::tryStrictNumber(digits);
        if (packed && negative && *packed != 0) packed = -*packed;
        break;
    }
    default: packed = rt::tryStrictNumber(text); break;
    }
    if (!packed || !packedFitsDegrees(*packed)) return std::nullopt;
    return packed;
}

std::optional<double> packedFromDegrees4(double degrees)
{
    if (!(std::floor(std::fabs(degrees) + 1e-11) < maxWholeDegrees)) return std::nullopt;
    int16_t d, m;
    double s;
    bool negative;
    std::string secondsText, text;
    splitDegrees(degrees, seconds4Mask(), d, m, s, negative, secondsText);
    appendDms(text, d, m, secondsText);
    const std::optional<double> magnitude = rt::tryStrictNumber(text);
    if (!magnitude) return std::nullopt;
    return negative && *magnitude != 0 ? -*magnitude : *magnitude;
}

std::string extractFileName(std::string_view path)
{
    if (path.size() <= 1) return std::string(path);
    const size_t sep = path.find_last_of("/\\");
    if (sep == std::string_view::npos) return std::string(path);
    return std::string(path.substr(sep + 1));
}

std::string stripExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, dot));
}

namespace {
bool isCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
}  // namespace

std::string padToByteWidth(std::string_view text, long width)
{
    if (width < 0) rt::raiseError(5);
    const size_t w = static_cast<size_t>(width);
    if (rt::isAscii(text)) {
        if (text.size() >= w) return std::string(text.substr(0, w));
        std::string out(text);
        out.append(w - text.size(), ' ');
        return out;
    }
    const std::string bytes = rt::utf8ToCp932(text);
    if (bytes.size() <= w) {
        std::string out(text);
        out.append(w - bytes.size(), ' ');
        return out;
    }
    // Walk the characters to find whether the cut falls inside a double-byte one.
    size_t i = 0;
    while (i < w) {
        const size_t len = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + len > w) break;
        i += len;
    }
    std::string out = rt::cp932ToUtf8(std::string_view(bytes).substr(0, i));
    out.append(w - i, ' ');
    return out;
}

std::string padToByteWidthAsTyped(std::string_view text, long width)
{
    if (rt::isAscii(text)) return padToByteWidth(text, width);
    if (width < 0) rt::raiseError(5);
    const size_t w = static_cast<size_t>(width);
    std::string out;
    size_t used = 0, pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        rt::nextCodePoint(text, pos);
        const std::string_view c = text.substr(start, pos - start);
        const size_t bytes = static_cast<size_t>(rt::sjisByteWidth(c));
        if (used + bytes > w) break;
        out.append(c);
        used += bytes;
    }
    out.append(w - used, ' ');
    return out;
}

}  // namespace core
