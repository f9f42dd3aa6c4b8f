#include "runtime/format.h"

#include "runtime/errors.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace rt {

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

// Digits of |value| rounded half away from zero at `decimals` places, from its 15-digit form.
// Returns the integer digits (without leading zeros, may be empty) and exactly `decimals` fraction digits.
void roundedDigits(const Decimal15& d, int decimals, std::string& intDigits, std::string& fracDigits)
{
    intDigits.clear();
    fracDigits.clear();
    if (d.zero) {
        fracDigits.assign(static_cast<size_t>(decimals), '0');
        return;
    }
    // Position of the decimal point counted in digits from the start of d.digits.
    const int point = d.exponent + 1;
    const int keep = point + decimals;  // digits kept (may be negative or beyond 15)
    std::string digits;
    if (keep <= 0) {
        // Everything is rounded away, unless the first discarded digit rounds up into a new digit.
        if (keep == 0 && d.digits[0] >= '5')
            digits = "1";
        else
            digits.clear();
        // digits represents a value at the last kept place
        const int total = decimals;  // fraction digits
        std::string all(static_cast<size_t>(total), '0');
        if (!digits.empty()) {
            if (total > 0)
                all[static_cast<size_t>(total - 1)] = '1';
            else
                intDigits = "1";
        }
        fracDigits = all;
        return;
    }
    if (keep >= 15) {
        digits.assign(d.digits, 15);
        digits.append(static_cast<size_t>(keep - 15), '0');
    } else {
        digits.assign(d.digits, static_cast<size_t>(keep));
        if (d.digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0)
                ++digits[static_cast<size_t>(i)];
            else
                digits.insert(digits.begin(), '1');
        }
    }
    // digits now holds the rounded value scaled by 10^decimals
    if (static_cast<int>(digits.size()) > decimals) {
        intDigits.assign(digits, 0, digits.size() - static_cast<size_t>(decimals));
        fracDigits.assign(digits, digits.size() - static_cast<size_t>(decimals), std::string::npos);
    } else {
        fracDigits.assign(static_cast<size_t>(decimals) - digits.size(), '0');
        fracDigits += digits;
    }
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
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
}

void NumberMask::appendTo(std::string& out, double value) const
{
    if (!hasNumber_) {
        for (const auto& p : prefix_) out += p.text;
        return;
    }
    if (percent_) value *= 100.0;
    const Decimal15 d = toDecimal15(value);
    std::string intDigits, fracDigits;
    roundedDigits(d, maxDecimals_, intDigits, fracDigits);
    // drop optional trailing fraction digits that are zero
    size_t fracLen = fracDigits.size();
    while (static_cast<int>(fracLen) > minDecimals_ && fracDigits[fracLen - 1] == '0') --fracLen;
    if (static_cast<int>(intDigits.size()) < minIntDigits_)
        intDigits.insert(0, static_cast<size_t>(minIntDigits_) - intDigits.size(), '0');
    if (d.negative) out += '-';
    for (const auto& p : prefix_) {
        if (p.kind == Piece::Literal) {
            out += p.text;
            continue;
        }
        if (grouping_ && intDigits.size() > 3) {
            size_t first = intDigits.size() % 3;
            if (first == 0) first = 3;
            out.append(intDigits, 0, first);
            for (size_t i = first; i < intDigits.size(); i += 3) {
                out += ',';
                out.append(intDigits, i, 3);
            }
        } else {
            out += intDigits;
        }
        if (hasPoint_) {
            out += '.';
            out.append(fracDigits, 0, fracLen);
        }
    }
    for (const auto& p : suffix_) out += p.text;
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
