/*
 * Turns the main window's latitude and longitude texts into the packed ddmmss.sssss text the map
 * panel holds, and builds the page address from a map record's boxes and two packed texts.
 * buildMapAddress reads the decimals count, then cuts each packed value with cutPacked into
 * degrees, minutes, seconds and decimals. It writes each as a value text with valueText, then
 * joins the two in the record's order twice, once raw and once escaped. The row helpers decide
 * which main-window row feeds the map and which notation that row is read in.
 */
#include "batch/online_map.h"

#include "batch/kml_writer.h"
#include "core/angles.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

#include <cmath>

namespace batch {

namespace {

// One mask for every packed text, built on first use; its five decimals fix the width of the
// right-hand part that cutPacked counts on.
const rt::NumberMask& packedMask()
{
    static const rt::NumberMask mask("0.00000");
    return mask;
}

// The lenient reading that never fails: a number too large for a double reads 0.
double quietLeadingNumber(std::string_view text)
{
    try {
        return rt::leadingNumber(text);
    } catch (const rt::RuntimeError&) {
        return 0;
    }
}

// The packed text of a value; one too large for a number (a dd.mmssss beyond 1.8e304 times ten
// thousand) is 0, like a number too large to read.
std::string packedText(double value) { return packedMask().format(std::isfinite(value) ? value : 0.0); }

// Only the sign from core::splitDegToDms is used; the digits come from core::latLonText of the
// same value. A RuntimeError from either call gives "+" and the text of 0, so this never fails.
std::string decimalDegreesToPacked(double degrees)
{
    try {
        int16_t d, m;
        double s;
        std::string sign;
        core::splitDegToDms(degrees, d, m, s, sign);
        return sign + core::latLonText(degrees);
    } catch (const rt::RuntimeError&) {
        return "+" + core::latLonText(0);
    }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string toMapDdmmss(std::string_view text, int angleFormat)
{
    switch (angleFormat) {
    // Dot notation moves four places: 35.0929 * 10000 is 350929, written "350929.00000".
    case core::DotDms: return packedText(quietLeadingNumber(text) * 10000);
    case core::DecimalDeg: return decimalDegreesToPacked(quietLeadingNumber(text));
    // A text that reads as dashed parts takes their packed value; any other shape is read as a
    // plain number after every '-' is removed.
    case core::DashedDms: {
        const core::DashedReading parts = core::readDashedParts(text);
        if (parts.shape == core::DashedShape::Parts) return packedText(parts.packed);
        std::string digits(text);
        std::erase(digits, '-');
        return packedText(quietLeadingNumber(digits));
    }
    // PackedDms and any unlisted format read the number as it stands.
    default: return packedText(quietLeadingNumber(text));
    }
}

std::string escapeAddressPart(std::string_view part)
{
    static constexpr std::string_view unsafe = "\"<>\\^`{|}";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(part.size());
    for (size_t i = 0; i < part.size(); ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        // A '%' followed by two hex digits is an escape the user wrote and is kept; a lone '%', or
        // one as in "%4G", becomes "%25".
        const bool keptEscape = c == '%' && i + 2 < part.size() && isHex(part[i + 1]) && isHex(part[i + 2]);
        // Each byte is escaped on its own, so UTF-8 text keeps its bytes: a blank gives "%20", "é"
        // gives "%C3%A9".
        if (c <= 0x20 || c >= 0x7F || unsafe.find(static_cast<char>(c)) != std::string_view::npos ||
            (c == '%' && !keptEscape)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

struct PackedParts {
    std::string degrees;  // whole degrees with their sign; may be empty
    std::string minutes;
    std::string seconds;
    std::string decimals;  // five
    double value;
};

// A box that raises while being read gives no value. The number is rewritten with five decimals
// and cut from the right: "1353045.12345" gives "135", "30", "45", "12345"; "5959.50000" leaves
// the degrees empty, "-5959.50000" leaves "-". The kept value is re-read from this rounded text.
std::optional<PackedParts> cutPacked(std::string_view boxText)
{
    double value;
    try {
        value = rt::leadingNumber(boxText);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
    const std::string packed = packedMask().format(value);
    const size_t k = packed.size();
    if (k < 10) return std::nullopt;
    return PackedParts{packed.substr(0, k - 10), packed.substr(k - 10, 2), packed.substr(k - 8, 2),
                       packed.substr(k - 5), rt::leadingNumber(packed)};
}

std::string valueText(const PackedParts& p, const MapAddressParts& parts, size_t n)
{
    if (!parts.degreeNotation)
        return p.degrees + parts.degreeMark + p.minutes + parts.minuteMark + p.seconds + parts.secondMark +
               p.decimals.substr(0, n);
    // The 1e-13 nudge keeps a binary value a hair below a whole minute from being cut low. Tracing
    // 355960: d is 35, m is 59, s is about 60, and g is "36.000000000000".
    const double a = std::fabs(p.value) / 10000 + 0.0000000000001;
    const double d = std::trunc(a);
    const double t = (a - d) * 100;
    const double m = std::trunc(t);
    const double s = (t - m) * 100;
    static const rt::NumberMask degreesMask("0.000000000000");
    static const rt::NumberMask wholeMask("0");
    const std::string g = degreesMask.format(d + (m + s / 60) / 60);
    const size_t point = g.find('.');
    // Whole degrees and decimals both from the one rounded value: seconds of 60 (or minutes of 60) carry
    // into the degrees, as 35°59′60″ is 36°. Without a carry the whole degrees stay as the packed text
    // has them (an empty whole part stays empty).
    const std::string wholeDegrees =
        g.compare(0, point, wholeMask.format(d)) == 0 ? p.degrees : (p.value < 0 ? "-" : "") + g.substr(0, point);
    // The decimals are cut, not rounded, to n of the twelve written.
    return wholeDegrees + parts.degreeMark + g.substr(point + 1, 12).substr(0, n);
}

}  // namespace

std::optional<MapAddress> buildMapAddress(const MapAddressParts& parts, std::string_view mapB, std::string_view mapL)
{
    double count;
    try {
        // Read strictly, unlike the panel's texts, so a number too large to read gives no address.
        count = rt::leadingNumber(parts.decimals);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
    if (count < 0) return std::nullopt;
    // The cap comes before the cast; a fractional count is truncated, so 3.7 keeps three decimals.
    const size_t n = count > 12 ? 12 : static_cast<size_t>(count);
    const std::optional<PackedParts> lat = cutPacked(mapB);
    const std::optional<PackedParts> lon = cutPacked(mapL);
    if (!lat || !lon) return std::nullopt;

    MapAddress result;
    // Both texts are built before the order is chosen, so the result's fields do not depend on
    // longitudeFirst.
    result.latitudeText = valueText(*lat, parts, n);
    result.longitudeText = valueText(*lon, parts, n);
    const std::string& first = parts.longitudeFirst ? result.longitudeText : result.latitudeText;
    const std::string& second = parts.longitudeFirst ? result.latitudeText : result.longitudeText;
    result.address = "http://" + parts.urlHead + first + parts.urlMiddle + second + parts.urlTail;
    result.url = "http://" + escapeAddressPart(parts.urlHead) + percentEncode(first) +
                 escapeAddressPart(parts.urlMiddle) + percentEncode(second) + escapeAddressPart(parts.urlTail);
    return result;
}

PointRow handOverRow(core::ConversionKind kind, bool inverse, bool japanDatumMap)
{
    if (kind == core::ConversionKind::PlaneGeographic) return PointRow::Upper;
    // Lower exactly when the two flags are equal: a world map with a forward conversion, or a
    // Japan map with an inverse one.
    return japanDatumMap == inverse ? PointRow::Lower : PointRow::Upper;
}

PointTaking currentPointTaking(core::ConversionKind kind, core::PlaneDatum planeDatum, bool inverse, bool japanDatumMap)
{
    using K = core::ConversionKind;
    if (kind == K::PlaneGeographic) {
        // A plane conversion refuses a map whose datum differs from its plane datum, and otherwise
        // takes no row, as every kind other than datum change and crustal correction does.
        if (!japanDatumMap && planeDatum == core::PlaneDatum::Tokyo) return {MapRefusal::WorldOnly, PointRow::None};
        if (japanDatumMap && planeDatum == core::PlaneDatum::Jgd2000) return {MapRefusal::JapanOnly, PointRow::None};
        return {};
    }
    if (japanDatumMap && kind == K::CrustalCorrection) return {MapRefusal::JapanOnly, PointRow::None};
    if (kind != K::DatumChange && kind != K::CrustalCorrection) return {};
    return {MapRefusal::None, handOverRow(kind, inverse, japanDatumMap)};
}

int rowNotation(PointRow row, core::ConversionKind kind, core::CoordinateRoute route, int inFormat, int outFormat)
{
    if (row == PointRow::Lower) return outFormat;
    // The upper row of a plane/geographic conversion holds typed angles only on the BL-in routes;
    // every other route shows computed values in the output notation.
    const bool typedAngles = route == core::CoordinateRoute::BlToBlAndXy || route == core::CoordinateRoute::BlToBl;
    if (kind == core::ConversionKind::PlaneGeographic && !typedAngles) return outFormat;
    return inFormat;
}

}  // namespace batch
