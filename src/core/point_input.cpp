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

// The packed text of a DashedDms box. A box of the shape [-]d-m-s is read part by part, as a file is
// (readDashedParts), and a minute or second of 60 or more is refused (error 13). Any other text has its
// dashes removed and is read by the number it begins with, a leading "-" (before any digit) making the
// value negative.
TypedAngle dashedAngle(std::string_view box)
{
    bool negative = false;
    double magnitude = 0;
    const DashedReading parts = readDashedParts(box);
    if (parts.shape == DashedShape::OutOfRange) rt::raiseError(rt::errTypeMismatch);
    if (parts.shape == DashedShape::Parts) {
        negative = parts.packed < 0;
        magnitude = std::fabs(parts.packed);
    } else {
        bool started = false;
        std::string digits;
        for (char c : box) {
            if (c == '-') {
                if (!started) negative = true;
                continue;
            }
            if (c != ' ' && c != '\t') started = true;
            digits += c;
        }
        magnitude = std::fabs(rt::leadingNumber(digits));
    }
    std::string p = rt::formatNumber(magnitude, packedMask);
    const std::string sign = negative && magnitude != 0 ? "-" : "";
    const std::string packed = sign + p;
    if (p.size() < dashedTail) {
        // a text without two digits of minutes cannot be cut into the kept form, unless its minutes and
        // seconds were read part by part ("0-5-9")
        if (parts.shape != DashedShape::Parts) throw rt::RuntimeError(errInvalidCall);
        p.insert(0, dashedTail - p.size(), '0');
    }
    // Whole degrees of 0 are written "0": a kept text beginning with "-" would read back as negative.
    std::string degrees = p.substr(0, p.size() - dashedTail);
    if (degrees.empty()) degrees = "0";
    const size_t head = p.size() - dashedTail;
    return {packed, sign + degrees + "-" + p.substr(head, 2) + "-" + p.substr(head + 2)};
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
