#include "core/point_input.h"

#include "core/angles.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

constexpr int errInvalidCall = 5;
constexpr const char* packedMask = "0.00000";
constexpr size_t dashedTail = 10;  // "mm" and "ss.sssss" of a packed text

// "-" in front of a non-zero negative value; a zero never shows a sign.
std::string signOf(double value) { return value < 0 ? "-" : ""; }

// The packed text of a DashedDms box: the box without its dashes, a leading "-" (before any digit) making
// the value negative.
TypedAngle dashedAngle(std::string_view box)
{
    bool negative = false, started = false;
    std::string digits;
    for (char c : box) {
        if (c == '-') {
            if (!started) negative = true;
            continue;
        }
        if (c != ' ' && c != '\t') started = true;
        digits += c;
    }
    const double magnitude = std::fabs(rt::leadingNumber(digits));
    const std::string p = rt::formatNumber(magnitude, packedMask);
    if (p.size() < dashedTail) throw rt::RuntimeError(errInvalidCall);
    // Whole degrees of 0 are written "0": a kept text beginning with "-" would read back as negative.
    std::string degrees = p.substr(0, p.size() - dashedTail);
    if (degrees.empty()) degrees = "0";
    const std::string sign = negative && magnitude != 0 ? "-" : "";
    const size_t head = p.size() - dashedTail;
    return {sign + p, sign + degrees + "-" + p.substr(head, 2) + "-" + p.substr(head + 2)};
}

}  // namespace

std::string typedXyText(std::string_view box, int16_t decimalsCode)
{
    static const char* const masks[] = {"0.00", "0.000", "0.0000", "0.00000000"};
    if (decimalsCode < Places2 || decimalsCode > Places8) return std::string(box);
    return rt::formatNumber(rt::leadingNumber(box), masks[decimalsCode]);
}

TypedAngle typedAngle(std::string_view box, int16_t angleFormat)
{
    switch (angleFormat) {
    case DotDms: {
        const double value = rt::leadingNumber(box);
        return {rt::formatNumber(value * 10000, packedMask), rt::formatNumber(value, "0.000000000")};
    }
    case DecimalDeg: {
        const double value = rt::strictNumber(box);
        return {signOf(value) + latLonText(value), rt::formatNumber(value, "0.000000000000")};
    }
    case DashedDms: return dashedAngle(box);
    default: {
        const std::string packed = rt::formatNumber(rt::leadingNumber(box), packedMask);
        return {packed, packed};
    }
    }
}

int32_t serialNumberOf(std::string_view box)
{
    const int32_t n = rt::toInt32(rt::leadingNumber(box));
    if (n == std::numeric_limits<int32_t>::max()) rt::raiseError(rt::errOverflow);
    return n;
}

}  // namespace core
