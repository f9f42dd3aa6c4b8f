#include "core/angles.h"

#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/sjis.h"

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

void appendDms(std::string& out, int16_t d, int16_t m, const std::string& secondsText)
{
    degreesMask().appendTo(out, d);
    minutesMask().appendTo(out, m);
    out += secondsText;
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
