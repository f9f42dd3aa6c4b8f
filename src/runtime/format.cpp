#include "runtime/format.h"

#include "runtime/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace rt {

namespace {

// Powers of ten up to 10^19, the largest that fits 64 bits.
struct Pow10Table {
    uint64_t p[20];
    constexpr Pow10Table() : p()
    {
        p[0] = 1;
        for (int i = 1; i < 20; ++i) p[i] = p[i - 1] * 10;
    }
};
constexpr Pow10Table pow10Table;
constexpr uint64_t ten14 = 100000000000000ULL;
constexpr uint64_t ten15 = 1000000000000000ULL;

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void writePair(char* out, uint32_t v)
{
    out[0] = digitPairs[2 * v];
    out[1] = digitPairs[2 * v + 1];
}

// The four digits of v < 10000.
inline void writeFour(char* out, uint32_t v)
{
    writePair(out, v / 100);
    writePair(out + 2, v % 100);
}

// The 15 digits of 10^14 <= n < 10^15, in short independent chains of 32-bit arithmetic.
void writeFifteenDigits(uint64_t n, char* out)
{
    const uint32_t hi = static_cast<uint32_t>(n / 100000000);  // 7 digits
    const uint32_t lo = static_cast<uint32_t>(n % 100000000);  // 8 digits
    const uint32_t hiTop = hi / 10000;                         // 3 digits
    out[0] = static_cast<char>('0' + hiTop / 100);
    writePair(out + 1, hiTop % 100);
    writeFour(out + 3, hi % 10000);
    writeFour(out + 7, lo / 10000);
    writeFour(out + 11, lo % 10000);
}

// The decimal form by exact integer arithmetic, for the magnitudes the program formats (1e-5 to 1e15):
// |value| * 10^(14 - E) rounded to an integer n of 15 digits, ties to even, exactly as the general
// conversion below rounds; v = n * 10^(exponent - 14). Returns false outside that range.
bool fastDecimal15(double v, uint64_t& n, int& exponent)
{
    if (!(v >= 1e-5 && v < 1e15)) return false;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);  // v is positive and normal here
    const uint64_t mant = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 1075 - biased;  // v = mant / 2^shift, 3 <= shift <= 70 in this range
    const int e2 = biased - 1023;     // floor(log2 v)
    int e10 = (e2 * 78913) >> 18;     // floor(e2 * log10(2)): the decimal exponent E or E - 1
    // 14 - e10 runs from 0 to 20; 10^20 does not fit the table, so that rare case takes the general road
    if (14 - e10 > 19) return false;
    unsigned __int128 scaled = static_cast<unsigned __int128>(mant) * pow10Table.p[14 - e10];
    uint64_t q = static_cast<uint64_t>(scaled >> shift);
    if (q >= ten15) {
        ++e10;
        scaled = static_cast<unsigned __int128>(mant) * pow10Table.p[14 - e10];
        q = static_cast<uint64_t>(scaled >> shift);
    } else if (q < ten14) {  // not expected; keeps the digits right regardless
        return false;
    }
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(q) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    if (q == ten15) {
        q = ten14;
        ++e10;
    }
    n = q;
    exponent = e10;
    return true;
}

bool fastDecimal15(double v, Decimal15& d)
{
    uint64_t n;
    if (!fastDecimal15(v, n, d.exponent)) return false;
    writeFifteenDigits(n, d.digits);
    return true;
}

}  // namespace

bool exactDecimalValue(std::string_view text, double& value)
{
    static constexpr double powersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    // the digits before and after the point in one whole number; more than 15 digits are refused below,
    // so the wrap-around of a very long run does no harm
    uint64_t whole = 0;
    const char* const intStart = p;
    while (p != end && static_cast<unsigned>(*p - '0') < 10) whole = whole * 10 + static_cast<uint64_t>(*p++ - '0');
    const size_t intDigits = static_cast<size_t>(p - intStart);
    size_t decimals = 0;
    if (p != end && *p == '.') {
        const char* const fracStart = ++p;
        while (p != end && static_cast<unsigned>(*p - '0') < 10) whole = whole * 10 + static_cast<uint64_t>(*p++ - '0');
        decimals = static_cast<size_t>(p - fracStart);
    }
    const size_t digits = intDigits + decimals;
    if (p != end || digits == 0 || digits > 15) return false;
    const double magnitude = static_cast<double>(whole) / powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

Decimal15 toDecimal15(double value)
{
    Decimal15 d{};
    if (!std::isfinite(value)) raiseError(errOverflow);
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0) {
        std::memset(d.digits, '0', sizeof d.digits);
        d.zero = true;
        return d;
    }
    if (fastDecimal15(std::fabs(value), d)) return d;
    char buf[40];
    // d.dddddddddddddde±XXX
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    *res.ptr = '\0';
    d.digits[0] = buf[0];
    std::memcpy(d.digits + 1, buf + 2, 14);
    d.exponent = std::atoi(buf + 17);
    return d;
}

namespace {

// Digits of |value| rounded half away from zero at `decimals` places, from its 15-digit form, as one
// digit string scaled by 10^decimals (no leading zeros; empty for zero). Returns its length; `out` must
// hold max(point + decimals, 0) + 1 characters, point = exponent + 1.
int roundedDigits(const Decimal15& d, int decimals, char* out)
{
    if (d.zero) return 0;
    const int point = d.exponent + 1;  // position of the decimal point counted in digits
    const int keep = point + decimals;  // digits kept (may be negative or beyond 15)
    if (keep <= 0) {
        // Everything is rounded away, unless the first discarded digit rounds up into a new digit.
        if (keep == 0 && d.digits[0] >= '5') {
            out[0] = '1';
            return 1;
        }
        return 0;
    }
    if (keep >= 15) {
        std::memcpy(out, d.digits, 15);
        std::memset(out + 15, '0', static_cast<size_t>(keep - 15));
        return keep;
    }
    std::memcpy(out, d.digits, static_cast<size_t>(keep));
    if (d.digits[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && out[i] == '9') out[i--] = '0';
        if (i >= 0) {
            ++out[i];
        } else {
            std::memmove(out + 1, out, static_cast<size_t>(keep));
            out[0] = '1';
            return keep + 1;
        }
    }
    return keep;
}

}  // namespace

NumberMask::NumberMask(std::string_view mask)
{
    // Only the first section of a mask is used: the program's masks have one.
    if (auto semi = mask.find(';'); semi != std::string_view::npos) mask = mask.substr(0, semi);
    bool inNumber = false, afterNumber = false, afterPoint = false;
    int intZeros = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        auto addLiteral = [&](std::string text) {
            auto& list = afterNumber ? suffix_ : prefix_;
            list.push_back({Piece::Literal, std::move(text)});
        };
        if (!afterNumber && (c == '0' || c == '#' || (c == '.' && !afterPoint) || (c == ',' && inNumber && !afterPoint))) {
            if (!inNumber) {
                inNumber = true;
                hasNumber_ = true;
                prefix_.push_back({Piece::Number, {}});
            }
            if (c == '.') {
                afterPoint = true;
                hasPoint_ = true;
            } else if (c == ',') {
                grouping_ = true;
            } else if (afterPoint) {
                ++maxDecimals_;
                if (c == '0') minDecimals_ = maxDecimals_;
            } else if (c == '0') {
                ++intZeros;
            }
            // a "," that ends the number part would scale by 1000; the program has no such mask
            continue;
        }
        if (inNumber) {
            afterNumber = true;
            inNumber = false;
        }
        if (c == '\\' && i + 1 < mask.size()) {
            addLiteral(std::string(1, mask[++i]));
        } else if (c == '"') {
            size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos) end = mask.size();
            addLiteral(std::string(mask.substr(i + 1, end - i - 1)));
            i = end;
        } else {
            if (c == '%') percent_ = true;
            addLiteral(std::string(1, c));
        }
    }
    minIntDigits_ = intZeros;
    plain_ = prefix_.size() == 1 && suffix_.empty() && !grouping_ && !percent_;
}

namespace {

// Short copies and fills: the texts are a few characters long, shorter than a library call is worth.
inline char* copyChars(char* to, const char* from, int n)
{
    for (int i = 0; i < n; ++i) *to++ = from[i];
    return to;
}
inline char* fillZeros(char* to, int n)
{
    for (int i = 0; i < n; ++i) *to++ = '0';
    return to;
}

// v / 10^k for 0 <= k <= 19; the cases let the compiler divide by constants, which is far quicker.
inline uint64_t divPow10(uint64_t v, int k)
{
    switch (k) {
#define TOLV_DIV_CASE(i) \
    case i: return v / pow10Table.p[i];
        TOLV_DIV_CASE(0) TOLV_DIV_CASE(1) TOLV_DIV_CASE(2) TOLV_DIV_CASE(3) TOLV_DIV_CASE(4) TOLV_DIV_CASE(5)
        TOLV_DIV_CASE(6) TOLV_DIV_CASE(7) TOLV_DIV_CASE(8) TOLV_DIV_CASE(9) TOLV_DIV_CASE(10) TOLV_DIV_CASE(11)
        TOLV_DIV_CASE(12) TOLV_DIV_CASE(13) TOLV_DIV_CASE(14) TOLV_DIV_CASE(15) TOLV_DIV_CASE(16)
        TOLV_DIV_CASE(17) TOLV_DIV_CASE(18) TOLV_DIV_CASE(19)
#undef TOLV_DIV_CASE
    default: return 0;
    }
}

// |value| rounded to maxDecimals places as the masks round it (its 15-digit form, then half away from
// zero), times 10^maxDecimals, on exact integers. False when the value needs the general road.
bool plainScaled(double magnitude, int maxDecimals, uint64_t& scaled)
{
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        // a whole number below 10^15 is its own 15-digit form
        if (static_cast<double>(magnitude) * static_cast<double>(pow10Table.p[maxDecimals]) >= 1e19) return false;
        scaled = static_cast<uint64_t>(magnitude) * pow10Table.p[maxDecimals];
        return true;
    }
    // The common case on doubles: y = |value| * 10^maxDecimals (10^18 and below are exact doubles) is
    // within 2^-53 * y of the exact product, and the 15-digit form within 0.5e-14 of the value, relatively.
    // A y farther than 1e-14 * y from the nearest half rounds as its 15-digit form does: to the nearest
    // whole number. Only near a half, or beyond 2^31, does the integer road below have to decide.
    const double y = magnitude * static_cast<double>(pow10Table.p[maxDecimals]);
    if (y < 2147483648.0) {
        const double whole = std::floor(y);
        const double fraction = y - whole;  // exact
        if (std::fabs(fraction - 0.5) > y * 1e-14) {
            scaled = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            return true;
        }
    }
    uint64_t n;
    int exponent;
    if (!fastDecimal15(magnitude, n, exponent)) return false;
    const int keep = exponent + 1 + maxDecimals;  // digits of n that stay
    if (keep > 19) return false;
    if (keep >= 15) {
        scaled = n * pow10Table.p[keep - 15];
    } else if (keep > 0) {
        const uint64_t unit = pow10Table.p[15 - keep];
        scaled = divPow10(n, 15 - keep);
        if (n - scaled * unit >= unit / 2) ++scaled;  // first dropped digit 5 or more: away from zero
    } else {
        scaled = (keep == 0 && n >= 5 * ten14) ? 1 : 0;
    }
    return true;
}

// The masks made of digit placeholders and a point alone ("00.000", "0.00000000", "##0"), for the
// magnitudes the program writes: the same rounding as the general road below, done on the 15-digit
// integer instead of a digit string. Returns false when the value needs the general road.
bool appendPlain(std::string& out, double value, int minIntDigits, int minDecimals, int maxDecimals, bool hasPoint)
{
    if (maxDecimals > 18 || minIntDigits > 20) return false;
    if (!std::isfinite(value)) return false;
    const bool negative = std::signbit(value) && value != 0.0;
    uint64_t scaled;  // the value rounded to maxDecimals places, times 10^maxDecimals
    if (!plainScaled(std::fabs(value), maxDecimals, scaled)) return false;

    char buf[48];
    char* end = buf + sizeof buf;
    char* p = end;
    uint64_t intPart = divPow10(scaled, maxDecimals);
    uint64_t frac = scaled - intPart * pow10Table.p[maxDecimals];
    if (hasPoint) {
        int fracLen = maxDecimals;
        while (fracLen > minDecimals && frac % 10 == 0) {
            frac /= 10;
            --fracLen;
        }
        int i = 0;
        for (; i + 2 <= fracLen; i += 2) {
            const uint32_t pair = static_cast<uint32_t>(frac % 100);
            frac /= 100;
            p -= 2;
            p[0] = digitPairs[2 * pair];
            p[1] = digitPairs[2 * pair + 1];
        }
        if (i < fracLen) *--p = static_cast<char>('0' + frac % 10);
        *--p = '.';
    }
    int intLen = 0;
    while (intPart >= 100) {
        const uint32_t pair = static_cast<uint32_t>(intPart % 100);
        intPart /= 100;
        p -= 2;
        p[0] = digitPairs[2 * pair];
        p[1] = digitPairs[2 * pair + 1];
        intLen += 2;
    }
    while (intPart > 0) {
        *--p = static_cast<char>('0' + intPart % 10);
        intPart /= 10;
        ++intLen;
    }
    for (; intLen < minIntDigits; ++intLen) *--p = '0';
    if (negative) *--p = '-';
    out.append(p, static_cast<size_t>(end - p));
    return true;
}

}  // namespace

void NumberMask::appendTo(std::string& out, double value) const
{
    if (!hasNumber_) {
        for (const auto& p : prefix_) out += p.text;
        return;
    }
    if (plain_ && appendPlain(out, value, minIntDigits_, minDecimals_, maxDecimals_, hasPoint_)) return;
    if (percent_) value *= 100.0;
    const Decimal15 d = toDecimal15(value);

    // The digits of the value rounded to maxDecimals_ places, scaled by 10^maxDecimals_, then the number
    // text, in one buffer; the program's masks fit it on the stack.
    const int point = d.zero ? 1 : d.exponent + 1;
    const size_t need = static_cast<size_t>(std::max(point + maxDecimals_, 0)) + 2;
    // room for the digits, then for the text: leading zeros the mask asks for, group separators, point
    const size_t room = need + 2 * (need + static_cast<size_t>(minIntDigits_)) + static_cast<size_t>(maxDecimals_) + 8;
    char local[96];
    std::unique_ptr<char[]> large;
    char* digits = local;
    if (room > sizeof local) {
        large = std::make_unique<char[]>(room);
        digits = large.get();
    }
    const int n = roundedDigits(d, maxDecimals_, digits);
    const int intLen = n > maxDecimals_ ? n - maxDecimals_ : 0;
    const char* intDigits = digits;
    // fraction digits: the leading zeros a short digit string lacks, then the digits after the integer part
    const int fracZeros = maxDecimals_ - (n - intLen);
    const char* fracDigits = digits + intLen;
    // drop optional trailing fraction digits that are zero
    int fracLen = maxDecimals_;
    while (fracLen > minDecimals_) {
        const int i = fracLen - 1;
        const char c = i < fracZeros ? '0' : fracDigits[i - fracZeros];
        if (c != '0') break;
        --fracLen;
    }
    const int padZeros = intLen < minIntDigits_ ? minIntDigits_ - intLen : 0;

    // The number part, written once into the free end of the buffer.
    char* text = digits + need;
    char* t = text;
    const int total = padZeros + intLen;
    if (grouping_ && total > 3) {
        int first = total % 3;
        if (first == 0) first = 3;
        for (int i = 0; i < total; ++i) {
            if (i >= first && (i - first) % 3 == 0) *t++ = ',';
            *t++ = i < padZeros ? '0' : intDigits[i - padZeros];
        }
    } else {
        t = fillZeros(t, padZeros);
        t = copyChars(t, intDigits, intLen);
    }
    if (hasPoint_) {
        *t++ = '.';
        const int zeros = std::min(fracZeros, fracLen);
        t = fillZeros(t, zeros);
        if (fracLen > zeros) t = copyChars(t, fracDigits, fracLen - zeros);
    }

    if (d.negative) out += '-';
    for (const auto& p : prefix_) {
        if (p.kind == Piece::Literal)
            out += p.text;
        else
            out.append(text, static_cast<size_t>(t - text));
    }
    for (const auto& p : suffix_) out += p.text;
}

bool NumberMask::roundedScaled(double value, uint64_t& scaled) const
{
    if (!plain_ || maxDecimals_ > 18 || !(value >= 0)) return false;
    return plainScaled(value, maxDecimals_, scaled);
}

std::string NumberMask::format(double value) const
{
    std::string s;
    s.reserve(24);
    appendTo(s, value);
    return s;
}

std::string formatNumber(double value, std::string_view mask) { return NumberMask(mask).format(value); }

std::string numberText(double value)
{
    const Decimal15 d = toDecimal15(value);
    if (d.zero) return "0";
    int n = 15;
    while (n > 1 && d.digits[n - 1] == '0') --n;
    std::string s;
    if (d.negative) s += '-';
    const int e = d.exponent;
    if (e >= 15 || e <= -5) {
        s += d.digits[0];
        if (n > 1) {
            s += '.';
            s.append(d.digits + 1, static_cast<size_t>(n - 1));
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        s += buf;
    } else if (e < 0) {
        s += "0.";
        s.append(static_cast<size_t>(-e - 1), '0');
        s.append(d.digits, static_cast<size_t>(n));
    } else {
        if (n <= e + 1) {
            s.append(d.digits, static_cast<size_t>(n));
            s.append(static_cast<size_t>(e + 1 - n), '0');
        } else {
            s.append(d.digits, static_cast<size_t>(e + 1));
            s += '.';
            s.append(d.digits + e + 1, static_cast<size_t>(n - e - 1));
        }
    }
    return s;
}

std::string strText(double value)
{
    std::string s = numberText(value);
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

}  // namespace rt
