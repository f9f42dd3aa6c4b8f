/*
 * Reads a geoid model as text and interpolates a height bilinearly at a point given in
 * arc-seconds. The text is a header line of six numbers (south corner, west corner, latitude step,
 * longitude step, row count, column count), followed by the heights row by row from the south-west
 * corner. appendGeoidLine takes the last two tokens of a line as packed latitude and longitude,
 * converts them with packedToSeconds and appends the height, or noValue, as a fixed column. read
 * empties the model first, and every failure leaves it empty, so heightAt then gives no value.
 */
#include "geoid/geoid_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace geoid {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A whole decimal number token (no "nan", "inf", hexadecimal or overflow), finite.
std::optional<double> number(std::string_view token)
{
    if (token.empty()) return std::nullopt;
    // from_chars accepts a leading minus but no plus, so one plus is dropped first.
    if (token.front() == '+') token.remove_prefix(1);
    double value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value, std::chars_format::fixed | std::chars_format::scientific);
    // A token with trailing characters, such as "1.5m", or an out-of-range value is refused whole.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The next blank-separated token from `pos` on; empty at the end.
std::string_view nextToken(std::string_view text, size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// A step of the header in arc-seconds, snapped to a whole second when within 0.01".
double stepSeconds(double degrees)
{
    const double seconds = degrees * 3600;
    const double whole = std::round(seconds);
    // Example: a step of 0.0166667 degrees is 60.00012 seconds and snaps to 60.
    return std::fabs(seconds - whole) <= 0.01 ? whole : seconds;
}

constexpr double tolerance = 1e-9;  // of a cell: a point this close to the edge lies on it

}  // namespace

bool GeoidModel::read(std::string_view bytes, std::string& why)
{
    values_.clear();
    rows_ = columns_ = 0;
    // the header line ends at CR LF, LF or a lone CR
    const size_t headerEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view header = bytes.substr(0, headerEnd);
    double h[6];
    size_t pos = 0;
    for (double& v : h) {
        const std::optional<double> n = number(nextToken(header, pos));
        if (!n) {
            why = "the model's header does not begin with six numbers";
            return false;
        }
        v = *n;
    }
    if (!(std::fabs(h[0]) <= 90 && std::fabs(h[1]) <= 360 && h[2] > 0 && h[3] > 0 && h[2] <= 180 && h[3] <= 360)) {
        why = "the model's header holds an impossible corner or step";
        return false;
    }
    // The counts must be whole numbers of at least 2, because heightAt always uses a cell of two
    // rows and two columns.
    if (!(h[4] >= 2 && h[5] >= 2 && h[4] == std::floor(h[4]) && h[5] == std::floor(h[5]))) {
        why = "the model's header holds no row and column counts of 2 or more";
        return false;
    }
    // Skips one line break, two bytes for CR LF and one otherwise; a header with no break leaves
    // the body empty.
    const size_t lineEnd = bytes.substr(headerEnd).starts_with("\r\n") ? 2 : 1;
    const std::string_view body = bytes.substr(std::min(headerEnd + lineEnd, bytes.size()));
    // every value takes a digit and a separator, the last one perhaps only its digit
    const double need = h[4] * h[5];
    // Example: a 5-byte body such as "1 2 3" can hold (5 + 1) / 2 = 3 values, so a header of 2 by
    // 2 is refused before anything is allocated.
    if (need > (static_cast<double>(body.size()) + 1) / 2) {
        why = "the model holds fewer values than its header says";
        return false;
    }
    rows_ = static_cast<int>(h[4]);
    columns_ = static_cast<int>(h[5]);
    southSeconds_ = h[0] * 3600;
    westSeconds_ = h[1] * 3600;
    latStepSeconds_ = stepSeconds(h[2]);
    lonStepSeconds_ = stepSeconds(h[3]);

    const size_t count = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
    values_.resize(count);
    pos = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string_view token = nextToken(body, pos);
        if (token.empty()) {
            why = "the model holds fewer values than its header says";
            values_.clear();
            return false;
        }
        const std::optional<double> v = number(token);
        // Heights at or below -noValue are refused, and those at or above noValue are stored as
        // noValue, which heightAt treats as a missing corner.
        if (!v || *v <= -noValue) {
            why = "the model holds a value that is not a height: " + std::string(token.substr(0, 20));
            values_.clear();
            return false;
        }
        values_[k] = *v >= noValue ? noValue : *v;
    }
    return true;
}

std::optional<double> GeoidModel::heightAt(double latitudeSeconds, double longitudeSeconds) const
{
    if (values_.empty()) return std::nullopt;
    const double y = (latitudeSeconds - southSeconds_) / latStepSeconds_;
    const double x = (longitudeSeconds - westSeconds_) / lonStepSeconds_;
    if (!(y >= -tolerance && y <= rows_ - 1 + tolerance && x >= -tolerance && x <= columns_ - 1 + tolerance))
        return std::nullopt;
    // Clamping makes a point on the north or east edge use the last cell: y = rows_ - 1 gives i =
    // rows_ - 2 and t = 1.
    const int i = std::min(static_cast<int>(std::floor(std::max(y, 0.0))), rows_ - 2);
    const int j = std::min(static_cast<int>(std::floor(std::max(x, 0.0))), columns_ - 2);
    auto fraction = [](double f) { return f < tolerance ? 0.0 : (f > 1 - tolerance ? 1.0 : f); };
    const double t = fraction(y - i), u = fraction(x - j);
    const size_t base = static_cast<size_t>(i) * static_cast<size_t>(columns_) + static_cast<size_t>(j);
    const double corner[4] = {values_[base], values_[base + 1], values_[base + columns_],
                              values_[base + columns_ + 1]};
    const double weight[4] = {(1 - t) * (1 - u), (1 - t) * u, t * (1 - u), t * u};
    double height = 0;
    for (int k = 0; k < 4; ++k) {
        // A corner with weight 0 is skipped, so a point on a grid line or node needs values only
        // at the corners it touches.
        if (weight[k] == 0) continue;
        if (corner[k] >= noValue) return std::nullopt;
        height += weight[k] * corner[k];
    }
    return height;
}

std::optional<double> packedToSeconds(double packed)
{
    if (!std::isfinite(packed)) return std::nullopt;
    const double a = std::fabs(packed);
    if (a >= 1e7) return std::nullopt;
    // Packed DDDMMSS.ss: 354530.12 gives 35 degrees, 45 minutes and 30.12 seconds, which is
    // 128730.12 seconds. Minutes or seconds of 60 or more give no value.
    const double d = std::floor(a / 10000);
    const double m = std::floor((a - d * 10000) / 100);
    const double s = a - d * 10000 - m * 100;
    if (m >= 60 || s >= 60) return std::nullopt;
    const double seconds = d * 3600 + m * 60 + s;
    return packed < 0 ? -seconds : seconds;
}

void appendGeoidLine(std::string& out, std::string_view line, const GeoidModel& model)
{
    out.append(line);
    // the last two blank-separated tokens
    std::string_view tokens[2];
    // Scans back from the end, so tokens[0] (the latitude) is the second-to-last token and
    // tokens[1] (the longitude) is the last. A line with fewer tokens leaves them empty, and the
    // height stays missing.
    size_t end = line.size();
    for (int k = 1; k >= 0; --k) {
        while (end > 0 && isBlank(line[end - 1])) --end;
        size_t start = end;
        while (start > 0 && !isBlank(line[start - 1])) --start;
        tokens[k] = line.substr(start, end - start);
        end = start;
    }
    std::optional<double> height;
    const std::optional<double> lat = number(tokens[0]), lon = number(tokens[1]);
    if (lat && lon) {
        const std::optional<double> latSec = packedToSeconds(*lat), lonSec = packedToSeconds(*lon);
        if (latSec && lonSec) height = model.heightAt(*latSec, *lonSec);
    }
    char buffer[32];
    // model values lie between -999 and 999, so the column is always 15 characters
    const int n = std::snprintf(buffer, sizeof buffer, "%15.4f", height ? *height : noValue);
    out.append(buffer, static_cast<size_t>(n));
}

}  // namespace geoid
